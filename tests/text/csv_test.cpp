/*
 * Checks the exact text the CSV writer gives for single fields, whole rows and formula-like texts.
 * The field cases combine two decisions: an apostrophe goes in front of a text that would start a
 * formula, and quotes go around a field that holds a comma, a quote or a line end, or has a blank
 * at either end. When both apply, the apostrophe stands inside the quotes.
 */
#include "text/csv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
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

struct FieldCase {
    // Ends the test's name through the generator below, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    std::string text;
    std::string written;
};

// GoogleTest finds this by the argument's type and shows the case's name in a failure instead of
// the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class CsvFieldCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldCases, IsWrittenSoThatASpreadsheetReadsTheText) {
    EXPECT_EQ(CsvField(GetParam().text), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldCases,
    ::testing::Values(
        // A spreadsheet splits a row at a CR as at a LF, and trims blanks at either end.
        FieldCase{"CarriageReturnInside", "a\rb", "\"a\rb\""},
        FieldCase{"CarriageReturnAtTheEnd", "note\r", "\"note\r\""},
        FieldCase{"LineEndInside", "a\r\nb", "\"a\r\nb\""},
        FieldCase{"TrailingBlank", "padded ", "\"padded \""},
        FieldCase{"LeadingBlank", " padded", "\" padded\""},
        FieldCase{"BlankInsideOnly", "a b", "a b"},
        FieldCase{"TabInsideOnly", "a\tb", "a\tb"},
        // A text a spreadsheet would run as a formula is shown as text.
        FieldCase{"FormulaEquals", "=1+2", "'=1+2"},
        FieldCase{"FormulaPlus", "+A1", "'+A1"},
        FieldCase{"FormulaMinus", "-A1", "'-A1"},
        FieldCase{"FormulaAt", "@SUM(A1)", "'@SUM(A1)"},
        FieldCase{"FormulaTab", "\t=1", "'\t=1"},
        FieldCase{"FormulaCarriageReturn", "\r=1", "\"'\r=1\""},
        FieldCase{"FormulaWithCommaAndQuotes", "=HYPERLINK(\"http://x\",\"click\")",
                  "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\""},
        FieldCase{"FormulaWithTrailingBlank", "=1 ", "\"'=1 \""},
        FieldCase{"LoneMinus", "-", "'-"},
        FieldCase{"MinusThenComma", "-1,5", "\"'-1,5\""},
        // Numbers keep their sign.
        FieldCase{"NegativeNumber", "-12.50", "-12.50"},
        FieldCase{"NegativeZero", "-0.00", "-0.00"},
        FieldCase{"PlusNumber", "+5", "+5"},
        FieldCase{"NegativeExponent", "-1.5e3", "-1.5e3"},
        FieldCase{"FormulaSignInside", "CAP=POP", "CAP=POP"},
        FieldCase{"BlankBeforeEquals", " =1", "\" =1\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, RowJoinsByCommasAndEndsWithOneLineFeed) {
    EXPECT_EQ(CsvRow({"turn", "pop", "note"}), "turn,pop,note\n");
    EXPECT_EQ(CsvRow({"5", "", "x,y"}), "5,,\"x,y\"\n");
    // A row without fields is still a line, not an empty string.
    EXPECT_EQ(CsvRow({}), "\n");
    EXPECT_EQ(CsvRow({"-3.00", "=2"}), "-3.00,'=2\n");
}

// In these cases the first character decides, with no exception for numbers: +7 and -3 get the
// apostrophe here, while CsvField leaves +5 and -12.50 as they are. A blank before the sign, as in
// " =x", keeps the text unchanged.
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
