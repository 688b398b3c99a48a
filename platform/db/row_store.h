#pragma once
// The rows of a recordset, kept compactly. Rows live in chunks allocated
// without initialising them: the first chunks are small (a query of a few
// rows takes a few hundred bytes), later ones double up to a fixed size, so
// growing never moves or zero-fills rows already read. A value takes 8 bytes
// and its kind one more; a text is kept in shared text blocks that likewise
// start small and double, its length in its kind when it is short (nearly
// all are) and else before its bytes. The table row of each row
// (for updatable recordsets) and its deleted mark live in the same chunk.
// Nothing is freed row by row: closing releases the chunks and the blocks,
// the large ones straight back to the system.
//
// Share() makes a second store of the same rows without copying them: both
// hold the chunks and text blocks, and a store that changes a row (or adds
// one) first takes its own copy of that row's chunk, so neither ever sees
// the other's changes.
#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

#include "field_type.h"
#include "system_blocks.h"

namespace dao {

// One value of a row, as read from the store.
struct Cell {
    union {
        std::int64_t i;
        double d;
        const char* text;
    };
    std::uint32_t length = 0;
    StoredValue::Kind kind = StoredValue::Null;
};

class RowStore {
public:
    // `numbered`: every row also keeps the table row it came from.
    RowStore(int columns, bool numbered);
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // A store of the same rows, sharing their memory until either changes.
    std::unique_ptr<RowStore> Share() const;

    int columns() const { return columns_; }
    std::size_t rows() const { return rows_; }

    Cell at(std::size_t row, int column) const {
        std::size_t chunk, offset;
        locate(row, chunk, offset);
        const Chunk& c = chunks_[chunk];
        const std::size_t cell = offset * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
        return decode(c.kinds[cell], c.values[cell]);
    }
    std::int64_t rowid(std::size_t row) const;

    // Appends the statement's current row: its first `columns` columns, and
    // (numbered) the table row from column `columns`.
    void append(sqlite3_stmt* stmt);
    // Appends a row of Nulls for table row `rowid`.
    void appendNulls(std::int64_t rowid);
    // Copies column `from` of the statement's row into cell (row, column).
    void set(std::size_t row, int column, sqlite3_stmt* stmt, int from);
    // Cell (row, column) as a value of its own, kept after the cell changes.
    StoredValue stored(std::size_t row, int column) const;
    // Binds a cell to parameter `index`.
    static void bind(sqlite3_stmt* stmt, int index, const Cell& cell);

    // --- deleted rows and the numbering of the others ---
    bool deleted(std::size_t row) const {
        if (deletedCount_ == 0) return false;
        std::size_t chunk, offset;
        locate(row, chunk, offset);
        return chunks_[chunk].deleted[offset] != 0;
    }
    void markDeleted(std::size_t row);
    std::size_t liveCount() const { return rows_ - deletedCount_; }
    // The row at 0-based place `position` among the rows not deleted.
    std::size_t liveRow(std::size_t position) const { return deletedCount_ == 0 ? position : live()[position]; }
    // The place among the rows not deleted of the first such row at or
    // after `row`.
    std::size_t livePosition(std::size_t row) const {
        if (deletedCount_ == 0) return row < rows_ ? row : rows_;
        return livePositionAmongDeleted(row);
    }

private:
    struct Chunk {
        std::shared_ptr<std::byte> memory;  // also held by stores that share it
        std::size_t bytes = 0;
        std::uint64_t* values;   // rows x columns
        std::int64_t* rowids;    // rows (numbered stores)
        std::uint8_t* kinds;     // rows x columns
        std::uint8_t* deleted;   // rows
    };
    // Chunk of a row and the row's place in it: chunk 0 holds kFirstChunk
    // rows, each later one twice its predecessor's up to kChunk; the chunks
    // from row kChunk on hold kChunk rows each.
    static constexpr int kFirstChunkBits = 4;
    static constexpr int kChunkBits = 12;
    static constexpr std::size_t kFirstChunk = std::size_t{1} << kFirstChunkBits;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
    static constexpr std::size_t kGrowingChunks = kChunkBits - kFirstChunkBits;  // chunks 1..8 double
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
    // A cell's kind byte: a StoredValue::Kind, where Text is a text kept
    // after its length (4 bytes, unaligned); from kShortText on, a text of
    // (kind - kShortText) bytes kept alone.
    static constexpr std::uint8_t kShortText = 4;
    static constexpr std::size_t kLongestShortText = 255 - kShortText;
    static Cell decode(std::uint8_t kind, std::uint64_t value) {
        Cell out;
        if (kind >= kShortText) {
            out.kind = StoredValue::Text;
            out.text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(value));
            out.length = kind - kShortText;
            return out;
        }
        out.kind = static_cast<StoredValue::Kind>(kind);
        switch (out.kind) {
        case StoredValue::Integer: out.i = static_cast<std::int64_t>(value); break;
        case StoredValue::Real: std::memcpy(&out.d, &value, sizeof value); break;
        case StoredValue::Text: {
            const char* record = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(value));
            std::memcpy(&out.length, record, sizeof out.length);
            out.text = record + sizeof out.length;
            break;
        }
        default: out.i = 0;
        }
        return out;
    }
    std::size_t chunkCapacity(std::size_t chunk) const;
    // The place of a new row at the end, adding a chunk when the last is full.
    void grow(std::size_t& chunk, std::size_t& offset);
    // Chunk `chunk`, copied first when another store shares it.
    Chunk& own(std::size_t chunk);
    // Copies a value read by a statement into a cell.
    void store(sqlite3_value* v, std::uint64_t& value, std::uint8_t& kind);
    // Keeps a text of `length` bytes in the blocks, after its length when
    // `counted`; returns where it begins (its length or its bytes).
    const char* keep(const char* text, std::size_t length, bool counted);
    // Room for `bytes` bytes in a block of their own or a new shared one.
    char* room(std::size_t bytes);
    const std::vector<std::uint32_t>& live() const;
    std::size_t livePositionAmongDeleted(std::size_t row) const;

    int columns_;
    bool numbered_;
    std::size_t rows_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<std::shared_ptr<char>> blocks_;  // the last one is being filled
    char* block_ = nullptr;                      // the last one's bytes
    std::size_t blockUsed_ = 0, blockSize_ = 0;
    std::size_t deletedCount_ = 0;
    mutable std::vector<std::uint32_t> live_;  // rows not deleted, while any are
    mutable bool liveDirty_ = true;
};

}  // namespace dao
