// Marks of what a connection reads: SQLite's data version of the file (it
// changes when another connection commits) with the count of the
// connection's own writing statements.
#include <sys/stat.h>

#include "connection.h"

namespace dao {

ReadStamp Connection::stamp() const {
    sqlite3* db = handle();
    // The data version is the main file's: with other files attached, what
    // a query reads is not marked.
    if (sqlite3_db_name(db, 2) != nullptr) return {};
    if (!dataVersion_.get()) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            return {};
        }
        dataVersion_ = Statement(s);
    }
    sqlite3_stmt* s = dataVersion_.get();
    ReadStamp mark;
    if (sqlite3_step(s) == SQLITE_ROW) mark = ReadStamp{sqlite3_column_int64(s, 0), writes_};
    sqlite3_reset(s);
    return mark;
}

void Connection::identifyFile() {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) return;
    fileDevice_ = static_cast<std::uint64_t>(info.st_dev);
    fileInode_ = static_cast<std::uint64_t>(info.st_ino);
}

bool Connection::sameFileAs(const Connection& other) const {
    return fileInode_ != 0 && fileDevice_ == other.fileDevice_ && fileInode_ == other.fileInode_;
}

}  // namespace dao
