#include "generated_catalogue.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace catalogue::bench {

namespace fs = std::filesystem;

namespace {

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("generating the catalogue: " + message + " in: " + sql);
    }
}

}  // namespace

fs::path MakeGeneratedCatalogue(const fs::path& root, int products, int composers) {
    const fs::path program = root / "bin";
    const fs::path data = program / "data";
    fs::create_directories(data);
    // The sample data of the program folder given by ORVANTA_BIN_DIR, or of the build's.
    const char* bin = std::getenv("ORVANTA_BIN_DIR");
    const fs::path sample = bin && *bin ? fs::path(bin) / "data" : fs::path(CATALOGUE_SAMPLE_DATA_DIR);
    for (const auto& entry : fs::directory_iterator(sample)) {
        const std::string name = entry.path().filename().string();
        if (name == "orvanta.mdb" || entry.path().extension() == ".jpg")
            fs::copy_file(entry.path(), data / name, fs::copy_options::overwrite_existing);
    }

    sqlite3* db = nullptr;
    const std::string file = (data / "orvanta.mdb").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file);
    }
    try {
        // The sample albums lend their values (price, performers, pictures,
        // descriptions in the stored forms) to the generated ones; each
        // generated composer takes a sample composer's name and a number.
        Exec(db, "BEGIN");
        Exec(db,
             "CREATE TEMP TABLE sample AS SELECT ROW_NUMBER() OVER (ORDER BY PRODID) - 1 AS k, * FROM PRODUCTSbak");
        Exec(db, "CREATE TEMP TABLE names AS SELECT ROW_NUMBER() OVER (ORDER BY COMPOSER) - 1 AS k, COMPOSER "
                 "FROM (SELECT DISTINCT COMPOSER FROM PRODUCTSbak)");
        Exec(db, "DELETE FROM PRODUCTS");
        Exec(db, "DELETE FROM PRODUCTSbak");
        const std::string p = std::to_string(products), c = std::to_string(composers);
        Exec(db,
             "INSERT INTO PRODUCTS "
             "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + p + ") "
             "SELECT n.i + 1, "
             "  (SELECT COMPOSER FROM names WHERE names.k = (n.i % " + c + ") % (SELECT COUNT(*) FROM names)) "
             "    || ' ' || (n.i % " + c + "), "
             "  s.COMPOSITION || ' (' || (n.i + 1) || ')', s.PERFORMER, s.CONDUCTOR, s.PRICE, s.DESCRIPTION, s.IMAGE "
             "FROM n JOIN sample s ON s.k = n.i % (SELECT COUNT(*) FROM sample)");
        Exec(db, "INSERT INTO PRODUCTSbak SELECT * FROM PRODUCTS");
        Exec(db, "COMMIT");
        Exec(db, "VACUUM");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return program;
}

namespace {

sqlite3* OpenForWriting(const fs::path& database) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database.string());
    }
    return db;
}

void Step(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(statement);
}

}  // namespace

void AddGeneratedCustomers(const fs::path& database, int customers) {
    sqlite3* db = OpenForWriting(database);
    sqlite3_stmt* insert = nullptr;
    try {
        Exec(db, "BEGIN");
        sqlite3_prepare_v2(db, "INSERT INTO CUSTOMERS VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
        const char* first[] = {"Henry", "Alice", "Marta", "Jonas", "Priya", "Oskar", "Lena", "Tomas"};
        const char* last[] = {"Walsh", "Berg", "Okafor", "Lindqvist", "Moreau", "Ito", "Novak", "Reyes"};
        char name[64], street[64], town[64];
        for (int i = 0; i < customers; ++i) {
            std::snprintf(name, sizeof name, "%s %s %d", first[i % 8], last[(i / 8) % 8], i);
            std::snprintf(street, sizeof street, "%d Harbour Street", 1 + i % 400);
            std::snprintf(town, sizeof town, "Portland, OR %05d", 97000 + i % 999);
            sqlite3_bind_int(insert, 1, 1000 + i);
            sqlite3_bind_text(insert, 2, name, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, street, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, town, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, "(503) 555-0199", -1, SQLITE_STATIC);
            Step(db, insert);
        }
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_finalize(insert);
        sqlite3_close(db);
        throw;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void AddGeneratedOrders(const fs::path& database, int orders, int customers, int products,
                        int manyOrdersCustomer) {
    sqlite3* db = OpenForWriting(database);
    try {
        const std::string n = std::to_string(orders), c = std::to_string(std::max(customers, 1)),
                          p = std::to_string(std::max(products, 1)), many = std::to_string(manyOrdersCustomer);
        Exec(db, "BEGIN");
        Exec(db,
             "INSERT INTO ORDERS "
             "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + n + ") "
             "SELECT 1000 + n.i, CASE WHEN n.i % 10 = 0 THEN " + many + " ELSE 1000 + n.i % " + c + " END, "
             "  '10/02/26', 'Visa', '4111 1111 1111 1111', '08/28', 1 + n.i % " + p + ", 1 + n.i % 3, "
             "  (1 + n.i % 3) * 17.99, CASE n.i % 4 WHEN 0 THEN 'Pending' ELSE 'Shipped' END FROM n");
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

}  // namespace catalogue::bench
