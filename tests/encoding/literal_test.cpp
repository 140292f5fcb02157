#include "encoding/literal.h"

#include <gtest/gtest.h>

#include <string>

namespace kvorn {
namespace {

TEST(Cp1251Literal, ConvertsTheProgramsRussianTexts) {
    EXPECT_EQ(Cp1251("Ход"), "\xD5\xEE\xE4");
    EXPECT_EQ(Cp1251("Ёё ok"), "\xA8\xB8 ok");
    EXPECT_EQ(Cp1251("\xE2\x82\xAC"), "?");  // the euro sign is not one of the program's texts
}

// The program's own texts, written in the sources as UTF-8.
TEST(Cp1251Literal, GivesTheBytesOfTheCodePage) {
    EXPECT_EQ(Cp1251("ON 10 COL = 8.1"), "ON 10 COL = 8.1");
    EXPECT_EQ(Cp1251("Нет данных"), "\xCD\xE5\xF2 \xE4\xE0\xED\xED\xFB\xF5");
    EXPECT_EQ(Cp1251("АяЁё«»—–№"), "\xC0\xFF\xA8\xB8\xAB\xBB\x97\x96\xB9");
    EXPECT_EQ(Cp1251(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1251Literal, MarksEveryOtherCharacterOnce) {
    EXPECT_EQ(Cp1251("Jürgen"), "J?rgen");
    EXPECT_EQ(Cp1251("Δ ← 😀"), "? ? ?");
    EXPECT_EQ(Cp1251("x\xFFy"), "x?y");
    EXPECT_EQ(Cp1251("…"), "?");  // in the code page, but not one of the program's signs
}

}  // namespace
}  // namespace kvorn
