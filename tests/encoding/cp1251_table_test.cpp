/*
 * Checks the CP1251 conversions over the full byte range. Each byte value must survive the trip
 * through its character and through UTF-8, while a character without a CP1251 byte turns into a
 * question mark. The UTF-8 test function belongs here because raw CP1251 letters must not pass as
 * UTF-8.
 */
#include "encoding/cp1251_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kvorn {
namespace {

TEST(Cp1251Table, EveryByteComesBackFromItsCharacter) {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        EXPECT_EQ(Cp1251Byte(Cp1251Character(byte)), byte) << "byte " << b;
    }
}

TEST(Cp1251Table, TheUnassignedByteIsItsOwnControlCharacter) {
    EXPECT_EQ(static_cast<unsigned>(Cp1251Character('\x98')), 0x98u);
}

TEST(Cp1251Table, ACharacterOutsideTheCodePageIsAQuestionMark) {
    // A lone surrogate too (0xD83D), which a QString may hold.
    for (const char32_t c : {U'\u00E4', U'\u03A9', U'\u2260', U'\uFFFD', char32_t{0xD83D},
                             U'\U0001F600', U'\u0080', U'\u0097', U'\u0099'}) {
        // U+0097 must fail although byte 0x97 exists: that byte is the em dash, so the number of a
        // code point is not its byte.
        EXPECT_EQ(Cp1251Byte(c), '?') << static_cast<std::uint32_t>(c);
    }
}

TEST(Cp1251Table, EveryByteGoesToUtf8AndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = Utf8FromCp1251(all);
    EXPECT_TRUE(IsWellFormedUtf8(utf8));
    EXPECT_EQ(Cp1251FromUtf8(utf8), all);
    // Each letter grows to two bytes: CF is U+041F, which UTF-8 writes as D0 9F.
    EXPECT_EQ(Utf8FromCp1251("\xCF\xEB\xE0\xED"), "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD");
}

TEST(Cp1251Table, TextThatIsNotUtf8IsToldApart) {
    EXPECT_TRUE(IsWellFormedUtf8(""));
    EXPECT_TRUE(IsWellFormedUtf8("NUM NAME"));
    EXPECT_FALSE(IsWellFormedUtf8("\xCF\xEB\xE0\xED"));  // CP1251 letters
    EXPECT_FALSE(IsWellFormedUtf8("ok \xD0"));             // cut short
}

}  // namespace
}  // namespace kvorn
