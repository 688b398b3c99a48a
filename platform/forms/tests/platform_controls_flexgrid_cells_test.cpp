// The flexible grid's cell store: texts stay in their cells when rows come
// and go in the middle, when the columns change and when the grid grows;
// and the grid over it, seen through TextMatrix and the widget.
#include <QTableView>

#include <gtest/gtest.h>

#include "flexgrid_cells.h"
#include "platform_controls_forms.h"

using forms::Default;
using forms::FlexGridCells;
using pctest::frmExisting;

namespace {

// Each cell holds "r,c" for the row and column it was written at.
FlexGridCells Numbered(std::size_t rows, std::size_t cols) {
    FlexGridCells cells(rows, cols);
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) cells.At(r, c) = std::to_string(r) + "," + std::to_string(c);
    return cells;
}

// The texts row by row, cells separated by '|', rows by '/'.
std::string Layout(const FlexGridCells& cells) {
    std::string out;
    for (std::size_t r = 0; r < cells.Rows(); ++r) {
        if (r) out += '/';
        for (std::size_t c = 0; c < cells.Cols(); ++c) out += (c ? "|" : "") + cells.At(r, c);
    }
    return out;
}

TEST(FlexGridCellStore, RowsInsertedAndRemovedInTheMiddleMoveWhole) {
    FlexGridCells cells = Numbered(3, 2);
    cells.InsertRow(1);
    EXPECT_EQ(cells.Rows(), 4u);
    EXPECT_EQ(Layout(cells), "0,0|0,1/|/1,0|1,1/2,0|2,1");
    cells.At(1, 1) = "new";
    cells.InsertRow(4);  // at the end
    cells.InsertRow(0);  // at the top
    EXPECT_EQ(Layout(cells), "|/0,0|0,1/|new/1,0|1,1/2,0|2,1/|");

    cells.RemoveRow(2);
    EXPECT_EQ(Layout(cells), "|/0,0|0,1/1,0|1,1/2,0|2,1/|");
    cells.RemoveRow(4);  // the last
    cells.RemoveRow(0);  // the first
    EXPECT_EQ(Layout(cells), "0,0|0,1/1,0|1,1/2,0|2,1");
}

TEST(FlexGridCellStore, ColumnsChangedKeepEachTextInItsCell) {
    FlexGridCells cells = Numbered(3, 3);
    cells.Resize(4, 4);  // rows and columns grow at once
    EXPECT_EQ(Layout(cells), "0,0|0,1|0,2|/1,0|1,1|1,2|/2,0|2,1|2,2|/|||");
    cells.Resize(2, 2);  // and shrink at once
    EXPECT_EQ(Layout(cells), "0,0|0,1/1,0|1,1");
    // Cells given up and taken back come back empty.
    cells.Resize(3, 3);
    EXPECT_EQ(Layout(cells), "0,0|0,1|/1,0|1,1|/||");
}

TEST(FlexGridCellStore, RowsAreCountedWithoutColumnsAndGrowingKeepsTheTexts) {
    FlexGridCells cells = Numbered(2, 2);
    cells.Resize(5, 0);
    EXPECT_EQ(cells.Rows(), 5u);
    EXPECT_EQ(cells.Cols(), 0u);
    cells.InsertRow(2);
    cells.RemoveRow(0);
    EXPECT_EQ(cells.Rows(), 5u);
    cells.Resize(5, 2);
    EXPECT_EQ(cells.At(4, 1), "");

    // Growing a long way (the store moves) keeps what was there.
    cells = Numbered(2, 3);
    cells.At(1, 2) = std::string(100, 'x');  // a text too long to stay inside its string
    cells.Resize(100000, 3);
    EXPECT_EQ(cells.At(0, 0), "0,0");
    EXPECT_EQ(cells.At(1, 2), std::string(100, 'x'));
    EXPECT_EQ(cells.At(99999, 2), "");
    cells.Resize(1, 3);
    EXPECT_EQ(Layout(cells), "0,0|0,1|0,2");
}

TEST(FlexGridCellStore, ClearingEmptiesTheTextsAndKeepsTheSize) {
    FlexGridCells cells = Numbered(3, 2);
    cells.ClearText();
    EXPECT_EQ(cells.Rows(), 3u);
    EXPECT_EQ(cells.Cols(), 2u);
    EXPECT_EQ(Layout(cells), "|/|/|");
}

// Only the rows down to the last one written are kept: the others read as
// empty through every change of shape.
TEST(FlexGridCellStore, RowsBelowTheLastWrittenAreEmptyWhateverHappensToThem) {
    FlexGridCells cells(6, 2);
    EXPECT_EQ(Layout(cells), "|/|/|/|/|/|");
    cells.At(1, 1) = "b";
    cells.InsertRow(4);  // among rows never written
    cells.RemoveRow(0);  // above the written one
    EXPECT_EQ(cells.Rows(), 6u);
    EXPECT_EQ(Layout(cells), "|b/|/|/|/|/|");
    cells.Resize(6, 3);  // the columns change with one row kept
    cells.At(5, 2) = "last";
    EXPECT_EQ(Layout(cells), "|b|/||/||/||/||/||last");
    cells.RemoveRow(5);
    cells.InsertRow(5);
    EXPECT_EQ(static_cast<const FlexGridCells&>(cells).At(5, 2), "");
    cells.Resize(2, 3);  // fewer rows than are kept
    cells.Resize(4, 3);
    EXPECT_EQ(Layout(cells), "|b|/||/||/||");
    cells.ClearText();
    EXPECT_EQ(Layout(cells), "||/||/||/||");
    cells.At(2, 0) = "again";
    EXPECT_EQ(Layout(cells), "||/||/again||/||");
}

// The grid over the store, as a program and the widget see it.
TEST(FlexGridCellStore, TheGridShowsTextsWhereTheyWereWrittenAfterItsShapeChanges) {
    forms::testing::Driver driver;
    forms::FlexGrid& g = Default<frmExisting>().FlexigridOrders;
    g.Rows(4);
    g.Cols(3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) g.TextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
    g.Cols(4);
    EXPECT_EQ(g.TextMatrix(3, 2), "3,2");
    EXPECT_EQ(g.TextMatrix(3, 3), "");
    g.Cols(2);
    g.Cols(3);
    EXPECT_EQ(g.TextMatrix(2, 1), "2,1");
    EXPECT_EQ(g.TextMatrix(2, 2), "");

    // An item with more parts than columns fills the columns there are.
    g.AddItem("a\tb\tc\td", 2);
    EXPECT_EQ(g.TextMatrix(2, 2), "c");
    EXPECT_EQ(g.TextMatrix(3, 0), "2,0");
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    EXPECT_EQ(g.TextMatrix(2, 1), "2,1");
    EXPECT_EQ(g.TextMatrix(3, 1), "3,1");
    QAbstractItemModel* shown = g.View()->model();
    EXPECT_EQ(shown->rowCount(), 4);
    EXPECT_EQ(shown->index(1, 1).data().toString().toStdString(), "b");
    EXPECT_EQ(shown->index(3, 0).data().toString().toStdString(), "3,0");
}

}  // namespace
