/*
 * Checks the two single-character lookups of the code page 1251 table, from byte to character and
 * back, over all 256 bytes and for characters the code page lacks.
 */
#include "encoding/cp1251_table.h"

#include <gtest/gtest.h>

#include <cstdint>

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

// U+0080, U+0097 and U+0099 are refused because those bytes stand for other characters; only 0x98
// maps to the control character of its own value.
TEST(Cp1251Table, ACharacterOutsideTheCodePageIsAQuestionMark) {
    // A lone surrogate too (0xD83D), which a QString may hold.
    for (const char32_t c : {U'\u00E4', U'\u03A9', U'\u2260', U'\uFFFD', char32_t{0xD83D},
                             U'\U0001F600', U'\u0080', U'\u0097', U'\u0099'}) {
        EXPECT_EQ(Cp1251Byte(c), '?') << static_cast<std::uint32_t>(c);
    }
}

}  // namespace
}  // namespace kvorn
