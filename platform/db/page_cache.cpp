#include "page_cache.h"

namespace dao {

namespace {

// In KiB, as PRAGMA cache_size takes a negative size.
constexpr const char* kLargeCache = "PRAGMA cache_size = -8192";
constexpr const char* kSmallCache = "PRAGMA cache_size = -2000";
// Pages of the large cache at the usual page size (4 KB).
constexpr int kLargeCachePages = 8192 / 4;

int misses(sqlite3* db) {
    int current = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 0);
    return current;
}

}  // namespace

void UseLargePageCache(sqlite3* db) { sqlite3_exec(db, kLargeCache, nullptr, nullptr, nullptr); }

ReadThroughWatch::ReadThroughWatch(sqlite3* db) : db_(db), missesBefore_(misses(db)) {}

ReadThroughWatch::~ReadThroughWatch() {
    if (small_) UseLargePageCache(db_);
}

void ReadThroughWatch::count() {
    if (small_) return;
    // The count only grows; a wrap past the int's range still subtracts right.
    const unsigned read = static_cast<unsigned>(misses(db_)) - static_cast<unsigned>(missesBefore_);
    if (read < static_cast<unsigned>(kLargeCachePages)) return;
    small_ = sqlite3_exec(db_, kSmallCache, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace dao
