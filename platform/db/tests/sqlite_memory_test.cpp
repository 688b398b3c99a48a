// SQLite's small objects on free lists of their own: blocks keep their
// contents when they grow or shrink across the line between small and
// large, sizes asked back are at least what was asked for, blocks freed on
// another thread are reused, and the engine reads and writes through them
// as before. Each case runs in a fresh process, where SQLite has not started
// yet (only then can its memory be chosen).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "dao.h"
#include "sqlite_memory.h"
#include "temp_database.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif

// Runs `body` in a new process of this test program; it passes when the
// body returns true.
template <class Body>
void InFreshProcess(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

void Fill(unsigned char* p, int n, unsigned char seed) {
    for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(seed + i * 7);
}

bool Holds(const unsigned char* p, int n, unsigned char seed) {
    for (int i = 0; i < n; ++i)
        if (p[i] != static_cast<unsigned char>(seed + i * 7)) return false;
    return true;
}

TEST(SqliteMemory, TakesEffectBeforeSqliteStartsAndOnlyThen) {
    if (kHeapOnly) GTEST_SKIP() << "an AddressSanitizer build leaves SQLite's memory to the heap";
    InFreshProcess([] { return dao::UseOwnMemoryForSqlite() && dao::UseOwnMemoryForSqlite(); });
    InFreshProcess([] {
        sqlite3_initialize();
        return !dao::UseOwnMemoryForSqlite();
    });
}

TEST(SqliteMemory, BlocksKeepTheirContentsAsTheyGrowAndShrink) {
    InFreshProcess([] {
        dao::UseOwnMemoryForSqlite();
        // Sizes on both sides of the small blocks' steps and of the line
        // where blocks come from the heap instead.
        const int sizes[] = {1, 8, 15, 16, 17, 100, 1000, 1023, 1024, 1025, 4000, 70000};
        for (int from : sizes) {
            for (int to : sizes) {
                auto* p = static_cast<unsigned char*>(sqlite3_malloc(from));
                if (!p || sqlite3_msize(p) < static_cast<sqlite3_uint64>(from)) return false;
                if (reinterpret_cast<std::uintptr_t>(p) % 8 != 0) return false;
                Fill(p, from, static_cast<unsigned char>(from));
                auto* q = static_cast<unsigned char*>(sqlite3_realloc(p, to));
                if (!q || sqlite3_msize(q) < static_cast<sqlite3_uint64>(to)) return false;
                if (!Holds(q, from < to ? from : to, static_cast<unsigned char>(from))) return false;
                sqlite3_free(q);
            }
        }
        // Freed blocks are handed out again, none twice at once.
        std::vector<void*> live;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 5000; ++i) {
                auto* p = static_cast<unsigned char*>(sqlite3_malloc(1 + i % 1100));
                if (!p) return false;
                Fill(p, 1 + i % 1100, static_cast<unsigned char>(i));
                live.push_back(p);
            }
            for (std::size_t i = 0; i < live.size(); ++i)
                if (!Holds(static_cast<unsigned char*>(live[i]), 1 + static_cast<int>(i) % 1100,
                           static_cast<unsigned char>(i)))
                    return false;
            for (void* p : live) sqlite3_free(p);
            live.clear();
        }
        sqlite3_free(nullptr);
        return sqlite3_realloc(sqlite3_malloc(10), 0) == nullptr;
    });
}

TEST(SqliteMemory, BlocksFreedOnAnotherThreadAreUsedAgain) {
    InFreshProcess([] {
        dao::UseOwnMemoryForSqlite();
        std::vector<void*> made;
        for (int i = 0; i < 20000; ++i) made.push_back(sqlite3_malloc(24 + i % 200));
        bool ok = true;
        std::thread other([&] {
            for (void* p : made) sqlite3_free(p);
            // This thread now uses what the first one made.
            for (int i = 0; i < 20000 && ok; ++i) {
                auto* p = static_cast<unsigned char*>(sqlite3_malloc(24 + i % 200));
                if (!p) ok = false;
                else {
                    Fill(p, 24 + i % 200, 3);
                    ok = Holds(p, 24 + i % 200, 3);
                    sqlite3_free(p);
                }
            }
        });
        other.join();
        return ok;
    });
}

TEST(SqliteMemory, TheEngineReadsAndWritesThroughIt) {
    InFreshProcess([] {
        dao::UseOwnMemoryForSqlite();
        TempDatabase file("CREATE TABLE t (id LONG NOT NULL PRIMARY KEY, name TEXT(255), note MEMO);");
        auto db = dao::OpenDatabase(file.path());
        const std::string long_note(300 * 17, 'x');
        for (int i = 1; i <= 300; ++i)
            db->Execute("INSERT INTO t VALUES (" + std::to_string(i) + ", '" + std::string(i % 40, 'n') + "', '" +
                        long_note.substr(0, static_cast<std::size_t>(i * 17)) + "')");
        auto rs = db->OpenRecordset("SELECT id, name, note FROM t ORDER BY id", dao::dbOpenSnapshot);
        int rows = 0;
        while (!rs->Eof()) {
            ++rows;
            if (rs->Fields("name").Value().ToString() != std::string(rows % 40, 'n')) return false;
            if (rs->Fields("note").Value().ToString().size() != static_cast<std::size_t>(rows * 17)) return false;
            rs->MoveNext();
        }
        // A text SQLite grows as it goes, from small blocks to large ones.
        auto all = db->OpenRecordset("SELECT group_concat(name, ',') AS names FROM t", dao::dbOpenSnapshot);
        const std::string names = all->Fields("names").Value().ToString();
        std::size_t expected = 299;  // the commas
        for (int i = 1; i <= 300; ++i) expected += static_cast<std::size_t>(i % 40);
        return rows == 300 && names.size() == expected;
    });
}

}  // namespace
