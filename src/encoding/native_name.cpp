#include "encoding/native_name.h"

#include "encoding/cp1251_table.h"
#include "encoding/utf8.h"

// Paths are built from UTF-8 (std::u8string) and read back as UTF-8, and the standard library
// maps that to the file system's own encoding: the same code serves UTF-8 and UTF-16 names.
namespace kvorn {

std::filesystem::path PathFromCp1251(std::string_view cp1251) {
    std::u8string utf8;
    utf8.reserve(cp1251.size() * 2);
    for (char byte : cp1251) AppendUtf8(Cp1251Character(byte), utf8);
    return std::filesystem::path(utf8);
}

std::string Cp1251FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return Cp1251FromUtf8(
        std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace kvorn
