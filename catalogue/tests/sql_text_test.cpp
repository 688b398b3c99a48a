// The values the catalogue places into its SQL texts: quoted texts and bare
// whole numbers.
#include <gtest/gtest.h>

#include "sql_text.h"

namespace catalogue::testing {
namespace {

TEST(SqlText, QuotedTextsKeepEveryQuote) {
    EXPECT_EQ(SqlQuoted(""), "''");
    EXPECT_EQ(SqlQuoted("O'Brien"), "'O''Brien'");
    EXPECT_EQ(SqlQuoted("''"), "''''''");
    EXPECT_EQ(SqlQuoted("x'); DELETE FROM ORDERS; --"), "'x''); DELETE FROM ORDERS; --'");
}

TEST(SqlText, WholeNumbersAreDigitsWithAnOptionalMinus) {
    for (const char* text : {"0", "7", "12345", "-3", " 12", "12 ", " -8 "}) {
        EXPECT_TRUE(IsSqlWholeNumber(text)) << text;
    }
    // Nothing, a sign or blanks alone, and anything beside digits, are no number.
    for (const char* text : {"", "-", " ", " - ", "--1", "+1", "1-", "1.5", "1e3", "1 2", "12a", "0x1F", "1;"}) {
        EXPECT_FALSE(IsSqlWholeNumber(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace catalogue::testing
