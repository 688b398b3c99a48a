#include "dw_rows.h"

#include <algorithm>
#include <cstring>

#include "err.h"

namespace pbvm {

namespace {

// Text blocks start small (most DataWindows bring back a few rows) and
// double up to this size; a text of more than a quarter of it gets a block
// of its own.
constexpr std::size_t kFirstBlock = 4096, kLargestBlock = 256 * 1024;

std::uint64_t bitsOf(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

DwRows& DwRows::operator=(DwRows&& other) noexcept {
    if (this == &other) return *this;
    columns_ = other.columns_;
    cells_ = std::exchange(other.cells_, 0);
    chunks_ = std::move(other.chunks_);
    blocks_ = std::move(other.blocks_);
    current_ = std::exchange(other.current_, nullptr);
    blockUsed_ = std::exchange(other.blockUsed_, 0);
    blockSize_ = std::exchange(other.blockSize_, 0);
    other.chunks_.clear();
    other.blocks_.clear();
    return *this;
}

void DwRows::addChunk() {
    const std::size_t cells = chunkRows(chunks_.size()) * static_cast<std::size_t>(columns_);
    Chunk c;
    c.memory = vb::NewSystemBlock<std::byte>(cells * (sizeof(std::uint64_t) + 1));
    c.bits = reinterpret_cast<std::uint64_t*>(c.memory.get());
    c.kinds = reinterpret_cast<std::uint8_t*>(c.bits + cells);
    chunks_.push_back(std::move(c));
}

void DwRows::reserve(std::size_t rows) {
    if (columns_ == 0 || rows == 0) return;
    std::size_t chunk, offset;
    locate(rows - 1, chunk, offset);
    while (chunks_.size() <= chunk) addChunk();
}

const char* DwRows::keep(std::string_view text) {
    const std::uint32_t length = static_cast<std::uint32_t>(text.size());
    const std::size_t need = sizeof length + text.size();
    char* record;
    if (need > kLargestBlock / 4) {
        blocks_.push_back(vb::NewSystemBlock<char>(need));
        record = blocks_.back().get();
    } else {
        if (!current_ || blockSize_ - blockUsed_ < need) {
            blockSize_ = std::max(current_ ? std::min(blockSize_ * 2, kLargestBlock) : kFirstBlock, need);
            blocks_.push_back(vb::NewSystemBlock<char>(blockSize_));
            current_ = blocks_.back().get();
            blockUsed_ = 0;
        }
        record = current_ + blockUsed_;
        blockUsed_ += need;
    }
    std::memcpy(record, &length, sizeof length);
    std::memcpy(record + sizeof length, text.data(), text.size());
    return record;
}

DwRows::Cell DwRows::encodeText(std::string_view text) {
    return {static_cast<std::uint8_t>(vb::VarType::String), text.empty() ? 0 : reinterpret_cast<std::uint64_t>(keep(text))};
}

DwRows::Cell DwRows::encode(const vb::Variant& value) {
    switch (value.Type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
        return {static_cast<std::uint8_t>(value.Type()), 0};
    case vb::VarType::Boolean:
        return {static_cast<std::uint8_t>(vb::VarType::Boolean), value.rawBool() ? 1u : 0u};
    case vb::VarType::Integer:
    case vb::VarType::Long:
    case vb::VarType::Currency:
        return {static_cast<std::uint8_t>(value.Type()), static_cast<std::uint64_t>(value.rawInt())};
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Date:
        return {static_cast<std::uint8_t>(value.Type()), bitsOf(value.rawDouble())};
    case vb::VarType::String:
        return encodeText(value.rawString());
    default:
        break;
    }
    try {
        return encode(vb::Variant(value.ToString()));
    } catch (const vb::VBError&) {
        return {static_cast<std::uint8_t>(vb::VarType::Null), 0};
    }
}

void DwRows::push(Cell cell) {
    const std::size_t columns = static_cast<std::size_t>(columns_);
    const std::size_t row = cells_ / columns, column = cells_ % columns;
    std::size_t chunk, offset;
    locate(row, chunk, offset);
    if (chunk == chunks_.size()) addChunk();
    const Chunk& c = chunks_[chunk];
    c.kinds[offset * columns + column] = cell.kind;
    c.bits[offset * columns + column] = cell.bits;
    ++cells_;
}

void DwRows::append(const vb::Variant& value) {
    if (columns_ == 0) return;
    push(encode(value));
}

void DwRows::appendText(std::string_view text) {
    if (columns_ == 0) return;
    push(encodeText(text));
}

void DwRows::appendNull() {
    if (columns_ == 0) return;
    push({static_cast<std::uint8_t>(vb::VarType::Null), 0});
}

void DwRows::set(std::size_t row, int column, const vb::Variant& value) {
    if (!within(row, column)) return;
    const Cell cell = encode(value);
    const auto [chunk, at] = place(row, column);
    chunk->kinds[at] = cell.kind;
    chunk->bits[at] = cell.bits;
}

vb::VarType DwRows::kind(std::size_t row, int column) const {
    if (!within(row, column)) return vb::VarType::Null;
    const auto [chunk, at] = place(row, column);
    return static_cast<vb::VarType>(chunk->kinds[at]);
}

std::string_view DwRows::text(std::size_t row, int column) const {
    if (kind(row, column) != vb::VarType::String) return {};
    const auto [chunk, at] = place(row, column);
    const auto* record = reinterpret_cast<const char*>(chunk->bits[at]);
    if (!record) return {};
    std::uint32_t length;
    std::memcpy(&length, record, sizeof length);
    return {record + sizeof length, length};
}

vb::Variant DwRows::value(std::size_t row, int column) const {
    const vb::VarType k = kind(row, column);
    std::uint64_t bits = 0;
    if (k != vb::VarType::Null) {
        const auto [chunk, at] = place(row, column);
        bits = chunk->bits[at];
    }
    switch (k) {
    case vb::VarType::Empty:
        return vb::Variant();
    case vb::VarType::Boolean:
        return vb::Variant(bits != 0);
    case vb::VarType::Integer:
        return vb::Variant(static_cast<std::int16_t>(bits));
    case vb::VarType::Long:
        return vb::Variant(static_cast<int>(static_cast<std::int64_t>(bits)));
    case vb::VarType::Currency:
        return vb::Variant(vb::Currency::FromScaled(static_cast<std::int64_t>(bits)));
    case vb::VarType::Single:
        return vb::Variant(static_cast<float>(doubleOf(bits)));
    case vb::VarType::Double:
        return vb::Variant(doubleOf(bits));
    case vb::VarType::Date:
        return vb::Variant(vb::Date{doubleOf(bits)});
    case vb::VarType::String:
        return vb::Variant(std::string(text(row, column)));
    default:
        return vb::Variant::Null();
    }
}

void DwRows::clear() {
    cells_ = 0;
    chunks_ = decltype(chunks_)();
    blocks_ = decltype(blocks_)();
    current_ = nullptr;
    blockUsed_ = blockSize_ = 0;
}

}  // namespace pbvm
