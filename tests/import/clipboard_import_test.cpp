/*
 * Checks BitBtn1Click, which takes a planet table from the clipboard, finds its columns by the
 * header line and fills eight input fields from one planet line. The clipboard text goes into
 * Memo3, the header sets the column record in session.State.Columns, and the words of the chosen
 * line go through that record into the form, or a message is shown instead. The record outlives a
 * press, so some tests press several times or call ParseClipboardHeader directly. Clipboard text,
 * starting field values and the answer to the planet question must be in place before the click,
 * because the click does everything in one call.
 */
#include "import/clipboard_import.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "test_session.h"

namespace kvorn {
namespace {

using test::TestSession;

// The messages in CP1251, spelt out byte by byte.
const std::string NoData = "\xCD\xE5\xF2 \xE4\xE0\xED\xED\xFB\xF5 \xE2 Clipboard";
const std::string Unknown = "\xCD\xE5\xE7\xED\xE0\xEA\xEE\xEC\xFB\xE5 \xE4\xE0\xED\xED\xFB\xE5 !!!";
// A \x escape swallows every hex digit that follows it, so a digit or a letter from a to f
// straight after a byte has to start a new literal.
const std::string HeaderOnly =
    "\xCC\xE0\xEB\xEE \xE4\xE0\xED\xED\xFB\xF5 (\xF2\xEE\xEB\xFC\xEA\xEE "
    "\xE7\xE0\xE3\xEE\xEB\xEE\xE2\xEE\xEA \xF2\xE0\xE1\xEB\xE8\xF6\xFB) !!!";

// Twelve names, exactly the number of matches an accepted header needs. Words are counted from 1
// here and below: NUM is 1, NAME 2, $ 8, COL 10 and RACE 12.
const std::string Header = "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE";
// Every column has a different value, so a field read from the wrong column cannot pass by chance.
const std::string Earth =
    "17\tEarth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0\t2.25\t800\tHumans";

// A blank follows the last word too, so a caller can append Header directly and its first name
// stays a word of its own.
std::string Repeat(const std::string& word, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += word + " ";
    return text;
}

// The input fields the import fills.
struct Fields {
    // Zero is what the import gives for a number word that is not an integer, such as "17a", or
    // for none at all.
    std::int32_t num;
    // The order is neither the table's nor that of PlanetChoice, which has COL before IND and CAP.
    // The initialisers go by position and all of these are strings, so two swapped values compile
    // and only show as a failed comparison.
    std::string name, size, res, pop, ind, cap, col;
    bool operator==(const Fields&) const = default;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in the same
// namespace as Fields.
void PrintTo(const Fields& f, std::ostream* os) {
    *os << "{" << f.num << ", \"" << f.name << "\", size \"" << f.size << "\", res \"" << f.res
        << "\", pop \"" << f.pop << "\", ind \"" << f.ind << "\", cap \"" << f.cap << "\", col \""
        << f.col << "\"}";
}

// The calls must follow the member order of Fields, since the result is built by position.
Fields ReadFields(MainForm& form) {
    return {form.SEPlanet().Value(), form.EditNameP().Text(), form.EditSize().Text(),
            form.EditRes().Text(),   form.EditPop().Text(),   form.EditIND().Text(),
            form.EditCAP().Text(),   form.EditCOL().Text()};
}

// Values no import gives, so that a field left alone shows.
const Fields Untouched{-5, "keep", "keep", "keep", "keep", "keep", "keep", "keep"};

// The counterpart of ReadFields: what is put here reads back equal, which lets a test tell an
// untouched form from a filled one.
void PutFields(MainForm& form, const Fields& f) {
    form.SEPlanet().SetValue(f.num);
    form.EditNameP().SetText(f.name);
    form.EditSize().SetText(f.size);
    form.EditRes().SetText(f.res);
    form.EditPop().SetText(f.pop);
    form.EditIND().SetText(f.ind);
    form.EditCAP().SetText(f.cap);
    form.EditCOL().SetText(f.col);
}

// CAP comes from the "$" column, 12.5, and COL from word 10, 2.25. PRODUCTION, MAT, L and RACE
// reach no field.
const Fields EarthFields{17, "Earth", "1000.00", "10.00", "950.50", "300.25", "12.5", "2.25"};

// One clipboard text with the fields and the message it must lead to. A case whose table is
// refused expects Untouched together with its message.
struct ImportCase {
    // Becomes part of the test's name, so it must be unique in its list and made of letters and
    // digits only.
    const char* name;
    std::string clipboard;
    Fields expected;
    std::string message;  // empty: none
};

// Prints the name alone, as some cases carry texts of 100000 characters.
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

// The plain TESTs called Import below do not use this class; the cases run under the prefix
// Tables.
class Import : public ::testing::TestWithParam<ImportCase> {};

// Each case starts from a new session, so the column record has its initial entries and no case
// depends on the one before.
TEST_P(Import, FillsTheFieldsOrShowsItsMessage) {
    const ImportCase& c = GetParam();
    TestSession t;
    PutFields(t.form, Untouched);
    t.platform.Clip.SetText(c.clipboard);
    BitBtn1Click(t.session);
    EXPECT_EQ(ReadFields(t.form), c.expected);
    if (c.message.empty()) {
        EXPECT_TRUE(t.platform.Messages.empty());
    } else {
        // Comparing the whole list also catches a second message, not just a wrong one.
        EXPECT_EQ(t.platform.Messages, std::vector<std::string>{c.message});
    }
    // This holds for refused tables as well. None of these cases has two planet lines, so no
    // question comes up that could leave the text in place.
    EXPECT_FALSE(t.platform.Clip.HasText()) << "the clipboard is emptied by every read";
}

// The cases cover header matching, line ends, names with blanks, unowned planets, odd words and
// refusals. For NameWithABlankIsRejoined the line has 13 words against 12 in the header, so words
// 2 and 3 form "New Earth" and SIZE is read from word 4 instead of 3. With "New Old Earth" there
// are 14 words, so three are joined, with single blanks, and SIZE is word 5. In EmptyDataLine the
// line straight after the header is taken even though it is empty, which gives 0 and empty texts.
INSTANTIATE_TEST_SUITE_P(
    Tables, Import,
    ::testing::Values(
        ImportCase{"InTheClientsOrder", Header + "\n" + Earth, EarthFields, ""},
        ImportCase{"HeaderInAnotherOrderWithBlanks",
                   "RACE L COL MAT $ PRODUCTION RES IND POP SIZE NAME NUM\n"
                   "Humans 800 2.25 3.0 12.5 Capital 10.00 300.25 950.50 1000.00 Earth 17",
                   EarthFields, ""},
        ImportCase{"HeaderInLowerCase",
                   "num\tname\tsize\tpop\tind\tres\tproduction\t$\tmat\tcol\tl\trace\n" + Earth,
                   EarthFields, ""},
        ImportCase{"HeaderInMixedCase",
                   "Num Name Size Pop Ind Res Production $ Mat Col L Race\n" + Earth, EarthFields,
                   ""},
        ImportCase{"ExtraColumnsBetweenTheNames",
                   "# NUM Owner NAME SIZE POP IND RES PRODUCTION $ MAT COL L RACE Orbit\n"
                   "1 17 me Earth 1000.00 950.50 300.25 10.00 Capital 12.5 3.0 2.25 800 Humans 4",
                   EarthFields, ""},
        // Thirteen matches are accepted too; the later NAME decides the name's column.
        ImportCase{"RepeatedNameMakesThirteenMatches",
                   Header + "\tNAME\n" + Earth + "\tTerra",
                   {17, "Terra", "1000.00", "10.00", "950.50", "300.25", "12.5", "2.25"},
                   ""},
        ImportCase{"SpreadsheetWithCrLfAndEmptyCells",
                   Header + "\t\r\n17\t\tEarth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0"
                            "\t2.25\t800\tHumans\t\r\n",
                   EarthFields, ""},
        ImportCase{"OldMacLineEnds", Header + "\r" + Earth + "\r", EarthFields, ""},
        // Blank lines hold no planet: one planet line is imported without a question.
        ImportCase{"OnePlanetAmongBlankLines", Header + "\n" + Earth + "\n\n  \t \n", EarthFields,
                   ""},
        // A name of two words makes the line a word longer than the header: the word beyond
        // the header's count belongs to the name, and every later column is read a word on.
        ImportCase{"NameWithABlankIsRejoined",
                   Header + "\n17\tNew Earth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0"
                            "\t2.25\t800\tHumans",
                   {17, "New Earth", "1000.00", "10.00", "950.50", "300.25", "12.5", "2.25"},
                   ""},
        ImportCase{"NameOfThreeWordsWithRunsOfBlanks",
                   Header + "\n17  New \t Old   Earth\t1000.00\t950.50\t300.25\t10.00\tCapital"
                            "\t12.5\t3.0\t2.25\t800\tHumans",
                   {17, "New Old Earth", "1000.00", "10.00", "950.50", "300.25", "12.5", "2.25"},
                   ""},
        // $ is read from word 7 and COL from word 9.
        ImportCase{"UninhabitedPlanet",
                   Header + "\n5\tRock\t500\t0\t0\t3.5\t\t7.5\t1.5\t2.5\t0\tUninhabited",
                   {5, "Rock", "500", "3.5", "0", "0", "7.5", "2.5"},
                   ""},
        ImportCase{"UnidentifiedPlanet",
                   Header + "\n6\t#6\t2500\t0\t0\t1.2\tc7\tm8\tk9\tUnidentified",
                   {6, "#6", "2500", "1.2", "0", "0", "c7", "k9"},
                   ""},
        ImportCase{"UninhabitedInSmallLettersShiftsNothing",
                   Header + "\n5\tRock\t500\t0\t0\t3.5\tnone\t7.5\t1.5\t2.5\t0\tuninhabited",
                   {5, "Rock", "500", "3.5", "0", "0", "7.5", "2.5"},
                   ""},
        ImportCase{"MissingColumnsGiveEmptyTexts",
                   Header + "\n17\tEarth\t1000",
                   {17, "Earth", "1000", "", "", "", "", ""},
                   ""},
        ImportCase{"EmptyDataLine", Header + "\n\n" + Earth, {0, "", "", "", "", "", "", ""}, ""},
        ImportCase{"PlanetNumberNotAnInteger",
                   Header + "\n17a\tEarth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0"
                            "\t2.25\t800\tHumans",
                   {0, "Earth", "1000.00", "10.00", "950.50", "300.25", "12.5", "2.25"},
                   ""},
        ImportCase{"ControlCharactersAreOrdinaryCharacters",
                   Header + "\n17\tEa\x01rth\t1\x1b\t\x7f\t\x02\t\x03\t\x04\t\x05\t\x06\t\x07",
                   {17, "Ea\x01rth", "1\x1b", "\x03", "\x7f", "\x02", "\x05", "\x07"},
                   ""},
        ImportCase{"TextEndsAtAZeroByte",
                   Header + "\n" + std::string("17\tEarth\0\t1000.00", 17) + "\n" + Earth,
                   {17, "Earth", "", "", "", "", "", ""},
                   ""},
        ImportCase{"OneEnormousWordAsTheDataLine",
                   Header + "\n" + std::string(100000, '7'),
                   {0, "", "", "", "", "", "", ""},
                   ""},
        ImportCase{"HeaderNamesAfterThousandsOfWords",
                   Repeat("Planet", 5000) + Header + "\n" + Earth, Untouched, Unknown},
        ImportCase{"HeaderNamesFollowedByThousandsOfWords",
                   Header + "\t" + Repeat("Orbit", 5000) + "\n" + Earth, EarthFields, ""},
        ImportCase{"HeaderOfOneEnormousWord", std::string(100000, 'N') + "\n" + Earth, Untouched,
                   Unknown},
        ImportCase{"ElevenMatchesAreRejected",
                   "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tRACE\n" + Earth,
                   Untouched, Unknown},
        ImportCase{"NamesMustMatchAsWholeWords",
                   "NUMBER NAME SIZE POP IND RES PRODUCTION $ MAT COL L RACE\n" + Earth, Untouched,
                   Unknown},
        ImportCase{"EmptyHeaderLine", "\n" + Header + "\n" + Earth, Untouched, Unknown},
        ImportCase{"HeaderOfBlanks", "    \n" + Earth, Untouched, Unknown},
        ImportCase{"OnlyAHeader", Header, Untouched, HeaderOnly},
        ImportCase{"OnlyAHeaderWithItsLineBreak", Header + "\r\n", Untouched, HeaderOnly},
        ImportCase{"EmptyText", "", Untouched, NoData},
        ImportCase{"EmptyTextAfterAZeroByte",
                   std::string("\0"
                               "NUM",
                               4),
                   Untouched, NoData}),
    [](const auto& info) { return std::string(info.param.name); });

// Several planets: the player is asked which one to take, by number, name, Size, Res, Pop,
// COL, IND and CAP, before anything changes. The header here is in another order than the record's initial one, so
// that a record changed by an import that took nothing would show.
const std::string ReversedHeader = "RACE L COL MAT $ PRODUCTION RES IND POP SIZE NAME NUM";
// In this header COL is word 3, $ word 5, NAME word 11 and NUM word 12. The Rock line holds
// Uninhabited, so COL and $ are read one word earlier, from words 2 and 4, giving 2.5 and 7.5. Its
// number word "5x" is not an integer and gives 0.
const std::string SeveralPlanets =
    ReversedHeader +
    "\r\n"
    "Humans 800 2.25 3.0 12.5 Capital 10.00 300.25 950.50 1000.00 Earth 17\r\n"
    "\r\n"
    "Martians 7 6 5 4 Ships 3 2 1 500 Mars 18\r\n"
    "1.0 2.5 1.5 7.5 Uninhabited none 3.5 0 0 500 Rock 5x\r\n";
// The members follow PlanetChoice: number, name, Size, Res, Pop, COL, IND, CAP. The empty line in
// the table yields no entry, so index 1 is Mars.
const std::vector<PlanetChoice> SeveralPlanetsChoices = {
    {17, "Earth", "1000.00", "10.00", "950.50", "2.25", "300.25", "12.5"},
    {18, "Mars", "500", "3", "1", "6", "2", "4"},
    // "$" and COL as the import takes them, after the uninhabited line's shift.
    {0, "Rock", "500", "3.5", "0", "2.5", "0", "7.5"}};

struct ChoiceCase {
    const char* name;
    // A zero-based index into the choices offered, not a planet number or a line number.
    std::optional<std::size_t> answer;  // none: the player took none (Esc)
    Fields expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class SeveralPlanetsImport : public ::testing::TestWithParam<ChoiceCase> {};

// Taking a planet and taking none share everything up to the answer; only then do the buffer, the
// record, the clipboard and the fields change or all stay as they were.
TEST_P(SeveralPlanetsImport, TakesTheChosenPlanetOrChangesNothing) {
    const ChoiceCase& c = GetParam();
    TestSession t;
    PutFields(t.form, Untouched);
    // A line the import would replace, so that a buffer left alone can be told from one that was
    // filled.
    t.form.Memo3().SetLines({"the last report"});
    // A copy, not a reference: it must keep the entries from before the click for the comparison
    // after it.
    const PlanetTableColumns columns = t.session.State.Columns;
    t.platform.Clip.SetText(SeveralPlanets);
    // Queued ahead of the click, because the question is asked and answered inside it.
    t.platform.PlanetAnswers.push_back(c.answer);

    BitBtn1Click(t.session);

    // One outer element means one question; the inner list is what it offered, in table order.
    EXPECT_EQ(t.platform.PlanetQuestions,
              std::vector<std::vector<PlanetChoice>>{SeveralPlanetsChoices});
    EXPECT_TRUE(t.platform.Messages.empty());
    EXPECT_EQ(ReadFields(t.form), c.expected);
    // Tests whether there is an answer, not its value: index 0 is a planet taken.
    if (c.answer) {
        EXPECT_FALSE(t.platform.Clip.HasText());
        // Header, Earth, the empty line, Mars and Rock: the buffer keeps the empty line, and the
        // final line break adds none.
        EXPECT_EQ(t.form.Memo3().Count(), 5u);
        // NUM is the last of the twelve names in the reversed header, while the record starts with
        // 1.
        EXPECT_EQ(t.session.State.Columns.Num, 12);
    } else {
        // The text stays on the clipboard, so a further press can ask again.
        EXPECT_EQ(t.platform.Clip.Text(), SeveralPlanets);
        EXPECT_EQ(t.form.Memo3().Lines(), std::vector<std::string>{"the last report"});
        EXPECT_EQ(t.session.State.Columns.Num, columns.Num);
        EXPECT_EQ(t.session.State.Columns.Race, columns.Race);
    }
}

// Values are in Fields order. For Mars, words 10, 7, 9, 8, 5 and 3 give size 500, res 3, pop 1,
// ind 2, cap 4 and col 6.
INSTANTIATE_TEST_SUITE_P(
    Answers, SeveralPlanetsImport,
    ::testing::Values(ChoiceCase{"First", 0, EarthFields},
                      ChoiceCase{"Second", 1, {18, "Mars", "500", "3", "1", "2", "4", "6"}},
                      // The shift of an uninhabited planet applies to the line taken.
                      ChoiceCase{
                          "UninhabitedThird", 2, {0, "Rock", "500", "3.5", "0", "0", "7.5", "2.5"}},
                      ChoiceCase{"NoneTaken", std::nullopt, Untouched}),
    [](const auto& info) { return std::string(info.param.name); });

// Two planets, the least that makes a choice: the question comes, with both, and the one
// chosen is taken; one planet (a line break and empty lines after it) is taken unasked.
TEST(Import, TwoPlanetsAskWhichOne) {
    const std::string twoPlanets = ReversedHeader +
                                   "\r\n"
                                   "Humans 800 2.25 3.0 12.5 Capital 10.00 300.25 950.50 1000.00 Earth 17\r\n"
                                   "Martians 7 6 5 4 Ships 3 2 1 500 Mars 18\r\n";
    TestSession t;
    t.platform.Clip.SetText(twoPlanets);
    t.platform.PlanetAnswers.push_back(1);
    BitBtn1Click(t.session);
    // Stops the test here on failure, as front() on an empty list is undefined; the size check on
    // asked guards the indexing in the same way.
    ASSERT_EQ(t.platform.PlanetQuestions.size(), 1u);
    const std::vector<PlanetChoice>& asked = t.platform.PlanetQuestions.front();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Number, 17);
    EXPECT_EQ(asked[0].Name, "Earth");
    EXPECT_EQ(asked[1].Number, 18);
    EXPECT_EQ(asked[1].Name, "Mars");
    // The choice shows what tells the planets apart, as the client's table has it.
    EXPECT_EQ((std::vector<std::string>{asked[1].Size, asked[1].Res, asked[1].Pop, asked[1].Col,
                                        asked[1].Ind, asked[1].Cap}),
              (std::vector<std::string>{"500", "3", "1", "6", "2", "4"}));
    EXPECT_EQ(ReadFields(t.form), (Fields{18, "Mars", "500", "3", "1", "2", "4", "6"}));

    // A second session with no answer queued, since one planet line must not lead to a question.
    TestSession one;
    one.platform.Clip.SetText(ReversedHeader +
                              "\r\n"
                              "Humans 800 2.25 3.0 12.5 Capital 10.00 300.25 950.50 1000.00 Earth 17\r\n"
                              "\r\n\r\n");
    BitBtn1Click(one.session);
    EXPECT_TRUE(one.platform.PlanetQuestions.empty());
    EXPECT_EQ(ReadFields(one.form), EarthFields);
}

// Something copied while the list is open is not what the player chose from: the chosen
// planet comes from the table shown, and the new copy stays on the clipboard.
TEST(Import, CopyMadeWhileChoosingStaysOnTheClipboard) {
    // Overrides the question itself, which puts the new copy exactly between reading the table and
    // the end of the import. The import must therefore not empty the clipboard blindly once an
    // answer is there.
    struct CopyingPlatform : MemoryPlatform {
        std::optional<std::size_t> ChoosePlanet(const std::vector<PlanetChoice>&) override {
            Clip.SetText("copied meanwhile");
            return 1;
        }
    };
    // The session is put together by hand because it needs this platform type; BindHandlers must
    // run before the click.
    MemoryForm form;
    CopyingPlatform platform;
    Session session{form, platform};
    BindHandlers(session);
    platform.Clip.SetText(SeveralPlanets);
    BitBtn1Click(session);
    // Index 1 of the table that was read, although the clipboard already holds another text.
    EXPECT_EQ(form.EditNameP().Text(), "Mars");
    EXPECT_EQ(platform.Clip.Text(), "copied meanwhile");
}

// Without an accepted header there is nothing to choose from: the import reports the table.
TEST(Import, SeveralLinesUnderAnUnknownHeaderAreNotOffered) {
    // Two matches out of the twelve needed. The two planet lines below would raise the question if
    // the header were accepted.
    TestSession t;
    t.platform.Clip.SetText("NUM NAME\n1 a\n2 b\n");
    BitBtn1Click(t.session);
    EXPECT_TRUE(t.platform.PlanetQuestions.empty());
    EXPECT_EQ(t.platform.Messages, std::vector<std::string>{Unknown});
}

// The clipboard is never filled here, unlike the EmptyText case, which sets an empty text.
TEST(Import, NoTextOnTheClipboardClearsTheBufferAndChangesNoField) {
    TestSession t;
    PutFields(t.form, Untouched);
    BitBtn1Click(t.session);
    EXPECT_EQ(t.platform.Messages, std::vector<std::string>{NoData});
    EXPECT_EQ(t.form.Memo3().Count(), 0u);
    EXPECT_EQ(ReadFields(t.form), Untouched);
}

TEST(Import, SecondPressFindsTheClipboardEmpty) {
    // An accepted table, an unknown header and a header alone each leave the clipboard empty. The
    // literal is wrapped in std::string because all elements of the braced list must have one
    // type.
    for (const std::string& text : {Header + "\n" + Earth, std::string("garbage"), Header}) {
        SCOPED_TRACE(text);
        TestSession t;
        t.platform.Clip.SetText(text);
        BitBtn1Click(t.session);
        // The first press may have left its own message, and only the second one's counts.
        t.platform.Messages.clear();
        BitBtn1Click(t.session);
        EXPECT_EQ(t.platform.Messages, std::vector<std::string>{NoData});
    }
}

// The text is put into the buffer before the header is judged, so the player can still see what
// was refused.
TEST(Import, BufferKeepsTheClipboardTextWhenTheHeaderIsRejected) {
    TestSession t;
    t.platform.Clip.SetText("Sorry\r\nnot a table\r\n");
    BitBtn1Click(t.session);
    EXPECT_EQ(t.platform.Messages, std::vector<std::string>{Unknown});
    EXPECT_EQ(t.form.Memo3().Lines(), (std::vector<std::string>{"Sorry", "not a table"}));
}

TEST(Import, TouchesNothingButTheEightFields) {
    TestSession t;
    t.form.Edit2().SetText("game7");
    t.form.SETurn().SetValue(12);
    t.form.SEVar().SetValue(3);
    t.form.CheckBox1().SetChecked(true);
    t.form.CheckBox2().SetChecked(true);
    t.form.Memo2().SetLines({"ON 10 COL = 8.1"});
    t.form.MemoNote().SetLines({"note"});
    // These three are compared with what the form starts with, so they are read before the click
    // rather than set.
    const std::vector<std::string> table = t.form.Memo1().Lines();
    const std::string heading = t.form.Label10().Text();
    const std::string date = t.form.LabelDateCalc().Text();

    t.platform.Clip.SetText(Header + "\n" + Earth);
    BitBtn1Click(t.session);

    EXPECT_EQ(ReadFields(t.form), EarthFields);
    EXPECT_EQ(t.form.Edit2().Text(), "game7");
    EXPECT_EQ(t.form.SETurn().Value(), 12);
    EXPECT_EQ(t.form.SEVar().Value(), 3);
    EXPECT_TRUE(t.form.CheckBox1().Checked());
    EXPECT_TRUE(t.form.CheckBox2().Checked());
    EXPECT_EQ(t.form.Memo2().Lines(), std::vector<std::string>{"ON 10 COL = 8.1"});
    EXPECT_EQ(t.form.MemoNote().Lines(), std::vector<std::string>{"note"});
    EXPECT_EQ(t.form.Memo1().Lines(), table);
    EXPECT_EQ(t.form.Label10().Text(), heading);
    EXPECT_EQ(t.form.LabelDateCalc().Text(), date);
    // An import does not set a directory by itself; it starts empty and stays so.
    EXPECT_TRUE(t.session.State.VariantDir.empty());
}

// The variant directory opened or calculated before stays the inputs' own only while the
// import brings the same planet: another number or another name makes them another planet's.
struct PlanetChangeCase {
    const char* name;
    std::int32_t number;
    std::string planetName;
    // True only when both number and name equal those of the imported line, 17 and Earth.
    bool directoryKept;
};

void PrintTo(const PlanetChangeCase& c, std::ostream* os) { *os << c.name; }

class ImportOfAnotherPlanet : public ::testing::TestWithParam<PlanetChangeCase> {};

// The old number and name have to be in the form before the click, since they are what the
// imported planet is compared with. A different planet leaves the directory empty.
TEST_P(ImportOfAnotherPlanet, LeavesTheVariantDirectoryOnlyForTheSamePlanet) {
    const PlanetChangeCase& c = GetParam();
    TestSession t;
    const std::filesystem::path opened = "/games/!game/#17/Var2/";
    t.session.State.VariantDir = opened;
    t.form.SEPlanet().SetValue(c.number);
    t.form.EditNameP().SetText(c.planetName);
    t.platform.Clip.SetText(Header + "\n" + Earth);
    BitBtn1Click(t.session);
    // Shows that the import really took place; without it a kept directory would prove nothing.
    ASSERT_EQ(ReadFields(t.form), EarthFields);
    EXPECT_EQ(t.session.State.VariantDir, c.directoryKept ? opened : std::filesystem::path());
}

// The name is compared with regard to case, so "earth" counts as another planet.
INSTANTIATE_TEST_SUITE_P(
    Planets, ImportOfAnotherPlanet,
    ::testing::Values(PlanetChangeCase{"SamePlanet", 17, "Earth", true},
                      PlanetChangeCase{"OtherNumber", 88, "Earth", false},
                      PlanetChangeCase{"OtherName", 17, "Mars", false},
                      PlanetChangeCase{"NameInOtherCase", 17, "earth", false},
                      PlanetChangeCase{"Both", 88, "Mars", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A rejected table changes no field and so keeps the directory.
TEST(Import, RejectedTableKeepsTheVariantDirectory) {
    TestSession t;
    t.session.State.VariantDir = "/games/!game/#17/Var2/";
    t.platform.Clip.SetText("Sorry\r\nnot a table\r\n");
    BitBtn1Click(t.session);
    EXPECT_EQ(t.session.State.VariantDir, std::filesystem::path("/games/!game/#17/Var2/"));
}

// The refusal comes before the clipboard is read and shows no message, so nothing may differ
// afterwards.
TEST(Import, RefusedWhileACalculationRuns) {
    TestSession t;
    PutFields(t.form, Untouched);
    const std::vector<std::string> buffer = t.form.Memo3().Lines();
    t.session.State.RunInProgress = true;
    // Six NUMs and six NAMEs make twelve matches, an acceptable header. Had it been read, Num
    // would be 11, the place of the last NUM, instead of its initial 1.
    t.platform.Clip.SetText("NUM NAME NUM NAME NUM NAME NUM NAME NUM NAME NUM NAME\n1 a");
    BitBtn1Click(t.session);
    EXPECT_TRUE(t.platform.Messages.empty());
    EXPECT_TRUE(t.platform.Clip.HasText()) << "the clipboard is not read";
    EXPECT_EQ(t.form.Memo3().Lines(), buffer);
    EXPECT_EQ(ReadFields(t.form), Untouched);
    EXPECT_EQ(t.session.State.Columns.Num, 1);
}

// The record lives for the whole run: what one import leaves decides the next.
class ColumnRecord : public ::testing::Test {
  protected:
    TestSession t;
    // Refers into t, so it must be declared after it: members are initialised in the order of
    // declaration.
    PlanetTableColumns& columns = t.session.State.Columns;
    // The text is set anew each time because an import empties the clipboard.
    void Press(const std::string& clipboard) {
        t.platform.Clip.SetText(clipboard);
        BitBtn1Click(t.session);
    }
};

// Entries are written while the header is scanned, before the matches are counted. Here res is
// word 2, NUM word 3 and COL word 5; Name and Race keep their initial 2 and 12, so two entries may
// point at the same word.
TEST_F(ColumnRecord, RejectedHeaderStillUpdatesTheNamesItFound) {
    EXPECT_FALSE(ParseClipboardHeader(columns, "x res\tNUM y COL"));
    EXPECT_EQ(columns.Res, 2);
    EXPECT_EQ(columns.Num, 3);
    EXPECT_EQ(columns.Col, 5);
    EXPECT_EQ(columns.Name, 2);
    EXPECT_EQ(columns.Race, 12);
}

TEST_F(ColumnRecord, EmptyHeaderLeavesTheRecordAlone) {
    // A value neither the initial record nor these headers would give, so any write shows.
    columns.Num = 40;
    for (const std::string& header : {std::string(), std::string("     ")}) {
        EXPECT_FALSE(ParseClipboardHeader(columns, header));
    }
    EXPECT_EQ(columns.Num, 40);
}

TEST_F(ColumnRecord, RepeatedNamesCountAndTheLastOccurrenceDecides) {
    // Twelve matches without "$": accepted, and "$" keeps its earlier entry.
    EXPECT_TRUE(
        ParseClipboardHeader(columns, "NUM NAME SIZE POP IND RES PRODUCTION MAT COL L RACE NUM"));
    // NUM stands at words 1 and 12, and the later one overwrites the earlier.
    EXPECT_EQ(columns.Num, 12);
    // The count of matches does not ask for each name once, so an accepted header can leave an
    // entry from before.
    EXPECT_EQ(columns.Money, 8);
    EXPECT_EQ(columns.Race, 11);
    // A single name twelve times is enough, in small letters too.
    EXPECT_TRUE(ParseClipboardHeader(columns, Repeat("name", 12)));
    EXPECT_EQ(columns.Name, 12);
}

TEST_F(ColumnRecord, ScanStopsAfterWord255) {
    // All names within the first 255 words: accepted; the last one at word 256: rejected.
    EXPECT_TRUE(ParseClipboardHeader(columns, Repeat("x", 243) + Header));
    EXPECT_EQ(columns.Num, 244);
    EXPECT_EQ(columns.Race, 255);
    // A new record, because the first parse has already set Race to 255 in the shared one. With
    // one filler more RACE is word 256, only eleven names are found, and Race keeps its initial
    // 12.
    PlanetTableColumns fresh;
    EXPECT_FALSE(ParseClipboardHeader(fresh, Repeat("x", 244) + Header));
    EXPECT_EQ(fresh.Num, 245);
    EXPECT_EQ(fresh.L, 255);
    EXPECT_EQ(fresh.Race, 12);
}

// An uninhabited line lowers entries in the record itself: $ from 8 to 7 and RACE from 12 to 11.
// They stay lowered until a header names them again, so the second press must bring $ back to 8
// for Earth's 12.5 to be found.
TEST_F(ColumnRecord, AcceptedHeaderSetsEveryEntryAfresh) {
    Press(Header + "\n5\tRock\t500\t0\t0\t3.5\t\t7.5\t1.5\t2.5\t0\tUninhabited");
    EXPECT_EQ(columns.Money, 7);
    EXPECT_EQ(columns.Race, 11);
    Press(Header + "\n" + Earth);
    EXPECT_EQ(ReadFields(t.form), EarthFields);
    EXPECT_EQ(columns.Money, 8);
}

TEST_F(ColumnRecord, EntryLoweredBelowOneSelectsNoWord) {
    // A header without "$" that still has twelve matches leaves that entry to the shifts of
    // one uninhabited planet after another.
    const std::string header = "NUM NAME SIZE POP IND RES PRODUCTION MAT COL L RACE RACE";
    const std::string planet = "5 Rock 500 0 0 3.5 7.5 1.5 2.5 0 Uninhabited";
    for (int press = 1; press <= 10; ++press) {
        Press(header + "\n" + planet);
        SCOPED_TRACE("press " + std::to_string(press));
        // Press 1 leaves 7, press 7 leaves 1, press 8 leaves 0 and press 10 leaves -2. A failure
        // ends the test, as the index below is worked out from this value.
        ASSERT_EQ(columns.Money, 8 - press);
        if (columns.Money >= 1) {
            // The entry counts words from 1 and the vector from 0: 7 selects "7.5" after the first
            // press, 6 selects "3.5" after the second.
            EXPECT_EQ(t.form.EditCAP().Text(),
                      std::vector<std::string>({"5", "Rock", "500", "0", "0", "3.5", "7.5"})
                          .at(static_cast<std::size_t>(columns.Money - 1)));
        } else {
            EXPECT_EQ(t.form.EditCAP().Text(), "") << "never the whole line";
        }
    }
    EXPECT_TRUE(t.platform.Messages.empty());
}

// An entry that is no valid word number must give an empty text, without being cut down to a byte
// or taken as word 0.
TEST_F(ColumnRecord, EntriesOutsideTheWordNumbersGiveEmptyTexts) {
    // Twelve "NUM"s are accepted and set only Num; the other entries stay as put here.
    columns.Name = 0;
    columns.Size = 256;  // word 0, the whole line, if it wrapped around
    columns.Res = 257;   // word 1
    columns.Pop = -3;
    // One less does not fit into 32 bits, and signed overflow is undefined, so the shift for the
    // unidentified line has to leave this entry alone.
    columns.Money = std::numeric_limits<std::int32_t>::min();
    Press(Repeat("NUM", 12) + "\n" + Earth + "\tUnidentified");
    EXPECT_TRUE(t.platform.Messages.empty());
    // The line has 13 words against 12 in the header, yet no column moves on: IND is still word 5,
    // 300.25. "Humans" is not an integer, so the number is 0.
    EXPECT_EQ(ReadFields(t.form), (Fields{0, "", "", "", "", "300.25", "", "3.0"}))
        << "NUM is word 12, Humans; COL is shifted to word 9";
    EXPECT_EQ(columns.Money, std::numeric_limits<std::int32_t>::min()) << "no overflow";
}

}  // namespace
}  // namespace kvorn
