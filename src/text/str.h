#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "text/char_set.h"
#include "text/line_list.h"

// The text toolkit: small operations on CP1251 text that every other part rests on.
// The blank is the character 0x20 only; a tab is an ordinary character. Positions count
// from 1. Operations that change a text take it by reference; the others return a new one.
namespace kvorn {

void TrimRightSpaces(std::string& text);
void TrimLeftSpaces(std::string& text);
void TrimSpaces(std::string& text);
std::string TrimmedCopy(std::string_view source);
// The text without blanks at either end, as a view into it. Inline: the calculation trims
// every script line this way each turn.
inline std::string_view TrimmedView(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    return text.substr(first, last - first);
}

void TrimRightSet(const CharSet& set, std::string& text);
void TrimLeftSet(const CharSet& set, std::string& text);
void TrimSet(const CharSet& set, std::string& text);

void ReplaceChar(char oldChar, char newChar, std::string& text);
std::string ReplaceCharCopy(char oldChar, char newChar, std::string_view source);

// Upper case by the fixed table of code page 1251 (a..z, а..я, ё), whatever the locale.
void UpCaseChar(char& c);
void UpCaseStr(std::string& text);

// Lengthens the text to `width` with `pad`; never shortens; widths above 255 change nothing.
void PadStr(std::string& text, char pad, std::int32_t width, bool atEnd);

std::string IntToStrPadded(std::int32_t value, std::int32_t width, char pad);

// Fixed-point text with "." and exactly `decimals` decimals, rounded half away from zero.
std::string FloatToStrDec(double value, std::int32_t decimals);
std::string FloatToStrPadded(double value, std::int32_t width, std::int32_t decimals, char pad);

// Whole number in decimal (optional sign) or hexadecimal ("$", "x", "X", "0x", "0X");
// `defaultValue` when the trimmed text is anything else or out of the 32-bit range.
std::int32_t StrToIntDefault(std::string_view text, std::int32_t defaultValue);

// Word statuses of TakeWordEx.
inline constexpr std::uint16_t WordFound = 0;
inline constexpr std::uint16_t WordMissing = 4;
inline constexpr std::uint16_t WordEmptyText = 6;

struct WordResult {
    std::string Word;
    std::uint16_t Status = WordFound;
    std::int32_t Position = 0;  // in the trimmed copy; 0 when no word was found or n is 0
};

// Word `n` (1 = first, 0 = the whole trimmed text) of `text` by the delimiter set.
WordResult TakeWordEx(const CharSet& delimiters, std::string_view text, std::uint8_t n);
// Gives true and the word when word `n` exists; false and an empty word otherwise.
bool TakeWord(const CharSet& delimiters, std::string_view text, std::uint8_t n, std::string& word);

// Splits a text into lines at CR LF, a lone CR or a lone LF; a break at the very end
// adds no empty last line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace kvorn
