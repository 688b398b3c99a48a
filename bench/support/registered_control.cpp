#include "registered_control.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "creation.h"
#include "module.h"
#include "temp_folder.h"
#include "user_path.h"

namespace bench {

bool RegisterTestControl() {
    const std::string path = std::string(ORVANTA_BIN_DIR) + "/zevote32.ocx";
    const com::HMODULE module = com::LoadLibrary(path);
    if (!module) {
        std::fprintf(stderr, "bench: cannot load %s: %s\n", path.c_str(), com::LastLoadError().c_str());
        return false;
    }
    auto registerServer = reinterpret_cast<com::DllRegisterServerFn>(com::GetProcAddress(module, "DllRegisterServer"));
    const com::HRESULT hr = registerServer ? registerServer() : com::E_FAIL;
    com::FreeLibrary(module);
    if (hr != com::S_OK) {
        std::fprintf(stderr, "bench: DllRegisterServer in %s failed: 0x%08X\n", path.c_str(),
                     static_cast<unsigned>(hr));
        return false;
    }
    return true;
}

std::string RegisteredBenchFolder(const std::string& prefix) {
    const std::filesystem::path root = MakeTempFolder(prefix);
    setenv("ORVANTA_REGISTRY_DIR", (root / "registry").c_str(), 1);
    std::filesystem::create_directories(root / "registry");
    return RegisterTestControl() ? root.string() : std::string();
}

PathBenchStart StartPathBench(int argc, char** argv, const std::string& prefix) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PathBenchStart start;
    start.sizes = SizesFromArguments(argc, argv, {10000, 100000, 1000000});
    start.runs = RunsFromEnvironment();
    start.root = RegisteredBenchFolder(prefix);
    return start;
}

}  // namespace bench
