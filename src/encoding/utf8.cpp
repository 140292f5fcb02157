/*
 * Converts between UTF-8, code points and UTF-16 by moving payload bits in groups of six.
 * Utf16FromUtf8 calls DecodeUtf8 in a loop; since a failed decode leaves the position where it
 * was, the loop must step over the bad byte itself or it would never end.
 */
#include "encoding/utf8.h"

#include <cstdint>

namespace kvorn {

bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& character) {
    // The caller must keep pos below text.size(): this read is unchecked.
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        character = lead;
        ++pos;
        return true;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
        length = 2, minimum = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, minimum = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, minimum = 0x10000, c = lead & 0x07;
    } else {
        return false;
    }
    if (pos + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[pos + k]);
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below the minimum 0x800,
    // and F4 90 80 80 gives 0x110000.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    character = c;
    pos += length;
    return true;
}

void AppendUtf8(char32_t c, std::u8string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char8_t>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char8_t>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char8_t>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char8_t>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char8_t>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
    }
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string units;
    units.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        if (!DecodeUtf8(utf8, pos, c)) {
            units.push_back(u'\uFFFD');
            ++pos;
        } else if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            // The subtraction leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600,
            // which gives D83D and DE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return units;
}

}  // namespace kvorn
