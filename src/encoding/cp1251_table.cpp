/*
 * Converts between UTF-8 and CP1251 one character at a time, with UTF-8 decoding and encoding left
 * to encoding/utf8.h. The way to a byte is a binary search in an index derived from the header's
 * table, the way back a direct lookup. Input that has no byte turns into "?" and never stops a
 * conversion.
 */
#include "encoding/cp1251_table.h"

#include <algorithm>
#include <utility>

#include "encoding/utf8.h"

namespace kvorn {
namespace {

struct ByteOfCharacter {
    char16_t Character;
    unsigned char Byte;
};

// The way back, sorted by character, made at compile time from the table itself so that both
// directions are exact inverses; the assertion below refuses a table with a character twice.
constexpr std::array<ByteOfCharacter, 128> UpperHalfByCharacter = [] {
    std::array<ByteOfCharacter, 128> entries{};
    for (int byte = 0x80; byte < 0x100; ++byte)
        entries[byte - 0x80] = {Cp1251Characters[byte], static_cast<unsigned char>(byte)};
    // Cp1251Byte searches this array by halves, which works only in ascending order of character.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.Character < b.Character; });
    return entries;
}();

// Sorting puts equal characters side by side, so comparing neighbours finds every duplicate. The
// checks against 0x80 protect the shortcut in Cp1251Byte, which returns ASCII without looking at
// the index.
constexpr bool OneToOne() {
    for (int byte = 0; byte < 0x80; ++byte)
        if (Cp1251Characters[byte] != byte) return false;
    for (std::size_t i = 0; i < UpperHalfByCharacter.size(); ++i) {
        if (UpperHalfByCharacter[i].Character < 0x80) return false;
        if (i > 0 && UpperHalfByCharacter[i - 1].Character == UpperHalfByCharacter[i].Character)
            return false;
    }
    return true;
}
static_assert(OneToOne(), "two bytes of code page 1251 would have the same character");

}  // namespace

char Cp1251Byte(char32_t character) {
    // ASCII is itself: no search for most text.
    if (character < 0x80) return static_cast<char>(character);
    const auto it = std::lower_bound(
        UpperHalfByCharacter.begin(), UpperHalfByCharacter.end(), character,
        [](const ByteOfCharacter& entry, char32_t c) { return entry.Character < c; });
    // The search gives the first entry not below the character, which need not be a match: U+0410
    // finds its own entry, byte 0xC0, but U+0100 lands on U+0401 and gives "?".
    if (it == UpperHalfByCharacter.end() || it->Character != character) return '?';
    return static_cast<char>(it->Byte);
}

std::string Cp1251FromUtf8(std::string_view utf8, bool (*allowed)(char32_t)) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        if (DecodeUtf8(utf8, pos, c)) {
            text.push_back(allowed == nullptr || allowed(c) ? Cp1251Byte(c) : '?');
        } else {
            text.push_back('?');
            // A failed decode leaves pos where it was; without this step the loop would never end.
            ++pos;
        }
    }
    return text;
}

std::string Utf8FromCp1251(std::string_view cp1251) {
    std::u8string utf8;
    // Only an estimate: a character such as U+2116 takes three bytes, and the string then grows.
    utf8.reserve(cp1251.size() * 2);
    for (char byte : cp1251) AppendUtf8(Cp1251Character(byte), utf8);
    return std::string(utf8.begin(), utf8.end());
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        if (!DecodeUtf8(text, pos, c)) return false;
    }
    return true;
}

}  // namespace kvorn
