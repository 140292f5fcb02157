/*
 * Tests the queries over a command script: deliveries per turn, switched-off activities, the
 * marking of faulty lines and the diagnosis of a single line. Tables of hand-written lines pin
 * down the grammar first. Then LineMaker produces random lines, and the queries are compared with
 * the namespace reference, a plain word-by-word reading of the same grammar. ScriptReading, which
 * serves a whole run, is in turn compared with the queries that read line by line. The last tests
 * hold the word splitting against TakeWord. Collecting deliveries marks the script it is given, so
 * such comparisons start from separate copies.
 */
#include "simulation/command_script.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "encoding/literal.h"
#include "encoding/platform_error.h"
#include "simulation/script_words.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {
namespace {

using Lines = std::vector<std::string>;

// One script and the totals it must give for one turn. The script doubles as the expected text
// afterwards, so a case here may hold no faulty line, which would be marked and so differ.
struct DeliveryCase {
    const char* name;
    Lines script;
    std::int32_t turn;
    double col;
    double cap;
};

void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }

class Delivery : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(Delivery, TotalsTheValidLinesOfTheTurnAndLeavesThemAlone) {
    const DeliveryCase& c = GetParam();
    MemoryLineList script(c.script);
    const Deliveries d = CollectDeliveries(script, c.turn);
    // DOUBLE_EQ lets the last few bits differ, which sums of decimal fractions need: 7 * 8.1 is
    // one multiplication in the table but seven amounts added up in the query.
    EXPECT_DOUBLE_EQ(d.ColDelivery, c.col);
    EXPECT_DOUBLE_EQ(d.CapDelivery, c.cap);
    EXPECT_EQ(script.Lines(), c.script);
}

// Words are counted, not columns: in "ON 5 CAP 2 = 9" the fourth word is 2, so the 9 is ignored,
// and "1 000" delivers 1. $A, 0xa and xA are all turn 10, which makes 1 + 2 = 3 for COL and 4 for
// CAP. In the case with points and exponents CAP gets 150 + 0.2 and COL gets 0.5 + 5 + 10.
const DeliveryCase deliveryCases[] = {
    {"TwoLinesOfOneTurnAddUp", {"ON 10 COL = 8.1", "ON 10 COL = 1.9"}, 10, 10, 0},
    {"KeywordsInAnyCase", {"on 12 cap = 100.2"}, 12, 0, 100.2},
    {"EqualsSignIsADelimiter",
     {"ON 10 COL=8.1", "ON 10 COL 8.1", "ON 10 COL = 8.1", "  ON   10   COL ==== 8.1  ",
      "ON 10 COL = 8.1 ; a comment", "ON 10 COL = 8.1 whatever follows", "ON 10 = COL = 8.1"},
     10,
     7 * 8.1,
     0},
    {"NegativeAmountTakesCargoAway", {"ON 5 COL = -3", "ON 5 CAP = +2"}, 5, -3, 2},
    {"TextAfterTheFourthWordIsIgnored", {"ON 5 COL = 1 000", "ON 5 CAP 2 = 9"}, 5, 1, 2},
    {"LinesOfOtherTurnsAddNothing", {"ON 10 COL = 8.1", "ON 9 CAP = 3"}, 11, 0, 0},
    {"TurnInHexadecimal", {"ON $A COL = 1", "ON 0xa COL = 2", "on xA CAP = 4"}, 10, 3, 4},
    {"TurnZeroIsANumber", {"ON 0 COL = 5", "ON -0 CAP = 1", "ON 00 CAP = 1"}, 0, 5, 2},
    {"AmountsWithPointOrExponent",
     {"ON 3 CAP = 1.5E2", "ON 3 CAP = 2e-1", "ON 3 COL = 0.5", "ON 3 COL = 5.0", "ON 3 COL = 1e1"},
     3,
     15.5,
     150.2},
    {"CommentsAndBlankLinesAreIgnored",
     {"* ON 1 COL = 5", "; ON 1 COL = 5", "", "    ", "   * indented", Cp1251("* Это комментарий"),
      Cp1251("; Это тоже комментарий")},
     1,
     0,
     0},
    {"SwitchLinesAreSkippedValidOrNot",
     {"on 5 CAP = NOT", "ON 5 COL = NOT", "OFF 5 CAP = NOT", "ON X CAP = NOT", "x y z not",
      "ON 5 TF = not ; why"},
     5,
     0,
     0},
    // 1 + (2^-53 + 2^-105): rounded to 64 bits and then to double it is 1, where a sum in
    // doubles gives the next double above 1.
    {"TotalRoundedAsTheModelRoundsIt",
     {"ON 5 COL = 1", "ON 5 COL = 0.00000000000000011102230246251568"},
     5,
     1,
     0},
};

// The totals of every turn at once (the planner's and the chart's): to the last bit the
// delivery pass's for the same turn.
TEST_P(Delivery, EachTurnsTotalsAreThoseOfTheDeliveryPass) {
    const DeliveryCase& c = GetParam();
    MemoryLineList script(c.script);
    const Deliveries pass = CollectDeliveries(script, c.turn);
    // Stays at its zero totals when the turn has no entry, as for a script without deliveries; the
    // pass gives zeros there too.
    Deliveries found;
    for (const TurnDeliveries& turn : DeliveriesOfEachTurn(c.script)) {
        if (turn.Turn == c.turn) found = turn.Delivered;
    }
    EXPECT_EQ(found.ColDelivery, pass.ColDelivery);
    EXPECT_EQ(found.CapDelivery, pass.CapDelivery);
}

INSTANTIATE_TEST_SUITE_P(Cases, Delivery, ::testing::ValuesIn(deliveryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeliveriesOfEachTurn, TurnsAscendingWithTheirTotalsOnlyTheWantedOnes) {
    // Turn 3 has one good line beside a faulty one, turn 5 just a switch and so no entry, and turn
    // 7 sums CAP to 2 + 0.5 = 2.5. Turn 9 adds two amounts of 1e308, each a valid double, to a sum
    // beyond the largest one, about 1.8e308.
    const Lines script = {"ON 7 CAP = 2", "ON 3 COL = 1",   "ON 3 GOLD = 5",    "ON 5 CAP = NOT",
                          "ON 7 COL = 4", "ON 7 CAP = 0.5", "ON 9 COL = 1e308", "ON 9 COL = 1e308"};
    try {
        DeliveriesOfEachTurn(script);
        FAIL() << "no fault";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    // With turn 9 filtered out the overflow does not arise, so the wanted turns can still be read
    // from such a script.
    const std::vector<TurnDeliveries> turns =
        DeliveriesOfEachTurn(script, [](std::int32_t turn) { return turn != 9; });
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].Turn, 3);
    EXPECT_EQ(turns[0].Delivered.ColDelivery, 1);
    EXPECT_EQ(turns[0].Delivered.CapDelivery, 0);
    EXPECT_EQ(turns[1].Turn, 7);
    EXPECT_EQ(turns[1].Delivered.ColDelivery, 4);
    EXPECT_EQ(turns[1].Delivered.CapDelivery, 2.5);
}

// The message is the text that the mark must end with. The name comes last here, unlike in
// DeliveryCase, which matters for the order inside the braces.
struct MarkCase {
    const char* line;
    const char* message;
    const char* name;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class Marking : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Marking, FaultyLineIsRewrittenWithItsMessageAndThenIgnored) {
    const MarkCase& c = GetParam();
    // The faulty line stands between two good ones, which shows that reading goes on after it.
    MemoryLineList script({"ON 1 COL = 2", c.line, "ON 1 CAP = 3"});
    const Deliveries d = CollectDeliveries(script, 1);
    EXPECT_EQ(d.ColDelivery, 2);
    EXPECT_EQ(d.CapDelivery, 3);
    const Lines marked = {"ON 1 COL = 2", std::string(";") + c.line + " -> " + c.message,
                          "ON 1 CAP = 3"};
    EXPECT_EQ(script.Lines(), marked);
    // The second pass must change nothing: the leading semicolon has turned the marked line into a
    // comment.
    CollectDeliveries(script, 1);
    EXPECT_EQ(script.Lines(), marked);
}

// The checks run from left to right and the first failure names the message. Words 1 and 2 end at
// blanks: "ON\t5" is one word and not ON, "5COL" is one word and no number. "ON 5 NOT" has no
// fourth word, so it is no switch line and NOT is judged as a cargo. "===" is delimiters alone, so
// the value is missing. 2147483648 is 2^31, one more than a 32-bit turn can hold.
const MarkCase markCases[] = {
    {"ON 10 COL = 8,1", "Error. Number(Value of Cargo) expected", "CommaInTheValue"},
    {"ON 5", "Error. TypeCargo expected", "TurnOnly"},
    {"ON 5 COL", "Error. Value of Cargo expected", "NoValue"},
    {"ON 5 COL ===", "Error. Value of Cargo expected", "EqualSignsOnly"},
    {"ON", "Error. NumTurn expected", "OnOnly"},
    {"ON 5 GOLD = 3", "Error. Unknown TypeCargo (COL or CAP)", "UnknownCargo"},
    {"ON 5 NOT", "Error. Unknown TypeCargo (COL or CAP)", "SwitchWordAsCargo"},
    {"ON 5COL = 3", "Error. Number(NumTurn) expected", "TurnRunsIntoCargo"},
    {"ON 2147483648 COL = 3", "Error. Number(NumTurn) expected", "TurnBeyondIntegers"},
    {"ON 4.5 COL = 3", "Error. Number(NumTurn) expected", "FractionalTurn"},
    {"ON\t5 COL = 3", "Error. ON expected", "TabAfterOn"},
    {"OFF 5 COL = 3", "Error. ON expected", "OffInsteadOfOn"},
    {"ON 5 COL = 1e999", "Error. Number(Value of Cargo) expected", "ValueBeyondDoubles"},
    {"ON 5 COL = 0x10", "Error. Number(Value of Cargo) expected", "HexValue"},
    {"ON 5 COL = inf", "Error. Number(Value of Cargo) expected", "InfiniteValue"},
    // An amount's point stands between digits, and there is one point at most.
    {"ON 10 COL = .5", "Error. Number(Value of Cargo) expected", "NoDigitBeforeThePoint"},
    {"ON 12 CAP = 5.", "Error. Number(Value of Cargo) expected", "NoDigitAfterThePoint"},
    {"ON 5 COL = 1.e2", "Error. Number(Value of Cargo) expected", "NoDigitBeforeTheExponent"},
    {"ON 5 COL = 1.2.3", "Error. Number(Value of Cargo) expected", "TwoPoints"},
    // The mark keeps the line exactly as typed: blanks, case and all.
    {"  on 5 gold = 3  ", "Error. Unknown TypeCargo (COL or CAP)", "BlanksAndLowerCaseKept"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Marking, ::testing::ValuesIn(markCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CollectDeliveries, MarksKeepCyrillicTextAsTyped) {
    // Lower-case Cyrillic shows that the mark is built from the line itself and not from an
    // upper-cased copy.
    const std::string line = Cp1251("on 5 жёлтый = 3");
    MemoryLineList script({line});
    CollectDeliveries(script, 5);
    EXPECT_EQ(script.Line(0),
              std::string(";") + line + " -> Error. Unknown TypeCargo (COL or CAP)");
}

TEST(CollectDeliveries, MarksEveryFaultyLineWhateverItsTurn) {
    // Turn 1 is asked for, yet the lines for turns 300 and -7 and the one without a turn are
    // marked as well. -7 is a valid turn; that line fails for its missing value.
    MemoryLineList script({"ON 300 GOLD = 1", "ON 1 COL = 1", "ON -7 COL", "junk"});
    CollectDeliveries(script, 1);
    EXPECT_EQ(script.Line(0), ";ON 300 GOLD = 1 -> Error. Unknown TypeCargo (COL or CAP)");
    EXPECT_EQ(script.Line(1), "ON 1 COL = 1");
    EXPECT_EQ(script.Line(2), ";ON -7 COL -> Error. Value of Cargo expected");
    EXPECT_EQ(script.Line(3), ";junk -> Error. ON expected");
}

TEST(CollectDeliveries, TotalBeyondTheRangeOfRealsIsAnOverflow) {
    // Each amount is valid alone, so neither line is faulty; it is their sum, 2e308, that exceeds
    // the range.
    MemoryLineList script({"ON 1 COL = 1e308", "ON 1 COL = 1e308"});
    try {
        CollectDeliveries(script, 1);
        FAIL() << "no fault";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

// The two flags are the expected answers, true meaning that no line switches the activity off for
// the turn.
struct SwitchCase {
    const char* name;
    Lines script;
    std::int32_t turn;
    bool capEnabled;
    bool tfEnabled;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class Switch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switch, ActivityIsOffWhenALineSwitchesItOffForTheTurn) {
    const SwitchCase& c = GetParam();
    // Const, because asking about an activity must not mark faulty lines, and some cases do hold
    // them, such as "ON5 CAP = NOT".
    const MemoryLineList script(c.script);
    EXPECT_EQ(IsActivityEnabled(script, c.turn, ActivityCapProduction), c.capEnabled);
    EXPECT_EQ(IsActivityEnabled(script, c.turn, ActivityTerraforming), c.tfEnabled);
}

// A switch needs ON, the turn, the activity and NOT as words 1 to 4. "ON 5 = NOT" has three words
// and "ON 5 CAP = NOT2" another fourth word, so neither counts. Once off, an activity stays off
// for the turn: in SwitchAmongDeliveries the later "ON 7 CAP = 5" does not bring it back.
const SwitchCase switchCases[] = {
    {"EmptyScript", {}, 5, true, true},
    {"CapSwitchedOff", {"on 5 CAP = NOT"}, 5, false, true},
    {"OtherTurnUntouched", {"on 5 CAP = NOT"}, 4, true, true},
    {"TerraformingByItsLongName", {"ON 5 TerraForming = not"}, 5, true, false},
    {"TerraformingByItsShortName", {"ON 7 TF = not"}, 7, true, false},
    {"BothSwitchedOff", {"ON 7 TF = not", "ON 7 CAP = NOT", "ON 7 COL = 5"}, 7, false, false},
    {"SwitchAmongDeliveries", {"ON 7 COL = 5", "ON 7 CAP NOT", "ON 7 CAP = 5"}, 7, false, true},
    {"WordFormsLikeDeliveries", {"ON 3 CAP=NOT ; no industry", "ON 3 TF==not"}, 3, false, false},
    {"HexadecimalTurn", {"ON $5 CAP = NOT", "on 0x5 tf = not"}, 5, false, false},
    {"TurnZero", {"ON 0 CAP = NOT"}, 0, false, true},
    {"NegativeTurn", {"ON -3 TF = NOT"}, -3, true, false},
    {"LinesWithoutEffect",
     {"ON 5 COL = NOT", "OFF 5 CAP = NOT", "ON X CAP = NOT", "ON 5 TFX = NOT", "ON 5 = NOT",
      "ON 5 CAP = NOT2", "ON5 CAP = NOT", "ON 5 CAP = 0", "ON 5 CAP"},
     5,
     true,
     true},
    {"CommentedSwitch", {"; ON 5 CAP = NOT", "* ON 5 TF = NOT"}, 5, true, true},
    {"MarkedLineIsAComment", {";ON 5 CAP = NOT -> Error. ON expected"}, 5, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Switch, ::testing::ValuesIn(switchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The queries exactly as the grammar is written: TakeWord on the trimmed, upper-cased copy,
// one word after another, StrToIntDefault and ParseReal on the words.
namespace reference {

// Tells a number from another word by converting twice with different defaults. "abc" gives 7 and
// then 8, so the results differ and the answer is false; "7" gives 7 both times. After false, turn
// holds 7 and must not be used.
bool Turn(const std::string& word, std::int32_t& turn) {
    turn = StrToIntDefault(word, 7);
    return turn == StrToIntDefault(word, 8);
}

// An amount's point, if it has one, stands between two digits.
bool PointBetweenDigits(const std::string& word) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The first point alone is looked at. ".5" has it at position 0, "5." has nothing after it,
    // and in "1.e2" an e follows, so these three are refused; "1.2.3" passes here and is left to
    // ParseReal.
    const std::size_t point = word.find('.');
    return point == std::string::npos || (point > 0 && isDigit(word[point - 1]) &&
                                          point + 1 < word.size() && isDigit(word[point + 1]));
}

// Gives false for blank lines and comments. Trimming comes first, so an indented * or ; counts as
// well. The caller's line is not touched, which lets a mark quote it as typed.
bool WorkingCopy(const std::string& line, std::string& copy) {
    copy = TrimmedCopy(line);
    if (copy.empty() || copy[0] == '*' || copy[0] == ';') return false;
    UpCaseStr(copy);
    return true;
}

// Changes the lines it is given: a faulty one is marked in place whatever its turn, while amounts
// are added for turn t alone.
Deliveries Collect(Lines& lines, std::int32_t t) {
    Deliveries d;
    for (std::string& line : lines) {
        std::string copy, w1, w2, w3, w4;
        if (!WorkingCopy(line, copy)) continue;
        // This test comes before the others, so a line whose fourth word is NOT is passed over
        // even when the rest is wrong: "x y z not" gets no mark.
        if (TakeWord(CommandSet, copy, 4, w4) && w4 == "NOT") continue;
        const char* message = nullptr;
        std::int32_t turn = 0;
        double amount = 0;
        // The chain stops at the first failure, so one line gets one message, and w3 and amount
        // are used for a total when the whole chain has passed. Words 1 and 2 are cut at blanks,
        // words 3 and 4 by CommandSet, which also splits at the equals sign: "ON=5 COL=3" has
        // "ON=5" as its first word and fails at once.
        if (!TakeWord(BlankSet, copy, 1, w1) || w1 != "ON") {
            message = "Error. ON expected";
        } else if (!TakeWord(BlankSet, copy, 2, w2)) {
            message = "Error. NumTurn expected";
        } else if (!Turn(w2, turn)) {
            message = "Error. Number(NumTurn) expected";
        } else if (!TakeWord(CommandSet, copy, 3, w3)) {
            message = "Error. TypeCargo expected";
        } else if (w3 != "COL" && w3 != "CAP") {
            message = "Error. Unknown TypeCargo (COL or CAP)";
        } else if (!TakeWord(CommandSet, copy, 4, w4)) {
            message = "Error. Value of Cargo expected";
        } else if (!PointBetweenDigits(w4) || !ParseReal(w4, amount, '.')) {
            message = "Error. Number(Value of Cargo) expected";
        }
        if (message) {
            line = std::string(";") + line + " -> " + message;
        } else if (turn == t) {
            (w3 == "COL" ? d.ColDelivery : d.CapDelivery) += amount;
        }
    }
    return d;
}

// The kind is compared with 1 for CAP and 2 for terraforming, so this agrees with the query only
// while ActivityCapProduction and ActivityTerraforming have these values. One matching line is
// enough, and nothing sets enabled back to true.
bool Enabled(const Lines& lines, std::int32_t t, int kind) {
    bool enabled = true;
    for (const std::string& line : lines) {
        std::string copy, w1, w2, w3, w4;
        std::int32_t turn = 0;
        if (!WorkingCopy(line, copy)) continue;
        if (TakeWord(BlankSet, copy, 1, w1) && w1 == "ON" && TakeWord(BlankSet, copy, 2, w2) &&
            Turn(w2, turn) && turn == t && TakeWord(CommandSet, copy, 4, w4) && w4 == "NOT" &&
            TakeWord(CommandSet, copy, 3, w3)) {
            if (kind == 1 && w3 == "CAP") enabled = false;
            if (kind == 2 && (w3 == "TERRAFORMING" || w3 == "TF")) enabled = false;
        }
    }
    return enabled;
}

}  // namespace reference

// Lines made of pieces of valid and broken commands in every case, joined by every kind of
// delimiter, so that most grammar paths and their borders are met.
class LineMaker {
  public:
    // Builds a line from left to right: a lead, up to four words with delimiters between them, and
    // a tail after a full command. The pools are static, so they are built once and the references
    // that Pick returns stay valid.
    std::string Line() {
        static const Pool lead = {{"", " ", "   "}, {"*", ";", "\t"}};
        // The second list has look-alikes: 0N begins with a zero, and one entry is written in
        // Cyrillic letters.
        static const Pool w1 = {{"ON", "on", "On", "oN"},
                                {"OFF", "O", "ON\t", "0N", Cp1251("ОН"), "ONE"}};
        // As 32-bit patterns $FFFFFFFF is -1 and $fffffffb is -5, so hexadecimal words meet the
        // negative turns the tests ask for. A new turn number added here also belongs in the turns
        // of the diagnosis test below.
        static const Pool w2 = {{"5", "05", "$5", "x5", "0x5", "0X5", "X5", "+5", "0", "-0", "6",
                                 "-5", "-1", "$FFFFFFFF", "$fffffffb"},
                                {"5COL", "2147483648", "abc", "5.0", "$", "+", "-2147483648"}};
        static const Pool w3 = {{"COL", "col", "CaP", "cap", "TF", "tf", "TerraForming"},
                                {"GOLD", "NOT", "C0L", Cp1251("СOL"), "TFX", "terraform"}};
        static const Pool w4 = {{"NOT", "not", "NoT", "8.1", "-3", "0.5", "5.0", "1e3", "1E3",
                                 "1e-2", "+0.5", "00.100", "1.5e2", "12345678901234567890123"},
                                {"8,1", "1e999", "x", "NOT2", "-", ".", "0x10", "inf", ".5", "5.",
                                 "+.5", "1.e2", "1.2.3"}};
        // Here and in tail the second list is not made of errors alone: " = " is an ordinary
        // delimiter, and text after the fourth word is ignored.
        static const Pool gap = {{" ", "  "},
                                 {"=", " = ", "==", "*", ";", "\t", " ; ", "= ", " *"}};
        static const Pool tail = {{"", "", "  "}, {" ; comment", " extra words", ";", "=NOT"}};
        std::string line = Pick(lead);
        // Two lines in three get the full four words. The others get 0 to 3, which is what leads
        // to the messages about a missing turn, cargo or value.
        const int words = rng_() % 3 ? 4 : static_cast<int>(rng_() % 4);
        const Pool* pools[] = {&w1, &w2, &w3, &w4};
        for (int i = 0; i < words; ++i) {
            // Words 1 and 2 are separated by blanks only; the others by any delimiters.
            if (i == 1) line += rng_() % 8 ? " " : "\t";
            if (i > 1) line += Pick(gap);
            line += Pick(*pools[i]);
        }
        if (words == 4) line += Pick(tail);
        return line;
    }

  private:
    // Pieces that keep a line valid, and pieces that break it.
    struct Pool {
        std::vector<std::string> good;
        std::vector<std::string> bad;
    };
    const std::string& Pick(const Pool& pool) {
        // Four picks in five come from good, so valid commands stay frequent although several
        // pieces must fit together. Both lists need at least one entry, or the modulo below would
        // divide by zero.
        const auto& list = rng_() % 5 ? pool.good : pool.bad;
        return list[rng_() % list.size()];
    }
    // A fixed seed, so a failure comes back on the next run. The numbers are reduced with % and
    // not by a library distribution, whose results may differ between standard libraries.
    std::mt19937 rng_{12345};
};

TEST(CommandScript, QueriesAgreeWithTheGrammarReadWordByWord) {
    LineMaker maker;
    std::set<std::string> messagesSeen;
    int delivered = 0;
    int switchedOff = 0;
    for (int round = 0; round < 2000; ++round) {
        Lines lines;
        for (int i = 0; i < 8; ++i) lines.push_back(maker.Line());
        for (std::int32_t turn : {5, 0, -5, 6, -1}) {
            const MemoryLineList script(lines);
            for (int kind : {ActivityCapProduction, ActivityTerraforming}) {
                ASSERT_EQ(IsActivityEnabled(script, turn, kind),
                          reference::Enabled(lines, turn, kind))
                    << ::testing::PrintToString(lines) << " turn " << turn << " kind " << kind;
            }
            // Fresh copies for each turn: collecting marks the lines, and a marked line would be a
            // mere comment for the next turn.
            MemoryLineList marked(lines);
            Lines expected = lines;
            const Deliveries d = CollectDeliveries(marked, turn);
            const Deliveries e = reference::Collect(expected, turn);
            ASSERT_EQ(marked.Lines(), expected) << " turn " << turn;
            for (const std::string& line : marked.Lines()) {
                // 4 is the length of the arrow with its two blanks, so the bare message is what
                // remains.
                const auto arrow = line.rfind(" -> ");
                if (arrow != std::string::npos) messagesSeen.insert(line.substr(arrow + 4));
            }
            if (d.ColDelivery != 0 || d.CapDelivery != 0) ++delivered;
            if (!reference::Enabled(lines, turn, 1) || !reference::Enabled(lines, turn, 2)) {
                ++switchedOff;
            }
            // Not compared exactly, because the reference adds in doubles while the query rounds
            // its total in another way, as the case TotalRoundedAsTheModelRoundsIt shows.
            ASSERT_DOUBLE_EQ(d.ColDelivery, e.ColDelivery) << ::testing::PrintToString(lines);
            ASSERT_DOUBLE_EQ(d.CapDelivery, e.CapDelivery) << ::testing::PrintToString(lines);
        }
    }
    // The lines reached every message, valid deliveries and working switches.
    EXPECT_EQ(messagesSeen.size(), 7u);
    // Without these floors the test would also pass on lines that deliver and switch nothing,
    // where zeros are compared with zeros.
    EXPECT_GT(delivered, 100);
    EXPECT_GT(switchedOff, 100);
}

// A whole run's reading, indexed by turn, against the queries that read every line: the same
// totals to the last bit, the same switches, the same marks in the same order, also after
// the script was edited between two turns.
TEST(ScriptReading, GivesWhatTheLineByLineQueriesGive) {
    LineMaker maker;
    int delivered = 0;
    for (int round = 0; round < 200; ++round) {
        Lines lines;
        for (int i = 0; i < 40; ++i) lines.push_back(maker.Line());
        // Two copies of one script: the reading works on indexed, the plain queries on the other.
        // Both get marked along the way and must stay equal.
        MemoryLineList indexed(lines);
        MemoryLineList plain(lines);
        std::vector<ScriptMark> marks;
        ScriptReading reading(indexed, &marks);
        for (std::int32_t turn = -6; turn <= 7; ++turn) {
            // A reading that relied on its first index alone would miss this edit. The added
            // delivery is for turn 3, still to come, so it has to be found there. The new line is
            // drawn once and put into both lists, since a second draw would give another line.
            if (turn == 2) {
                // The player's edit, between two turns.
                const std::string line = maker.Line();
                indexed.SetLine(3, line);
                plain.SetLine(3, line);
                indexed.Add("ON 3 COL = 1.5");
                plain.Add("ON 3 COL = 1.5");
            }
            const EnabledActivities a = reading.ActivitiesEnabled(turn);
            const EnabledActivities b = ActivitiesEnabled(plain, turn);
            ASSERT_EQ(a.CapProduction, b.CapProduction) << ::testing::PrintToString(lines);
            ASSERT_EQ(a.Terraforming, b.Terraforming) << ::testing::PrintToString(lines);
            const Deliveries d = reading.CollectDeliveries(turn);
            const Deliveries e = CollectDeliveries(plain, turn);
            // Exact here, unlike the comparison with the reference: both sides must round the
            // total alike.
            ASSERT_EQ(d.ColDelivery, e.ColDelivery) << ::testing::PrintToString(lines);
            ASSERT_EQ(d.CapDelivery, e.CapDelivery) << ::testing::PrintToString(lines);
            ASSERT_EQ(indexed.Lines(), plain.Lines()) << " turn " << turn;
            if (d.ColDelivery != 0 || d.CapDelivery != 0) ++delivered;
        }
        for (const ScriptMark& mark : marks) {
            if (mark.Index == 3) continue;  // the player's edit may have replaced the mark
            // An index in a mark stays right through the run, since the edit replaces one line and
            // appends another but removes none. The message is the end of the marked line, so that
            // many last characters are compared.
            const std::string& line = indexed.Line(mark.Index);
            ASSERT_EQ(line.substr(line.size() - mark.Message.size()), mark.Message);
        }
    }
    EXPECT_GT(delivered, 100);
}

struct DiagnosisCase {
    const char* line;
    ScriptLineKind kind;
    const char* message;  // faulty lines only
    const char* name;
};

void PrintTo(const DiagnosisCase& c, std::ostream* os) { *os << c.name; }

class Diagnosis : public ::testing::TestWithParam<DiagnosisCase> {};

TEST_P(Diagnosis, TellsWhatACalculationMakesOfTheLine) {
    const DiagnosisCase& c = GetParam();
    const ScriptLineDiagnosis d = DiagnoseScriptLine(c.line);
    EXPECT_EQ(d.Kind, c.kind);
    // A case without a message expects an empty one; the null pointer is replaced because it must
    // not be turned into a string.
    EXPECT_EQ(d.Message, c.message ? c.message : "");
}

using K = ScriptLineKind;
// The fourth word decides first. "ON 5 CAP 2 NOT" has 2 there and is a delivery, its NOT being
// ignored as a fifth word. "ON 2147483648 CAP = NOT" has NOT there, so its bad turn leaves the
// switch without effect but does not make the line faulty.
const DiagnosisCase diagnosisCases[] = {
    {"", K::Ignored, nullptr, "Empty"},
    {"    ", K::Ignored, nullptr, "BlanksOnly"},
    {"* ON 1 GOLD = 5", K::Ignored, nullptr, "StarComment"},
    {"  ; ON 1 GOLD = 5", K::Ignored, nullptr, "SemicolonComment"},
    // A marked line is a comment: it is never marked twice.
    {";ON 5 GOLD = 3 -> Error. Unknown TypeCargo (COL or CAP)", K::Ignored, nullptr, "MarkedLine"},
    {"ON 10 COL = 8.1", K::Delivery, nullptr, "Delivery"},
    {"on 12 cap = 100.2", K::Delivery, nullptr, "DeliveryInLowerCase"},
    {"  ON 10 COL==8.1 ; comment", K::Delivery, nullptr, "DeliveryWithDoubleEqualAndComment"},
    {"ON $A CAP = -3", K::Delivery, nullptr, "DeliveryWithHexTurnAndNegativeValue"},
    {"ON 5 CAP 2 NOT", K::Delivery, nullptr, "DeliveryWithoutEqualSign"},
    {"on 5 CAP = NOT", K::Switch, nullptr, "CapSwitch"},
    {"ON 5 TerraForming = not", K::Switch, nullptr, "TerraFormingSwitch"},
    {"ON 7 TF = not", K::Switch, nullptr, "TfSwitch"},
    {"ON -3 tf=NOT ; no terraforming", K::Switch, nullptr, "TfSwitchWithNegativeTurnAndComment"},
    {"ON 5 COL = NOT", K::SwitchWithoutEffect, nullptr, "ColSwitchDoesNothing"},
    {"OFF 5 CAP = NOT", K::SwitchWithoutEffect, nullptr, "OffSwitchDoesNothing"},
    {"ON X CAP = NOT", K::SwitchWithoutEffect, nullptr, "SwitchWithWordForTurn"},
    {"ON 5 TFX = NOT", K::SwitchWithoutEffect, nullptr, "UnknownSwitchName"},
    {"ON 2147483648 CAP = NOT", K::SwitchWithoutEffect, nullptr, "SwitchWithTurnBeyondIntegers"},
    {"x y z not", K::SwitchWithoutEffect, nullptr, "FourWordsEndingInNot"},
    // Three words only: no switch line, so the delivery grammar judges it.
    {"ON 5 = NOT", K::Faulty, "Error. Unknown TypeCargo (COL or CAP)", "ThreeWordsOnly"},
    {"ON5 CAP = NOT", K::Faulty, "Error. ON expected", "TurnJoinedToOn"},
    {"ON 5 CAP = NOT2", K::Faulty, "Error. Number(Value of Cargo) expected", "NotWithDigit"},
    {"ON 10 COL = 8,1", K::Faulty, "Error. Number(Value of Cargo) expected", "CommaInTheValue"},
    {"ON 5", K::Faulty, "Error. TypeCargo expected", "TurnOnly"},
    {"ON 5 COL", K::Faulty, "Error. Value of Cargo expected", "NoValue"},
    {"ON", K::Faulty, "Error. NumTurn expected", "OnOnly"},
    {"ON 5 GOLD = 3", K::Faulty, "Error. Unknown TypeCargo (COL or CAP)", "UnknownCargo"},
    {"ON 5COL = 3", K::Faulty, "Error. Number(NumTurn) expected", "TurnRunsIntoCargo"},
    {"ON\t5 COL = 3", K::Faulty, "Error. ON expected", "TabAfterOn"},
    {"\xce\xcd 5 COL = 3", K::Faulty, "Error. ON expected", "CyrillicOn"},  // Cyrillic letters
};

INSTANTIATE_TEST_SUITE_P(Cases, Diagnosis, ::testing::ValuesIn(diagnosisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The diagnosis of every generated line agrees with what the queries, read word by word,
// do with it: marked with its message, delivering, or switching an activity off.
TEST(DiagnoseScriptLine, AgreesWithTheQueriesOnEveryLine) {
    LineMaker maker;
    std::set<ScriptLineKind> kindsSeen;
    // These must cover each valid turn number in LineMaker, or a working switch would look like
    // one without effect. The last is -2147483648, written as a difference because the literal
    // 2147483648 does not fit a 32-bit int.
    const std::int32_t turns[] = {5, 0, -5, 6, -1, -2147483647 - 1};
    for (int i = 0; i < 20000; ++i) {
        const std::string line = maker.Line();
        const ScriptLineDiagnosis d = DiagnoseScriptLine(line);
        kindsSeen.insert(d.Kind);
        Lines marked = {line};
        // Another turn would do as well, since faulty lines are marked whatever turn is asked for.
        reference::Collect(marked, 5);
        const auto arrow = marked[0].rfind(" -> ");
        const bool isMarked = marked[0] != line;
        ASSERT_EQ(isMarked, d.Kind == ScriptLineKind::Faulty) << "[" << line << "]";
        if (isMarked) {
            ASSERT_EQ(marked[0].substr(arrow + 4), d.Message) << "[" << line << "]";
        }
        bool switchesOff = false;
        for (std::int32_t turn : turns) {
            for (int kind : {ActivityCapProduction, ActivityTerraforming}) {
                if (!reference::Enabled({line}, turn, kind)) switchesOff = true;
            }
        }
        ASSERT_EQ(switchesOff, d.Kind == ScriptLineKind::Switch) << "[" << line << "]";
        // The two remaining conditions are worked out from the words directly. Delivery needs no
        // check of its own: a line that is none of the other four kinds can be nothing else.
        std::string copy, word4;
        const bool ignored = !reference::WorkingCopy(line, copy);
        const bool switchLine = !ignored && TakeWord(CommandSet, copy, 4, word4) && word4 == "NOT";
        ASSERT_EQ(ignored, d.Kind == ScriptLineKind::Ignored) << "[" << line << "]";
        ASSERT_EQ(switchLine && !switchesOff, d.Kind == ScriptLineKind::SwitchWithoutEffect)
            << "[" << line << "]";
    }
    EXPECT_EQ(kindsSeen.size(), 5u);
}

TEST(ScriptWords, DelimiterTestsAreTheTwoSets) {
    // Goes through the byte values as char, which takes in the negative ones where char is signed.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(script::IsBlankDelimiter(c), BlankSet.Contains(c)) << b;
        EXPECT_EQ(script::IsCommandDelimiter(c), CommandSet.Contains(c)) << b;
    }
}

TEST(ScriptWords, KeywordComparisonIsTheUpperCasedComparison) {
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        // The word is copied before UpCaseChar changes c, so IsKeyword gets the byte as typed and
        // the comparison gets its upper case.
        const std::string word(1, c);
        UpCaseChar(c);
        for (const char* keyword : {"O", "N", "T", "F", "C", "L", "P"}) {
            EXPECT_EQ(script::IsKeyword(word, keyword), c == keyword[0]) << b;
        }
    }
    EXPECT_TRUE(script::IsKeyword("TerraForming", "TERRAFORMING"));
    // Nothing is trimmed: a trailing blank makes it another word.
    EXPECT_FALSE(script::IsKeyword("TF ", "TF"));
}

// The script's word reader must give exactly TakeWord's words for the two sets it is used
// with, on any text: the command grammar is defined by TakeWord.
TEST(ScriptWords, SplitWordsGivesTakeWordsWordsForBothDelimiterSets) {
    // Blanks, the signs * ; = and a tab are crowded together with a few word characters, so runs
    // of delimiters and delimiters at the ends are frequent. Bytes above 127 are included, among
    // them A0, the non-breaking space of Windows-1251.
    const std::string alphabet = std::string(" *;=\tON01x-.,") + Cp1251("жЖ") + "\xA0";
    std::mt19937 rng(20240201);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
        for (const CharSet* set : {&BlankSet, &CommandSet}) {
            // The views point into text, which must stay unchanged while they are used. Entries
            // beyond count are not read, and a text with more than six words is checked on its
            // first six.
            std::string_view words[6];
            const int count = script::SplitWords(
                text, [set](char c) { return set->Contains(c); }, words, 6);
            for (int n = 1; n <= 6; ++n) {
                std::string expected;
                const bool found = TakeWord(*set, text, static_cast<std::uint8_t>(n), expected);
                // Both must agree on whether word n exists, not just on its text.
                ASSERT_EQ(n <= count, found) << "[" << text << "] word " << n;
                if (found) {
                    ASSERT_EQ(words[n - 1], expected) << "[" << text << "] word " << n;
                }
            }
        }
    }
}

TEST(ScriptWords, TrimmedViewDropsBlanksOnlyAtBothEnds) {
    EXPECT_EQ(TrimmedView("  a b  "), "a b");
    // A tab is no blank here, so it stays and also shields the blanks next to it.
    EXPECT_EQ(TrimmedView("\t a \t"), "\t a \t");
    EXPECT_EQ(TrimmedView("    "), "");
    EXPECT_EQ(TrimmedView(""), "");
}

}  // namespace
}  // namespace kvorn
