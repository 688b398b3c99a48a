#pragma once
// The texts of a flexible grid's cells, kept row after row in one store: a
// grid of many rows costs one allocation, not one per row. Only the rows
// from the top down to about the last one written are kept; the cells below
// them are empty. A grid is filled from the top down, so sizing it costs
// nothing and filling it makes each cell once.
#include <cstddef>
#include <string>
#include <vector>

namespace forms {

class FlexGridCells {
public:
    FlexGridCells() = default;
    FlexGridCells(std::size_t rows, std::size_t cols) : rows_(rows), cols_(cols) {}

    std::size_t Rows() const { return rows_; }
    std::size_t Cols() const { return cols_; }
    const std::string& At(std::size_t row, std::size_t col) const {
        const std::size_t cell = row * cols_ + col;
        return cell < text_.size() ? text_[cell] : NoText();
    }
    std::string& At(std::size_t row, std::size_t col) {
        const std::size_t cell = row * cols_ + col;
        if (cell >= text_.size()) KeepRowsTo(row);
        return text_[cell];
    }

    // Cells inside both the old and the new size keep their text; new cells
    // are empty.
    void Resize(std::size_t rows, std::size_t cols);
    // An empty row before `row` (at the end when `row` is Rows()).
    void InsertRow(std::size_t row);
    void RemoveRow(std::size_t row);
    // Empties every cell; the size stays.
    void ClearText();

private:
    static const std::string& NoText();
    std::size_t KeptRows() const { return cols_ == 0 ? 0 : text_.size() / cols_; }
    // Keeps the rows down to `row` (and a few more), with room taken at once
    // for all rows.
    void KeepRowsTo(std::size_t row);

    std::size_t rows_ = 0, cols_ = 0;
    std::vector<std::string> text_;  // the kept rows, row-major: cell (r, c) at r * cols_ + c
};

}  // namespace forms
