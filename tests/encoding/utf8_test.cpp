/*
 * Checks the UTF-8 decoder and encoder one character at a time, then the conversion of whole texts
 * to UTF-16. DecodeUtf8 reads at a position and moves it past the character only on success, so a
 * caller can tell how much was taken. Utf16FromUtf8 goes further with malformed input: it puts a
 * replacement character for each bad byte and carries on.
 */
#include "encoding/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kvorn {
namespace {

// For a refused sequence the character field is not looked at; those cases give 0.
struct DecodeCase {
    const char* name;
    std::string utf8;
    bool wellFormed;
    char32_t character;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

// On success the position must stand right after the sequence, at the added "z". On refusal it
// must stay at 0, which leaves the caller to decide how to step over the bad byte.
TEST_P(Utf8Decode, TakesAWellFormedCharacterAndRefusesTheRest) {
    const DecodeCase& c = GetParam();
    // The character is followed by more text, which the decoder must not take.
    const std::string text = c.utf8 + "z";
    std::size_t pos = 0;
    char32_t character = 0;
    ASSERT_EQ(DecodeUtf8(text, pos, character), c.wellFormed);
    if (c.wellFormed) {
        EXPECT_EQ(pos, c.utf8.size());
        EXPECT_EQ(static_cast<std::uint32_t>(character), static_cast<std::uint32_t>(c.character));
    } else {
        EXPECT_EQ(pos, 0u);
    }
}

// The cases sit at the edges of each length: DF BF is 0x7FF, the highest value two bytes can hold.
// Overlong forms are refused although their bits give a value: C0 AF and E0 80 AF would both be
// 0x2F, the slash, and F0 8F BF BF would be 0xFFFF, which fits in three bytes. ED A0 80 would be
// the surrogate 0xD800, and F4 90 80 80 would be 0x110000, one past the last character.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decode,
    ::testing::Values(DecodeCase{"Ascii", "A", true, U'A'},
                      DecodeCase{"ZeroByte", std::string(1, '\0'), true, U'\0'},
                      DecodeCase{"TwoBytes", "\xD0\x98", true, U'\u0418'},
                      DecodeCase{"LastOfTwoBytes", "\xDF\xBF", true, U'\u07FF'},
                      DecodeCase{"ThreeBytes", "\xE2\x84\x96", true, U'\u2116'},
                      DecodeCase{"LastOfTheBasicPlane", "\xEF\xBF\xBF", true, U'\uFFFF'},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", true, U'\U0001F600'},
                      DecodeCase{"LastCharacter", "\xF4\x8F\xBF\xBF", true, U'\U0010FFFF'},
                      DecodeCase{"StrayContinuation", "\x80", false, 0},
                      DecodeCase{"OverlongSlash", "\xC0\xAF", false, 0},
                      DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", false, 0},
                      DecodeCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false, 0},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", false, 0},
                      DecodeCase{"BeyondTheLastCharacter", "\xF4\x90\x80\x80", false, 0},
                      DecodeCase{"LeadByteF5", "\xF5\x80\x80\x80", false, 0},
                      DecodeCase{"ByteFF", "\xFF", false, 0},
                      DecodeCase{"CutShortByAnotherCharacter", "\xE2\x84", false, 0},
                      DecodeCase{"Cp1251Word", "\xC8\xE3\xF0\xE0", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Here nothing follows the lead bytes, unlike in the cases above, where the added "z" ends a short
// sequence. The decoder must notice the end of the text before it reads a continuation byte.
TEST(Utf8Decode, ASequenceCutShortByTheEndIsRefused) {
    for (const std::string text : {"\xD0", "\xE2\x84", "\xF0\x9F\x98"}) {
        std::size_t pos = 0;
        char32_t character = 0;
        EXPECT_FALSE(DecodeUtf8(text, pos, character)) << text.size() << " bytes";
        EXPECT_EQ(pos, 0u);
    }
}

// The values lie on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF
// and 0x10000. A wrong limit in the encoder would give an overlong or damaged sequence, which the
// decoder refuses.
TEST(Utf8Encode, EveryLengthDecodesBackToItsCharacter) {
    for (const char32_t c : {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\u0418', U'\uFFFF',
                             U'\U00010000', U'\U0001F600', U'\U0010FFFF'}) {
        std::u8string utf8;
        AppendUtf8(c, utf8);
        const std::string bytes(utf8.begin(), utf8.end());
        std::size_t pos = 0;
        char32_t back = 0;
        ASSERT_TRUE(DecodeUtf8(bytes, pos, back)) << static_cast<std::uint32_t>(c);
        // One character must use up everything that was appended, with no bytes left over.
        EXPECT_EQ(pos, bytes.size());
        EXPECT_EQ(static_cast<std::uint32_t>(back), static_cast<std::uint32_t>(c));
    }
}

// The expected text is in UTF-16 units, so a character beyond U+FFFF counts as two.
struct Utf16Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class Utf16FromUtf8Text : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16FromUtf8Text, GivesTheUnits) {
    EXPECT_EQ(Utf16FromUtf8(GetParam().utf8), GetParam().utf16);
}

// A sequence cut short or forbidden is not replaced as a whole: E2 84 at the end gives two
// replacements, and the three bytes of an encoded surrogate give three.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16FromUtf8Text,
    ::testing::Values(Utf16Case{"Empty", "", u""},
                      Utf16Case{"Path", "C:\\Games\\Kvorn\\", u"C:\\Games\\Kvorn\\"},
                      Utf16Case{"Cyrillic", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0 \xE2\x84\x96",
                                u"\u0418\u0433\u0440\u0430 \u2116"},
                      Utf16Case{"BeyondTheBasicPlane",
                                "a\xF0\x9F\x98\x80"
                                "b",
                                u"a\U0001F600b"},
                      // One replacement a byte that begins no character; the text goes on after it.
                      Utf16Case{"StrayBytes", "x\xFF\x80y", u"x\uFFFD\uFFFDy"},
                      Utf16Case{"CutShort", "x\xE2\x84", u"x\uFFFD\uFFFD"},
                      Utf16Case{"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
