#include "sqlite_memory.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace dao {

namespace {

// Every block starts with a header of 8 bytes holding its usable size, so
// that SQLite can ask it back; the payload after it is 8-byte aligned.
constexpr std::size_t kHeader = 8;
constexpr std::size_t kGrain = 16;              // small sizes in steps of 16 bytes
constexpr std::size_t kLargestSmall = 1024;     // larger blocks come from the heap
constexpr std::size_t kClasses = kLargestSmall / kGrain;
constexpr std::size_t kSlab = 64 * 1024;        // small blocks are cut from slabs of this size

struct FreeBlock {
    FreeBlock* next;
};

// One thread's free lists. A block freed on another thread than the one
// that made it joins that thread's list: blocks are interchangeable. Slabs
// are kept for the life of the process (a few of them hold all that SQLite
// keeps small at any time: schemas and statements).
struct Pool {
    FreeBlock* free[kClasses + 1] = {};
    char* slab = nullptr;
    std::size_t slabLeft = 0;
};

thread_local Pool pool;

std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

std::uint64_t& sizeOf(void* payload) {
    return *reinterpret_cast<std::uint64_t*>(static_cast<char*>(payload) - kHeader);
}

void* takeSmall(std::size_t cls) {
    Pool& p = pool;
    if (FreeBlock* b = p.free[cls]) {
        p.free[cls] = b->next;
        return b;
    }
    const std::size_t block = kHeader + cls * kGrain;
    if (p.slabLeft < block) {
        // The rest of the old slab is left unused (less than one block).
        p.slab = static_cast<char*>(std::malloc(kSlab));
        if (!p.slab) {
            p.slabLeft = 0;
            return nullptr;
        }
        p.slabLeft = kSlab;
    }
    char* payload = p.slab + kHeader;
    p.slab += block;
    p.slabLeft -= block;
    sizeOf(payload) = cls * kGrain;
    return payload;
}

void* allocate(int n) {
    if (n <= 0) return nullptr;
    const auto bytes = static_cast<std::size_t>(n);
    if (bytes <= kLargestSmall) return takeSmall(classOf(bytes));
    char* block = static_cast<char*>(std::malloc(kHeader + bytes));
    if (!block) return nullptr;
    char* payload = block + kHeader;
    sizeOf(payload) = bytes;
    return payload;
}

void release(void* payload) {
    if (!payload) return;
    const std::uint64_t bytes = sizeOf(payload);
    if (bytes <= kLargestSmall) {
        Pool& p = pool;
        auto* b = static_cast<FreeBlock*>(payload);
        const std::size_t cls = static_cast<std::size_t>(bytes) / kGrain;
        b->next = p.free[cls];
        p.free[cls] = b;
        return;
    }
    std::free(static_cast<char*>(payload) - kHeader);
}

int sizeOfBlock(void* payload) { return payload ? static_cast<int>(sizeOf(payload)) : 0; }

void* reallocate(void* payload, int n) {
    if (!payload) return allocate(n);
    if (n <= 0) {
        release(payload);
        return nullptr;
    }
    const std::uint64_t old = sizeOf(payload);
    const auto bytes = static_cast<std::size_t>(n);
    if (bytes <= old && (old <= kLargestSmall || bytes > kLargestSmall)) {
        if (old > kLargestSmall) {
            // A large block shrinks in the heap.
            char* block = static_cast<char*>(std::realloc(static_cast<char*>(payload) - kHeader, kHeader + bytes));
            if (!block) return nullptr;
            sizeOf(block + kHeader) = bytes;
            return block + kHeader;
        }
        return payload;  // a small block already has room
    }
    if (old > kLargestSmall && bytes > kLargestSmall) {
        char* block = static_cast<char*>(std::realloc(static_cast<char*>(payload) - kHeader, kHeader + bytes));
        if (!block) return nullptr;
        sizeOf(block + kHeader) = bytes;
        return block + kHeader;
    }
    void* moved = allocate(n);
    if (!moved) return nullptr;
    std::memcpy(moved, payload, static_cast<std::size_t>(old < bytes ? old : bytes));
    release(payload);
    return moved;
}

int roundUp(int n) {
    if (n <= 0) return n;
    const auto bytes = static_cast<std::size_t>(n);
    if (bytes <= kLargestSmall) return static_cast<int>(classOf(bytes) * kGrain);
    return static_cast<int>((bytes + 7) & ~std::size_t{7});
}

int init(void*) { return SQLITE_OK; }
void shutdown(void*) {}

}  // namespace

bool UseOwnMemoryForSqlite() {
#if defined(__SANITIZE_ADDRESS__)
    return false;  // AddressSanitizer watches SQLite's blocks in the heap
#else
    static bool tookEffect = false;
    static std::once_flag once;
    std::call_once(once, [] {
        static const sqlite3_mem_methods methods = {allocate,  release, reallocate, sizeOfBlock,
                                                    roundUp,   init,    shutdown,   nullptr};
        // Both only before SQLite starts; afterwards they return SQLITE_MISUSE.
        if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK) return;
        tookEffect = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    });
    return tookEffect;
#endif
}

}  // namespace dao
