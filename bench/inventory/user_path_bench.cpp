// StockwiseC along a user's path, in one process: the program starts over a
// generated inventory, opens the Products form from its main window, opens
// the Transactions form from the Products form's transaction grid, closes it,
// then opens the report options from the Products form and writes the
// report of all products.
//
//     inventory_user_path_bench [ROWS...]     (10000 100000 1000000)
//
// At ROWS the database holds ROWS products and ROWS transactions (each
// product booked once). The report's limit adds writing as many bytes as
// the report's file has into a file of its own. BENCH_RUNS sets how many
// times the program runs (3).
#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "application.h"
#include "frm_main_inventory.h"
#include "frm_products.h"
#include "frm_report_inventory.h"
#include "frm_transactions.h"
#include "module_inventory.h"
#include "path_outcome.h"
#include "program_build.h"
#include "program_hooks.h"
#include "registered_control.h"
#include "run_program.h"
#include "test_driver.h"
#include "unload_all_forms.h"
#include "user_path.h"

namespace {

namespace fs = std::filesystem;
using namespace inventory;

// The sample database with `rows` products and `rows` transactions (each
// product booked once, spread over the sample's purchase orders).
void MakeDatabase(const fs::path& file, long rows) {
    fs::copy_file(fs::path(INVENTORY_SAMPLE_DATA_DIR) / Inventory::kDatabaseFile, file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string last = std::to_string(1000 + rows - 1);
    const std::string script = R"(
BEGIN;
WITH RECURSIVE n(k) AS (SELECT 1000 UNION ALL SELECT k + 1 FROM n WHERE k < )" + last + R"()
  INSERT INTO tblProducts SELECT k, 'Composition number ' || k, 'A recording described in a sentence.',
    'Composer ' || (k % 50), 'A. Conductor', 'Festival Orchestra', 'album' || k || '.jpg', 9.99 + k % 10, k % 20 FROM n;
WITH RECURSIVE n(k) AS (SELECT 1000 UNION ALL SELECT k + 1 FROM n WHERE k < )" + last + R"()
  INSERT INTO tblTransactions SELECT k, 46275 + k % 300, k, 1 + k % 10, 'Bulk', 12.5, 4, 4, 0, 0 FROM n;
COMMIT;
)";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "cannot fill the database";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(message);
}

// The report's file in `folder` (the only text file there): its size, the
// file removed.
long long TakeReportFile(const fs::path& folder) {
    long long bytes = -1;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        bytes = static_cast<long long>(entry.file_size());
        fs::remove(entry.path());
    }
    return bytes;
}

int RunStockwise(bench::PathRecorder& recorder, const fs::path& file, const fs::path& reports) {
    const std::string database = file.string();
    fs::current_path(reports);  // reports are written to the current folder
    unsetenv("PATH");           // so that the report is not handed to a desktop viewer
    recorder.Begin("start to main window", database);
    std::string dataFolder = file.parent_path().string();
    char name[] = "StockwiseC";
    char* argv[] = {name, dataFolder.data(), nullptr};
    int argc = 2;
    vb::SetCommandLine(argc, argv);
    SetProgramBuild(Build::C);
    forms::Application app(argc, argv);
    forms::testing::Driver driver;
    UseInventoryTips();
    vb::SetTextViewerHook([](const std::string&) { return true; });  // the report is not shown

    bool through = false;
    app.Run([&] {
        Inventory::Main();
        frmMainInventory& mainWindow = forms::Default<frmMainInventory>();
        if (!mainWindow.IsLoaded()) return;
        driver.ProcessEvents();

        recorder.Begin("Products form", database);
        if (!driver.Click(mainWindow.cmdProducts)) return;
        driver.ProcessEvents();
        recorder.End();
        frmProducts& products = forms::Default<frmProducts>();
        if (products.grdTransaction.Rows() < 2) return;

        driver.OnModal([&](forms::Form& form) {
            QApplication::processEvents();
            recorder.Begin("Transactions form closed", database);
            driver.Click(dynamic_cast<frmTransactions&>(form).cmdClose);
        });
        recorder.Begin("Transactions form from the Products form", database);
        if (!forms::testing::DoubleClickCell(products.grdTransaction, 1, 0)) return;
        driver.ProcessEvents();
        recorder.End();

        driver.OnModal([&](forms::Form& form) { driver.Click(dynamic_cast<frmReportInventory&>(form).cmdOK); });
        recorder.Begin("report of all products, written", database);
        if (!driver.Click(*products.cmdReport)) return;
        recorder.End();
        const long long bytes = TakeReportFile(reports);
        recorder.SetWrittenBytes(bytes);
        through = bytes > 0;
        orvanta::UnloadAllForms();
    });
    return ::bench::PathOutcome("StockwiseC", driver.MessageBoxes(), through);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const bench::PathBenchStart start = bench::StartPathBench(argc, argv, "inventory-user-path");
        if (start.root.empty()) return 1;
        const fs::path root = start.root;
        std::vector<bench::PathTable> tables;
        bool ok = true;
        for (const long rows : start.sizes) {
            const fs::path data = root / std::to_string(rows), reports = root / "reports";
            fs::create_directories(data);
            fs::create_directories(reports);
            const fs::path file = data / Inventory::kDatabaseFile;
            // Made in a child process, so that none of it is in the runs' memory.
            if (!bench::InChildProcess([&] { MakeDatabase(file, rows); })) return 1;
            bench::PathTable table;
            ok = bench::RunUserPath("StockwiseC", rows,
                                    {{"StockwiseC", [&](bench::PathRecorder& r) { return RunStockwise(r, file, reports); }}},
                                    start.runs, table) && ok;
            tables.push_back(table);
            fs::remove_all(data);
        }
        bench::PrintGrowth(tables);
        fs::remove_all(root);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "inventory_user_path_bench: %s\n", e.what());
        return 1;
    }
}
