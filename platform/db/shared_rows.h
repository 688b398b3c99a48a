#pragma once
// Rows one recordset read, lent to another recordset that would read the
// same rows, instead of reading and keeping them a second time: a form that
// opens the same query as the form it was opened from, a report over the
// table a form shows.
//
// Rows are lent only while reading them again would give the same rows:
// both queries compute the same (the same text on one connection, or the
// same compiled program on two connections to the same file), the query
// calls nothing that may give another value each time, and since the rows
// were read no connection has committed a change to the file and the
// reading connection has written nothing (read_stamp.h). The borrower gets
// a store of its own sharing their memory (RowStore::Share), so changes of
// either never show in the other. Only large results are offered.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "read_stamp.h"

namespace dao {

class Connection;
class RowStore;

// Whether `sql` calls nothing known to give a different value each time
// (random numbers, the current time, counts of changes). Judged from the
// text, so it may say no to a query that would be repeatable.
bool ReadsTheSameEachTime(const std::string& sql);

// Offers `rows`, read by `sql` (prepared as `stmt`) on `connection` while
// the file was as `stamp` marks.
void OfferRows(const std::shared_ptr<Connection>& connection, const std::string& sql, sqlite3_stmt* stmt,
               const std::shared_ptr<RowStore>& rows, const ReadStamp& stamp);

// A store of the rows `sql` (prepared as `stmt`) would read now on
// `connection`, lent from rows offered before; null when there are none.
// `stamp` is then set to the mark those rows stand for on `connection`.
std::unique_ptr<RowStore> BorrowRows(const std::shared_ptr<Connection>& connection, const std::string& sql,
                                     sqlite3_stmt* stmt, ReadStamp& stamp);

}  // namespace dao
