#include "memo_control.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "encoding/literal.h"

namespace kvorn {
namespace {

using Lines = std::vector<std::string>;

class MemoTest : public ::testing::Test {
  protected:
    QPlainTextEdit edit_;
    PlainTextMemo memo_{&edit_};
};

// The program's own writes read back exactly, empty lines included, in any order of
// operations.
TEST_F(MemoTest, OwnWritesReadBackExactly) {
    EXPECT_EQ(memo_.Count(), 0u);
    memo_.Add("");
    EXPECT_EQ(memo_.Lines(), Lines({""}));
    memo_.SetLines({"a", "", "c", ""});
    EXPECT_EQ(memo_.Lines(), Lines({"a", "", "c", ""}));
    memo_.SetLine(1, "b");
    memo_.Add("d");
    EXPECT_EQ(memo_.Lines(), Lines({"a", "b", "c", "", "d"}));
    memo_.Clear();
    EXPECT_EQ(memo_.Count(), 0u);
    memo_.Add("x");
    EXPECT_EQ(memo_.Lines(), Lines({"x"}));
}

// CP1251 text, the tab and every other byte survive the trip through the editor.
TEST_F(MemoTest, BytesSurviveTheEncodingBoundary) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\n' && b != '\r') all += static_cast<char>(b);
    }
    const Lines lines = {Cp1251("Планета #     Имя :"), "a\tb", all};
    memo_.SetLines(lines);
    // An edit by the player makes the memo read the editor again.
    edit_.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit_, Qt::Key_A);
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    EXPECT_EQ(memo_.Lines(), lines);
}

// What the player types is read back: the cache is rebuilt after an edit.
TEST_F(MemoTest, PlayersEditsAreRead) {
    memo_.SetLines({"ON 10 COL = 8.1"});
    EXPECT_EQ(memo_.Count(), 1u);
    edit_.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit_, QStringLiteral("ON 12 CAP = 100.2"));
    EXPECT_EQ(memo_.Lines(), Lines({"ON 10 COL = 8.1", "ON 12 CAP = 100.2"}));
}

// A text typed without a break at its end, then written to by the program.
TEST_F(MemoTest, TypedTextWithoutFinalBreak) {
    edit_.setPlainText(QStringLiteral("one\ntwo"));
    EXPECT_EQ(memo_.Lines(), Lines({"one", "two"}));
    memo_.SetLine(1, "TWO");
    memo_.Add("three");
    EXPECT_EQ(memo_.Lines(), Lines({"one", "TWO", "three"}));
    EXPECT_EQ(edit_.toPlainText(), QStringLiteral("one\nTWO\nthree\n"));
}

// A break inside a line would shift every later line against its block; the line is kept
// whole and later lines are still replaced in their own places.
TEST_F(MemoTest, BreakInsideALineKeepsTheLinesInPlace) {
    memo_.SetLines({"a\r\nb", "c"});
    memo_.SetLine(1, "C");
    EXPECT_EQ(memo_.Lines(), Lines({"a\r\nb", "C"}));
    EXPECT_EQ(edit_.document()->blockCount(), 3);
}

// Held, the lines are read at once but reach the editor only when it catches up: a line
// replaced among those it shows and one among those still to come, both in their places,
// and the editor's cursor after the newest line.
TEST_F(MemoTest, HeldWritesReachTheEditorWhenItCatchesUp) {
    memo_.SetLines({"head", "1"});
    memo_.Hold();
    memo_.SetLine(1, "1*");
    memo_.Add("2");
    memo_.Add("3");
    memo_.SetLine(2, "2*");
    EXPECT_EQ(memo_.Lines(), Lines({"head", "1*", "2*", "3"}));
    EXPECT_EQ(edit_.toPlainText(), QStringLiteral("head\n1\n"));
    memo_.CatchUp();
    EXPECT_EQ(edit_.toPlainText(), QStringLiteral("head\n1*\n2*\n3\n"));
    EXPECT_TRUE(edit_.textCursor().atEnd());

    // The player edits between two catch-ups; the held writes after it go on from there.
    edit_.moveCursor(QTextCursor::Start);
    QTest::keyClick(&edit_, Qt::Key_X);
    memo_.Add("4");
    memo_.SetLine(3, "3*");
    EXPECT_EQ(memo_.Lines(), Lines({"xhead", "1*", "2*", "3*", "4"}));
    memo_.Release();
    EXPECT_EQ(edit_.toPlainText(), QStringLiteral("xhead\n1*\n2*\n3*\n4\n"));
    // Released, the writes go through at once.
    memo_.Add("5");
    EXPECT_EQ(edit_.toPlainText(), QStringLiteral("xhead\n1*\n2*\n3*\n4\n5\n"));
}

// The player's text without its last break, held writes after it: the rows still start on
// lines of their own.
TEST_F(MemoTest, HeldWritesAfterATextWithoutFinalBreak) {
    memo_.SetLines({"a", "b", "c"});
    memo_.Hold();
    memo_.Add("d");
    memo_.CatchUp();
    edit_.setPlainText(QStringLiteral("a\nb"));
    memo_.Add("e");
    memo_.SetLine(0, "A");
    EXPECT_EQ(memo_.Lines(), Lines({"A", "b", "e"}));
    memo_.Release();
    EXPECT_EQ(edit_.toPlainText(), QStringLiteral("A\nb\ne\n"));
}

TEST_F(MemoTest, SetLineOutsideTheLinesThrows) {
    memo_.SetLines({"a"});
    EXPECT_THROW(memo_.SetLine(1, "b"), std::out_of_range);
}

}  // namespace
}  // namespace kvorn
