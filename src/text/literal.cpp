/*
 * Converts UTF-8 text to CP1251: Cp1251 decodes one character at a time and FromCodePoint gives
 * its single byte, or a question mark for a character it has no case for.
 */
#include "text/literal.h"

namespace kvorn {

namespace {

char FromCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    // The letters А to я lie in the same order in both encodings, so one offset serves them all:
    // я, 0x044F, becomes 0xC0 + 0x3F = 0xFF.
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
    switch (cp) {
        case 0x0401:
            return static_cast<char>(0xA8);  // Ё
        case 0x0451:
            return static_cast<char>(0xB8);  // ё
        case 0x00AB:
            return static_cast<char>(0xAB);  // «
        case 0x00BB:
            return static_cast<char>(0xBB);  // »
        case 0x2014:
            return static_cast<char>(0x97);  // em dash
        case 0x2013:
            return static_cast<char>(0x96);  // en dash
        case 0x2116:
            return static_cast<char>(0xB9);  // №
        default:
            return '?';
    }
}

}  // namespace

std::string Cp1251(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto byte = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (byte < 0x80) {
            cp = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            cp = byte & 0x1F;
            extra = 1;
        } else if ((byte & 0xF0) == 0xE0) {
            cp = byte & 0x0F;
            extra = 2;
        } else if ((byte & 0xF8) == 0xF0) {
            cp = byte & 0x07;
            extra = 3;
        } else {
            // A byte that cannot begin a character costs one question mark, and decoding resumes
            // at the next byte.
            out.push_back('?');
            ++i;
            continue;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            // Each further byte adds six bits: D0 90 gives 0x10, then 0x410, the letter А.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        out.push_back(FromCodePoint(cp));
    }
    return out;
}

}  // namespace kvorn
