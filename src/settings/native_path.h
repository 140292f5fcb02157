#pragma once
#include <string>
#include <string_view>

// File names inside the program are CP1251 like all its text (a Cyrillic game name becomes
// a directory name); the file system of this system speaks UTF-8. Every call into the file
// system goes through NativePath, so that the player's directories show their real names
// in a file manager and in the variant dialog.
namespace kvorn {

// CP1251 to UTF-8; all 256 byte values have a character (0x98, unassigned, becomes U+0098).
std::string NativePath(std::string_view cp1251Name);
// UTF-8 to CP1251; a character the code page lacks, or a byte that is not UTF-8, becomes "?".
std::string FromNativePath(std::string_view nativeName);

}  // namespace kvorn
