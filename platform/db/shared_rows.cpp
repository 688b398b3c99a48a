#include "shared_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "connection.h"
#include "row_store.h"

namespace dao {

namespace {

// Smaller results are read again: that costs less than comparing queries.
constexpr std::size_t kOfferedRows = 1000;

struct Offer {
    std::weak_ptr<Connection> connection;
    std::thread::id thread;  // a connection is used by one thread only
    std::string sql;
    int columnCount;
    std::string columns;  // names and declared types
    std::string plan;     // the compiled program, made when first compared
    std::weak_ptr<RowStore> rows;
    ReadStamp stamp;
};

std::mutex offersMutex;
std::vector<Offer> offers;

std::string Text(const unsigned char* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

std::string ColumnsOf(sqlite3_stmt* stmt) {
    std::string out;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        const char* declared = sqlite3_column_decltype(stmt, i);
        out.append(name ? name : "").append(1, '\x1f').append(declared ? declared : "").append(1, '\x1e');
    }
    return out;
}

// The program SQLite compiles `sql` to on `db`, an instruction a line;
// empty when it cannot be had. The first instruction's text operand, which
// only names the statement for tracing, is left out.
std::string PlanOf(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    const std::string explain = "EXPLAIN " + sql;
    if (sqlite3_prepare_v2(db, explain.c_str(), static_cast<int>(explain.size()), &raw, nullptr) != SQLITE_OK || !raw) {
        sqlite3_finalize(raw);
        return {};
    }
    Statement stmt(raw);
    std::string plan;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string opcode = Text(sqlite3_column_text(raw, 1));
        plan += opcode;
        for (int column = 2; column <= 6; ++column) {
            plan += '\x1f';
            if (column == 5 && opcode == "Init") continue;
            plan += Text(sqlite3_column_text(raw, column));
        }
        plan += '\n';
    }
    return rc == SQLITE_DONE ? plan : std::string();
}

void DropGone() {
    std::erase_if(offers, [](const Offer& o) {
        auto connection = o.connection.lock();
        return o.rows.expired() || !connection || connection->closed();
    });
}

}  // namespace

bool ReadsTheSameEachTime(const std::string& sql) {
    // Random numbers, the current time (date('now'), date() and their
    // kin), counts of changes, and SQLite's own functions: anywhere in the
    // text, case ignored.
    static constexpr std::string_view kChanging[] = {"random", "now",  "current_", "changes", "last_insert_rowid",
                                                     "date(",  "time(", "julianday(", "strftime(", "unixepoch(",
                                                     "sqlite_"};
    // One pass over the text: at each letter only the words it starts are
    // compared (a bit per word, per letter).
    static constexpr std::array<std::uint16_t, 26> kStartingWith = [] {
        std::array<std::uint16_t, 26> words{};
        for (std::size_t w = 0; w < std::size(kChanging); ++w)
            words[static_cast<std::size_t>(kChanging[w][0] - 'a')] |= static_cast<std::uint16_t>(1u << w);
        return words;
    }();
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = lower(sql[i]);
        if (c < 'a' || c > 'z') continue;
        for (unsigned words = kStartingWith[static_cast<std::size_t>(c - 'a')]; words != 0; words &= words - 1) {
            const std::string_view word = kChanging[std::countr_zero(words)];
            if (word.size() > sql.size() - i) continue;
            std::size_t k = 1;
            while (k < word.size() && lower(sql[i + k]) == word[k]) ++k;
            if (k == word.size()) return false;
        }
    }
    return true;
}

void OfferRows(const std::shared_ptr<Connection>& connection, const std::string& sql, sqlite3_stmt* stmt,
               const std::shared_ptr<RowStore>& rows, const ReadStamp& stamp) {
    if (!stamp.known() || !rows || rows->rows() < kOfferedRows || !ReadsTheSameEachTime(sql)) return;
    std::lock_guard<std::mutex> guard(offersMutex);
    DropGone();
    offers.push_back(Offer{connection, std::this_thread::get_id(), sql, sqlite3_column_count(stmt), ColumnsOf(stmt),
                           {}, rows, stamp});
}

std::unique_ptr<RowStore> BorrowRows(const std::shared_ptr<Connection>& connection, const std::string& sql,
                                     sqlite3_stmt* stmt, ReadStamp& stamp) {
    std::lock_guard<std::mutex> guard(offersMutex);
    if (offers.empty()) return nullptr;
    DropGone();
    const std::thread::id thread = std::this_thread::get_id();
    // Most queries differ from every offer in their number of columns
    // already; only for the others are the names and types written out.
    const int columnCount = sqlite3_column_count(stmt);
    if (std::none_of(offers.begin(), offers.end(),
                     [&](const Offer& o) { return o.thread == thread && o.columnCount == columnCount; }))
        return nullptr;
    const std::string columns = ColumnsOf(stmt);
    const auto fits = [&](const Offer& o) { return o.thread == thread && o.columns == columns; };
    if (std::none_of(offers.begin(), offers.end(), fits) || !ReadsTheSameEachTime(sql)) return nullptr;

    // Taken before the offers are checked: a change committed in between
    // then shows as a change since these rows were read.
    const ReadStamp mine = connection->stamp();
    if (!mine.known()) return nullptr;
    std::string plan;
    for (Offer& o : offers) {
        if (!fits(o)) continue;
        std::shared_ptr<Connection> lender = o.connection.lock();
        std::shared_ptr<RowStore> rows = o.rows.lock();
        if (!lender || !rows) continue;
        if (lender != connection) {
            // Another connection reads what is committed; neither may hold
            // changes of its own that the other does not see.
            if (!lender->sameFileAs(*connection) || lender->transactionDepth() != 0 ||
                connection->transactionDepth() != 0)
                continue;
        }
        if (lender != connection || o.sql != sql) {
            if (o.plan.empty()) o.plan = PlanOf(lender->handle(), o.sql);
            if (plan.empty()) plan = PlanOf(connection->handle(), sql);
            if (plan.empty() || o.plan != plan) continue;
        }
        if (!(lender->stamp() == o.stamp)) {
            o.rows.reset();  // the file changed since: these rows are no longer lent
            continue;
        }
        stamp = mine;
        return rows->Share();
    }
    return nullptr;
}

}  // namespace dao
