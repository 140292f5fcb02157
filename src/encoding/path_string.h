#pragma once
#include <QString>
#include <filesystem>

// Paths between the program and Qt, which holds them as Unicode text. The conversion goes
// through UTF-8, which the standard library maps to the file system's own names (bytes
// here, UTF-16 on another system), so that nothing passes through code page 1251.
namespace kvorn {

// For showing: a name of the path that is not UTF-8 is shown as CP1251. Such a text leads
// Qt to no file: a path that must reach a file stays a std::filesystem::path.
QString PathToQString(const std::filesystem::path& path);
std::filesystem::path PathFromQString(const QString& text);

}  // namespace kvorn
