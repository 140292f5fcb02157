/*
 * Checks how the Ini read functions turn a settings file's bytes into a string, a double, a 32-bit
 * integer or a bool, and when the caller's default comes back instead. The parameterized tests
 * each take one table row, put its bytes into a fresh temporary directory through PrepareFile,
 * read one key and compare the result. The string rows settle how lines, sections and keys are
 * matched and how a value is trimmed and cut. The number rows keep the file fixed and vary the
 * value alone. Since each test makes its own directory, no row depends on another having run.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "settings/files.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

using test::CommaLocaleName;
using test::ScopedCommaLocale;
using test::TempDir;
using test::WriteFileBytes;

// One settings file and one key looked up in it.
struct ReadCase {
    // Also becomes the test's name in the instantiation below, so it must be unique within its
    // table and made of letters and digits only, as GoogleTest requires.
    const char* name;
    std::string fileText;  // the file's bytes; "<none>" when the file does not exist
    std::string section;
    std::string key;
};

std::string PrepareFile(const TempDir& dir, const std::string& text) {
    const std::string file = dir.Dir() + SettingsFileName;
    if (text != "<none>") WriteFileBytes(file, text);
    return file;
}

// The default differs from the expected value wherever the file supplies one, so a reader that
// wrongly fell back would be noticed.
struct StringCase {
    ReadCase read;
    std::string defaultValue;
    std::string expected;
};
// Failing cases print their name only.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.read.name; }

class IniReadStringTest : public testing::TestWithParam<StringCase> {};

// Names match without regard to case beyond ASCII too: the section bytes E4 E0 ED in the file are
// found when asked for as C4 C0 CD, each 0x20 lower.
TEST_P(IniReadStringTest, ReadsTheValue) {
    const StringCase& c = GetParam();
    TempDir dir;
    const std::string file = PrepareFile(dir, c.read.fileText);
    EXPECT_EQ(IniReadString(file, c.read.section, c.read.key, c.defaultValue), c.expected);
}

// Longer than the 2047 characters a read returns, so 953 of the 3000 must be dropped.
const std::string Long3000(3000, 'x');

// The last rows fix the order of trimming and cutting. Five leading blanks and 2047 "z" give all
// 2047 "z", so leading blanks go before the cut. With 2046 "x", a blank and ten "y", the cut at
// 2047 ends on the blank, which is then removed too and leaves 2046. A key that is present with an
// empty value gives "", and only a missing file, section or key gives the default, itself trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadStringTest,
    testing::Values(
        StringCase{
            {"MissingFileGivesTrimmedDefault", "<none>", "CONST", "GAME"}, "  dflt ", "dflt"},
        StringCase{{"MissingSection", "[OTHER]\r\nGAME=x\r\n", "CONST", "GAME"}, "d", "d"},
        StringCase{{"MissingKey", "[CONST]\r\nTURN=1\r\n", "CONST", "GAME"}, " d", "d"},
        StringCase{{"EmptyValueIsNotTheDefault", "[CONST]\r\nGAME=\r\n", "CONST", "GAME"}, "d", ""},
        StringCase{{"BlanksOnlyValueIsEmpty", "[CONST]\r\nGAME=   \r\n", "CONST", "GAME"}, "d", ""},
        StringCase{{"BlanksAroundValueRemoved", "[CONST]\r\nGAME=  a b  \r\n", "CONST", "GAME"},
                   "d",
                   "a b"},
        StringCase{{"TabIsAnOrdinaryCharacter", "[CONST]\r\nGAME=\ta\t\r\n", "CONST", "GAME"},
                   "d",
                   "\ta\t"},
        StringCase{
            {"ValueAfterFirstEquals", "[CONST]\r\nGAME=a=b\r\n", "CONST", "GAME"}, "d", "a=b"},
        StringCase{{"QuotesAreKept", "[CONST]\r\nGAME=\"x\"\r\n", "CONST", "GAME"}, "d", "\"x\""},
        StringCase{{"SectionAndKeyIgnoreCase", "[const]\r\ngame=x\r\n", "CONST", "GAME"}, "d", "x"},
        StringCase{{"CyrillicNamesIgnoreCase", "[\xE4\xE0\xED]\r\n\xEA\xEB=v\r\n", "\xC4\xC0\xCD",
                    "\xCA\xCB"},
                   "d",
                   "v"},
        StringCase{
            {"BlanksAroundNamesIgnored", "  [ CONST ]  \r\n  GAME  = x\r\n", "CONST", "GAME"},
            "d",
            "x"},
        StringCase{{"KeyOfAnotherSection", "[A]\r\nK=1\r\n[B]\r\nJ=2\r\n", "B", "K"}, "d", "d"},
        StringCase{{"EntryBeforeAnySection", "K=1\r\n[A]\r\n", "A", "K"}, "d", "d"},
        StringCase{{"CommentIsNoEntry", "[A]\r\n;K=1\r\n # K=2\r\n", "A", "K"}, "d", "d"},
        // Not even under the name it seems to have.
        StringCase{{"HashCommentIsNoEntryWhateverItHolds", "[A]\r\n#K=1\r\n;J=2\r\n", "A", "#K"},
                   "d",
                   "d"},
        StringCase{{"FirstOfDuplicateKeys", "[A]\r\nK=1\r\nK=2\r\n", "A", "K"}, "d", "1"},
        StringCase{
            {"SectionRepeatedLater", "[A]\r\nX=1\r\n[B]\r\n[A]\r\nK=3\r\n", "A", "K"}, "d", "3"},
        StringCase{{"LfLineEnds", "[A]\nX=1\nK=lf\n", "A", "K"}, "d", "lf"},
        StringCase{{"CrLineEnds", "[A]\rX=1\rK=cr\r", "A", "K"}, "d", "cr"},
        StringCase{{"MixedLineEndsNoFinalBreak", "[A]\r\nX=1\rK=mix", "A", "K"}, "d", "mix"},
        StringCase{{"AllHighBytesKept", "[A]\r\nK=\xC0\xFF\xB8\x98\x01\r\n", "A", "K"},
                   "d",
                   "\xC0\xFF\xB8\x98\x01"},
        StringCase{{"LongValueCutAt2047", "[A]\r\nK=" + Long3000 + "\r\n", "A", "K"},
                   "d",
                   std::string(2047, 'x')},
        StringCase{
            {"BlankAtTheCutRemoved",
             "[A]\r\nK=" + std::string(2046, 'x') + " " + std::string(10, 'y') + "\r\n", "A", "K"},
            "d",
            std::string(2046, 'x')},
        StringCase{{"LeadingBlanksDoNotCountTowardsTheCut",
                    "[A]\r\nK=     " + std::string(2047, 'z') + "\r\n", "A", "K"},
                   "d",
                   std::string(2047, 'z')}),
    [](const auto& info) { return std::string(info.param.read.name); });

// No valid row expects 7.5, so that result can only mean the value was refused.
struct FloatCase {
    const char* name;
    std::string value;
    double expected;  // with the default 7.5
};
// Failing cases print their name only.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class IniReadFloatTest : public testing::TestWithParam<FloatCase> {};

// The value goes into the file unaltered between "=" and the line break, so blanks around it reach
// the reader.
TEST_P(IniReadFloatTest, ParsesWithPointWhateverTheLocale) {
    TempDir dir;
    const std::string file =
        PrepareFile(dir, "[COMMON]\r\nMaxSizePlanet=" + GetParam().value + "\r\n");
    EXPECT_DOUBLE_EQ(IniReadFloat(file, "COMMON", "MaxSizePlanet", 7.5), GetParam().expected);
}

// The whole value has to be a number, with no partial result: "12a" is not 12, "1e" is not 1 and
// "2,5" is not 2. "1e999" gives the default too, not infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadFloatTest,
    testing::Values(
        FloatCase{"TwoDecimals", "2500.00", 2500}, FloatCase{"Exponent", "1e3", 1000},
        FloatCase{"NoIntegerDigits", ".5", 0.5}, FloatCase{"NoFractionDigits", "2500.", 2500},
        FloatCase{"SignsAndBlanks", "  -1.5E-2 ", -0.015}, FloatCase{"PlusSign", "+3", 3},
        FloatCase{"Comma", "2,5", 7.5}, FloatCase{"TrailingLetter", "12a", 7.5},
        FloatCase{"Empty", "", 7.5}, FloatCase{"PointOnly", ".", 7.5},
        FloatCase{"SignOnly", "-", 7.5}, FloatCase{"ExponentWithoutDigits", "1e", 7.5},
        FloatCase{"InnerBlank", "1 000", 7.5}, FloatCase{"BeyondDoubles", "1e999", 7.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the file itself does not exist, which has to end in the default just as an absent key does,
// without an exception.
TEST(IniReadFloat, MissingKeyGivesDefault) {
    TempDir dir;
    EXPECT_DOUBLE_EQ(IniReadFloat(PrepareFile(dir, "<none>"), "COMMON", "MaxSizePlanet", 2500),
                     2500);
}

TEST(IniReadFloat, IgnoresCommaLocale) {
    // The tests' own Russian locale, so that none needs to be installed.
    ScopedCommaLocale comma(LC_NUMERIC);
    // Without the locale in force the reads below would pass and prove nothing, so its absence is
    // a failure, not a skip.
    ASSERT_TRUE(comma.Active()) << "no locale " << CommaLocaleName << " in " << KVORN_TEST_LOCALES;
    TempDir dir;
    const std::string file = PrepareFile(dir, "[C]\r\nA=2500.25\r\nB=2,5\r\n");
    // Both reads must happen before Restore(). A parser that followed the locale would stop at the
    // point in "2500.25" and take "2,5" as 2.5; the default -1 differs from that and from a
    // truncated 2.
    const double a = IniReadFloat(file, "C", "A", 0);
    const double b = IniReadFloat(file, "C", "B", -1);
    comma.Restore();
    EXPECT_DOUBLE_EQ(a, 2500.25);
    EXPECT_DOUBLE_EQ(b, -1);
}

// -99 is no row's valid value, so it always marks a refusal.
struct IntegerCase {
    const char* name;
    std::string value;
    std::int32_t expected;  // with the default -99
};
// Failing cases print their name only.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class IniReadIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IniReadIntegerTest, ReadsDecimalOnly) {
    TempDir dir;
    const std::string file = PrepareFile(dir, "[CONST]\r\nTURN=" + GetParam().value + "\r\n");
    EXPECT_EQ(IniReadInteger(file, "CONST", "TURN", -99), GetParam().expected);
}

// The two limits are accepted and their neighbours refused: 2147483648 must give -99, not wrap
// round to -2147483648. Blanks around the digits are dropped, but a tab is not a blank, so "\t1"
// is refused where "  42 " gives 42.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadIntegerTest,
    testing::Values(IntegerCase{"Plain", "12", 12}, IntegerCase{"PlusSign", "+5", 5},
                    IntegerCase{"MinusSign", "-7", -7}, IntegerCase{"Blanks", "  42 ", 42},
                    IntegerCase{"LeadingZeros", "007", 7},
                    IntegerCase{"Largest", "2147483647", std::numeric_limits<std::int32_t>::max()},
                    IntegerCase{"Smallest", "-2147483648",
                                std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"AboveRange", "2147483648", -99},
                    IntegerCase{"BelowRange", "-2147483649", -99},
                    IntegerCase{"FarAboveRange", "99999999999999999999", -99},
                    IntegerCase{"HexWithPrefix", "0x10", -99},
                    IntegerCase{"HexWithDollar", "$10", -99}, IntegerCase{"Real", "1.0", -99},
                    IntegerCase{"Empty", "", -99}, IntegerCase{"SignOnly", "-", -99},
                    IntegerCase{"InnerBlank", "1 2", -99}, IntegerCase{"Tab", "\t1", -99}),
    [](const auto& info) { return std::string(info.param.name); });

// Two expectations show who decided. Equal ones mean the file's value did; false with true means
// that the default came through.
struct BoolCase {
    const char* name;
    std::string fileText;
    bool withDefaultFalse;
    bool withDefaultTrue;
};
// Failing cases print their name only.
void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.name; }

class IniReadBoolTest : public testing::TestWithParam<BoolCase> {};

// Reading the same file with both defaults is what tells a stored 0 from an unusable value, since
// either gives false when the default is false.
TEST_P(IniReadBoolTest, ReadsAsWholeNumber) {
    TempDir dir;
    const std::string file = PrepareFile(dir, GetParam().fileText);
    EXPECT_EQ(IniReadBool(file, "CONDITIONS", "YesTerraforming", false),
              GetParam().withDefaultFalse);
    EXPECT_EQ(IniReadBool(file, "CONDITIONS", "YesTerraforming", true), GetParam().withDefaultTrue);
}

// Any whole number but 0 is true, so 2 and -1 count as 1 does. "yes" is not a number and leaves
// the default, as do an empty value, a missing key and a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadBoolTest,
    testing::Values(BoolCase{"One", "[CONDITIONS]\r\nYesTerraforming=1\r\n", true, true},
                    BoolCase{"Zero", "[CONDITIONS]\r\nYesTerraforming=0\r\n", false, false},
                    BoolCase{"Two", "[CONDITIONS]\r\nYesTerraforming=2\r\n", true, true},
                    BoolCase{"MinusOne", "[CONDITIONS]\r\nYesTerraforming=-1\r\n", true, true},
                    BoolCase{"Yes", "[CONDITIONS]\r\nYesTerraforming=yes\r\n", false, true},
                    BoolCase{"Empty", "[CONDITIONS]\r\nYesTerraforming=\r\n", false, true},
                    BoolCase{"Missing", "[CONDITIONS]\r\n", false, true},
                    BoolCase{"NoFile", "<none>", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
