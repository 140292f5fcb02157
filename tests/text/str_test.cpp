/*
 * Covers the byte-string helpers: trimming, replacing, upper case, padding, integer conversion,
 * word extraction and line splitting. The strings hold one byte per character, with Cyrillic in
 * code page 1251. Word extraction builds on trimming: the text is trimmed by the delimiter set
 * first, and positions count from there. Most tests walk a table of inputs, including the empty
 * and out-of-range ones.
 */
#include "text/str.h"

#include <gtest/gtest.h>

#include "encoding/literal.h"

namespace kvorn {
namespace {

TEST(Trim, OnlyTheBlankCounts) {
    // A tab is not a blank here, so the outer tabs stop the trimming at once and protect the
    // blanks inside them.
    std::string s = "\t a b \t";
    TrimSpaces(s);
    EXPECT_EQ(s, "\t a b \t");
    s = "   ";
    TrimSpaces(s);
    EXPECT_EQ(s, "");
    s = "  x  ";
    TrimRightSpaces(s);
    EXPECT_EQ(s, "  x");
    TrimLeftSpaces(s);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(TrimmedCopy("  12 "), "12");
}

TEST(Trim, SetTrimsBothEndsAndLeavesInnerMembers) {
    std::string s = "**a*b**";
    TrimSet(CharSet("*"), s);
    EXPECT_EQ(s, "a*b");
    s = " =;x= ";
    // CommandSet holds the blank, the equals sign and the semicolon, so a mixed run of them is
    // removed from both ends.
    TrimSet(CommandSet, s);
    EXPECT_EQ(s, "x");
}

TEST(ReplaceChar, ReplacesEveryExactByte) {
    EXPECT_EQ(ReplaceCharCopy('.', '_', "Alpha.b.c"), "Alpha_b_c");
    EXPECT_EQ(ReplaceCharCopy('a', 'X', "aAa"), "XAX");
    EXPECT_EQ(ReplaceCharCopy('a', 'X', ""), "");
}

TEST(UpCase, FollowsTheFixedCyrillicTable) {
    std::string s = Cp1251("ёжик Qwerty");
    UpCaseStr(s);
    EXPECT_EQ(s, Cp1251("ЁЖИК QWERTY"));
    // Every byte: only a..z, а..я and ё change.
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        UpCaseChar(c);
        int expected = b;
        if (b >= 0x61 && b <= 0x7A) expected = b - 0x20;
        // Bytes 0xE0 to 0xFF are the small Cyrillic letters and lie 0x20 above their capitals, as
        // in ASCII. The letter at 0xB8 lies outside that run and is only 0x10 above its capital,
        // so it needs its own case.
        if (b >= 0xE0) expected = b - 0x20;
        if (b == 0xB8) expected = 0xA8;
        // The cast is needed because char may be signed, and bytes from 0x80 up would then compare
        // as negative numbers.
        EXPECT_EQ(static_cast<unsigned char>(c), expected) << "byte " << b;
    }
}

TEST(PadStr, LengthensButNeverShortensAndIgnoresWidthsAbove255) {
    struct Case {
        int width;
        bool atEnd;
        const char* expected;
    } cases[] = {{5, false, "   12"}, {5, true, "12   "}, {2, false, "12"},
                 {0, false, "12"},    {-3, true, "12"},   {256, false, "12"}};
    for (const auto& c : cases) {
        std::string s = "12";
        PadStr(s, ' ', c.width, c.atEnd);
        EXPECT_EQ(s, c.expected) << c.width << " " << c.atEnd;
    }
    std::string s = "1";
    // 255 is the largest width that still pads; 256 in the table above leaves the string as it
    // was.
    PadStr(s, '0', 255, false);
    EXPECT_EQ(s.size(), 255u);
}

TEST(IntToStrPadded, WritesEveryValueIncludingTheMostNegative) {
    EXPECT_EQ(IntToStrPadded(-7, 4, ' '), "  -7");
    EXPECT_EQ(IntToStrPadded(-7, 0, ' '), "-7");
    EXPECT_EQ(IntToStrPadded(0, 1, ' '), "0");
    EXPECT_EQ(IntToStrPadded(301, 4, ' '), " 301");
    EXPECT_EQ(IntToStrPadded(12345, 4, ' '), "12345");
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    // The value has no positive counterpart in 32 bits, so negating it first would overflow.
    EXPECT_EQ(IntToStrPadded(-2147483647 - 1, 0, ' '), "-2147483648");
}

TEST(StrToIntDefault, ReadsDecimalAndHexadecimalForms) {
    // Hexadecimal text gives the 32 bits as they are, so $FFFFFFFF is -1. Leading zeros do not
    // count towards the limit: $00000000FF is 255, but $123456789 needs more than 32 bits and
    // gives the default. A sign is accepted only before decimal digits.
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {" 42 ", 42},
        {"-42", -42},
        {"+42", 42},
        {"007", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"X1f", 31},
        {"x10", 16},
        {"0X7fffffff", 2147483647},
        {"$FFFFFFFF", -1},
        {"$00000000FF", 255},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // not numbers: the default
        {"", -99},
        {"+", -99},
        {"-", -99},
        {"4 2", -99},
        {"42a", -99},
        {"4.2", -99},
        {"2147483648", -99},
        {"-2147483649", -99},
        {"\t42", -99},
        {"$", -99},
        {"0x", -99},
        {"-$1F", -99},
        {"$123456789", -99},
        {"$G", -99},
        {"99999999999999999999", -99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToIntDefault(c.text, -99), c.expected) << '"' << c.text << '"';
    }
}

TEST(TakeWordEx, StatusAndPositionInTheTrimmedCopy) {
    // Positions count from 1 in the trimmed text: "  x  yy" becomes "x  yy", where yy starts at 4.
    // Position 0 goes with a missing word and with word 0, which stands for the whole text.
    struct Case {
        const char* name;
        CharSet set;
        const char* text;
        int n;
        const char* word;
        int status;
        int position;
    } cases[] = {
        {"empty text", BlankSet, "", 1, "", WordEmptyText, 0},
        {"blanks only", BlankSet, "   ", 1, "", WordEmptyText, 0},
        {"too few words", BlankSet, "a b", 3, "", WordMissing, 0},
        {"position after trimming", BlankSet, "  x  yy", 2, "yy", WordFound, 4},
        {"word 0 is the whole trimmed text", BlankSet, " a b ", 0, "a b", WordFound, 0},
        {"word 0 of nothing", BlankSet, "  ", 0, "", WordFound, 0},
        {"delimiters trimmed first", CommandSet, "== a =", 1, "a", WordFound, 1},
        {"runs of delimiters separate once", TabBlankSet, "a\t\tb", 2, "b", WordFound, 4},
        {"last word at the end", CommandSet, "ON 10 COL = 8.1", 4, "8.1", WordFound, 13},
        {"no fifth word", CommandSet, "ON 10 COL = 8.1", 5, "", WordMissing, 0},
        {"blank word between delimiters", CharSet("="), "a=   =b", 2, "", WordFound, 3},
    };
    for (const auto& c : cases) {
        WordResult r = TakeWordEx(c.set, c.text, static_cast<std::uint8_t>(c.n));
        EXPECT_EQ(r.Word, c.word) << c.name;
        EXPECT_EQ(r.Status, c.status) << c.name;
        EXPECT_EQ(r.Position, c.position) << c.name;
    }
}

TEST(TakeWord, FoundFlagAndWords) {
    // An empty word does not by itself mean false: word 2 of "a=   =b" is found and trimmed to
    // nothing. Word 0 of a blank text is false here, although TakeWordEx reports WordFound for it.
    struct Case {
        CharSet set;
        const char* text;
        int n;
        bool found;
        const char* word;
    } cases[] = {
        {BlankSet, " ON 10 COL = 8.1 ", 1, true, "ON"},
        {BlankSet, " ON 10 COL = 8.1 ", 3, true, "COL"},
        {BlankSet, " ON 10 COL = 8.1 ", 4, true, "="},
        {CommandSet, " ON 10 COL = 8.1 ", 4, true, "8.1"},
        {CommandSet, " ON 10 COL = 8.1 ", 5, false, ""},
        {BlankSet, "a b", 0, true, "a b"},
        {BlankSet, "    ", 0, false, ""},
        {CharSet("="), "a=   =b", 2, true, ""},
        {CommandSet, "ON 5 CAP = NOT; comment", 4, true, "NOT"},
        {BlankSet, "ON\t5 CAP", 1, true, "ON\t5"},
    };
    for (const auto& c : cases) {
        // The old content shows that the word is overwritten with an empty string when nothing is
        // found.
        std::string word = "stale";
        EXPECT_EQ(TakeWord(c.set, c.text, static_cast<std::uint8_t>(c.n), word), c.found) << c.text;
        EXPECT_EQ(word, c.word) << c.text << " #" << c.n;
    }
}

TEST(SplitLines, EveryKindOfBreakAndNoEmptyLastLine) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines(""), V{});
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(SplitLines("h\r\nd\r\n"), (V{"h", "d"}));
    EXPECT_EQ(SplitLines("a\rb\nc\r\n\r\nd"), (V{"a", "b", "c", "", "d"}));
    EXPECT_EQ(SplitLines("\n"), V{""});
    EXPECT_EQ(SplitLines("x\n\n"), (V{"x", ""}));
    // The first CR is a break of its own and CR LF is a single one, which makes two empty lines,
    // not three.
    EXPECT_EQ(SplitLines("\r\r\n"), (V{"", ""}));
}

}  // namespace
}  // namespace kvorn
