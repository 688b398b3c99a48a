// The catalogue (build C) along a user's path, in one process: the program
// starts over a generated catalogue, shows the login window with its list of
// all customers, logs in as the database administrator, opens the admin grid
// of customers and closes it, then logs in as a customer with many orders
// and opens that customer's existing orders. A second process only starts
// the program over a catalogue with ten times fewer albums per composer.
//
//     catalogue_user_path_bench [ROWS...]     (10000 100000 1000000)
//
// At ROWS the catalogue holds ROWS albums over 1,000 composers (the second
// one over ROWS / 10), ROWS customers and ROWS orders, a tenth of them the
// sample customer Margaret Olsen's. Phases:
//   start         from the program's start to the splash going, without the
//                 splash's minimum time: the database opened, the main
//                 window loaded with its composer tree
//   login list    the login window loaded and shown with every customer
//   admin grid    Admin > Customers until the grid shows
//   existing orders  Order > View Existing Order Status until it shows
// BENCH_RUNS sets how many times each process runs (3).
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app_object.h"
#include "application.h"
#include "frm_admin.h"
#include "frm_existing.h"
#include "frm_existing_login.h"
#include "frm_main.h"
#include "generated_catalogue.h"
#include "mod_main.h"
#include "path_outcome.h"
#include "program_build.h"
#include "program_hooks.h"
#include "registered_control.h"
#include "test_driver.h"
#include "unload_all_forms.h"
#include "user_path.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The splash waits by reading the runtime's timer over and over, and the
// timer converts the clock to local time each time. Standing in for the C
// library's conversion, the bench sees when a run of such readings began.
Clock::time_point lastClockRead{}, clockReadsBegan{};

}  // namespace

extern "C" struct tm* localtime_r(const time_t* clock, struct tm* local) {
    using Conversion = struct tm* (*)(const time_t*, struct tm*);
    static const auto library = reinterpret_cast<Conversion>(dlsym(RTLD_NEXT, "localtime_r"));
    if (gettid() == getpid()) {
        const Clock::time_point now = Clock::now();
        if (now - lastClockRead > std::chrono::milliseconds(25)) clockReadsBegan = now;
        lastClockRead = now;
    }
    return library(clock, local);
}

namespace {

constexpr int kManyOrdersCustomer = 2;
constexpr const char* kManyOrdersName = "Margaret Olsen";

struct Catalogue {
    fs::path program;
    std::string database;
    std::string composers;  // for the phase's name
    bool startOnly = false;
};

// Ends the start when the splash goes (its minimum time taken off) and
// begins the login list.
class SplashWatch : public QObject {
public:
    SplashWatch(bench::PathRecorder& recorder, const Catalogue& catalogue)
        : recorder_(recorder), catalogue_(catalogue) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!done_ && widget && widget->isWindow() && event->type() == QEvent::Hide &&
            object->objectName() == "frmSplash") {
            done_ = true;
            const Clock::time_point now = Clock::now();
            const double wait = now - lastClockRead < std::chrono::milliseconds(25)
                                    ? std::chrono::duration<double>(now - clockReadsBegan).count()
                                    : 0.0;
            recorder_.End(wait);
            if (!catalogue_.startOnly) recorder_.Begin("login list, every customer", catalogue_.database);
        }
        return false;
    }

private:
    bench::PathRecorder& recorder_;
    const Catalogue& catalogue_;
    bool done_ = false;
};

// A modal window's phase ends once it has shown and painted.
void EndWhenShown(bench::PathRecorder& recorder) {
    QApplication::processEvents();
    recorder.End();
}

int RunCatalogue(bench::PathRecorder& recorder, const Catalogue& catalogue) {
    using namespace catalogue;
    recorder.Begin("start over " + catalogue.composers + " composers", catalogue.database);
    char name[] = "OrvantaC";
    char* argv[] = {name, nullptr};
    int argc = 1;
    vb::SetCommandLine(argc, argv);
    SetProgramBuild(Build::C);
    vb::App().SetPathForTesting(catalogue.program.string());
    forms::Application app(argc, argv);
    forms::testing::Driver driver;
    SplashWatch watch(recorder, catalogue);
    qApp->installEventFilter(&watch);

    bool through = false;
    auto logIn = [&](const std::string& who) {
        driver.OnModal([&, who](forms::Form& form) {
            auto& login = dynamic_cast<frmExistingLogin&>(form);
            if (recorder.InPhase()) EndWhenShown(recorder);
            driver.Choose(login.lstUserName, who);
            driver.Click(login.cmdOK);
        });
    };
    app.Run([&] {
        logIn("Database Admin");
        modMain::Main();
        frmMain& mainWindow = forms::Default<frmMain>();
        if (!mainWindow.IsLoaded()) return;
        driver.ProcessEvents();
        if (catalogue.startOnly) {
            through = true;
            return orvanta::UnloadAllForms();
        }
        driver.OnModal([&](forms::Form& form) {
            EndWhenShown(recorder);
            driver.Click(dynamic_cast<frmAdmin&>(form).cmdClose);
        });
        recorder.Begin("admin grid of every customer", catalogue.database);
        if (!driver.ChooseMenu(mainWindow.mnuAdminChoice(1))) return;

        logIn(kManyOrdersName);
        if (!driver.ChooseMenu(mainWindow.mnuLogin)) return;
        driver.OnModal([&](forms::Form& form) {
            EndWhenShown(recorder);
            driver.Click(dynamic_cast<frmExisting&>(form).cmdClose);
        });
        recorder.Begin("existing orders, a tenth of all orders", catalogue.database);
        if (!driver.ChooseMenu(mainWindow.mnuOrderStatus)) return;
        through = !recorder.InPhase() && driver.MessageBoxes().empty();
        orvanta::UnloadAllForms();
    });
    qApp->removeEventFilter(&watch);
    return ::bench::PathOutcome("catalogue", driver.MessageBoxes(), through);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const bench::PathBenchStart start = bench::StartPathBench(argc, argv, "catalogue-user-path");
        if (start.root.empty()) return 1;
        const fs::path root = start.root;
        std::vector<bench::PathTable> tables;
        bool ok = true;
        for (const long rows : start.sizes) {
            const int n = static_cast<int>(rows);
            const fs::path folder = root / std::to_string(rows);
            Catalogue full, fewer;
            full.composers = std::to_string(std::min(n, 1000));
            fewer.composers = "rows / 10";
            fewer.startOnly = true;
            // Made in a child process, so that none of it is in the runs' memory.
            ok = bench::InChildProcess([&] {
                     full.program = catalogue::bench::MakeGeneratedCatalogue(folder / "full", n, std::min(n, 1000));
                     const fs::path database = full.program / "data" / catalogue::modMain::kDatabaseFile;
                     catalogue::bench::AddGeneratedCustomers(database, n);
                     catalogue::bench::AddGeneratedOrders(database, n, n, n, kManyOrdersCustomer);
                     catalogue::bench::MakeGeneratedCatalogue(folder / "fewer", n, std::max(1, n / 10));
                 }) && ok;
            full.program = folder / "full" / "bin";
            fewer.program = folder / "fewer" / "bin";
            for (Catalogue* c : {&full, &fewer})
                c->database = (c->program / "data" / catalogue::modMain::kDatabaseFile).string();
            bench::PathTable table;
            ok = bench::RunUserPath("catalogue (OrvantaC)", rows,
                                    {{"catalogue", [&](bench::PathRecorder& r) { return RunCatalogue(r, full); }},
                                     {"catalogue started over rows / 10 composers",
                                      [&](bench::PathRecorder& r) { return RunCatalogue(r, fewer); }}},
                                    start.runs, table) && ok;
            tables.push_back(table);
            fs::remove_all(folder);
        }
        bench::PrintGrowth(tables);
        fs::remove_all(root);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catalogue_user_path_bench: %s\n", e.what());
        return 1;
    }
}
