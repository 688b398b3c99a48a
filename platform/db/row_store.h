#pragma once
// The rows of a recordset, kept compactly. Each row is a record written
// once: the kinds of its values (a byte each), then the values one after
// another, a number in 8 bytes, a short text as its bytes alone (its length
// is in its kind; nearly all texts are short), a longer one after its length.
// Records follow one another in shared blocks that start small and double up
// to a fixed size; a changed row gets a new record. Rows live in chunks
// allocated without initialising them: the first chunks are small (a query
// of a few rows takes a few hundred bytes), later ones double up to a fixed
// size, so growing never moves or zero-fills rows already read. A chunk
// keeps of each row where its record lies, the table row it came from (for
// updatable recordsets) and its deleted mark. Nothing is freed row by row:
// closing releases the chunks and the blocks, the large ones straight back
// to the system.
//
// Share() makes a second store of the same rows without copying them: both
// hold the chunks and blocks, and a store that changes a row (or adds one)
// first takes its own copy of that row's chunk, so neither ever sees the
// other's changes.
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
        const char* record = chunks_[chunk].records[offset];
        const auto* kinds = reinterpret_cast<const std::uint8_t*>(record);
        const char* value = record + columns_;
        for (int c = 0; c < column; ++c) value += valueBytes(kinds[c], value);
        return decode(kinds[column], value);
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
        const char** records;    // rows
        std::int64_t* rowids;    // rows (numbered stores)
        std::uint8_t* deleted;   // rows
    };
    // Chunk of a row and the row's place in it: chunk 0 holds kFirstChunk
    // rows, each later one twice its predecessor's up to kChunk / 2; the
    // chunks from row kChunk on hold kChunk rows each. A full chunk (9 bytes
    // a row at least) is large enough to come straight from the system.
    static constexpr int kFirstChunkBits = 4;
    static constexpr int kChunkBits = 13;
    static constexpr std::size_t kFirstChunk = std::size_t{1} << kFirstChunkBits;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
    static constexpr std::size_t kGrowingChunks = kChunkBits - kFirstChunkBits;  // chunks 1..9 double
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
    // A value's kind byte: a StoredValue::Kind, where Text is a text kept
    // after its length (4 bytes, unaligned); from kShortText on, a text of
    // (kind - kShortText) bytes kept alone.
    static constexpr std::uint8_t kShortText = 4;
    static constexpr std::size_t kLongestShortText = 255 - kShortText;
    static constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);
    // The bytes a value of kind `kind` kept at `value` takes.
    static std::size_t valueBytes(std::uint8_t kind, const char* value) {
        if (kind >= kShortText) return kind - kShortText;
        switch (kind) {
        case StoredValue::Null: return 0;
        case StoredValue::Text: {
            std::uint32_t length;
            std::memcpy(&length, value, sizeof length);
            return kLengthBytes + length;
        }
        default: return sizeof(std::uint64_t);
        }
    }
    static Cell decode(std::uint8_t kind, const char* value) {
        Cell out;
        if (kind >= kShortText) {
            out.kind = StoredValue::Text;
            out.text = value;
            out.length = kind - kShortText;
            return out;
        }
        out.kind = static_cast<StoredValue::Kind>(kind);
        switch (out.kind) {
        case StoredValue::Integer: std::memcpy(&out.i, value, sizeof out.i); break;
        case StoredValue::Real: std::memcpy(&out.d, value, sizeof out.d); break;
        case StoredValue::Text:
            std::memcpy(&out.length, value, sizeof out.length);
            out.text = value + kLengthBytes;
            break;
        default: out.i = 0;
        }
        return out;
    }
    // A value read from a statement, about to be written into a record.
    struct Incoming {
        std::uint64_t number;
        const char* text;
        std::uint32_t length;
        std::uint8_t kind;
    };
    std::size_t chunkCapacity(std::size_t chunk) const;
    // The place of a new row at the end, adding a chunk when the last is full.
    void grow(std::size_t& chunk, std::size_t& offset);
    // Chunk `chunk`, copied first when another store shares it.
    Chunk& own(std::size_t chunk);
    // Reads a statement's value; returns the bytes it takes in a record.
    static std::size_t read(sqlite3_value* v, Incoming& value);
    // Writes a value into a record; returns where the next one goes.
    static char* write(char* to, const Incoming& value);
    // Room for a record of `bytes` bytes in a block of its own or a new
    // shared one.
    char* room(std::size_t bytes);
    const std::vector<std::uint32_t>& live() const;
    std::size_t livePositionAmongDeleted(std::size_t row) const;

    int columns_;
    bool numbered_;
    std::size_t rows_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<Incoming> incoming_;             // the row being appended
    std::vector<std::shared_ptr<char>> blocks_;  // the last one is being filled
    char* block_ = nullptr;                      // the last one's bytes
    std::size_t blockUsed_ = 0, blockSize_ = 0;
    std::size_t deletedCount_ = 0;
    mutable std::vector<std::uint32_t> live_;  // rows not deleted, while any are
    mutable bool liveDirty_ = true;
};

}  // namespace dao
