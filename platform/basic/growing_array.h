#pragma once
// An array of plain values (copied byte for byte, nothing to destroy) in one
// block that doubles as it fills. A large block comes from the system and
// grows in place of its pages (system_blocks.h): filling the array with a
// million values never copies them to a new place, never holds them twice,
// and pages not yet filled take no memory.
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "system_blocks.h"

namespace vb {

template <class T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    GrowingArray() = default;
    GrowingArray(GrowingArray&& other) noexcept { *this = std::move(other); }
    GrowingArray& operator=(GrowingArray&& other) noexcept {
        if (this != &other) {
            clear();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    GrowingArray(const GrowingArray& other) { append(other.data_, other.size_); }
    GrowingArray& operator=(const GrowingArray& other) {
        if (this != &other) {
            size_ = 0;
            append(other.data_, other.size_);
        }
        return *this;
    }
    ~GrowingArray() { clear(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }
    void push_back(const T& value) {
        if (size_ == capacity_) grow(next(size_ + 1));
        data_[size_++] = value;
    }
    // Appends `count` values; `values` may lie in this array.
    void append(const T* values, std::size_t count) {
        if (count == 0) return;
        if (size_ + count > capacity_) {
            const std::size_t offset = static_cast<std::size_t>(values - data_);
            const bool inside = data_ && values >= data_ && values < data_ + size_;
            grow(next(size_ + count));
            if (inside) values = data_ + offset;
        }
        std::memmove(data_ + size_, values, count * sizeof(T));
        size_ += count;
    }
    void insert(std::size_t index, const T& value) {
        if (index == size_) return push_back(value);
        const T copy = value;  // `value` may lie in the array
        if (size_ == capacity_) grow(next(size_ + 1));
        std::memmove(data_ + index + 1, data_ + index, (size_ - index) * sizeof(T));
        data_[index] = copy;
        ++size_;
    }
    void erase(std::size_t index) {
        std::memmove(data_ + index, data_ + index + 1, (size_ - index - 1) * sizeof(T));
        --size_;
    }
    // Empties the array and gives its memory back.
    void clear() {
        if (data_) FreeSystemBlock(data_, capacity_ * sizeof(T));
        data_ = nullptr;
        size_ = capacity_ = 0;
    }
    void swap(GrowingArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    std::size_t next(std::size_t needed) const {
        std::size_t n = capacity_ < 16 ? 16 : capacity_ * 2;
        return n < needed ? needed : n;
    }
    void grow(std::size_t n) {
        data_ = static_cast<T*>(ResizeSystemBlock(data_, capacity_ * sizeof(T), n * sizeof(T)));
        capacity_ = n;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace vb
