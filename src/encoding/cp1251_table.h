#pragma once
#include <array>
#include <string>
#include <string_view>

// Code page 1251 itself: the character of every byte value, written out once here for every
// conversion of the program, so that nothing depends on the code pages a system happens to
// carry (the Windows build of Qt has none, and a stripped-down Windows may lack this one).
namespace kvorn {

// The one byte the code page leaves unassigned (0x98) is carried as the C1 control U+0098, so
// that every byte value has a character of its own and survives a round trip.
inline constexpr std::array<char16_t, 256> Cp1251Characters = [] {
    // The bytes 0x80 to 0xFF; the lower half is ASCII.
    constexpr char16_t upperHalf[128] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
        0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
        0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
        0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98: unassigned
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
        0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
        0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
        0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0: А..я follow
        0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421,
        0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B,
        0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435,
        0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
        0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449,
        0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    };
    std::array<char16_t, 256> characters{};
    for (int byte = 0; byte < 0x80; ++byte) characters[byte] = static_cast<char16_t>(byte);
    for (int byte = 0x80; byte < 0x100; ++byte) characters[byte] = upperHalf[byte - 0x80];
    return characters;
}();

// The character of a CP1251 byte.
constexpr char16_t Cp1251Character(char byte) {
    return Cp1251Characters[static_cast<unsigned char>(byte)];
}

// The CP1251 byte of a character, or "?" when the code page has none (a character beyond the
// basic plane, a surrogate, a Latin letter with a diacritic...). "?" and not Qt's or the
// system's substitute (0x1A, a look-alike letter): 0x1A is an ordinary byte of the code page,
// and a look-alike is another name.
char Cp1251Byte(char32_t character);

// UTF-8 text as CP1251, one byte a character: "?" for a character the code page lacks and for
// each byte that begins no well-formed UTF-8 character.
// With `allowed`, a character it refuses becomes "?" as well.
std::string Cp1251FromUtf8(std::string_view utf8, bool (*allowed)(char32_t) = nullptr);

// CP1251 text as UTF-8, for the files the program writes in UTF-8 (its CSV); every byte has
// its character.
std::string Utf8FromCp1251(std::string_view cp1251);

// The text is UTF-8 throughout: every byte belongs to a well-formed character.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace kvorn
