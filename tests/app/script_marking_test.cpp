// The live marking of the command script in Memo2, through the real editor.
#include "script_marking.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <string>
#include <vector>

#include "encoding/literal.h"
#include "spin_edit.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

enum class Look { Plain, Underlined, Warned, Dimmed };

struct MarkCase {
    const char* line;
    Look look;
    const char* tip;  // UTF-8; nullptr: the memo's own hint
};

const char* const Hint = "ON turn COL(CAP) = [+/-] Value";
const char* const NoEffect = "Эта строка ни на что не влияет";

const std::vector<MarkCase> Cases = {
    {"ON 10 COL = 8.1", Look::Plain, nullptr},
    {"on 5 CAP = NOT", Look::Plain, nullptr},
    {"* ON 5 GOLD = 3", Look::Plain, nullptr},
    {"", Look::Plain, nullptr},
    {"ON 5 GOLD = 3", Look::Underlined, "Error. Unknown TypeCargo (COL or CAP)"},
    {"ON 10 COL = 8,1", Look::Underlined, "Error. Number(Value of Cargo) expected"},
    {"ON 10 COL = .5", Look::Underlined, "Error. Number(Value of Cargo) expected"},
    {"ON 12 CAP = 5.", Look::Underlined, "Error. Number(Value of Cargo) expected"},
    {"  ON 5", Look::Underlined, "Error. TypeCargo expected"},
    {"ON 5COL = 3", Look::Underlined, "Error. Number(NumTurn) expected"},
    {"ON 5 COL = NOT", Look::Dimmed, NoEffect},
    {"OFF 5 CAP = NOT", Look::Dimmed, NoEffect},
    {"ON X TF = NOT", Look::Dimmed, NoEffect},
};

class ScriptMarkingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A new home starts with a sample script.
        Form().Memo2().Clear();
    }

    QPlainTextEdit* Memo2() { return Find<QPlainTextEdit>("Memo2"); }

    QTextBlock Block(int line) { return Memo2()->document()->findBlockByNumber(line); }

    Look LookOf(int line) {
        const QList<QTextLayout::FormatRange> formats = Block(line).layout()->formats();
        if (formats.isEmpty()) return Look::Plain;
        const QTextCharFormat& format = formats.front().format;
        // A fault and a warning differ by the style of their underline, not by colour alone.
        if (format.underlineStyle() == QTextCharFormat::WaveUnderline) return Look::Underlined;
        if (format.underlineStyle() == QTextCharFormat::DashUnderline) return Look::Warned;
        if (format.hasProperty(QTextFormat::ForegroundBrush)) return Look::Dimmed;
        ADD_FAILURE() << "a format of another kind on line " << line;
        return Look::Plain;
    }

    // Moves the mouse over the line as the player does and gives the tooltip shown.
    QString TooltipOver(int line) {
        QToolTip::hideText();
        QWidget* viewport = Memo2()->viewport();
        const QRect cursor = Memo2()->cursorRect(QTextCursor(Block(line)));
        const QPoint pos(cursor.left() + 4, cursor.center().y());
        QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
        QApplication::sendEvent(viewport, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    void Type(const QString& text) {
        Memo2()->setFocus();
        QTest::keyClicks(Memo2(), text);
    }
};

TEST_F(ScriptMarkingTest, EachLineIsMarkedAsACalculationWouldTreatIt) {
    QStringList lines;
    for (const MarkCase& c : Cases) lines << QString::fromUtf8(c.line);
    // Typed as the player types: line by line, with Enter between.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(Memo2(), Qt::Key_Return);
        Type(lines[i]);
    }
    ASSERT_EQ(Memo2()->document()->blockCount(), static_cast<int>(Cases.size()));
    for (std::size_t i = 0; i < Cases.size(); ++i) {
        const MarkCase& c = Cases[i];
        SCOPED_TRACE(c.line);
        const int line = static_cast<int>(i);
        EXPECT_EQ(LookOf(line), c.look);
        EXPECT_EQ(TooltipOver(line), QString::fromUtf8(c.tip ? c.tip : Hint));
    }
    // The marking only draws: the script is exactly what was typed.
    EXPECT_EQ(Memo2()->toPlainText(), lines.join(QLatin1Char('\n')));
}

TEST_F(ScriptMarkingTest, AMarkFollowsTheEditsOfItsLine) {
    Type(QStringLiteral("ON 5 GOLD"));
    EXPECT_EQ(LookOf(0), Look::Underlined);
    EXPECT_EQ(TooltipOver(0), QStringLiteral("Error. Unknown TypeCargo (COL or CAP)"));
    for (int i = 0; i < 4; ++i) QTest::keyClick(Memo2(), Qt::Key_Backspace);
    Type(QStringLiteral("COL"));
    EXPECT_EQ(TooltipOver(0), QStringLiteral("Error. Value of Cargo expected"));
    Type(QStringLiteral(" = 2"));
    EXPECT_EQ(LookOf(0), Look::Plain);
    EXPECT_EQ(TooltipOver(0), QString::fromLatin1(Hint));
    Type(QStringLiteral(" NOT"));  // "ON 5 COL = 2 NOT": word 4 is still 2
    EXPECT_EQ(LookOf(0), Look::Plain);
}

// Lines set by the program (a loaded variant) are marked as typed ones are; a calculation
// then marks the faulty line in its text, and the line, now a comment, loses its mark.
TEST_F(ScriptMarkingTest, OnlyACalculationChangesTheText) {
    Form().Memo2().SetLines({"ON 5 GOLD = 3", "ON 5 COL = NOT", "ON 2 COL = 1"});
    EXPECT_EQ(LookOf(0), Look::Underlined);
    EXPECT_EQ(LookOf(1), Look::Dimmed);
    EXPECT_EQ(LookOf(2), Look::Plain);
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    const std::vector<std::string> expected = {
        ";ON 5 GOLD = 3 -> Error. Unknown TypeCargo (COL or CAP)", "ON 5 COL = NOT",
        "ON 2 COL = 1"};
    EXPECT_EQ(Form().Memo2().Lines(), expected);
    EXPECT_EQ(LookOf(0), Look::Plain);
    EXPECT_EQ(LookOf(1), Look::Dimmed);
    EXPECT_EQ(TooltipOver(0), QString::fromLatin1(Hint));
}

const char* const DeliveryRange = "Поставка не выполнится: поставки возможны на ходы с 11 по 311";
const char* const SwitchRange = "Выключение не подействует: выключать можно ходы с 10 по 310";

// With the calculation starting at turn 10: a delivery for turn 10 or earlier or after the
// longest run, a switch for a turn before 10 or after the last one played, and a switch
// standing earlier already are warned of, each with its reason; the text stays as typed.
TEST_F(ScriptMarkingTest, LinesThatCanNeverActAreWarnedOfWithTheReason) {
    Find<SpinEditWidget>("SETurn")->setText(QStringLiteral("10"));
    const std::vector<MarkCase> cases = {
        {"ON 10 COL = 1", Look::Warned, DeliveryRange},
        {"ON 400 CAP = 2.5", Look::Warned, DeliveryRange},
        {"ON 11 COL = 1", Look::Plain, nullptr},
        {"ON 311 CAP = 1", Look::Plain, nullptr},
        {"ON 9 CAP = NOT", Look::Warned, SwitchRange},
        {"ON 311 TF = NOT", Look::Warned, SwitchRange},
        {"ON 10 CAP = NOT", Look::Plain, nullptr},
        {"  on 10 cap = not ; again", Look::Warned,
         "Выключение не подействует: оно уже задано в строке 7"},
        {"ON 10 TF = NOT", Look::Plain, nullptr},
    };
    QStringList lines;
    for (const MarkCase& c : cases) lines << QString::fromUtf8(c.line);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(Memo2(), Qt::Key_Return);
        Type(lines[i]);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const MarkCase& c = cases[i];
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LookOf(static_cast<int>(i)), c.look);
        EXPECT_EQ(TooltipOver(static_cast<int>(i)), QString::fromUtf8(c.tip ? c.tip : Hint));
    }
    EXPECT_EQ(Memo2()->toPlainText(), lines.join(QLatin1Char('\n')));

    // A calculation marks no warned line, and the saved script is the text as typed.
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(Memo2()->toPlainText(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(ReadFileBytes(home_.Path() / "COL_CAP.txt"),
              Cp1251(lines.join(QStringLiteral("\r\n")).toStdString() + "\r\n"));
}

// A warning depends on other lines and on the start turn: it follows edits of either.
TEST_F(ScriptMarkingTest, WarningsFollowTheStartTurnAndTheOtherLines) {
    Form().Memo2().SetLines({"ON 3 COL = 1", "ON 5 CAP = NOT", "ON 5 CAP = NOT"});
    EXPECT_EQ(LookOf(0), Look::Plain);
    EXPECT_EQ(LookOf(2), Look::Warned);

    SpinEditWidget* seTurn = Find<SpinEditWidget>("SETurn");
    seTurn->setFocus();
    seTurn->selectAll();
    QTest::keyClicks(seTurn, QStringLiteral("3"));
    EXPECT_EQ(LookOf(0), Look::Warned);
    EXPECT_EQ(TooltipOver(0),
              QString::fromUtf8("Поставка не выполнится: поставки возможны на ходы с 4 по 304"));
    QTest::keyClick(seTurn, Qt::Key_Down);  // 2
    EXPECT_EQ(LookOf(0), Look::Plain);

    // Taking the first switch away leaves the second one acting.
    QTextCursor cursor(Block(1));
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.removeSelectedText();
    ASSERT_EQ(Block(1).text(), QStringLiteral("ON 5 CAP = NOT"));
    EXPECT_EQ(LookOf(1), Look::Plain);
    EXPECT_EQ(TooltipOver(1), QString::fromLatin1(Hint));
    // Typing it again in front makes the later one the repetition.
    Memo2()->setFocus();
    Memo2()->moveCursor(QTextCursor::Start);
    Type(QStringLiteral("ON 5 CAP = NOT"));
    QTest::keyClick(Memo2(), Qt::Key_Return);
    EXPECT_EQ(LookOf(0), Look::Plain);
    EXPECT_EQ(LookOf(1), Look::Plain);
    EXPECT_EQ(LookOf(2), Look::Warned);
    EXPECT_EQ(TooltipOver(2),
              QString::fromUtf8("Выключение не подействует: оно уже задано в строке 1"));
    // Turning the first into a comment, the line count unchanged, lets the other one act.
    Memo2()->moveCursor(QTextCursor::Start);
    Type(QStringLiteral("*"));
    EXPECT_EQ(LookOf(2), Look::Plain);
}

TEST_F(ScriptMarkingTest, NoTooltipOfALineBelowTheLastLine) {
    Form().Memo2().SetLines({"ON 5 GOLD = 3"});
    const QRect last = Memo2()->cursorRect(QTextCursor(Block(0)));
    const QPoint below(last.left() + 4, last.bottom() + 3 * last.height());
    ASSERT_LT(below.y(), Memo2()->viewport()->height());
    EXPECT_TRUE(window_->ScriptMarking().TipAt(below).isEmpty());
    EXPECT_EQ(window_->ScriptMarking().TipAt(QPoint(last.left() + 4, last.center().y())),
              QStringLiteral("Error. Unknown TypeCargo (COL or CAP)"));
}

}  // namespace
}  // namespace kvorn::test

namespace kvorn::test {
namespace {

// The reason of the line under the caret reaches a player without a mouse: the memo's
// description holds the hint and the reason while the caret is on the line (a screen reader
// hears of the change as the description's change).
TEST_F(ScriptMarkingTest, TheReasonOfTheCaretsLineIsInTheMemosDescription) {
    Type(QStringLiteral("ON 5 GOLD"));
    EXPECT_EQ(Memo2()->accessibleDescription(),
              QString::fromLatin1(Hint) +
                  QStringLiteral(". Error. Unknown TypeCargo (COL or CAP)"));
    QTest::keyClick(Memo2(), Qt::Key_Return);
    Type(QStringLiteral("ON 5 COL = 2"));
    EXPECT_EQ(Memo2()->accessibleDescription(), QString::fromLatin1(Hint));
    QTest::keyClick(Memo2(), Qt::Key_Up);
    EXPECT_TRUE(Memo2()->accessibleDescription().endsWith(QStringLiteral("(COL or CAP)")));
}

}  // namespace
}  // namespace kvorn::test
