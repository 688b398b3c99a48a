#include "flexgrid_cells.h"

#include <algorithm>
#include <utility>

namespace forms {

void FlexGridCells::Resize(std::size_t rows, std::size_t cols) {
    if (cols == cols_) {
        text_.resize(rows * cols);
        rows_ = rows;
        return;
    }
    std::vector<std::string> text(rows * cols);
    const std::size_t keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
    for (std::size_t r = 0; r < keepRows; ++r) {
        for (std::size_t c = 0; c < keepCols; ++c) text[r * cols + c] = std::move(text_[r * cols_ + c]);
    }
    text_ = std::move(text);
    rows_ = rows;
    cols_ = cols;
}

void FlexGridCells::InsertRow(std::size_t row) {
    const auto at = text_.begin() + static_cast<std::ptrdiff_t>(row * cols_);
    text_.insert(at, cols_, std::string());
    ++rows_;
}

void FlexGridCells::RemoveRow(std::size_t row) {
    const auto first = text_.begin() + static_cast<std::ptrdiff_t>(row * cols_);
    text_.erase(first, first + static_cast<std::ptrdiff_t>(cols_));
    --rows_;
}

void FlexGridCells::ClearText() {
    for (std::string& text : text_) text = std::string();
}

}  // namespace forms
