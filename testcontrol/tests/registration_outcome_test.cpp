// The outcome of registering the control library when its language step
// succeeds or fails: the object table and the satellite step are stand-ins
// here, so that a failure of the language step can be brought about.
#include <gtest/gtest.h>

#include "guids.h"
#include "object_table.h"
#include "registration.h"
#include "registry.h"
#include "satellite.h"
#include "server_test_support.h"

namespace zevote {

namespace {
bool satelliteInUse = false;
com::HRESULT satelliteOutcome = com::S_OK;
int satelliteCalls = 0;
}  // namespace

const ObjectEntry* ObjectTable() {
    static const ObjectEntry table[] = {
        {kPropertyPageObject, &CLSID_ZEVOTestGeneralPage, "ZEVOTestGeneralPage", nullptr},
        {kEndOfTable, nullptr, nullptr, nullptr},
    };
    return table;
}

bool SatelliteInUse() { return satelliteInUse; }

com::HRESULT RegisterSatelliteTypeLibs() {
    ++satelliteCalls;
    return satelliteOutcome;
}

}  // namespace zevote

namespace {

const std::string kPageKey = "CLSID\\" + zevote::GuidText(zevote::CLSID_ZEVOTestGeneralPage);
const std::string kTypeLibKey = "TypeLib\\" + zevote::GuidText(zevote::LIBID_ZEVOTestObjects);

class RegistrationOutcome : public ::testing::Test {
protected:
    void SetUp() override {
        zevote::satelliteInUse = false;
        zevote::satelliteOutcome = com::S_OK;
        zevote::satelliteCalls = 0;
    }
    static bool Written(const std::string& key) { return reg::KeyExists(reg::Hive::ClassesRoot, key); }

    // A library carrying the control's type library.
    const std::string library_ = std::string(ZEVOTE_SATELLITE_DIR) + "/zevote32DEU.DLL";
    zevote::testing::ScopedRegistry registry_;
};

TEST_F(RegistrationOutcome, WithoutASatelliteOnlyTheOwnTypeLibraryIsRegistered) {
    EXPECT_EQ(zevote::RegisterLibrary(library_), com::S_OK);
    EXPECT_EQ(zevote::satelliteCalls, 0);
    EXPECT_TRUE(Written(kPageKey));
    EXPECT_TRUE(Written(kTypeLibKey));
}

TEST_F(RegistrationOutcome, ASatelliteStepThatSucceedsCompletesTheRegistration) {
    zevote::satelliteInUse = true;
    EXPECT_EQ(zevote::RegisterLibrary(library_), com::S_OK);
    EXPECT_EQ(zevote::satelliteCalls, 1);
    EXPECT_TRUE(Written(kPageKey));
    EXPECT_TRUE(Written(kTypeLibKey));
}

TEST_F(RegistrationOutcome, ASatelliteTypeLibraryThatCannotBeRegisteredFailsTheRegistration) {
    zevote::satelliteInUse = true;
    zevote::satelliteOutcome = com::TYPE_E_REGISTRYACCESS;
    EXPECT_EQ(zevote::RegisterLibrary(library_), com::TYPE_E_REGISTRYACCESS);
    EXPECT_EQ(zevote::satelliteCalls, 1);
    // Nothing of the failed registration is left behind.
    EXPECT_FALSE(Written(kPageKey));
    EXPECT_FALSE(Written(kTypeLibKey));
}

TEST_F(RegistrationOutcome, TheSatelliteStepIsSkippedWhenTheOwnTypeLibraryFails) {
    zevote::satelliteInUse = true;
    EXPECT_EQ(zevote::RegisterLibrary(std::string(ZEVOTE_SATELLITE_DIR) + "/missing.DLL"), com::TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(zevote::satelliteCalls, 0);
    EXPECT_FALSE(Written(kPageKey));
}

}  // namespace
