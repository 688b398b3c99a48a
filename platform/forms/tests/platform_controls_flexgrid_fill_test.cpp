// The flexible grid filled cell by cell, as a form fills it from a
// recordset: the widget shows every cell's text, and hears of the changes
// once, as one range, when control returns to the event loop or before
// rows are added or removed.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include "platform_controls_forms.h"

using forms::Default;
using pctest::frmExisting;

namespace {

class FlexGridFill : public ::testing::Test {
protected:
    void SetUp() override {
        f_ = &Default<frmExisting>();
        f_->Show();
        grid().Rows(1);
        grid().Cols(4);
        QCoreApplication::processEvents();
    }
    forms::FlexGrid& grid() { return f_->FlexigridOrders; }
    QAbstractItemModel* shown() { return grid().View()->model(); }
    QString shownText(int row, int col) { return shown()->index(row, col).data().toString(); }
    void Fill(int rows) {
        grid().Rows(rows + 1);
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < 4; ++c) grid().TextMatrix(r, c, std::to_string(r) + "." + std::to_string(c));
    }

    forms::testing::Driver driver_;
    frmExisting* f_ = nullptr;
};

TEST_F(FlexGridFill, EveryCellIsShownAndTheWidgetHearsOfTheFillOnce) {
    QSignalSpy changes(shown(), &QAbstractItemModel::dataChanged);
    Fill(500);
    // Read before the event loop ran: the texts are there already.
    EXPECT_EQ(shownText(1, 0), "1.0");
    EXPECT_EQ(shownText(500, 3), "500.3");
    QCoreApplication::processEvents();
    ASSERT_EQ(changes.count(), 1);
    const QModelIndex from = changes[0][0].value<QModelIndex>(), to = changes[0][1].value<QModelIndex>();
    EXPECT_EQ(from.row(), 1);
    EXPECT_EQ(from.column(), 0);
    EXPECT_EQ(to.row(), 500);
    EXPECT_EQ(to.column(), 3);
    grid().TextMatrix(7, 2, "changed");
    QCoreApplication::processEvents();
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[1][0].value<QModelIndex>(), shown()->index(7, 2));
    EXPECT_EQ(changes[1][1].value<QModelIndex>(), shown()->index(7, 2));
    EXPECT_EQ(shownText(7, 2), "changed");
}

TEST_F(FlexGridFill, ChangesAreToldBeforeRowsAreRemovedOrTheGridShrinks) {
    Fill(20);
    QCoreApplication::processEvents();
    QSignalSpy changes(shown(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(shown(), &QAbstractItemModel::rowsRemoved);
    grid().TextMatrix(20, 1, "last");
    grid().RemoveItem(3);
    // The change was told while row 20 was still row 20.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 20);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(shownText(19, 1), "last");

    grid().TextMatrix(19, 0, "gone soon");
    grid().Rows(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown()->rowCount(), 5);
    // Told while row 19 was there, and only then.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[1][0].value<QModelIndex>().row(), 19);
    EXPECT_EQ(shownText(4, 0), "5.0");
}

}  // namespace
