#include "row_store.h"

#include <algorithm>
#include <cstring>

namespace dao {

namespace {

// Record blocks start small and double up to kBlock; a record longer than a
// quarter block gets a block of its own.
constexpr std::size_t kFirstBlock = 512;
constexpr std::size_t kBlock = 256 * 1024;

// A record of no values.
constexpr char kEmptyRecord[1] = {};

// Copies `n` bytes; most texts are short, and copied here without a call.
inline void CopyText(char* to, const char* from, std::size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n > 16) {
        char head[16], tail[16];
        std::memcpy(head, from, 16);
        std::memcpy(tail, from + n - 16, 16);
        std::memcpy(to, head, 16);
        std::memcpy(to + n - 16, tail, 16);
    } else if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// A block from the system that several stores may hold. Rows and records
// fill their blocks one after another (only a store's last chunk and last
// record block are partly filled), so a block's pages are made when it is
// taken.
template <class T>
std::shared_ptr<T> NewSharedBlock(std::size_t count) {
    vb::SystemBlock<T> block = vb::NewFilledSystemBlock<T>(count);
    vb::SystemBlockDeleter deleter = block.get_deleter();
    return std::shared_ptr<T>(block.release(), deleter);
}

}  // namespace

RowStore::RowStore(int columns, bool numbered)
    : columns_(columns), numbered_(numbered), incoming_(static_cast<std::size_t>(columns)) {}

RowStore::~RowStore() = default;

std::size_t RowStore::chunkCapacity(std::size_t chunk) const {
    if (chunk == 0) return kFirstChunk;
    return chunk <= kGrowingChunks ? kFirstChunk << (chunk - 1) : kChunk;
}

void RowStore::grow(std::size_t& chunk, std::size_t& offset) {
    locate(rows_, chunk, offset);
    if (chunk < chunks_.size()) return;
    const std::size_t capacity = chunkCapacity(chunk);
    const std::size_t bytes =
        capacity * (sizeof(const char*) + (numbered_ ? sizeof(std::int64_t) : 0) + sizeof(std::uint8_t));
    Chunk c;
    c.memory = NewSharedBlock<std::byte>(bytes);
    c.bytes = bytes;
    std::byte* p = c.memory.get();
    c.records = reinterpret_cast<const char**>(p);
    p += capacity * sizeof(const char*);
    c.rowids = numbered_ ? reinterpret_cast<std::int64_t*>(p) : nullptr;
    if (numbered_) p += capacity * sizeof(std::int64_t);
    c.deleted = reinterpret_cast<std::uint8_t*>(p);
    chunks_.push_back(std::move(c));
}

RowStore::Chunk& RowStore::own(std::size_t chunk) {
    Chunk& c = chunks_[chunk];
    if (c.memory.use_count() == 1) return c;
    std::shared_ptr<std::byte> copy = NewSharedBlock<std::byte>(c.bytes);
    std::memcpy(copy.get(), c.memory.get(), c.bytes);
    const auto moved = [&](auto* p) {
        return reinterpret_cast<decltype(p)>(copy.get() + (reinterpret_cast<std::byte*>(p) - c.memory.get()));
    };
    c.records = moved(c.records);
    if (c.rowids) c.rowids = moved(c.rowids);
    c.deleted = moved(c.deleted);
    c.memory = std::move(copy);
    return c;
}

std::unique_ptr<RowStore> RowStore::Share() const {
    auto shared = std::make_unique<RowStore>(columns_, numbered_);
    shared->rows_ = rows_;
    shared->chunks_ = chunks_;
    // The texts of the copy's own changes go to blocks of its own.
    shared->blocks_ = blocks_;
    shared->blockSize_ = blockSize_;
    shared->blockUsed_ = blockSize_;
    shared->deletedCount_ = deletedCount_;
    return shared;
}

std::int64_t RowStore::rowid(std::size_t row) const {
    std::size_t chunk, offset;
    locate(row, chunk, offset);
    return numbered_ ? chunks_[chunk].rowids[offset] : 0;
}

char* RowStore::room(std::size_t size) {
    if (size <= kBlock / 4 && blockUsed_ + size <= blockSize_) [[likely]] {
        char* p = block_ + blockUsed_;
        blockUsed_ += size;
        return p;
    }
    if (size > kBlock / 4) {
        // A long record gets a block of its own, placed before the current one.
        auto own = NewSharedBlock<char>(size);
        char* p = own.get();
        blocks_.insert(blocks_.empty() ? blocks_.end() : blocks_.end() - 1, std::move(own));
        return p;
    }
    std::size_t block = blockSize_ == 0 ? kFirstBlock : std::min(blockSize_ * 2, kBlock);
    block = std::max(block, size);
    blocks_.push_back(NewSharedBlock<char>(block));
    block_ = blocks_.back().get();
    blockUsed_ = size;
    blockSize_ = block;
    return block_;
}

// Each column is read through its value: one call to find it, then reads
// of the value itself. (The connection is opened without SQLite's locking,
// where a column's value may be read so; see connection.cpp.) A text stays
// where SQLite has it until the statement steps on.
inline std::size_t RowStore::read(sqlite3_value* v, Incoming& value) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        value.number = static_cast<std::uint64_t>(sqlite3_value_int64(v));
        value.kind = StoredValue::Integer;
        return sizeof value.number;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        std::memcpy(&value.number, &d, sizeof d);
        value.kind = StoredValue::Real;
        return sizeof value.number;
    }
    case SQLITE_NULL: value.kind = StoredValue::Null; return 0;
    default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const std::size_t n = t ? static_cast<std::size_t>(sqlite3_value_bytes(v)) : 0;
        value.text = t;
        value.length = static_cast<std::uint32_t>(n);
        if (n <= kLongestShortText) {
            value.kind = static_cast<std::uint8_t>(kShortText + n);
            return n;
        }
        value.kind = StoredValue::Text;
        return kLengthBytes + n;
    }
    }
}

inline char* RowStore::write(char* to, const Incoming& value) {
    if (value.kind >= kShortText) {
        CopyText(to, value.text, value.length);
        return to + value.length;
    }
    switch (value.kind) {
    case StoredValue::Null: return to;
    case StoredValue::Text:
        std::memcpy(to, &value.length, kLengthBytes);
        std::memcpy(to + kLengthBytes, value.text, value.length);
        return to + kLengthBytes + value.length;
    default: std::memcpy(to, &value.number, sizeof value.number); return to + sizeof value.number;
    }
}

void RowStore::set(std::size_t row, int column, sqlite3_stmt* stmt, int from) {
    std::size_t chunk, offset;
    locate(row, chunk, offset);
    Chunk& c = own(chunk);
    // A new record: the old one with this value replaced.
    const char* old = c.records[offset];
    const auto* kinds = reinterpret_cast<const std::uint8_t*>(old);
    const std::size_t columns = static_cast<std::size_t>(columns_);
    const char* before = old + columns;  // where the value replaced begins
    for (int k = 0; k < column; ++k) before += valueBytes(kinds[k], before);
    const char* after = before + valueBytes(kinds[column], before);
    const char* end = after;
    for (int k = column + 1; k < columns_; ++k) end += valueBytes(kinds[k], end);
    Incoming value;
    const std::size_t bytes = static_cast<std::size_t>((before - old) + (end - after)) + read(sqlite3_column_value(stmt, from), value);
    char* record = room(bytes);
    std::memcpy(record, old, static_cast<std::size_t>(before - old));
    record[column] = static_cast<char>(value.kind);
    char* next = write(record + (before - old), value);
    std::memcpy(next, after, static_cast<std::size_t>(end - after));
    c.records[offset] = record;
}

void RowStore::append(sqlite3_stmt* stmt) {
    std::size_t chunk, offset;
    grow(chunk, offset);
    const Chunk& c = own(chunk);
    // The values first, then the record they make, in one piece.
    const int columns = columns_;
    Incoming* values = incoming_.data();
    std::size_t bytes = static_cast<std::size_t>(columns);
    for (int column = 0; column < columns; ++column) bytes += read(sqlite3_column_value(stmt, column), values[column]);
    char* record = bytes == 0 ? const_cast<char*>(kEmptyRecord) : room(bytes);
    char* next = record + columns;
    for (int column = 0; column < columns; ++column) {
        record[column] = static_cast<char>(values[column].kind);
        next = write(next, values[column]);
    }
    c.records[offset] = record;
    if (numbered_) c.rowids[offset] = sqlite3_column_int64(stmt, columns);
    c.deleted[offset] = 0;
    ++rows_;
    if (deletedCount_) liveDirty_ = true;
}

void RowStore::appendNulls(std::int64_t rowid) {
    std::size_t chunk, offset;
    grow(chunk, offset);
    const Chunk& c = own(chunk);
    const std::size_t columns = static_cast<std::size_t>(columns_);
    char* record = columns == 0 ? const_cast<char*>(kEmptyRecord) : room(columns);
    std::fill_n(record, columns, static_cast<char>(StoredValue::Null));
    c.records[offset] = record;
    if (numbered_) c.rowids[offset] = rowid;
    c.deleted[offset] = 0;
    ++rows_;
    if (deletedCount_) liveDirty_ = true;
}

StoredValue RowStore::stored(std::size_t row, int column) const {
    const Cell c = at(row, column);
    StoredValue v;
    v.kind = c.kind;
    if (c.kind == StoredValue::Integer) v.i = c.i;
    if (c.kind == StoredValue::Real) v.d = c.d;
    if (c.kind == StoredValue::Text) v.s.assign(c.text, c.length);
    return v;
}

void RowStore::bind(sqlite3_stmt* stmt, int index, const Cell& cell) {
    switch (cell.kind) {
    case StoredValue::Null: sqlite3_bind_null(stmt, index); break;
    case StoredValue::Integer: sqlite3_bind_int64(stmt, index, cell.i); break;
    case StoredValue::Real: sqlite3_bind_double(stmt, index, cell.d); break;
    case StoredValue::Text: sqlite3_bind_text(stmt, index, cell.text, static_cast<int>(cell.length), SQLITE_STATIC); break;
    }
}

// --- deleted rows --------------------------------------------------------------

void RowStore::markDeleted(std::size_t row) {
    std::size_t chunk, offset;
    locate(row, chunk, offset);
    if (chunks_[chunk].deleted[offset]) return;
    std::uint8_t& mark = own(chunk).deleted[offset];
    mark = 1;
    ++deletedCount_;
    liveDirty_ = true;
}

// Without deleted rows a row's place is its index, and no list is kept.
const std::vector<std::uint32_t>& RowStore::live() const {
    if (liveDirty_) {
        live_.clear();
        live_.reserve(liveCount());
        for (std::size_t r = 0; r < rows_; ++r)
            if (!deleted(r)) live_.push_back(static_cast<std::uint32_t>(r));
        liveDirty_ = false;
    }
    return live_;
}

std::size_t RowStore::livePositionAmongDeleted(std::size_t row) const {
    const auto& rows = live();
    return static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), static_cast<std::uint32_t>(row)) -
                                    rows.begin());
}

}  // namespace dao
