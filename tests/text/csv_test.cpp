#include "text/csv.h"

#include <gtest/gtest.h>

#include <utility>

namespace kvorn {
namespace {

TEST(Csv, QuotesOnlyWhatASpreadsheetWouldSplitOrTrim) {
    EXPECT_EQ(CsvField("1200.00"), "1200.00");
    EXPECT_EQ(CsvField(""), "");
    EXPECT_EQ(CsvField("The End.  CAP=POP"), "The End.  CAP=POP");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(CsvField(" padded"), "\" padded\"");
}

TEST(Csv, RowJoinsByCommasAndEndsWithOneLineFeed) {
    EXPECT_EQ(CsvRow({"turn", "pop", "note"}), "turn,pop,note\n");
    EXPECT_EQ(CsvRow({"5", "", "x,y"}), "5,,\"x,y\"\n");
    EXPECT_EQ(CsvRow({}), "\n");
}

TEST(Csv, TextThatLooksLikeAFormulaStaysText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=1+2", "'=1+2"}, {"+7", "'+7"},      {"-3", "'-3"},   {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},   {"Earth", "Earth"}, {"", ""},        {"a=b", "a=b"},
        {" =x", " =x"},
    };
    for (const auto& [text, safe] : cases) EXPECT_EQ(FormulaSafeText(text), safe) << text;
}

}  // namespace
}  // namespace kvorn
