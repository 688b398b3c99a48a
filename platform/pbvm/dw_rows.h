#pragma once
// The rows a Retrieve brings back, kept compactly: one byte for each cell's
// kind and eight for its value (whole numbers, amounts, dates and other
// numbers inline; a text as the place of its characters in shared text
// blocks). Rows live in chunks: the first ones small (most DataWindows bring
// back a few rows), later ones doubling up to a fixed size, so that rows are
// appended as they are read without ever moving those already kept. No row
// or cell has an allocation of its own, and clearing frees everything in one
// step.
#include <bit>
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
    // Complete rows.
    std::size_t size() const { return columns_ ? cells_ / static_cast<std::size_t>(columns_) : 0; }
    bool empty() const { return size() == 0; }

    // Room for `rows` rows in all, so that appending them allocates no more
    // chunks (texts still go into their blocks).
    void reserve(std::size_t rows);
    // Appends the next cell of the last row (a new row after the last one is
    // complete). Values of kinds the rows do not keep (objects, arrays) are
    // kept as their text.
    void append(const vb::Variant& value);
    // The same for a text or a Null, without a Variant.
    void appendText(std::string_view text);
    void appendNull();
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
    struct Cell {
        std::uint8_t kind;
        std::uint64_t bits;
    };
    struct Chunk {
        vb::SystemBlock<std::byte> memory;
        std::uint64_t* bits;   // rows x columns values; for a text, the address of its length and characters
        std::uint8_t* kinds;   // rows x columns vb::VarType
    };
    // Chunk 0 holds kFirstChunk rows, each later one twice its predecessor's
    // up to kChunk; from row kChunk on every chunk holds kChunk rows.
    static constexpr int kFirstChunkBits = 4, kChunkBits = 13;
    static constexpr std::size_t kFirstChunk = std::size_t{1} << kFirstChunkBits;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
    static constexpr std::size_t kGrowingChunks = kChunkBits - kFirstChunkBits;
    static std::size_t chunkRows(std::size_t chunk) {
        return chunk == 0 ? kFirstChunk : chunk <= kGrowingChunks ? kFirstChunk << (chunk - 1) : kChunk;
    }
    static void locate(std::size_t row, std::size_t& chunk, std::size_t& offset) {
        if (row < kFirstChunk) {
            chunk = 0;
            offset = row;
        } else if (row < kChunk) {
            chunk = static_cast<std::size_t>(std::bit_width(row >> kFirstChunkBits));
            offset = row - (kFirstChunk << (chunk - 1));
        } else {
            chunk = kGrowingChunks + (row >> kChunkBits);
            offset = row & (kChunk - 1);
        }
    }
    // Where cell (row, column) is kept; the row must be within the chunks.
    std::pair<const Chunk*, std::size_t> place(std::size_t row, int column) const {
        std::size_t chunk, offset;
        locate(row, chunk, offset);
        return {&chunks_[chunk], offset * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)};
    }
    bool within(std::size_t row, int column) const { return row < size() && column >= 0 && column < columns_; }
    void push(Cell cell);
    void addChunk();
    Cell encode(const vb::Variant& value);
    Cell encodeText(std::string_view text);
    const char* keep(std::string_view text);

    int columns_ = 0;
    std::size_t cells_ = 0;  // cells appended
    std::vector<Chunk> chunks_;
    std::vector<vb::SystemBlock<char>> blocks_;
    char* current_ = nullptr;  // the block texts go into
    std::size_t blockUsed_ = 0, blockSize_ = 0;
};

}  // namespace pbvm
