/*
 * Checks FromCp1251 and ToCp1251, which convert whole texts between code page 1251 bytes and
 * QString. Decoding loses nothing: each byte gives one character of its own, so any byte string
 * comes back unchanged. Encoding a character outside the code page gives one "?", so that
 * direction can lose text but keeps the number of characters. The table is also compared with the
 * system's decoder, as a source independent of the program.
 */
#include "encoding/cp1251.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <QStringDecoder>
#endif
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace kvorn {
namespace {

// The zero byte comes first, so the string must be built by length and never pass through a C
// string.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

// 256 bytes must give 256 different UTF-16 units, none of them a surrogate or the replacement
// character. Two bytes sharing a character could not both survive the way back.
TEST(Cp1251RoundTrip, EveryByteSurvivesAsOneDistinctCharacter) {
    const std::string bytes = AllBytes();
    const QString text = FromCp1251(bytes);
    ASSERT_EQ(text.size(), 256);
    std::set<char16_t> seen;
    for (QChar ch : text) {
        EXPECT_FALSE(ch.isSurrogate());
        EXPECT_NE(ch, QChar::ReplacementCharacter);
        seen.insert(ch.unicode());
    }
    EXPECT_EQ(seen.size(), 256u) << "two bytes decode to the same character";
    EXPECT_EQ(ToCp1251(text), bytes);
}

// The program's own table against the system's decoder (Qt's "windows-1251" from ICU, or the
// Windows code page), byte by byte, so that a slip in the table shows. The program itself
// never asks the system: the Windows build of Qt has no such decoder.
TEST(Cp1251Table, AgreesWithTheSystemsDecoderForEveryByte) {
#ifndef _WIN32
    // On other systems the decoder may be absent, depending on how Qt was built; the ASSERT then
    // ends the test with a clear message instead of 255 mismatches.
    QStringDecoder decoder("windows-1251");
    ASSERT_TRUE(decoder.isValid()) << "this Qt has no windows-1251 decoder";
#endif
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // unassigned: the system gives no character, the program U+0098
        const char byte = static_cast<char>(b);
#ifdef _WIN32
        // One byte must give exactly one UTF-16 unit. MB_ERR_INVALID_CHARS makes the call fail on
        // a byte without a character instead of substituting one.
        wchar_t unit = 0;
        ASSERT_EQ(::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, &unit, 1), 1)
            << "byte " << b;
        const QString system(QChar(static_cast<char16_t>(unit)));
#else
        const QString system = decoder.decode(QByteArrayView(&byte, 1));
#endif
        EXPECT_EQ(FromCp1251(std::string(1, byte)), system) << "byte " << b;
    }
    // The loop skips this byte, so the program's own choice for it is checked here.
    EXPECT_EQ(FromCp1251("\x98"), QString(QChar(0x98)));
}

TEST(Cp1251RoundTrip, UnassignedByte98IsKept) {
    const std::string bytes = "a\x98z";
    EXPECT_EQ(ToCp1251(FromCp1251(bytes)), bytes);
}

TEST(Cp1251RoundTrip, ZeroByteInsideTextIsKept) {
    // The explicit length keeps the zero byte; without it the string would end after "x".
    const std::string bytes("x\0y", 3);
    const QString text = FromCp1251(bytes);
    EXPECT_EQ(text.size(), 3);
    EXPECT_EQ(ToCp1251(text), bytes);
}

// A text in both forms. It must convert exactly in either direction, so only characters of the
// code page belong here.
struct Case {
    const char* name;
    QString unicode;
    std::string cp1251;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Cp1251Known : public ::testing::TestWithParam<Case> {};

TEST_P(Cp1251Known, DecodesAndEncodes) {
    const Case& c = GetParam();
    EXPECT_EQ(FromCp1251(c.cp1251), c.unicode);
    EXPECT_EQ(ToCp1251(c.unicode), c.cp1251);
}

// The lambda turns each case name into part of the test's name, so names must be unique and
// contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Letters, Cp1251Known,
    ::testing::Values(
        Case{"Empty", QString(), ""},
        Case{"Ascii", QStringLiteral("ON 10 COL = 8.1\t;"), "ON 10 COL = 8.1\t;"},
        Case{"CapitalA", QString::fromUtf8("А"), "\xC0"},
        Case{"SmallYa", QString::fromUtf8("я"), "\xFF"},
        Case{"Yo", QString::fromUtf8("Ёё"), "\xA8\xB8"},
        Case{"Ukrainian", QString::fromUtf8("ІіЇїЄєҐґ"), "\xB2\xB3\xAF\xBF\xAA\xBA\xA5\xB4"},
        Case{"Word", QString::fromUtf8("Нет данных"), "\xCD\xE5\xF2 \xE4\xE0\xED\xED\xFB\xF5"},
        Case{"Signs", QString::fromUtf8("№ — € «»"), "\xB9 \x97 \x88 \xAB\xBB"},
        Case{"Serbian", QString::fromUtf8("ЂђЉљЏџ"), "\x80\x90\x8A\x9A\x8F\x9F"}),
    [](const auto& info) { return std::string(info.param.name); });

// Works in one direction only: after encoding, the "?" no longer tells which character it
// replaced.
struct OutsideCase {
    const char* name;
    QString unicode;
    std::string expected;
};
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class Cp1251Outside : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(Cp1251Outside, EachCharacterBecomesOneQuestionMark) {
    const OutsideCase& c = GetParam();
    EXPECT_EQ(ToCp1251(c.unicode), c.expected);
}

// A surrogate pair is two QChars but one character: "a", U+1F600, "b" are four units and give
// three bytes, "a?b". A lone half counts as a character of its own, and the "x" beside it must not
// be swallowed.
INSTANTIATE_TEST_SUITE_P(
    Characters, Cp1251Outside,
    ::testing::Values(
        OutsideCase{"LatinWithDiaeresis", QString::fromUtf8("aäb"), "a?b"},
        OutsideCase{"Greek", QString::fromUtf8("αβγ"), "???"},
        OutsideCase{"Chinese", QString::fromUtf8("行星"), "??"},
        OutsideCase{"ReplacementCharacter", QString(QChar::ReplacementCharacter), "?"},
        // Qt's own encoder writes 0x1A here; 0x1A is an ordinary byte of the code page.
        OutsideCase{"NotTheSubstituteByte", QString::fromUtf8("x≠y"), "x?y"},
        OutsideCase{"SurrogatePair", QString::fromUtf8("a\U0001F600b"), "a?b"},
        OutsideCase{"TwoPairsInARow", QString::fromUtf8("\U0001F600\U0001F601"), "??"},
        OutsideCase{"LoneHighSurrogate", QString(QChar(0xD83D)) + "x", "?x"},
        OutsideCase{"LoneLowSurrogate", "x" + QString(QChar(0xDE00)), "x?"},
        OutsideCase{"MixedWithCyrillic", QString::fromUtf8("Пä1"), "\xCF?1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251Outside, KeepsTheColumnsOfATable) {
    // A pasted table keeps its words where they were: one byte per character.
    const QString row = QString::fromUtf8("12\tAlpha\u00e9\t1000\t\u2603\t5");
    const std::string bytes = ToCp1251(row);
    EXPECT_EQ(bytes, "12\tAlpha?\t1000\t?\t5");
}

}  // namespace
}  // namespace kvorn
