#pragma once
#include <array>
#include <string_view>

#include "text/char_set.h"

// Reading the words of a command line without copying anything. The script is read twice a
// turn, so its words are views into the line instead of TakeWord's trimmed copies.
namespace kvorn::script {

// The members of BlankSet and CommandSet, as function objects that SplitWords inlines.
inline constexpr auto IsBlankDelimiter = [](char c) { return c == ' '; };
inline constexpr std::array<bool, 256> CommandDelimiters = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {' ', '*', ';', '='}) table[c] = true;
    return table;
}();
inline constexpr auto IsCommandDelimiter = [](char c) {
    return CommandDelimiters[static_cast<unsigned char>(c)];
};

// Puts the first words of `text` into `words` (at most `maxWords`) and gives their number.
// A word is a maximal run of characters that are not delimiters. For a delimiter set that
// holds the blank, as both sets of the script do, word n is exactly the word TakeWord gives:
// with the blank a delimiter, TakeWord's trimming removes only delimiters at the ends and its
// words hold no blanks to trim.
template <class IsDelimiter>
int SplitWords(std::string_view text, IsDelimiter isDelimiter, std::string_view* words,
               int maxWords) {
    int count = 0;
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (count < maxWords) {
        while (i < size && isDelimiter(text[i])) ++i;
        if (i == size) break;
        const std::size_t start = i;
        while (i < size && !isDelimiter(text[i])) ++i;
        // In bounds by the loops above: no checked substr.
        words[count++] = std::string_view(text.data() + start, i - start);
    }
    return count;
}

// Whether `word`, upper-cased by the program's case table, is `upperKeyword` (capital Latin
// letters). Only a Latin small letter upper-cases to a Latin capital, and it differs from it
// in bit 5 alone, so the comparison needs no upper-cased copy.
inline bool IsKeyword(std::string_view word, std::string_view upperKeyword) {
    if (word.size() != upperKeyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if ((static_cast<unsigned char>(word[i]) & 0xDF) != upperKeyword[i]) return false;
    }
    return true;
}

}  // namespace kvorn::script
