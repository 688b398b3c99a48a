#include "generated_samples.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace showcase::bench {

long MakeSampleDatabase(const std::filesystem::path& sample, const std::filesystem::path& file, long orders) {
    std::filesystem::copy_file(sample, file);
    const long customers = std::max(6L, orders / 100);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    const std::string script =
        "BEGIN; DELETE FROM OrderData;"
        "WITH RECURSIVE n(k) AS (SELECT 7 UNION ALL SELECT k + 1 FROM n WHERE k < " + std::to_string(customers) + ")"
        " INSERT INTO Customer SELECT k, 'Customer number ' || k, k || ' Market Street', 'Springfield', 'IL',"
        " printf('%05d', k % 100000), '217-555-' || printf('%04d', k % 10000), NULL FROM n;"
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " + std::to_string(orders) + ")"
        " INSERT INTO OrderData SELECT k, 35856 + k % 2000 + (k % 97) / 97.0, 1 + k % 120, CAST(1 + k % 9 AS TEXT),"
        " 1 + (k * 7919) % " + std::to_string(customers) + " FROM n;"
        "COMMIT;";
    char* error = nullptr;
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        sqlite3_close(db);
        throw std::runtime_error(message);
    }
    sqlite3_close(db);
    return customers;
}

}  // namespace showcase::bench
