/*
 * Exercises the form's handlers and its number reading on in-memory controls. Leaving a field
 * trims it and fills an emptied one with a fallback, and the terraforming switch rewrites a
 * heading through its change handler. The second half feeds texts to the locale-aware float
 * parser, whose result depends on the decimal and group separators the fake platform reports. A
 * text with two possible readings must be refused with a PlatformError rather than guessed.
 */
#include <gtest/gtest.h>

#include "encoding/platform_error.h"
#include "form/form1_handlers.h"
#include "form/locale_number.h"
#include "simulation/result_table_format.h"
#include "test_session.h"

namespace kvorn {
namespace {

using test::TestSession;

TEST(Edit2Exit, EmptiedFieldsGetTheirFallbacksNotTheInitialValues) {
    TestSession t;
    MainForm& f = t.form;
    for (TextControl* c : {&f.Edit2(), &f.EditNameP(), &f.EditSize(), &f.EditRes(), &f.EditPop(),
                           &f.EditCOL(), &f.EditIND(), &f.EditCAP()}) {
        // Blanks instead of an empty text: the fallback appears only if the field is trimmed
        // before it is tested for emptiness.
        c->SetText("   ");
    }
    f.SETurn().SetText("");
    f.SEVar().SetText("");
    f.SEPlanet().SetText("");
    Edit2Exit(t.session);
    EXPECT_EQ(f.Edit2().Text(), "EmptyGame");
    EXPECT_EQ(f.EditNameP().Text(), "None");
    EXPECT_EQ(f.EditSize().Text(), "1000");
    EXPECT_EQ(f.EditRes().Text(), "10");
    EXPECT_EQ(f.EditPop().Text(), "0");
    EXPECT_EQ(f.EditCOL().Text(), "0");
    EXPECT_EQ(f.EditIND().Text(), "0");
    EXPECT_EQ(f.EditCAP().Text(), "0");
    EXPECT_EQ(f.SETurn().Text(), "0");
    EXPECT_EQ(f.SEVar().Text(), "0");
    EXPECT_EQ(f.SEPlanet().Text(), "0");
}

TEST(Edit2Exit, TrimsOnlyBlanksAndLeavesNonNumbersAndSpinTexts) {
    TestSession t;
    t.form.EditSize().SetText("  12  ");
    t.form.EditRes().SetText("\tabc ");
    t.form.SEPlanet().SetText("007");
    Edit2Exit(t.session);
    EXPECT_EQ(t.form.EditSize().Text(), "12");
    // The closing blank goes but the leading tab stays, and a text that is no number is kept
    // rather than replaced by the fallback 10.
    EXPECT_EQ(t.form.EditRes().Text(), "\tabc");
    EXPECT_EQ(t.form.SEPlanet().Text(), "007");
    EXPECT_EQ(t.form.SEPlanet().Value(), 7);
}

TEST(CheckBox1Click, HeadingFollowsEveryChangeOfTheSwitch) {
    TestSession t;
    // A marker text shows whether the handler ran at all, since the handler would overwrite it.
    t.form.Label10().SetText("untouched");
    t.form.CheckBox1().SetChecked(false);  // no change, no handler
    EXPECT_EQ(t.form.Label10().Text(), "untouched");
    t.form.CheckBox1().SetChecked(true);
    EXPECT_EQ(t.form.Label10().Text(), HeadingWithTerraforming);
    t.form.CheckBox1().SetChecked(false);
    EXPECT_EQ(t.form.Label10().Text(), HeadingWithoutTerraforming);
}

TEST(SpinEdit, ValueIsTheTextAsAWholeNumberOrZero) {
    MemorySpin spin;
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"-3", -3}, {"", 0},
                                                 {"abc", 0}, {" 5 ", 5}, {"007", 7}};
    for (auto [text, value] : cases) {
        spin.SetText(text);
        EXPECT_EQ(spin.Value(), value) << text;
    }
    // The lowest int is written as a difference because 2147483648 does not fit an int, so its
    // negation would not be an int constant.
    spin.SetValue(-2147483647 - 1);
    EXPECT_EQ(spin.Text(), "-2147483648");
}

TEST(LocaleStrToFloat, UsesTheUsersSeparatorAndNamesTheTextOnFailure) {
    MemoryPlatform p;
    p.FixedDecimalSeparator = ',';
    EXPECT_DOUBLE_EQ(LocaleStrToFloat(p, " 1,5 "), 1.5);
    try {
        LocaleStrToFloat(p, "1,5,0");
        FAIL();
    } catch (const PlatformError& e) {
        // The message quotes the text as it was passed in, so the user can find the field that
        // holds it.
        EXPECT_STREQ(e.what(), "'1,5,0' is not a valid floating point value");
    }
    p.FixedDecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(LocaleStrToFloat(p, "-2.5e1"), -25.0);
    // 1e999 is past the range of a double, and nan and inf are refused although common C parsers
    // accept them.
    for (const char* bad : {"", " ", "-", "1e999", "nan", "inf", "1,5.0", "1 000", "O"}) {
        EXPECT_THROW(LocaleStrToFloat(p, bad), PlatformError) << bad;
    }
}

// The other of "." and "," as the decimal point beside the locale's own separator: taken where
// the text holds it once and alone, and it cannot be the locale's group of thousands.
struct PointCase {
    const char* name;
    char decimal;
    // Zero means the locale has no grouping. Then "1,500" under a decimal point can only be 1.5,
    // while with a comma as group it is refused.
    char group;
    const char* text;
    bool accepted;
    // Compared only when the text is accepted; refused rows carry a plain 0.
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PointCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PointInStartingValue : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointInStartingValue, IsTakenOnlyWhereItCanMeanNothingElse) {
    const PointCase& c = GetParam();
    MemoryPlatform p;
    p.FixedDecimalSeparator = c.decimal;
    p.FixedGroupSeparator = c.group;
    if (c.accepted) {
        // With a comma as decimal and a point as group, "1.0005" gives 1.0005 because four digits
        // cannot be a group. "1.000" has exactly three, could be a thousand, and takes the other
        // branch.
        EXPECT_DOUBLE_EQ(LocaleStrToFloat(p, c.text), c.value);
    } else {
        EXPECT_THROW(LocaleStrToFloat(p, c.text), PlatformError);
    }
}

const PointCase pointCases[] = {
    {"RussianPoint", ',', ' ', "1200.00", true, 1200.0},
    {"RussianComma", ',', ' ', "1200,5", true, 1200.5},
    {"RussianPointWithBlanksAndExponent", ',', ' ', " -1.5e2 ", true, -150.0},
    {"RussianPointOnOneSide", ',', ' ', ".5", true, 0.5},
    {"RussianBothSeparators", ',', ' ', "1.000,5", false, 0},
    {"RussianCommaThenPoint", ',', ' ', "1,000.5", false, 0},
    {"RussianTwoPoints", ',', ' ', "1.000.5", false, 0},
    {"RussianThousandsBlank", ',', ' ', "1 000", false, 0},
    {"RussianLetterO", ',', ' ', "1O.5", false, 0},
    {"NoGroupingPoint", ',', 0, "2.5", true, 2.5},
    {"GermanThousand", ',', '.', "1.000", false, 0},
    {"GermanPoint", ',', '.', "2.5", true, 2.5},
    {"GermanPointTwoDecimals", ',', '.', "1200.00", true, 1200.0},
    {"GermanPointFourDecimals", ',', '.', "1.0005", true, 1.0005},
    {"GermanComma", ',', '.', "2,5", true, 2.5},
    {"EnglishComma", '.', ',', "2,5", true, 2.5},
    {"EnglishCommaOfARussianSave", '.', ',', "78,60", true, 78.6},
    {"EnglishCommaWithExponent", '.', ',', "-7,5e1", true, -75.0},
    {"EnglishThousand", '.', ',', "1,000", false, 0},
    {"EnglishThousandWithExponent", '.', ',', "1,500e2", false, 0},
    {"EnglishBothSeparators", '.', ',', "1,000.5", false, 0},
    {"EnglishTwoCommas", '.', ',', "1,5,0", false, 0},
    {"EnglishCommaOnOneSide", '.', ',', ",5", true, 0.5},
    {"NoGroupingComma", '.', 0, "1,500", true, 1.5},
    {"NoGroupingCommaAndBlank", '.', 0, "1 500,5", false, 0},
};

// The row names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PointInStartingValue, ::testing::ValuesIn(pointCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
