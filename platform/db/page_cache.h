#pragma once
// The pages a connection keeps. Up to 8 MB (SQLite's default is 2 MB):
// queries that look rows up through an index, one after another over a
// large table (the catalogue's tree reads each composer's albums so), find
// the table's and the index's pages still in the cache instead of reading
// them from the file again each time; on a million rows that halves their
// time. The cache grows only with the pages read, so a small file costs no
// more than before.
//
// A query that reads more pages than the cache holds (a whole large table,
// a join over one) gains nothing from it: each page it reads pushes out the
// oldest, and the larger the cache, the colder the memory each page is read
// into. Such a read, once it has read as many pages as the large cache
// holds, goes on with SQLite's usual 2 MB; the large cache returns when it
// ends.
#include <sqlite3.h>

namespace dao {

// Gives a new connection its large cache.
void UseLargePageCache(sqlite3* db);

// Follows one statement's read, row by row.
class ReadThroughWatch {
public:
    explicit ReadThroughWatch(sqlite3* db);
    ~ReadThroughWatch();
    ReadThroughWatch(const ReadThroughWatch&) = delete;
    ReadThroughWatch& operator=(const ReadThroughWatch&) = delete;

    // After each row read: every so many rows, the pages read so far are
    // counted.
    void Row() {
        if ((++rows_ & kRowsBetweenCounts) == 0) count();
    }

private:
    static constexpr unsigned kRowsBetweenCounts = 1023;
    void count();
    sqlite3* db_;
    int missesBefore_ = 0;
    unsigned rows_ = 0;
    bool small_ = false;
};

}  // namespace dao
