#include "flexgrid_cells.h"

#include <algorithm>
#include <utility>

namespace forms {

const std::string& FlexGridCells::NoText() {
    static const std::string none;
    return none;
}

namespace {
// Rows made at once past the one written: a grid filled row by row makes
// its cells a few hundred rows at a time.
constexpr std::size_t kRowsAhead = 256;
}  // namespace

void FlexGridCells::KeepRowsTo(std::size_t row) {
    const std::size_t cells = (row + 1) * cols_;
    const std::size_t all = rows_ * cols_;
    if (text_.capacity() < cells) text_.reserve(std::max(cells, all));
    text_.resize(std::max(cells, std::min(all, cells + kRowsAhead * cols_)));
}

void FlexGridCells::Resize(std::size_t rows, std::size_t cols) {
    const std::size_t kept = std::min(KeptRows(), rows);
    if (cols == cols_) {
        text_.resize(kept * cols);
        rows_ = rows;
        return;
    }
    std::vector<std::string> text(kept * cols);
    const std::size_t keepCols = std::min(cols, cols_);
    for (std::size_t r = 0; r < kept; ++r) {
        for (std::size_t c = 0; c < keepCols; ++c) text[r * cols + c] = std::move(text_[r * cols_ + c]);
    }
    text_ = std::move(text);
    rows_ = rows;
    cols_ = cols;
}

void FlexGridCells::InsertRow(std::size_t row) {
    if (row < KeptRows()) {
        const auto at = text_.begin() + static_cast<std::ptrdiff_t>(row * cols_);
        text_.insert(at, cols_, std::string());
    }
    ++rows_;
}

void FlexGridCells::RemoveRow(std::size_t row) {
    if (row < KeptRows()) {
        const auto first = text_.begin() + static_cast<std::ptrdiff_t>(row * cols_);
        text_.erase(first, first + static_cast<std::ptrdiff_t>(cols_));
    }
    --rows_;
}

void FlexGridCells::ClearText() { text_.clear(); }

}  // namespace forms
