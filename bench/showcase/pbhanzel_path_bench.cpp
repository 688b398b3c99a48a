// pbhanzel along a user's path, in one process: the program starts to its
// start window, goes with "Next" to its samples window as a user does (its
// DataWindows retrieve the orders of "Widget", the graph and the customers,
// and its data store every order line) and goes back with "Home", which
// closes the window and frees its rows.
//
//     pbhanzel_user_path_bench [ORDERS...]     (10000 100000 1000000)
//
// The samples window's phase lasts until it has painted. BENCH_RUNS sets
// how many times the program runs (3).
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "export_table.h"
#include "generated_samples.h"
#include "runtime.h"
#include "user_path.h"
#include "vm_imports.h"

namespace {

namespace fs = std::filesystem;
// SQLNRows of the transaction object (the rows of the last Retrieve).
long LastRetrievedRows() {
    auto field = reinterpret_cast<std::uint32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t)>(
        PBVM60_ProcByOrdinal(2458));
    pbvm::Runtime& runtime = pbvm::Runtime::Get();
    const std::uint32_t sqlca = pbvm::At<pbvm::PbValue>(runtime.GlobalRecord("sqlca"))->value;
    return static_cast<std::int32_t>(pbvm::At<pbvm::PbValue>(field(runtime.Context(), sqlca, 9))->value);
}

int RunPbhanzel(bench::PathRecorder& recorder, const fs::path& folder) {
    fs::current_path(folder);
    const std::string database = (folder / "tavorin.mdb").string();
    recorder.Begin("start to the start window", database);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "pbhanzel";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    unsigned missing = 0;
    std::string error;
    if (!hanzel::FillImports(missing)) {
        std::fprintf(stderr, "the runtime lacks ordinal %u\n", missing);
        return 1;
    }
    pbvm::Runtime& runtime = pbvm::Runtime::Get();
    if (!runtime.Load(hanzel::g_exportDirectory, (fs::path(HANZEL_BIN_DIR) / "pbhanzel").string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> messages;
    runtime.SetMessageBoxHandler([&](const pbvm::MessageBoxCall& call) {
        messages.push_back(call.title + ": " + call.text);
        return 1;
    });
    runtime.StartApplication("");
    auto* start = qobject_cast<QMainWindow*>(runtime.Window("w_main1"));
    if (!start) {
        std::fprintf(stderr, "the start window did not open\n");
        return 1;
    }
    QApplication::processEvents();
    recorder.End();

    recorder.Begin("samples window, every order", database);
    start->findChild<QPushButton*>("cb_main_next")->click();
    QApplication::processEvents();
    recorder.End();
    const long storeRows = LastRetrievedRows();

    auto* samples = qobject_cast<QMainWindow*>(runtime.Window("w_samples"));
    if (!samples) {
        std::fprintf(stderr, "the samples window did not open\n");
        return 1;
    }
    recorder.Begin("Home: samples window closed", database);
    samples->findChild<QPushButton*>("cb_home")->click();
    QApplication::processEvents();
    recorder.End();
    for (const auto& m : messages) std::fprintf(stderr, "pbhanzel: message %s\n", m.c_str());
    return storeRows > 0 && messages.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<long> sizes = bench::SizesFromArguments(argc, argv, {10000, 100000, 1000000});
        const int runs = bench::RunsFromEnvironment();
        std::vector<bench::PathTable> tables;
        bool ok = true;
        for (const long orders : sizes) {
            const fs::path folder = bench::MakeTempFolder("pbhanzel-user-path");
            // Made in a child process, so that none of it is in the runs' memory.
            if (!bench::InChildProcess([&] {
                    showcase::bench::MakeSampleDatabase(fs::path(HANZEL_BIN_DIR) / "tavorin.mdb",
                                                        folder / "tavorin.mdb", orders);
                }))
                return 1;
            fs::copy_file(fs::path(HANZEL_BIN_DIR) / "tavorin.ini", folder / "tavorin.ini");
            fs::copy_file(fs::path(HANZEL_BIN_DIR) / "pb60.rtf", folder / "pb60.rtf");
            bench::PathTable table;
            ok = bench::RunUserPath("pbhanzel (orders)", orders,
                                    {{"pbhanzel", [&](bench::PathRecorder& r) { return RunPbhanzel(r, folder); }}},
                                    runs, table) && ok;
            tables.push_back(table);
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
        bench::PrintGrowth(tables);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pbhanzel_user_path_bench: %s\n", e.what());
        return 1;
    }
}
