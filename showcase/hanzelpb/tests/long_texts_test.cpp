// A product name of a megabyte in the sample database: the samples window
// opens, the graph shows the name cut short, and opening the window costs
// about what it costs with the usual names. Each run goes in a process of
// its own with its address space capped, so a window that grows without
// bound fails the test instead of taking the machine's memory.
#include <sqlite3.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QMainWindow>
#include <QPushButton>

#include <cstdio>
#include <fstream>

#include "address_space_cap.h"
#include "chart_category_labels.h"
#include "chart_text.h"
#include "hanzel_runtime.h"

namespace {

using namespace hanzel;

pbvm::Runtime& runtime() { return pbvm::Runtime::Get(); }

// Makes the peak resident size start again from what is resident now.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// About a megabyte: words joined by blanks and hyphens, where a label may break.
std::string longName() {
    std::string name = "Widget";
    while (name.size() < (1u << 20)) name += " Wide-Widget";
    return name;
}

class LongTexts : public test::HanzelTest {
public:
    // The name written past the field's declared size, as another program
    // may have written it.
    void renameProduct(const std::string& id, const std::string& name) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open("tavorin.mdb", &db), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE product SET product = ?1 WHERE productid = ?2", -1, &update, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(update, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        sqlite3_close(db);
    }
    // Opens the samples window as a user does and lets it lay out and paint;
    // the memory it took at its peak, in kB (-1 when it did not open).
    long openSamplesCost(QMainWindow*& samples) {
        if (!resetPeak()) return -1;
        const long before = ProcessStatusKb("VmRSS");
        runtime().StartApplication("");
        auto* main = qobject_cast<QMainWindow*>(runtime().Window("w_main1"));
        if (!main) return -1;
        main->findChild<QPushButton*>("cb_main_next")->click();
        samples = qobject_cast<QMainWindow*>(runtime().Window("w_samples"));
        if (!samples) return -1;
        samples->show();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            samples->grab();
        }
        return ProcessStatusKb("VmHWM") - before;
    }
    void closeAll() {
        runtime().EndApplication();
        QApplication::processEvents();
    }
};

// In the child: the usual window first, then the one with the long name.
void openWithLongName(LongTexts& test, std::string& failure, std::string& costs) {
    const AddressSpaceCap cap(3ull << 30);
    // The first opening also sets up what every later one shares.
    QMainWindow* samples = nullptr;
    test.openSamplesCost(samples);
    test.closeAll();
    const long usual = test.openSamplesCost(samples);
    test.closeAll();
    test.renameProduct("1", longName());
    const long withLongName = test.openSamplesCost(samples);
    if (usual < 0 || withLongName < 0 || !samples) {
        failure = "the samples window did not open";
        return;
    }
    costs = "usually " + std::to_string(usual) + " kB, with the long name " + std::to_string(withLongName) + " kB";
    // A few copies of the name itself (the database's pages, the rows, the
    // tree's item, the table's cell; about 8 MB) and little more. The address
    // sanitizer keeps freed memory aside, so its builds measure nothing.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kMeasured = false;
#else
    constexpr bool kMeasured = true;
#endif
    if (kMeasured && withLongName > usual + 16 * 1024)
        failure = "too much memory: " + costs;
    auto* view = samples->findChild<QWidget*>("dw_graph_2")->findChild<QChartView*>();
    auto* axis = view ? qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0)) : nullptr;
    if (!axis) {
        failure = "the graph has no categories";
        return;
    }
    const QStringList given = charts::CategoryLabels(axis);
    bool found = false;
    for (const QString& label : given) {
        if (static_cast<std::size_t>(label.size()) > charts::kChartTextCharacters + 1)
            failure = "a category of " + std::to_string(label.size()) + " characters";
        found = found || (label.startsWith(QStringLiteral("Widget Wide-Widget")) && label.endsWith(QChar(0x2026)));
    }
    // Broken into lines, a label gains a few marks of its own.
    for (const QString& shown : axis->categories())
        if (shown.size() > 1024) failure = "a shown label of " + std::to_string(shown.size()) + " characters";
    if (!found) failure = "the long name is not among the categories, cut short";
    test.closeAll();
}

// The child's outcome: what went wrong, or what both windows cost.
[[noreturn]] void reportAndExit(LongTexts& test) {
    std::string failure, costs;
    openWithLongName(test, failure, costs);
    std::fprintf(stderr, "%s\n", failure.empty() ? ("opened: " + costs).c_str() : failure.c_str());
    std::_Exit(failure.empty() ? 0 : 1);
}

TEST_F(LongTexts, AMegabyteProductNameOpensTheSamplesWindowWithinItsUsualMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(reportAndExit(*this), ::testing::ExitedWithCode(0), "opened");
}

}  // namespace
