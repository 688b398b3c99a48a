// Recordset rows where their storage changes shape: rows kept in chunks that
// grow (16, 32, ... 4096 rows, then 8192 each), their values kept as records
// in shared blocks that grow (512 bytes up to 256 KB), records too long to
// share a block, texts short enough to go without their length.
// Values must read back the same on either side of every boundary, through
// edits, deletes, moves, GetRows and rollbacks.
#include <gtest/gtest.h>

#include "dao.h"
#include "err.h"
#include "temp_database.h"

namespace {

class RowLayout : public ::testing::Test {
protected:
    RowLayout()
        : t("CREATE TABLE tblRows (ID LONG NOT NULL PRIMARY KEY, AMOUNT DOUBLE, NAME TEXT(255), NOTE MEMO);"),
          db(dao::OpenDatabase(t.path())) {}

    // Rows 1..n: AMOUNT k / 4, NAME 'Name k', NOTE Null for k % 3 = 0, empty
    // for k % 3 = 1, else k % 200 + 1 letters.
    void Fill(int n) {
        db->Execute("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " + std::to_string(n) +
                    ") INSERT INTO tblRows SELECT k, k / 4.0, 'Name ' || k, CASE k % 3 WHEN 0 THEN NULL WHEN 1 "
                    "THEN '' ELSE substr(replace(hex(zeroblob(200)), '0', 'n'), 1, k % 200 + 1) END FROM n");
    }
    static void ExpectRow(dao::Recordset& rs, int k) {
        ASSERT_EQ(rs.Fields("ID").Value().ToLong(), k);
        EXPECT_EQ(rs.Fields("AMOUNT").Value().ToDouble(), k / 4.0) << k;
        EXPECT_EQ(rs.Fields("NAME").Value().ToString(), "Name " + std::to_string(k));
        const vb::Variant note = rs.Fields("NOTE").Value();
        if (k % 3 == 0) {
            EXPECT_TRUE(note.IsNull()) << k;
        } else {
            ASSERT_EQ(note.Type(), vb::VarType::String) << k;
            EXPECT_EQ(note.rawString(), k % 3 == 1 ? "" : std::string(static_cast<std::size_t>(k % 200 + 1), 'n'))
                << k;
        }
    }

    TempDatabase t;
    std::shared_ptr<dao::Database> db;
};

const char* kAll = "SELECT * FROM tblRows ORDER BY ID";

}  // namespace

TEST_F(RowLayout, EveryRowReadsBackOnBothSidesOfEachChunkAndBlockBoundary) {
    Fill(9000);
    auto rs = db->OpenRecordset(kAll);
    ASSERT_EQ(rs->RecordCount(), 9000);
    for (int k = 1; !rs->Eof(); rs->MoveNext(), ++k) ExpectRow(*rs, k);
    // Rows around the ends of chunks, reached directly.
    for (long row : {15L, 16L, 31L, 32L, 2047L, 2048L, 4095L, 4096L, 8191L, 8192L, 8999L}) {
        rs->SetAbsolutePosition(row);
        EXPECT_EQ(rs->AbsolutePosition(), row);
        ExpectRow(*rs, static_cast<int>(row) + 1);
        EXPECT_EQ(rs->PeekValue(row, 2).ToString(), "Name " + std::to_string(row + 1));
    }
    // A snapshot (no table rows kept) is laid out the same way.
    auto snapshot = db->OpenRecordset(kAll, dao::dbOpenSnapshot);
    snapshot->SetAbsolutePosition(4096);
    ExpectRow(*snapshot, 4097);
}

TEST_F(RowLayout, NullAndEmptyTextStayApartWhateverBlockTheyFallIn) {
    // A few rows only (the first chunk and block), then as many again
    // added one by one: the new rows land in new chunks and blocks.
    Fill(15);
    auto rs = db->OpenRecordset(kAll);
    for (int k = 16; k <= 40; ++k) {
        rs->AddNew();
        rs->Fields("ID").SetValue(k);
        rs->Fields("AMOUNT").SetValue(k / 4.0);
        rs->Fields("NAME").SetValue("Name " + std::to_string(k));
        if (k % 3 == 1) rs->Fields("NOTE").SetValue(std::string());
        if (k % 3 == 2) rs->Fields("NOTE").SetValue(std::string(static_cast<std::size_t>(k % 200 + 1), 'n'));
        rs->Update();
    }
    ASSERT_EQ(rs->RecordCount(), 40);
    rs->MoveFirst();
    for (int k = 1; k <= 40; ++k, rs->MoveNext()) ExpectRow(*rs, k);

    vb::ArrayRef a = db->OpenRecordset(kAll)->GetRows(40).ToArray();
    EXPECT_TRUE(a->At({3, 14}).IsNull());                // k = 15
    EXPECT_EQ(a->At({3, 15}).Type(), vb::VarType::String);  // k = 16: empty
    EXPECT_EQ(a->At({3, 15}).rawString(), "");
}

TEST_F(RowLayout, LongTextsAmongShortOnesKeepTheirNeighbours) {
    // Texts just under and just over what a shared block takes, first and in
    // the middle; the short texts around them must not move.
    db->Execute("CREATE TABLE tblNotes (ID LONG NOT NULL PRIMARY KEY, NOTE MEMO)");
    const std::size_t sizes[] = {70000, 3, 65532, 65533, 0, 5, 300000, 7};
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        db->Execute("INSERT INTO tblNotes VALUES (" + std::to_string(i + 1) + ", '" +
                    std::string(sizes[i], static_cast<char>('a' + i)) + "')");
    auto rs = db->OpenRecordset("SELECT * FROM tblNotes ORDER BY ID");
    for (std::size_t i = 0; i < std::size(sizes); ++i, rs->MoveNext())
        EXPECT_EQ(rs->Fields("NOTE").Value().ToString(), std::string(sizes[i], static_cast<char>('a' + i))) << i;
    // A text changed by an edit is kept anew; the others stay as they were.
    rs->SetAbsolutePosition(1);
    rs->Edit();
    rs->Fields("NOTE").SetValue(std::string(100000, 'z'));
    rs->Update();
    rs->MoveFirst();
    for (std::size_t i = 0; i < std::size(sizes); ++i, rs->MoveNext()) {
        const std::string expected = i == 1 ? std::string(100000, 'z') : std::string(sizes[i], static_cast<char>('a' + i));
        EXPECT_EQ(rs->Fields("NOTE").Value().ToString(), expected) << i;
    }
}

TEST_F(RowLayout, EditsOfRowsInLaterChunksStillCheckForOtherWriters) {
    Fill(5000);
    auto rs = db->OpenRecordset(kAll);
    rs->SetAbsolutePosition(4500);
    rs->Edit();
    rs->Fields("NAME").SetValue("mine");
    // Another user changes the same field meanwhile: the save is refused.
    auto other = dao::OpenDatabase(t.path());
    other->Execute("UPDATE tblRows SET NAME = 'theirs' WHERE ID = 4501");
    EXPECT_ENGINE_ERROR(rs->Update(), 3197);
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields("NAME").Value().ToString(), "theirs");
    rs->Edit();
    rs->Fields("NAME").SetValue("mine");
    rs->Update();
    EXPECT_EQ(RawQuery(t.path(), "SELECT NAME FROM tblRows WHERE ID = 4501"), "mine");
    // The texts kept before the edit are untouched.
    rs->SetAbsolutePosition(4499);
    ExpectRow(*rs, 4500);
    rs->SetAbsolutePosition(4501);
    ExpectRow(*rs, 4502);
}

TEST_F(RowLayout, DeletesAtChunkEdgesRenumberPositionsAndGetRowsPassesThem) {
    Fill(5000);
    auto rs = db->OpenRecordset(kAll);
    for (long position : {4096L, 4095L, 16L, 15L}) {  // rows 4097, 4096, 17, 16
        rs->SetAbsolutePosition(position);
        rs->Delete();
    }
    EXPECT_EQ(rs->RecordCount(), 4996);
    rs->SetAbsolutePosition(15);
    EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 18);
    EXPECT_EQ(rs->AbsolutePosition(), 15);
    rs->SetAbsolutePosition(4093);  // past 15 rows before and 4078 after the first gap
    EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 4098);
    const vb::Variant mark = rs->Bookmark();
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 4995);
    rs->SetBookmark(mark);
    ExpectRow(*rs, 4098);
    rs->MovePrevious();
    ExpectRow(*rs, 4095);  // 4096 and 4097 are gone
    EXPECT_EQ(rs->PeekValue(4093, 0).ToLong(), 4098);

    // GetRows from just before the deleted rows over the end of a chunk.
    rs->SetAbsolutePosition(4090);
    vb::ArrayRef a = rs->GetRows(6).ToArray();
    std::vector<int> got;
    for (int r = 0; r <= a->UBound(2); ++r) got.push_back(a->At({0, r}).ToLong());
    EXPECT_EQ(got, (std::vector<int>{4093, 4094, 4095, 4098, 4099, 4100}));
    EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 4101);  // after the last row returned
    vb::ArrayRef rest = rs->GetRows(100000).ToArray();
    EXPECT_EQ(rest->UBound(2), 5000 - 4101);
    EXPECT_TRUE(rs->Eof());
}

TEST_F(RowLayout, GetRowsAcrossChunksGivesEveryValueOnce) {
    Fill(4200);
    auto rs = db->OpenRecordset(kAll);
    rs->SetAbsolutePosition(4000);
    vb::ArrayRef a = rs->GetRows(150).ToArray();
    ASSERT_EQ(a->UBound(2), 149);
    for (int r = 0; r < 150; ++r) {
        const int k = 4001 + r;
        EXPECT_EQ(a->At({0, r}).ToLong(), k);
        EXPECT_EQ(a->At({2, r}).ToString(), "Name " + std::to_string(k));
        EXPECT_EQ(a->At({3, r}).IsNull(), k % 3 == 0) << k;
    }
    EXPECT_EQ(rs->AbsolutePosition(), 4150);
}

TEST_F(RowLayout, RowsAddedPastAFullChunkAndRolledBackCountAsDeleted) {
    Fill(4096);  // the chunks are exactly full
    auto rs = db->OpenRecordset(kAll);
    db->BeginTrans();
    for (int k = 4097; k <= 4100; ++k) {
        rs->AddNew();
        rs->Fields("ID").SetValue(k);
        rs->Fields("NAME").SetValue("added " + std::to_string(k));
        rs->Update();
    }
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("NAME").Value().ToString(), "added 4100");
    EXPECT_EQ(rs->RecordCount(), 4100);
    db->Rollback();
    EXPECT_EQ(rs->RecordCount(), 4096);
    rs->MoveLast();
    ExpectRow(*rs, 4096);
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 4096);
    rs->SetAbsolutePosition(4095);
    ExpectRow(*rs, 4096);
}

TEST_F(RowLayout, PeekTextGivesTheStoredTextOnlyWhereItIsTheValue) {
    Fill(20);
    // Values of another kind than their column's, as another program may
    // write them.
    sqlite3* raw = nullptr;
    sqlite3_open(t.path().c_str(), &raw);
    sqlite3_exec(raw, "UPDATE tblRows SET AMOUNT = 'not a number' WHERE ID = 5; UPDATE tblRows SET NAME = 17 WHERE ID = 6",
                 nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    auto rs = db->OpenRecordset(kAll);
    std::string_view text;
    ASSERT_TRUE(rs->PeekText(18, 2, text));
    EXPECT_EQ(text, "Name 19");
    ASSERT_TRUE(rs->PeekText(18, 3, text));  // 19 % 3 = 1: an empty text
    EXPECT_EQ(text, "");
    EXPECT_FALSE(rs->PeekText(17, 3, text));  // Null
    EXPECT_FALSE(rs->PeekText(18, 0, text));  // a number
    EXPECT_FALSE(rs->PeekText(4, 1, text));   // a text in a number column
    ASSERT_TRUE(rs->PeekText(5, 2, text));   // a number given to a text column is kept as text
    EXPECT_EQ(text, "17");
    EXPECT_EQ(rs->PeekValue(5, 2).Type(), vb::VarType::String);
    rs->SetAbsolutePosition(3);
    rs->Delete();
    ASSERT_TRUE(rs->PeekText(3, 2, text));  // positions skip the deleted row
    EXPECT_EQ(text, "Name 5");
    EXPECT_ENGINE_ERROR(rs->PeekText(19, 2, text), 3021);
    EXPECT_ENGINE_ERROR(rs->PeekText(0, 9, text), 3265);
}

TEST_F(RowLayout, TextsAroundTheLongestKeptWithoutTheirLengthReadBackWhole) {
    // Texts up to 251 bytes carry their length in their kind; longer ones
    // are kept after it. An edit moves a text from one way to the other.
    db->Execute("CREATE TABLE tblNotes (ID LONG NOT NULL PRIMARY KEY, NOTE MEMO)");
    std::vector<std::string> notes;
    for (std::size_t size : {250, 251, 252, 253, 1, 0, 255, 256, 16, 17, 32, 33})
        notes.push_back(std::string(size, static_cast<char>('a' + notes.size())));
    for (std::size_t i = 0; i < notes.size(); ++i)
        db->Execute("INSERT INTO tblNotes VALUES (" + std::to_string(i + 1) + ", '" + notes[i] + "')");
    auto rs = db->OpenRecordset("SELECT * FROM tblNotes ORDER BY ID");
    const auto expectAll = [&] {
        rs->MoveFirst();
        for (std::size_t i = 0; i < notes.size(); ++i, rs->MoveNext()) {
            std::string_view text;
            ASSERT_TRUE(rs->PeekText(static_cast<long>(i), 1, text)) << i;
            EXPECT_EQ(text, notes[i]) << i;
            EXPECT_EQ(rs->Fields("NOTE").Value().ToString(), notes[i]) << i;
        }
        EXPECT_TRUE(rs->Eof());
    };
    expectAll();
    for (std::size_t i : {1u, 2u, 5u}) {
        rs->SetAbsolutePosition(static_cast<long>(i));
        rs->Edit();
        notes[i] = i == 2 ? std::string("now short") : std::string(300 + i, 'z');
        rs->Fields("NOTE").SetValue(notes[i]);
        rs->Update();
    }
    expectAll();
}

TEST_F(RowLayout, PeekLongGivesTheNumberOnlyWhereTheValueIsAWholeNumberOfItsField) {
    db->Execute("CREATE TABLE tblCounts (ID LONG NOT NULL PRIMARY KEY, SMALL SHORT, TINY BYTE, AMOUNT DOUBLE, "
                "CODE TEXT(10), TOTAL CURRENCY)");
    db->Execute("INSERT INTO tblCounts VALUES (1, 7, 200, 1, '12', 3)");
    db->Execute("INSERT INTO tblCounts VALUES (2, -32768, 0, 2.5, NULL, NULL)");
    db->Execute("INSERT INTO tblCounts VALUES (2147483647, NULL, NULL, NULL, 'x', 1)");
    db->Execute("INSERT INTO tblCounts VALUES (-2147483648, 1, 1, 1, 'y', 1)");
    // Values beyond their field's range or of another kind, as another
    // program may write them.
    sqlite3* raw = nullptr;
    sqlite3_open(t.path().c_str(), &raw);
    sqlite3_exec(raw,
                 "INSERT INTO tblCounts VALUES (3000000000, 40000, 300, 1, '1', 1);"
                 "INSERT INTO tblCounts VALUES (5, 'seven', '8', 1, '1', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    auto rs = db->OpenRecordset("SELECT * FROM tblCounts ORDER BY ID");
    ASSERT_EQ(rs->RecordCount(), 6);
    // Every cell PeekLong reads is the number Value gives; where it does
    // not read, Value gives something other than a Long or an Integer.
    for (long position = 0; position < 6; ++position)
        for (int field = 0; field < 6; ++field) {
            const vb::Variant value = rs->PeekValue(position, field);
            const bool whole = value.Type() == vb::VarType::Long || value.Type() == vb::VarType::Integer;
            std::int32_t number = 0;
            ASSERT_EQ(rs->PeekLong(position, field, number), whole && field < 3) << position << "," << field;
            if (whole && field < 3) {
                EXPECT_EQ(number, value.ToLong()) << position << "," << field;
            }
        }
    std::int32_t number = 0;
    ASSERT_TRUE(rs->PeekLong(0, 0, number));
    EXPECT_EQ(number, -2147483647 - 1);
    ASSERT_TRUE(rs->PeekLong(1, 1, number));  // 7 in a Short field
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(rs->PeekLong(5, 0, number));  // 3000000000 reads as a Double
    EXPECT_FALSE(rs->PeekLong(5, 1, number));  // 40000 in a Short field
    EXPECT_TRUE(rs->PeekLong(5, 2, number));   // 300 in a Byte field reads as an Integer
    EXPECT_EQ(number, 300);
    EXPECT_FALSE(rs->PeekLong(4, 1, number));  // Null
    EXPECT_FALSE(rs->PeekLong(3, 1, number));  // a text in a Short field
    EXPECT_FALSE(rs->PeekLong(1, 4, number));  // a number kept as text in a text field
    EXPECT_FALSE(rs->PeekLong(1, 5, number));  // Currency

    // Positions skip deleted rows; the stored row is read, not an edit
    // under way; errors are those of PeekText.
    rs->MoveFirst();
    rs->Delete();
    ASSERT_TRUE(rs->PeekLong(0, 0, number));
    EXPECT_EQ(number, 1);
    rs->MoveFirst();
    rs->Edit();
    rs->Fields("SMALL").SetValue(9);
    ASSERT_TRUE(rs->PeekLong(0, 1, number));
    EXPECT_EQ(number, 7);
    rs->CancelUpdate();
    EXPECT_ENGINE_ERROR(rs->PeekLong(5, 0, number), 3021);
    EXPECT_ENGINE_ERROR(rs->PeekLong(-1, 0, number), 3021);
    EXPECT_ENGINE_ERROR(rs->PeekLong(0, 6, number), 3265);
    rs->Close();
    EXPECT_ENGINE_ERROR(rs->PeekLong(0, 0, number), 3420);
}

TEST_F(RowLayout, MovingOnWithAndWithoutDeletedRowsAndPendingChanges) {
    Fill(40);
    auto rs = db->OpenRecordset(kAll);
    // Straight through: every row once, then the end.
    int seen = 0;
    for (; !rs->Eof(); rs->MoveNext()) ExpectRow(*rs, ++seen);
    EXPECT_EQ(seen, 40);
    EXPECT_ENGINE_ERROR(rs->MoveNext(), 3021);
    // A deleted current row counts as a position until the next move.
    rs->SetAbsolutePosition(9);  // row 10
    rs->Delete();
    rs->MoveNext();
    ExpectRow(*rs, 11);
    rs->SetAbsolutePosition(8);  // row 9
    rs->MoveNext();
    ExpectRow(*rs, 11);  // row 10 is gone
    // A pending AddNew is dropped by moving on from the row that was current.
    rs->AddNew();
    rs->MoveNext();
    EXPECT_EQ(rs->EditMode(), dao::dbEditNone);
    ExpectRow(*rs, 12);
    // A pending edit is dropped too.
    rs->Edit();
    rs->Fields("NAME").SetValue("changed");
    rs->MoveNext();
    rs->MovePrevious();
    ExpectRow(*rs, 12);
}

TEST_F(RowLayout, AValueChangedInTheMiddleOfARowLeavesTheValuesAroundIt) {
    // A row's values are kept one after another: a value that changes size
    // must leave those before and after it as they were, in this recordset
    // and in another that shares its rows.
    Fill(30);
    db->Execute("UPDATE tblRows SET NOTE = '" + std::string(400, 'L') + "' WHERE ID = 8");
    auto rs = db->OpenRecordset(kAll);
    auto other = db->OpenRecordset(kAll);
    for (const std::string& name : {std::string(253, 'N'), std::string(), std::string("short")}) {
        rs->SetAbsolutePosition(7);
        rs->Edit();
        rs->Fields("NAME").SetValue(name);
        rs->Update();
        EXPECT_EQ(rs->Fields("ID").Value().ToLong(), 8);
        EXPECT_EQ(rs->Fields("AMOUNT").Value().ToDouble(), 2.0);
        EXPECT_EQ(rs->Fields("NAME").Value().ToString(), name);
        EXPECT_EQ(rs->Fields("NOTE").Value().ToString(), std::string(400, 'L'));
    }
    rs->Edit();
    rs->Fields("AMOUNT").SetValue(vb::Variant::Null());
    rs->Update();
    EXPECT_TRUE(rs->Fields("AMOUNT").Value().IsNull());
    EXPECT_EQ(rs->Fields("NAME").Value().ToString(), "short");
    EXPECT_EQ(rs->Fields("NOTE").Value().ToString(), std::string(400, 'L'));
    rs->MovePrevious();
    ExpectRow(*rs, 7);
    rs->MoveNext();
    rs->MoveNext();
    ExpectRow(*rs, 9);
    // The other recordset still reads the rows as they were read.
    other->SetAbsolutePosition(7);
    EXPECT_EQ(other->Fields("NAME").Value().ToString(), "Name 8");
    EXPECT_EQ(other->Fields("AMOUNT").Value().ToDouble(), 2.0);
}
