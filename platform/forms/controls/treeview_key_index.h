#pragma once
// Internal: the items of a collection by their keys, as a table of item
// pointers (open addressing, linear probing) that costs a few bytes per
// item. Each slot holds the item with the hash of its key, so that a probe
// reads one place in memory. `KeyOf` gives an item's key; keys are compared
// exactly. The table does not own the items.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>
#include <utility>

namespace forms::detail {

// Zeroed memory for a table that is read at random places. A large one
// lies on the system's large pages where it gives them: with small pages
// nearly every lookup in a table of a million items would miss the
// processor's cache of addresses as well as its cache of data.
class TableMemory {
public:
    TableMemory() = default;
    explicit TableMemory(std::size_t bytes) : bytes_(bytes) {
        if (bytes < kLargePage) {
            data_ = ::operator new(bytes);
            std::memset(data_, 0, bytes);
            return;
        }
        // Whole large pages, mapped one page longer than that and then cut
        // to start on a large page's edge.
        bytes_ = bytes = (bytes + kLargePage - 1) & ~(kLargePage - 1);
        void* mapped = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
        const std::size_t head = aligned - start;
        if (head > 0) munmap(mapped, head);
        munmap(reinterpret_cast<void*>(aligned + bytes), kLargePage - head);
        data_ = reinterpret_cast<void*>(aligned);
        madvise(data_, bytes, MADV_HUGEPAGE);
    }
    TableMemory(TableMemory&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
    TableMemory& operator=(TableMemory&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    ~TableMemory() {
        if (!data_) return;
        if (bytes_ < kLargePage) {
            ::operator delete(data_);
        } else {
            munmap(data_, bytes_);
        }
    }
    void* Data() const { return data_; }

private:
    static constexpr std::size_t kLargePage = std::size_t{2} << 20;
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
};

template <class T, class KeyOf>
class KeyIndex {
public:
    KeyIndex() = default;
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

    std::size_t Size() const { return size_; }

    // Null when no item has the key.
    T* Find(std::string_view key) const {
        if (capacity_ == 0) return nullptr;
        return slots_[Probe(key, Hash(key))].item;
    }

    // Adds an item whose key no item in the index has.
    void Insert(T* item) {
        if ((size_ + 1) * 5 > capacity_ * 4) Grow();
        Place(item, Hash(KeyOf{}(*item)));
        ++size_;
    }

    // A key looked up for an item about to be added under it: the item that
    // has it, or else where the new item goes. Valid until the index changes.
    struct Vacancy {
        T* holder = nullptr;
        std::size_t slot = 0;
        std::uint32_t hash = 0;
    };
    // The hash a key is filed under.
    static std::uint32_t Hash(std::string_view key) {
        const std::size_t h = std::hash<std::string_view>{}(key);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    // Asks the processor to start reading where a key of `hash` is looked
    // for, so that a lookup made a little later finds it at hand.
    void Prefetch(std::uint32_t hash) const {
        if (capacity_ != 0) __builtin_prefetch(&slots_[hash & Mask()]);
    }
    // Looks up `key` (of `hash`) with one probe for both the check and the
    // insertion; makes room for one more item first.
    Vacancy Reserve(std::string_view key, std::uint32_t hash) {
        if ((size_ + 1) * 5 > capacity_ * 4) Grow();
        const std::size_t slot = Probe(key, hash);
        return Vacancy{slots_[slot].item, slot, hash};
    }
    // Adds an item under the key of a vacancy that no item holds.
    void Fill(const Vacancy& vacancy, T* item) {
        slots_[vacancy.slot] = Slot{item, vacancy.hash};
        ++size_;
    }

    // Takes out an item that is in the index (under its present key).
    void Erase(const T* item) {
        if (capacity_ == 0) return;
        std::size_t hole = Hash(KeyOf{}(*item)) & Mask();
        while (slots_[hole].item != item) {
            if (!slots_[hole].item) return;
            hole = (hole + 1) & Mask();
        }
        // Move back the entries after the hole that may sit in it, so that
        // every entry stays reachable from its home slot.
        for (std::size_t next = (hole + 1) & Mask(); slots_[next].item; next = (next + 1) & Mask()) {
            const std::size_t home = slots_[next].hash & Mask();
            const bool movable = next > hole ? (home <= hole || home > next) : (home <= hole && home > next);
            if (movable) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{nullptr, 0};
        --size_;
    }

    void Clear() {
        memory_ = TableMemory();
        slots_ = nullptr;
        capacity_ = 0;
        size_ = 0;
    }

private:
    std::size_t Mask() const { return capacity_ - 1; }

    // All bits zero is an empty slot.
    struct Slot {
        T* item;
        std::uint32_t hash;  // of the item's key
    };

    // The slot that holds the item with `key` (of `hash`), or else the free
    // slot that ends the key's run.
    std::size_t Probe(std::string_view key, std::uint32_t hash) const {
        std::size_t i = hash & Mask();
        while (slots_[i].item && !(slots_[i].hash == hash && KeyOf{}(*slots_[i].item) == key)) i = (i + 1) & Mask();
        return i;
    }

    void Place(T* item, std::uint32_t hash) {
        std::size_t i = hash & Mask();
        while (slots_[i].item) i = (i + 1) & Mask();
        slots_[i] = Slot{item, hash};
    }

    void Grow() {
        const std::size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
        TableMemory old = std::exchange(memory_, TableMemory(capacity * sizeof(Slot)));
        const Slot* oldSlots = std::exchange(slots_, static_cast<Slot*>(memory_.Data()));
        const std::size_t oldCapacity = std::exchange(capacity_, capacity);
        for (std::size_t i = 0; i < oldCapacity; ++i) {
            if (oldSlots[i].item) Place(oldSlots[i].item, oldSlots[i].hash);
        }
    }

    TableMemory memory_;
    Slot* slots_ = nullptr;     // in memory_
    std::size_t capacity_ = 0;  // a power of two, or 0
    std::size_t size_ = 0;
};

}  // namespace forms::detail
