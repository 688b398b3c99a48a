// Rows one recordset read, used by a second recordset of the same rows, and
// requeries of data that did not change: what each recordset shows must be
// exactly what reading the file would have shown when it was opened or
// requeried, whatever other connections and processes write before or
// after, and whatever the other recordset changes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "dao.h"
#include "err.h"
#include "shared_rows.h"
#include "temp_database.h"

namespace {

constexpr int kRows = 3000;  // large enough to be lent

const char* kSchema = R"(
CREATE TABLE tblItems (ItemID LONG NOT NULL PRIMARY KEY, Name TEXT(50) COLLATE NOCASE, Price CURRENCY);
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 3000)
  INSERT INTO tblItems SELECT k, 'Item ' || k, k / 4.0 FROM n;
)";

const char* kForm = "select * from [tblItems] Order by [ItemID]";
// The same rows in other words, as a report asks for them.
const char* kReport = "SELECT tblItems.* From tblItems  ORDER BY ItemID ASC;";

// Runs `sql` on the file through a connection of its own, as another
// program would.
void WriteElsewhere(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The same, from another process.
void WriteFromAnotherProcess(const std::string& file, const std::string& sql) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string Name(dao::Recordset& rs, long position) { return rs.PeekValue(position, 1).ToString(); }

class SharedRows : public ::testing::Test {
protected:
    SharedRows() : t(kSchema), db(dao::OpenDatabase(t.path())) {}
    TempDatabase t;
    std::shared_ptr<dao::Database> db;
};

}  // namespace

TEST_F(SharedRows, ASecondRecordsetOfTheSameQueryShowsTheSameRowsAndFields) {
    auto form = db->OpenRecordset(kForm);
    auto list = db->OpenRecordset(kForm);
    ASSERT_EQ(list->RecordCount(), kRows);
    EXPECT_EQ(list->Fields().Count(), 3);
    EXPECT_EQ(list->Fields(2).Type(), dao::dbCurrency);
    for (long r : {0L, 15L, 16L, 4095L % kRows, 2999L}) {
        EXPECT_EQ(Name(*list, r), "Item " + std::to_string(r + 1));
        EXPECT_EQ(list->PeekValue(r, 2).ToDouble(), (r + 1) / 4.0);
    }
    // Each keeps its own place.
    list->MoveLast();
    EXPECT_EQ(form->Fields("ItemID").Value().ToLong(), 1);
    EXPECT_EQ(list->Fields("ItemID").Value().ToLong(), kRows);
}

TEST_F(SharedRows, ChangesThroughOneRecordsetDoNotShowInTheOther) {
    auto form = db->OpenRecordset(kForm);
    auto list = db->OpenRecordset(kForm);
    form->SetAbsolutePosition(10);
    form->Edit();
    form->Fields("Name").SetValue(vb::Variant(std::string("Renamed by the form")));
    form->Update();
    EXPECT_EQ(Name(*form, 10), "Renamed by the form");
    EXPECT_EQ(Name(*list, 10), "Item 11");  // read before the change

    list->SetAbsolutePosition(20);
    list->Delete();
    list->AddNew();
    list->Fields("ItemID").SetValue(vb::Variant::Long(9001));
    list->Fields("Name").SetValue(vb::Variant(std::string("Added by the list")));
    list->Update();
    EXPECT_EQ(list->RecordCount(), kRows);  // one deleted, one added
    EXPECT_EQ(form->RecordCount(), kRows);
    EXPECT_EQ(Name(*form, 20), "Item 21");
    EXPECT_EQ(Name(*form, kRows - 1), "Item 3000");
    EXPECT_EQ(Name(*list, kRows - 1), "Added by the list");

    // A third recordset opened now reads the file as it is.
    auto later = db->OpenRecordset(kForm);
    EXPECT_EQ(Name(*later, 10), "Renamed by the form");
    EXPECT_EQ(later->RecordCount(), kRows);
    EXPECT_EQ(Name(*later, 19), "Item 20");
    EXPECT_EQ(Name(*later, 20), "Item 22");
    EXPECT_EQ(Name(*later, kRows - 1), "Added by the list");
}

TEST_F(SharedRows, RecordsetsKeepTheRowsTheyOpenedWithWhenAnotherConnectionOrProcessWritesAfterwards) {
    auto form = db->OpenRecordset(kForm);
    auto list = db->OpenRecordset(kForm, dao::dbOpenDynaset);
    WriteElsewhere(t.path(), "UPDATE tblItems SET Name = 'Changed elsewhere' WHERE ItemID = 5;"
                             "INSERT INTO tblItems VALUES (5000, 'New elsewhere', 1)");
    WriteFromAnotherProcess(t.path(), "DELETE FROM tblItems WHERE ItemID = 6");
    for (auto* rs : {form.get(), list.get()}) {
        EXPECT_EQ(rs->RecordCount(), kRows);
        EXPECT_EQ(Name(*rs, 4), "Item 5");
        EXPECT_EQ(Name(*rs, 5), "Item 6");
    }
    // Opened after the writes: the rows as they now are, not the ones read before.
    auto after = db->OpenRecordset(kForm);
    EXPECT_EQ(after->RecordCount(), kRows);
    EXPECT_EQ(Name(*after, 4), "Changed elsewhere");
    EXPECT_EQ(Name(*after, 5), "Item 7");
    EXPECT_EQ(Name(*after, kRows - 1), "New elsewhere");
}

TEST_F(SharedRows, ARecordsetOpenedAfterAWriteOfAnotherProcessShowsIt) {
    auto form = db->OpenRecordset(kForm);
    WriteFromAnotherProcess(t.path(), "UPDATE tblItems SET Price = 99 WHERE ItemID = 1");
    auto list = db->OpenRecordset(kForm);
    EXPECT_EQ(list->PeekValue(0, 2).ToDouble(), 99.0);
    EXPECT_EQ(form->PeekValue(0, 2).ToDouble(), 0.25);
}

TEST_F(SharedRows, AnotherDatabaseOnTheFileGetsTheSameRowsForTheSameQueryInOtherWords) {
    auto form = db->OpenRecordset(kForm);
    auto reports = dao::OpenDatabase(t.path());
    auto report = reports->OpenRecordset(kReport);
    ASSERT_EQ(report->RecordCount(), kRows);
    EXPECT_EQ(Name(*report, 2999), "Item 3000");
    EXPECT_EQ(report->Fields(0).Name(), "ItemID");
    // A write by either connection is seen by what the other opens next.
    reports->Execute("UPDATE tblItems SET Name = 'By the reports' WHERE ItemID = 2");
    EXPECT_EQ(Name(*db->OpenRecordset(kForm), 1), "By the reports");
    EXPECT_EQ(Name(*form, 1), "Item 2");
    db->Execute("UPDATE tblItems SET Name = 'By the forms' WHERE ItemID = 3");
    EXPECT_EQ(Name(*reports->OpenRecordset(kReport), 2), "By the forms");
    EXPECT_EQ(Name(*report, 2), "Item 3");
}

TEST_F(SharedRows, NoRowsArePassedOverAPendingTransaction) {
    auto form = db->OpenRecordset(kForm);
    db->BeginTrans();
    db->Execute("UPDATE tblItems SET Name = 'Not yet committed' WHERE ItemID = 1");
    auto inside = db->OpenRecordset(kForm);
    EXPECT_EQ(Name(*inside, 0), "Not yet committed");
    // Another user reads only what is committed, even while `inside` holds
    // rows that match its query.
    auto other = dao::OpenDatabase(t.path());
    EXPECT_EQ(Name(*other->OpenRecordset(kReport), 0), "Item 1");
    db->Rollback();
    EXPECT_EQ(Name(*db->OpenRecordset(kForm), 0), "Item 1");
    EXPECT_EQ(Name(*form, 0), "Item 1");
}

TEST_F(SharedRows, QueriesThatGiveOtherValuesEachTimeAreReadAgain) {
    auto first = db->OpenRecordset("SELECT ItemID, random() AS Draw FROM tblItems ORDER BY ItemID", dao::dbOpenSnapshot);
    auto second = db->OpenRecordset("SELECT ItemID, random() AS Draw FROM tblItems ORDER BY ItemID", dao::dbOpenSnapshot);
    int same = 0;
    for (long r = 0; r < kRows; ++r) same += first->PeekValue(r, 1).ToDouble() == second->PeekValue(r, 1).ToDouble();
    EXPECT_LT(same, 5);
    const double before = first->PeekValue(0, 1).ToDouble();
    first->Requery();
    EXPECT_NE(first->PeekValue(0, 1).ToDouble(), before);
}

TEST_F(SharedRows, ARequeryShowsWhatChangedAndOnlyThat) {
    auto rs = db->OpenRecordset(kForm);
    rs->MoveLast();
    rs->Requery();  // nothing changed: the same rows, the first one current
    EXPECT_EQ(rs->Fields("ItemID").Value().ToLong(), 1);
    EXPECT_EQ(rs->RecordCount(), kRows);
    EXPECT_EQ(Name(*rs, 7), "Item 8");

    WriteFromAnotherProcess(t.path(), "UPDATE tblItems SET Name = 'Changed by another process' WHERE ItemID = 8");
    EXPECT_EQ(Name(*rs, 7), "Item 8");
    rs->Requery();
    EXPECT_EQ(Name(*rs, 7), "Changed by another process");

    db->Execute("DELETE FROM tblItems WHERE ItemID = 1");
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), kRows - 1);
    EXPECT_EQ(rs->Fields("ItemID").Value().ToLong(), 2);

    // A change through the recordset itself, then undone by a rollback.
    db->BeginTrans();
    rs->Edit();
    rs->Fields("Name").SetValue(vb::Variant(std::string("Rolled back")));
    rs->Update();
    db->Rollback();
    rs->Requery();
    EXPECT_EQ(rs->Fields("Name").Value().ToString(), "Item 2");

    // A small result, and an empty one that gains a row.
    auto few = db->OpenRecordset("SELECT * FROM tblItems WHERE ItemID > 2998");
    auto none = db->OpenRecordset("SELECT * FROM tblItems WHERE ItemID > 6000");
    EXPECT_EQ(few->RecordCount(), 2);
    EXPECT_TRUE(none->Eof());
    WriteElsewhere(t.path(), "INSERT INTO tblItems VALUES (7000, 'Late', 1)");
    few->Requery();
    none->Requery();
    EXPECT_EQ(few->RecordCount(), 3);
    EXPECT_EQ(none->RecordCount(), 1);
}

TEST_F(SharedRows, ASecondRecordsetOfTheSameRowsTakesLittleMoreMemory) {
    db->Execute("WITH RECURSIVE n(k) AS (SELECT 3001 UNION ALL SELECT k + 1 FROM n WHERE k < 200000) "
                "INSERT INTO tblItems SELECT k, 'A longer name for item number ' || k, k FROM n");
    const auto resident = [] {
        std::ifstream status("/proc/self/statm");
        long pages = 0, residentPages = 0;
        status >> pages >> residentPages;
        return residentPages * sysconf(_SC_PAGESIZE);
    };
    const long before = resident();
    auto form = db->OpenRecordset(kForm);
    const long afterFirst = resident();
    auto others = dao::OpenDatabase(t.path());
    auto report = others->OpenRecordset(kReport);
    auto list = db->OpenRecordset(kForm);
    const long afterThird = resident();
    ASSERT_EQ(list->RecordCount(), 200000);
    ASSERT_EQ(report->RecordCount(), 200000);
    EXPECT_GT(afterFirst - before, 8L << 20);
    EXPECT_LT(afterThird - afterFirst, (afterFirst - before) / 4);
}

TEST_F(SharedRows, RowsFromAnAttachedFileAreReadAgain) {
    TempDatabase other("CREATE TABLE tblNotes (NoteID LONG NOT NULL PRIMARY KEY, Note TEXT(50));"
                       "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 2000)"
                       "  INSERT INTO tblNotes SELECT k, 'Note ' || k FROM n;",
                       "notes.mdb");
    db->Execute("ATTACH DATABASE '" + other.path() + "' AS notes");
    const char* query = "SELECT * FROM notes.tblNotes ORDER BY NoteID";
    auto first = db->OpenRecordset(query, dao::dbOpenSnapshot);
    ASSERT_EQ(first->RecordCount(), 2000);
    WriteFromAnotherProcess(other.path(), "UPDATE tblNotes SET Note = 'Changed' WHERE NoteID = 1");
    EXPECT_EQ(Name(*db->OpenRecordset(query, dao::dbOpenSnapshot), 0), "Changed");
    EXPECT_EQ(Name(*first, 0), "Note 1");
    first->Requery();
    EXPECT_EQ(Name(*first, 0), "Changed");
}


// Whether a query may read other values each time is judged from its text:
// the names of such functions anywhere in it, whatever their case.
TEST(SharedRowsJudgement, FunctionsThatChangeAreFoundAnywhereInAnyCase) {
    const char* changing[] = {
        "random()", "SELECT RANDOM() FROM T", "SELECT * FROM T WHERE D < Date('NOW')",
        "SELECT CURRENT_TIMESTAMP", "SELECT changes()", "SELECT Last_Insert_RowID()",
        "SELECT TIME(D) FROM T", "SELECT julianday(D) FROM T", "SELECT StrFTime('%Y', D) FROM T",
        "SELECT unixepoch(D) FROM T", "SELECT * FROM sqlite_master", "SELECT 'known' FROM T",
        "SELECT x FROM T WHERE y = 'now'",
    };
    for (const char* sql : changing) EXPECT_FALSE(dao::ReadsTheSameEachTime(sql)) << sql;
    const char* same[] = {
        "", "SELECT * FROM PRODUCTS WHERE PRODUCTS.COMPOSER='Bach'", "SELECT date FROM T",
        "SELECT [Date Sold], Times FROM T", "SELECT rando, no, curren FROM T", "SELECT * FROM T WHERE N = 'no'",
    };
    for (const char* sql : same) EXPECT_TRUE(dao::ReadsTheSameEachTime(sql)) << sql;
}
