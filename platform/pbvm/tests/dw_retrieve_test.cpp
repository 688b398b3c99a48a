// Retrieve reading rows straight into a DataWindow's rows: every value has
// the type and value a snapshot of the same query reads (Nulls, texts in
// number columns, numbers in text columns, amounts, dates, Yes/No), many
// rows arrive whole as the rows grow, failures raise the database's
// numbers, and the rows are not held twice on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "../../db/tests/temp_database.h"
#include "connection.h"
#include "dao.h"
#include "dw_definition.h"
#include "err.h"

namespace {

using pbvm::DwDefinition;
using pbvm::DwRows;

constexpr const char* kSchema = R"(
CREATE TABLE kinds (id LONG PRIMARY KEY, small SHORT, tiny BYTE, amount CURRENCY, day DATETIME, name TEXT(50),
                    note LONGTEXT, flag YESNO, ratio DOUBLE, part SINGLE, loose);
INSERT INTO kinds VALUES (1, 7, 200, 12.5, 35856.75, 'Widget', 'A note', -1, 0.1, 0.25, 'x');
INSERT INTO kinds VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO kinds VALUES (3, -32768, 0, -0.0005, '2026-12-09 15:45:00', '', '', 0, -1e300, 3.4e38, 12);
INSERT INTO kinds VALUES (4, 40000, 300, 922337203685477, 1, 12, 3.5, 2, 1, 1, 2.5);
INSERT INTO kinds VALUES (5, '17', 'abc', '19.99', 'not a date', 'Gadget', X'414243', 'yes', '2.5', 'x', X'00');
INSERT INTO kinds VALUES (2147483648, 1, 1, 1e300, -657434, 'Sprocket', NULL, 1, 0, 0, NULL);
CREATE TABLE parts (id LONG PRIMARY KEY, kind LONG, label TEXT(20));
INSERT INTO parts VALUES (1, 1, 'first'), (2, 3, 'second'), (3, 99, 'orphan');
)";

DwDefinition Parse(const std::string& source) {
    const pbvm::Bytes text(source.begin(), source.end());
    std::string error;
    auto dw = pbvm::ParseDataWindow(text, error);
    if (!dw) throw std::runtime_error(error);
    return *dw;
}

const std::string kAllKinds = R"(datawindow d_kinds
table kinds
column kinds.id id
column kinds.small small
column kinds.tiny tiny
column kinds.amount amount
column kinds.day day
column kinds.name name
column kinds.note note
column kinds.flag flag
column kinds.ratio ratio
column kinds.part part
column kinds.loose loose
show id "[general]"
)";

std::string Describe(const vb::Variant& v) {
    if (v.IsNull()) return "Null";
    if (v.Type() == vb::VarType::Double || v.Type() == vb::VarType::Single || v.Type() == vb::VarType::Date) {
        const double d = v.rawDouble();
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return v.TypeName() + " bits " + std::to_string(bits);
    }
    if (v.Type() == vb::VarType::Currency || v.Type() == vb::VarType::Integer || v.Type() == vb::VarType::Long)
        return v.TypeName() + " " + std::to_string(v.rawInt());
    return v.TypeName() + " '" + v.ToString() + "'";
}

// The rows as a snapshot of the same query reads them, one by one.
void ExpectSameAsSnapshot(const DwRows& rows, dao::Database& db, const DwDefinition& dw,
                          const std::vector<std::optional<std::string>>& arguments) {
    auto rs = db.OpenRecordset(dw.sql(arguments), dao::dbOpenSnapshot);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(rs->RecordCount()));
    ASSERT_EQ(rows.columns(), rs->Fields().Count());
    for (std::size_t r = 0; !rs->Eof(); ++r, rs->MoveNext())
        for (int c = 0; c < rows.columns(); ++c)
            ASSERT_EQ(Describe(rows.value(r, c)), Describe(rs->Fields(c).Value())) << "row " << r << " column " << c;
}

class Retrieve : public ::testing::Test {
protected:
    Retrieve()
        : file_(kSchema), engine_(dao::Connection::Open(file_.path(), false, false)),
          db_(std::make_shared<dao::Database>(engine_)) {}

    void Execute(const std::string& sql) { db_->Execute(sql); }

    TempDatabase file_;
    std::shared_ptr<dao::Connection> engine_;
    std::shared_ptr<dao::Database> db_;
};

TEST_F(Retrieve, EveryKindOfValueReadsAsTheSnapshotReadsIt) {
    const DwDefinition dw = Parse(kAllKinds);
    const DwRows rows = pbvm::RetrieveRows(dw, *db_, {});
    ASSERT_EQ(rows.size(), 6u);
    ExpectSameAsSnapshot(rows, *db_, dw, {});

    // A few by name, so that a change in both paths still shows.
    EXPECT_EQ(rows.value(0, 5).Type(), vb::VarType::String);
    EXPECT_EQ(rows.text(0, 5), "Widget");
    EXPECT_EQ(rows.value(0, 3).Type(), vb::VarType::Currency);
    EXPECT_EQ(rows.value(0, 3).rawInt(), 125000);
    EXPECT_EQ(rows.value(0, 4).Type(), vb::VarType::Date);
    EXPECT_EQ(rows.value(0, 7).Type(), vb::VarType::Boolean);
    EXPECT_TRUE(rows.value(1, 5).IsNull());
    EXPECT_EQ(rows.value(2, 5).Type(), vb::VarType::String);  // empty text is no Null
    EXPECT_EQ(rows.value(3, 5).ToString(), "12");             // a number in a text column
    EXPECT_EQ(rows.value(4, 1).Type(), vb::VarType::Integer);  // a number's text in a number column
    EXPECT_EQ(rows.value(5, 0).Type(), vb::VarType::Double);   // beyond a Long
}

TEST_F(Retrieve, ArgumentsJoinsAndChangesOfTheConnectionAreSeen) {
    const DwDefinition dw = Parse(R"(datawindow d_parts
table parts kinds
column parts.label label
column kinds.name kinds_name
column kinds.amount kinds_amount
join parts.kind = kinds.id
where parts.label <> :skip
argument skip string
show label "[general]"
)");
    DwRows rows = pbvm::RetrieveRows(dw, *db_, {std::string("second")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.text(0, 0), "first");
    ExpectSameAsSnapshot(rows, *db_, dw, {std::string("second")});

    // What the same connection wrote inside a pending transaction is read.
    db_->BeginTrans();
    Execute("INSERT INTO parts VALUES (4, 4, 'fourth')");
    rows = pbvm::RetrieveRows(dw, *db_, {std::string("second")});
    ASSERT_EQ(rows.size(), 2u);
    ExpectSameAsSnapshot(rows, *db_, dw, {std::string("second")});
    db_->Rollback();
    // A Null argument matches nothing.
    EXPECT_EQ(pbvm::RetrieveRows(dw, *db_, {std::nullopt}).size(), 0u);
}

TEST_F(Retrieve, ManyRowsArriveWholeAcrossTheChunks) {
    Execute("WITH RECURSIVE n(k) AS (SELECT 10 UNION ALL SELECT k + 1 FROM n WHERE k < 100009) "
            "INSERT INTO kinds (id, amount, name, day) SELECT k, k / 100.0, CASE WHEN k % 7 = 0 THEN NULL ELSE "
            "'name ' || k END, 36000 + k % 1000 FROM n");
    const DwDefinition dw = Parse(kAllKinds);
    const DwRows rows = pbvm::RetrieveRows(dw, *db_, {});
    ASSERT_EQ(rows.size(), 100006u);
    for (std::size_t r = 6; r < rows.size(); ++r) {  // after the six rows of the schema
        const long id = static_cast<long>(r) + 4;
        ASSERT_EQ(rows.value(r, 0).ToLong(), id) << r;
        ASSERT_EQ(rows.value(r, 3).rawInt(), id * 100) << r;
        if (id % 7 == 0) ASSERT_TRUE(rows.value(r, 5).IsNull()) << r;
        else ASSERT_EQ(rows.text(r, 5), "name " + std::to_string(id)) << r;
        ASSERT_TRUE(rows.value(r, 10).IsNull()) << r;
    }
    ExpectSameAsSnapshot(rows, *db_, dw, {});
}

TEST_F(Retrieve, FailuresRaiseTheDatabasesNumbers) {
    const DwDefinition unknownColumn = Parse(R"(datawindow d_bad
table kinds
column kinds.nosuch nosuch
show nosuch "[general]"
)");
    auto number = [](auto statement) {
        try {
            statement();
        } catch (const vb::VBError& e) {
            return e.number();
        }
        return 0;
    };
    const int expected = number([&] { db_->OpenRecordset(unknownColumn.sql({}), dao::dbOpenSnapshot); });
    EXPECT_NE(expected, 0);
    EXPECT_EQ(number([&] { pbvm::RetrieveRows(unknownColumn, *db_, {}); }), expected);
    db_->Close();
    EXPECT_EQ(number([&] { pbvm::RetrieveRows(Parse(kAllKinds), *db_, {}); }), 3420);
}

// The process's resident and peak resident memory in KB, from the kernel.
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

TEST_F(Retrieve, TheRowsAreNotHeldTwiceOnTheWay) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "freed memory stays resident in the sanitizer's quarantine";
#endif
    Execute("WITH RECURSIVE n(k) AS (SELECT 10 UNION ALL SELECT k + 1 FROM n WHERE k < 400009) "
            "INSERT INTO kinds (id, small, amount, name, note, day, ratio) SELECT k, k % 100, k / 100.0, "
            "'name number ' || k, 'a somewhat longer note on row ' || k, 36000 + k % 1000, k / 3.0 FROM n");
    const DwDefinition dw = Parse(kAllKinds);
    pbvm::RetrieveRows(dw, *db_, {});  // the file's pages in the engine's cache
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    if (!clear) GTEST_SKIP() << "the peak resident size cannot be reset here";
    const long before = StatusKb("VmRSS");
    const DwRows rows = pbvm::RetrieveRows(dw, *db_, {});
    const long held = StatusKb("VmRSS") - before, peak = StatusKb("VmHWM") - before;
    ASSERT_EQ(rows.size(), 400006u);
    EXPECT_GT(held, 20 * 1024);  // some 40 MB of rows and texts
    EXPECT_LT(peak, held * 13 / 10) << "held " << held << " KB, peak " << peak << " KB";
}

}  // namespace
