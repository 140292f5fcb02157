/*
 * Holds TableWords, which splits a table line once, to the same results as TakeWord, which looks
 * up one word by number at each call. The first test compares them word by word over awkward
 * lines; the second covers numbers TakeWord's 8-bit parameter cannot express.
 */
#include "import/table_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/char_set.h"
#include "text/str.h"

namespace kvorn {
namespace {

// Numbers the words from 1 and puts the separator only between them, so word k of the line is "w"
// followed by k.
std::string Words(int count, const std::string& separator) {
    std::string line;
    for (int i = 1; i <= count; ++i) line += (i > 1 ? separator : "") + "w" + std::to_string(i);
    return line;
}

// The import splits each line once instead of asking TakeWord for every word number; that
// is only sound while both give the same word for every number.
TEST(TableWords, GiveExactlyTheWordsOfTakeWordWithTabAndBlank) {
    const std::vector<std::string> lines = {
        "",
        "   ",
        "\t\t",
        "a",
        "  NUM\tNAME  SIZE \t\t POP  ",
        "\tlead\ttab",
        "trail tab\t",
        "x\x01y \x1b\tz\x7f",
        "caf\xE9 \xC7\xE5\xEC\xEB\xFF\t\xFF",
        "cr\rinside\nlf",
        std::string("nul\0inside word", 15),
        Words(254, " "),
        Words(255, "\t"),
        Words(300, " \t "),
        std::string(5000, 'x') + " tail",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const TableWords words(lines[i]);
        for (int k = 1; k <= 255; ++k) {
            std::string expected;
            TakeWord(TabBlankSet, lines[i], static_cast<std::uint8_t>(k), expected);
            ASSERT_EQ(words.Word(k), expected) << "word " << k;
        }
    }
}

TEST(TableWords, NumbersOutsideOneTo255SelectNoWord) {
    const std::string line = Words(300, "\t");
    const TableWords words(line);
    EXPECT_EQ(words.Count(), 255);
    EXPECT_EQ(words.Word(255), "w255");
    // Cut to 8 bits, 257 would become 1, and 511 and -1 would become 255, all numbers of existing
    // words, so a narrowing conversion would return text here.
    for (std::int32_t number : {0, -1, -255, 256, 257, 511, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(words.Word(number), "") << "number " << number;
    }
}

}  // namespace
}  // namespace kvorn
