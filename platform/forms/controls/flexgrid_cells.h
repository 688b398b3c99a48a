#pragma once
// The texts of a flexible grid's cells, kept row after row in one store: a
// grid of many rows costs one allocation, not one per row.
#include <cstddef>
#include <string>
#include <vector>

namespace forms {

class FlexGridCells {
public:
    FlexGridCells() = default;
    FlexGridCells(std::size_t rows, std::size_t cols) : rows_(rows), cols_(cols), text_(rows * cols) {}

    std::size_t Rows() const { return rows_; }
    std::size_t Cols() const { return cols_; }
    const std::string& At(std::size_t row, std::size_t col) const { return text_[row * cols_ + col]; }
    std::string& At(std::size_t row, std::size_t col) { return text_[row * cols_ + col]; }

    // Cells inside both the old and the new size keep their text; new cells
    // are empty.
    void Resize(std::size_t rows, std::size_t cols);
    // An empty row before `row` (at the end when `row` is Rows()).
    void InsertRow(std::size_t row);
    void RemoveRow(std::size_t row);
    // Empties every cell; the size stays.
    void ClearText();

private:
    std::size_t rows_ = 0, cols_ = 0;
    std::vector<std::string> text_;  // row-major: cell (r, c) at r * cols_ + c
};

}  // namespace forms
