// vbhanzel along a user's path, in one process: the program starts to its
// start form and goes with "Next >>>" to its samples form, which opens the
// customers and every order of the sample database (as the per-user setting
// names it) into its grids; "Home" hides it again.
//
//     vbhanzel_user_path_bench [ORDERS...]     (10000 100000 1000000)
//
// The samples form's phase lasts until it has painted. BENCH_RUNS sets how
// many times the program runs (3).
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app_object.h"
#include "application.h"
#include "frm_main.h"
#include "frm_samples.h"
#include "generated_samples.h"
#include "path_outcome.h"
#include "program_hooks.h"
#include "registered_control.h"
#include "sample_database_path.h"
#include "settings.h"
#include "test_driver.h"
#include "unload_all_forms.h"
#include "user_path.h"

namespace {

namespace fs = std::filesystem;

int RunVbhanzel(bench::PathRecorder& recorder, const std::string& database) {
    vb::SaveSetting(hanzelvb::kSettingsApp, hanzelvb::kSettingsSection, hanzelvb::kDatabasePathKey, database);
    recorder.Begin("start to the start form", database);
    char name[] = "vbhanzel";
    char* argv[] = {name, nullptr};
    int argc = 1;
    vb::SetCommandLine(argc, argv);
    forms::Application app(argc, argv);
    forms::testing::Driver driver;
    forms::SetAppTitle(vb::App().Title());
    bool through = false;
    app.Run([&] {
        hanzelvb::frmMain& start = forms::Default<hanzelvb::frmMain>();
        start.Show();
        driver.ProcessEvents();
        recorder.End();

        recorder.Begin("samples form, every order", database);
        if (!driver.Click(start.cmdNext)) return;
        driver.ProcessEvents();
        recorder.End();
        hanzelvb::frmSamples& samples = forms::Default<hanzelvb::frmSamples>();
        if (!samples.IsLoaded()) return;

        recorder.Begin("Home: samples form hidden", database);
        if (!driver.Click(samples.cmdHome)) return;
        driver.ProcessEvents();
        recorder.End();
        through = driver.MessageBoxes().empty();
        orvanta::UnloadAllForms();
    });
    return ::bench::PathOutcome("vbhanzel", driver.MessageBoxes(), through);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const bench::PathBenchStart start = bench::StartPathBench(argc, argv, "vbhanzel-user-path");
        if (start.root.empty()) return 1;
        const fs::path root = start.root;
        std::vector<bench::PathTable> tables;
        bool ok = true;
        for (const long orders : start.sizes) {
            const fs::path database = root / ("tavorin-" + std::to_string(orders) + ".mdb");
            // Made in a child process, so that none of it is in the runs' memory.
            if (!bench::InChildProcess([&] {
                    showcase::bench::MakeSampleDatabase(fs::path(HANZEL_BIN_DIR) / "tavorin.mdb", database, orders);
                }))
                return 1;
            bench::PathTable table;
            ok = bench::RunUserPath("vbhanzel (orders)", orders,
                                    {{"vbhanzel", [&](bench::PathRecorder& r) { return RunVbhanzel(r, database.string()); }}},
                                    start.runs, table) && ok;
            tables.push_back(table);
            fs::remove(database);
        }
        bench::PrintGrowth(tables);
        fs::remove_all(root);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vbhanzel_user_path_bench: %s\n", e.what());
        return 1;
    }
}
