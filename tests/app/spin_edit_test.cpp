/*
 * Types keys into a spin edit, steps it and sets its extremes, then checks both the text it shows
 * and the number it reads as. The two are checked apart because they can differ: text that is no
 * number in range stays as it is and reads as zero. Typing runs as one parameterised test over a
 * table of cases, while the stepping tests set the text or the value directly. Only a step turns
 * such text into a plain number.
 */
#include "spin_edit.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kvorn {
namespace {

// The keys go in one by one, so the expected text differs from them just where a key was refused:
// "1a 2" leaves "12".
struct TypingCase {
    std::string name;
    QString typed;
    QString shown;
    std::int32_t value;
};
// GoogleTest finds this by argument-dependent lookup and names the failing case instead of dumping
// its bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class SpinEditTyping : public ::testing::TestWithParam<TypingCase> {};

// The player's keys reach the text only where they keep it the start of a whole number;
// nothing is rewritten behind the player's back.
TEST_P(SpinEditTyping, KeepsTheTextAsTyped) {
    SpinEditWidget spin;
    QTest::keyClicks(&spin, GetParam().typed);
    EXPECT_EQ(spin.text(), GetParam().shown);
    EXPECT_EQ(spin.Value(), GetParam().value);
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, SpinEditTyping,
                         ::testing::Values(TypingCase{"LeadingZerosStay", "007", "007", 7},
                                           TypingCase{"Negative", "-12", "-12", -12},
                                           TypingCase{"LettersAndBlanksRefused", "1a 2", "12", 12},
                                           TypingCase{"MinusOnlyInFront", "5-3", "53", 53},
                                           TypingCase{"LoneMinusReadsZero", "-", "-", 0},
                                           TypingCase{"DecimalPointRefused", "4.5", "45", 45},
                                           TypingCase{"BeyondTheRangeReadsZero", "99999999999",
                                                      "99999999999", 0}),
                         [](const auto& info) { return info.param.name; });

TEST(SpinEdit, EmptiedStaysEmpty) {
    SpinEditWidget spin;
    spin.setText(QStringLiteral("15"));
    spin.selectAll();
    QTest::keyClick(&spin, Qt::Key_Backspace);
    EXPECT_EQ(spin.text(), QString());
    EXPECT_EQ(spin.Value(), 0);
}

TEST(SpinEdit, ArrowKeysAndButtonsStepByOneWithoutBounds) {
    SpinEditWidget spin;
    spin.setText(QStringLiteral("0"));
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.text(), QStringLiteral("-1"));
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.text(), QStringLiteral("1"));

    // The order in which the buttons are found does not matter: from 1, up then down and down then
    // up both end at 1.
    const auto buttons = spin.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (QToolButton* button : buttons) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        button->click();
    }
    EXPECT_EQ(spin.text(), QStringLiteral("1"));  // one up, one down
}

TEST(SpinEdit, SteppingRewritesTextThatIsNoNumber) {
    SpinEditWidget spin;
    spin.setText(QStringLiteral("007"));
    spin.StepBy(1);
    EXPECT_EQ(spin.text(), QStringLiteral("8"));
    spin.setText(QStringLiteral("abc"));  // a loaded text is not checked
    // The letters count as 0, so one step up gives 1.
    spin.StepBy(1);
    EXPECT_EQ(spin.text(), QStringLiteral("1"));
}

TEST(SpinEdit, SteppingStopsAtTheEndsOfTheRange) {
    SpinEditWidget spin;
    spin.SetValue(std::numeric_limits<std::int32_t>::max());
    // One more than 2147483647 does not fit in 32 bits, so the step has to leave the value alone
    // rather than wrap round.
    spin.StepBy(1);
    EXPECT_EQ(spin.Value(), std::numeric_limits<std::int32_t>::max());
    spin.SetValue(std::numeric_limits<std::int32_t>::min());
    spin.StepBy(-1);
    EXPECT_EQ(spin.Value(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace kvorn
