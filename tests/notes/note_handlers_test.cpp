/*
 * Checks the click handlers that fill the note, MemoNote, and the table, Memo1, by calling them
 * directly on a TestSession and reading back what its form and platform hold afterwards.
 * ConfirmAnswer decides the reply to a question, Confirmations collects the questions asked and
 * FixedNow supplies the time, so a test sets these before the click. N3Click and N2Click ask
 * before they replace the note, N4Click appends without a question, and SpeedButton5Click replaces
 * Memo1. All four leave both memos alone while RunInProgress is set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "notes/note_forms.h"
#include "test_session.h"

namespace kvorn {
namespace {

using test::TestSession;

const std::string AskForm =
    "\xD1\xEE\xE7\xE4\xE0\xF2\xFC \xEF\xF3\xF1\xF2\xF3\xFE \xF4\xEE\xF0\xEC\xF3 ?";
const std::string AskTable =
    "\xD1\xEE\xE7\xE4\xE0\xF2\xFC \xEF\xF3\xF1\xF2\xF3\xFE \xF2\xE0\xE1\xEB\xE8\xF6\xF3 ?";

// The first list is taken by value, so the copy is extended and the caller's lists stay as they
// were.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class NoteMenu : public ::testing::Test {
  protected:
    TestSession t;
    Memo& note() { return t.form.MemoNote(); }
    // The empty line and the outer blanks make a comparison fail if a handler trims text or drops
    // blank lines.
    const std::vector<std::string> someNote = {"my own line", "", "  second  "};
};

TEST_F(NoteMenu, AmorphousFormReplacesANoteOfAnyLengthByOneTurnBlock) {
    // Covers an empty note, notes shorter than the 16 lines of the block and one far longer, so
    // leftover old lines would show.
    for (std::size_t length : {0u, 1u, 14u, 500u}) {
        note().SetLines(std::vector<std::string>(length, "old"));
        // One session serves all four lengths; without this the second pass would find two
        // questions instead of one.
        t.platform.Confirmations.clear();
        N3Click(t.session);
        EXPECT_EQ(t.platform.Confirmations, std::vector<std::string>{AskForm});
        ASSERT_EQ(note().Count(), 16u) << "from a note of " << length << " lines";
        EXPECT_EQ(note().Line(0), "");
        EXPECT_EQ(note().Lines(), TurnBlockLines());
    }
}

TEST_F(NoteMenu, TableFormReplacesTheNote) {
    note().SetLines(someNote);
    N2Click(t.session);
    EXPECT_EQ(t.platform.Confirmations, std::vector<std::string>{AskTable});
    ASSERT_EQ(note().Count(), 15u);
    for (const std::string& line : note().Lines()) EXPECT_EQ(line.size(), 140u);
    EXPECT_EQ(note().Lines(), TableFormLines());
}

TEST_F(NoteMenu, CancelledConfirmationChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Session&)> handler;
        std::string question;
    };
    const std::vector<Case> cases = {{"N3Click", N3Click, AskForm}, {"N2Click", N2Click, AskTable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A session of its own for each handler keeps the first one's question out of the second
        // one's list.
        TestSession s;
        s.form.MemoNote().SetLines(someNote);
        s.platform.ConfirmAnswer = false;
        c.handler(s.session);
        EXPECT_EQ(s.platform.Confirmations, std::vector<std::string>{c.question});
        EXPECT_EQ(s.form.MemoNote().Lines(), someNote);
    }
}

TEST_F(NoteMenu, AddTurnAppendsWithoutAskingAndKeepsTheText) {
    N4Click(t.session);
    N4Click(t.session);
    EXPECT_EQ(note().Lines(), Concat(TurnBlockLines(), TurnBlockLines()));
    EXPECT_EQ(note().Count(), 32u);

    // Replaces the 32 lines from the two clicks above, so the next click must leave 3 + 16 = 19.
    note().SetLines(someNote);
    N4Click(t.session);
    EXPECT_EQ(note().Lines(), Concat(someNote, TurnBlockLines()));
    EXPECT_TRUE(t.platform.Confirmations.empty());
}

TEST(Description, ReplacesTheResultTableAndTouchesNothingElse) {
    TestSession t;
    const std::string heading = t.form.Label10().Text();
    const std::vector<std::string> script = {"ON 10 COL = 8.1"};
    t.form.Memo2().SetLines(script);
    t.form.MemoNote().SetLines(NoteFormLines());

    t.platform.FixedNow = "19.12.2024 10:00:00";
    SpeedButton5Click(t.session);
    // The two clicks differ by seven seconds, so a table that was appended to, or kept from the
    // first click, cannot equal the lines for the second time.
    t.platform.FixedNow = "19.12.2024 10:00:07";
    SpeedButton5Click(t.session);

    EXPECT_EQ(t.form.Memo1().Lines(), DescriptionLines("19.12.2024 10:00:07"));
    EXPECT_EQ(t.form.Label10().Text(), heading);
    EXPECT_EQ(t.form.Memo2().Lines(), script);
    EXPECT_EQ(t.form.MemoNote().Lines(), NoteFormLines());
    EXPECT_TRUE(t.platform.Confirmations.empty());
}

TEST(NoteCommands, DoNothingWhileACalculationRuns) {
    struct Case {
        const char* name;
        std::function<void(Session&)> handler;
    };
    const std::vector<Case> cases = {{"N3Click", N3Click},
                                     {"N2Click", N2Click},
                                     {"N4Click", N4Click},
                                     {"SpeedButton5Click", SpeedButton5Click}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        t.form.MemoNote().SetLines({"note"});
        const std::vector<std::string> table = t.form.Memo1().Lines();
        t.session.State.RunInProgress = true;
        c.handler(t.session);
        // An empty list shows that the running calculation is noticed before the question is
        // asked, not after it.
        EXPECT_TRUE(t.platform.Confirmations.empty());
        EXPECT_EQ(t.form.MemoNote().Lines(), std::vector<std::string>{"note"});
        EXPECT_EQ(t.form.Memo1().Lines(), table);
    }
}

}  // namespace
}  // namespace kvorn
