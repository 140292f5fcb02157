#include "text/native_name.h"

#include <array>
#include <cstdint>

// Paths are built from UTF-8 (std::u8string) and read back as UTF-8, and the standard library
// maps that to the file system's own encoding: the same code serves UTF-8 and UTF-16 names.
namespace kvorn {
namespace {

// The characters of the bytes 0x80 to 0xFF of code page 1251.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98: unassigned
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0: А..я follow
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

void AppendUtf8(char32_t c, std::u8string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char8_t>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char8_t>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char8_t>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char8_t>(0x80 | (c & 0x3F)));
    }
}

char ByteOf(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
        if (UpperHalf[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Decodes the UTF-8 character at `pos`; false for a byte that does not begin a well-formed
// character (an overlong form, a surrogate, a stray continuation byte).
bool DecodeUtf8(std::u8string_view text, std::size_t& pos, char32_t& c) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        ++pos;
        return true;
    } else if (lead >= 0xC2 && lead < 0xE0) {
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
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    pos += length;
    return true;
}

}  // namespace

std::filesystem::path PathFromCp1251(std::string_view cp1251) {
    std::u8string utf8;
    utf8.reserve(cp1251.size() * 2);
    for (char byte : cp1251) {
        const auto b = static_cast<std::uint8_t>(byte);
        AppendUtf8(b < 0x80 ? char32_t{b} : char32_t{UpperHalf[b - 0x80]}, utf8);
    }
    return std::filesystem::path(utf8);
}

std::string Cp1251FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        if (DecodeUtf8(utf8, pos, c)) {
            text.push_back(ByteOf(c));
        } else {
            text.push_back('?');
            ++pos;
        }
    }
    return text;
}

}  // namespace kvorn
