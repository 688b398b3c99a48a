// A runtime operation that fails stops the script that called it, wherever
// in whichever routine: the stop reaches that routine's own handler, the
// routine returns 0 and its caller goes on. The program's routines fail as
// they would over a library whose classes do not match their code.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

#include <cstring>
#include <set>
#include <string>

#include "hanzel_runtime.h"

namespace {

using namespace hanzel;

pbvm::Runtime& runtime() { return pbvm::Runtime::Get(); }

// The runtime's own operations, for the stand-ins to pass on to.
void* g_createObject = nullptr;
void* g_createChildControl = nullptr;

// Objects of these types cannot be created; others are.
std::set<u32> g_failingTypes;
u32 createObjectFailing(u32 c, u32 destination, u32 instance, u32 typeId) {
    if (g_failingTypes.count(typeId)) return 0;
    return reinterpret_cast<u32 (*)(u32, u32, u32, u32)>(g_createObject)(c, destination, instance, typeId);
}

// Controls of this name cannot be created, as when the class lacks them.
std::string g_failingControl;
u32 createChildControlFailing(u32 c, u32 destination, u32 owner, u32 className) {
    if (pbvm::At<const char>(className) == g_failingControl) return static_cast<u32>(-1);
    return reinterpret_cast<u32 (*)(u32, u32, u32, u32)>(g_createChildControl)(c, destination, owner, className);
}

class ScriptStops : public test::HanzelTest {
protected:
    void SetUp() override {
        HanzelTest::SetUp();
        g_createObject = g_vmImports[kCreateObject];
        g_createChildControl = g_vmImports[kCreateChildControl];
        g_failingTypes.clear();
        g_failingControl.clear();
    }
    QMainWindow* window(const char* name) { return qobject_cast<QMainWindow*>(runtime().Window(name)); }
};

TEST_F(ScriptStops, TheApplicationWhoseObjectsCannotBeCreatedDoesNotStart) {
    // The application's create event stops at its first global object.
    test::ImportOverride create(kCreateObject, reinterpret_cast<void*>(&createObjectFailing));
    g_failingTypes = {0x8005};
    EXPECT_FALSE(runtime().StartApplication(""));
    EXPECT_TRUE(runtime().OpenWindows().empty());
    EXPECT_FALSE(runtime().Halted());
}

TEST_F(ScriptStops, AStartWindowWhoseMenuCannotBeCreatedIsNotOpened) {
    // The start window's create event stops where it creates its menu.
    test::ImportOverride create(kCreateObject, reinterpret_cast<void*>(&createObjectFailing));
    g_failingTypes = {0x8030};
    EXPECT_FALSE(runtime().StartApplication(""));
    EXPECT_FALSE(window("w_main1"));
    EXPECT_TRUE(runtime().OpenWindows().empty());
}

TEST_F(ScriptStops, AMissingMenuItemOrControlKeepsItsWindowClosed) {
    test::ImportOverride create(kCreateChildControl, reinterpret_cast<void*>(&createChildControlFailing));
    // Items of the menu at either depth, and a control of the window.
    for (const char* name : {"m_file", "m_samplecomponents", "p_8"}) {
        g_failingControl = name;
        EXPECT_FALSE(runtime().StartApplication("")) << name;
        EXPECT_TRUE(runtime().OpenWindows().empty()) << name;
        runtime().EndApplication();
    }
    // Once the start window is open, a samples window that cannot be made
    // leaves the start window as it was.
    g_failingControl = "tv_product";
    ASSERT_TRUE(runtime().StartApplication(""));
    QMainWindow* main = window("w_main1");
    ASSERT_TRUE(main);
    main->findChild<QPushButton*>("cb_main_next")->click();
    EXPECT_FALSE(window("w_samples"));
    EXPECT_EQ(window("w_main1"), main);
    EXPECT_TRUE(runtime().Running());
}

}  // namespace
