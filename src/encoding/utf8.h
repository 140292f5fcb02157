#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 and UTF-16, the forms in which Unicode reaches the program: the sources' literals, the
// file system's names, Windows' wide calls. The one decoder of the program; the conversions of
// encoding/ all go through it.
namespace kvorn {

// Decodes the UTF-8 character at `pos` of `text` and moves `pos` past it. False, with `pos`
// unchanged, for a byte that does not begin a well-formed character: a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, a value beyond U+10FFFF.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& character);

// Appends `character` (no surrogate, at most U+10FFFF) as UTF-8.
void AppendUtf8(char32_t character, std::u8string& out);

// UTF-8 as UTF-16, the units of Windows' wide calls. A byte that begins no well-formed
// character becomes one U+FFFD, and the rest is read on from the next byte.
std::u16string Utf16FromUtf8(std::string_view utf8);

#ifdef _WIN32
// On Windows a wchar_t is a UTF-16 unit: the text a wide call (CreateMutexW, WriteConsoleW)
// takes.
inline std::wstring WideFromUtf8(std::string_view utf8) {
    const std::u16string units = Utf16FromUtf8(utf8);
    return std::wstring(units.begin(), units.end());
}
#endif

}  // namespace kvorn
