// A connection's page cache: large, except for a read that runs through
// more pages than it holds, which goes on with a small one and gives the
// large one back when it ends; the rows read are the same either way.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "dao.h"
#include "page_cache.h"
#include "temp_database.h"

namespace {

// About 14 MB of rows: more pages than the large cache holds.
const char* kLargeTable = R"(
CREATE TABLE t (id INTEGER PRIMARY KEY, payload TEXT);
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 30000)
  INSERT INTO t SELECT k, printf('%0450d', k) FROM n;
)";

int CacheSize(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA cache_size", -1, &s, nullptr);
    const int size = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    return size;
}

struct Opened {
    explicit Opened(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        dao::UseLargePageCache(db);
    }
    ~Opened() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// Reads `sql` to its end under a watch; returns the rows and the cache size
// seen at the last row.
long long ReadAll(sqlite3* db, const char* sql, int& sizeAtEnd, long long& sum) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    long long rows = 0;
    {
        dao::ReadThroughWatch watch(db);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            sum += sqlite3_column_int64(s, 0);
            watch.Row();
        }
        sizeAtEnd = CacheSize(db);
    }
    sqlite3_finalize(s);
    return rows;
}

TEST(PageCache, AReadThroughMoreThanTheCacheGoesOnWithASmallOneAndGivesItBack) {
    TempDatabase file(kLargeTable);
    Opened c(file.path());
    EXPECT_EQ(CacheSize(c.db), -8192);

    int during = 0;
    long long sum = 0;
    EXPECT_EQ(ReadAll(c.db, "SELECT id, payload FROM t", during, sum), 30000);
    EXPECT_EQ(sum, 30000LL * 30001 / 2);
    EXPECT_EQ(during, -2000);
    EXPECT_EQ(CacheSize(c.db), -8192);

    // A read of a few pages keeps the large cache all along.
    sum = 0;
    EXPECT_EQ(ReadAll(c.db, "SELECT id FROM t WHERE id <= 3000", during, sum), 3000);
    EXPECT_EQ(during, -8192);
    EXPECT_EQ(sum, 3000LL * 3001 / 2);
}

TEST(PageCache, RecordsetsReadEveryRowWhateverTheCache) {
    TempDatabase file(kLargeTable);
    auto db = dao::OpenDatabase(file.path());
    auto rs = db->OpenRecordset("SELECT id, payload FROM t ORDER BY id", dao::dbOpenSnapshot);
    EXPECT_EQ(rs->RecordCount(), 30000);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("id").Value().ToLong(), 30000);
    EXPECT_EQ(rs->Fields("payload").Value().ToString(), std::string(445, '0') + "30000");
    // Read again after the cache changed size: the same rows.
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 30000);
}

}  // namespace
