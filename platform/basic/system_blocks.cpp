#include "system_blocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace vb {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif

// Below this a block comes from the heap: the system hands out whole pages.
constexpr std::size_t kSmallestSystemBlock = 64 * 1024;

bool fromSystem(std::size_t bytes) { return !kHeapOnly && bytes >= kSmallestSystemBlock; }

}  // namespace

namespace {

void* allocate(std::size_t bytes, int flags) {
    if (!fromSystem(bytes)) return ::operator new(bytes == 0 ? 1 : bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

}  // namespace

void* AllocateSystemBlock(std::size_t bytes) { return allocate(bytes, 0); }

void* AllocateFilledSystemBlock(std::size_t bytes) { return allocate(bytes, MAP_POPULATE); }

void FreeSystemBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!fromSystem(bytes)) {
        ::operator delete(block);
        return;
    }
    munmap(block, bytes);
}

void* ResizeSystemBlock(void* block, std::size_t oldBytes, std::size_t newBytes) {
    if (!block) return AllocateSystemBlock(newBytes);
    if (fromSystem(oldBytes) && fromSystem(newBytes)) {
        void* moved = mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) throw std::bad_alloc();
        return moved;
    }
    void* grown = AllocateSystemBlock(newBytes);
    std::memcpy(grown, block, std::min(oldBytes, newBytes));
    FreeSystemBlock(block, oldBytes);
    return grown;
}

}  // namespace vb
