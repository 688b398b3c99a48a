#pragma once
// The rows a Retrieve brings back, kept compactly: one byte for each cell's
// kind and eight for its value (whole numbers, amounts, dates and other
// numbers inline; a text as the place of its characters in shared text
// blocks), row after row in two arrays. The arrays grow geometrically (or
// are sized once from the row count when it is known), no row or cell has an
// allocation of its own, and clearing frees everything in one step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "system_blocks.h"
#include "variant.h"

namespace pbvm {

class DwRows {
public:
    DwRows() = default;
    explicit DwRows(int columns) : columns_(columns < 0 ? 0 : columns) {}
    DwRows(DwRows&& other) noexcept { *this = std::move(other); }
    DwRows& operator=(DwRows&& other) noexcept;
    DwRows(const DwRows&) = delete;
    DwRows& operator=(const DwRows&) = delete;

    int columns() const { return columns_; }
    std::size_t size() const { return columns_ ? kinds_.size() / columns_ : 0; }
    bool empty() const { return size() == 0; }

    // Room for `rows` rows in all, so that appending them allocates no more.
    void reserve(std::size_t rows);
    // Appends the next cell of the last row (a new row after the last one is
    // complete). Values of kinds the rows do not keep (objects, arrays) are
    // kept as their text.
    void append(const vb::Variant& value);
    // Replaces a cell; the replaced text stays in its block until clear().
    void set(std::size_t row, int column, const vb::Variant& value);

    // The cell's value: Null for a cell beyond the rows or the columns.
    vb::Variant value(std::size_t row, int column) const;
    vb::VarType kind(std::size_t row, int column) const;
    // The characters of a text cell, without copying (empty for the others).
    std::string_view text(std::size_t row, int column) const;

    // Frees every row and text at once.
    void clear();

private:
    // Cells' kinds or values in one block that doubles as it fills; a large
    // block grows in place of its pages (system_blocks.h), so that filling
    // it never holds the cells twice, and pages not yet filled take no memory.
    template <class T>
    class CellArray {
    public:
        CellArray() = default;
        CellArray(CellArray&& other) noexcept { *this = std::move(other); }
        CellArray& operator=(CellArray&& other) noexcept {
            if (this != &other) {
                clear();
                data_ = std::exchange(other.data_, nullptr);
                size_ = std::exchange(other.size_, 0);
                capacity_ = std::exchange(other.capacity_, 0);
            }
            return *this;
        }
        ~CellArray() { clear(); }
        std::size_t size() const { return size_; }
        T& operator[](std::size_t i) { return data_[i]; }
        const T& operator[](std::size_t i) const { return data_[i]; }
        void reserve(std::size_t n) {
            if (n > capacity_) grow(n);
        }
        void push_back(T value) {
            if (size_ == capacity_) grow(capacity_ < 64 ? 64 : capacity_ * 2);
            data_[size_++] = value;
        }
        void clear() {
            if (data_) vb::FreeSystemBlock(data_, capacity_ * sizeof(T));
            data_ = nullptr;
            size_ = capacity_ = 0;
        }

    private:
        void grow(std::size_t n) {
            data_ = static_cast<T*>(vb::ResizeSystemBlock(data_, capacity_ * sizeof(T), n * sizeof(T)));
            capacity_ = n;
        }
        T* data_ = nullptr;
        std::size_t size_ = 0, capacity_ = 0;
    };

    struct Cell {
        std::uint8_t kind;
        std::uint64_t bits;
    };
    Cell encode(const vb::Variant& value);
    const char* keep(std::string_view text);
    std::size_t at(std::size_t row, int column) const { return row * columns_ + column; }

    int columns_ = 0;
    CellArray<std::uint8_t> kinds_;   // vb::VarType of each cell
    CellArray<std::uint64_t> bits_;   // its value; for a text, the address of its length and characters
    std::vector<vb::SystemBlock<char>> blocks_;
    char* current_ = nullptr;  // the block texts go into
    std::size_t blockUsed_ = 0, blockSize_ = 0;
};

}  // namespace pbvm
