/*
 * Splits a line into views of its words in one pass and looks them up by number; " 12  Abc " gives
 * word 1 "12" and word 2 "Abc".
 */
#include "import/table_words.h"

#include "text/char_set.h"

namespace kvorn {

namespace {

bool IsSeparator(char c) { return TabBlankSet.Contains(c); }

}  // namespace

TableWords::TableWords(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && Count() < MaxWordNumber) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        // Separators at the end of the line must not add an empty last word.
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) ++i;
        words_.push_back(line.substr(start, i - start));
    }
}

std::string_view TableWords::Word(std::int32_t number) const {
    if (number < 1 || number > Count()) return {};
    return words_[static_cast<std::size_t>(number - 1)];
}

}  // namespace kvorn
