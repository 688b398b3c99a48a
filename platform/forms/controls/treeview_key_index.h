#pragma once
// Internal: the items of a collection by their keys, as a table of item
// pointers (open addressing, linear probing) that costs a few bytes per
// item. Each slot holds the item with the hash of its key, so that a probe
// reads one place in memory. `KeyOf` gives an item's key; keys are compared
// exactly. The table does not own the items.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace forms::detail {

template <class T, class KeyOf>
class KeyIndex {
public:
    std::size_t Size() const { return size_; }

    // Null when no item has the key.
    T* Find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        const std::uint32_t hash = Hash(key);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (!slot.item) return nullptr;
            if (slot.hash == hash && KeyOf{}(*slot.item) == key) return slot.item;
        }
    }

    // Adds an item whose key no item in the index has.
    void Insert(T* item) {
        if ((size_ + 1) * 5 > slots_.size() * 4) Grow();
        Place(item, Hash(KeyOf{}(*item)));
        ++size_;
    }

    // Takes out an item that is in the index (under its present key).
    void Erase(const T* item) {
        if (slots_.empty()) return;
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
        slots_[hole] = Slot{};
        --size_;
    }

    void Clear() {
        slots_ = {};
        size_ = 0;
    }

private:
    static std::uint32_t Hash(std::string_view key) {
        const std::size_t h = std::hash<std::string_view>{}(key);
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }
    std::size_t Mask() const { return slots_.size() - 1; }

    struct Slot {
        T* item = nullptr;
        std::uint32_t hash = 0;  // of the item's key
    };

    void Place(T* item, std::uint32_t hash) {
        std::size_t i = hash & Mask();
        while (slots_[i].item) i = (i + 1) & Mask();
        slots_[i] = Slot{item, hash};
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
        slots_.assign(capacity, Slot{});
        for (const Slot& slot : old) {
            if (slot.item) Place(slot.item, slot.hash);
        }
    }

    std::vector<Slot> slots_;  // a power of two long, or empty
    std::size_t size_ = 0;
};

}  // namespace forms::detail
