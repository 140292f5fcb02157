#pragma once
#include <string>

#include "encoding/cp1251.h"
#include "encoding/path_string.h"
#include "encoding/platform_error.h"

namespace kvorn {

// Every message kvorn-calc writes on stderr begins with its name.
inline constexpr const char* MessagePrefix = "kvorn-calc: ";
// A usage error is one line, then where to look.
inline constexpr const char* TryHelp = "Try 'kvorn-calc --help'.\n";

// The terminal's view of a CP1251 text: the bytes as they are, or UTF-8.
inline std::string TerminalText(const std::string& cp1251, bool utf8) {
    return utf8 ? FromCp1251(cp1251).toStdString() : cp1251;
}

// An error for the terminal: its text, with the file it names as the user gave it or as the
// file system spells it (never with the "?" of the CP1251 text).
inline std::string TerminalError(const PlatformError& error, bool utf8) {
    if (!error.File()) return TerminalText(error.what(), utf8);
    const std::u8string name = error.File()->u8string();
    return TerminalText(error.Before(), utf8) + std::string(name.begin(), name.end()) +
           TerminalText(error.After(), utf8);
}

// An error in a CSV, which is UTF-8 throughout: the file it names as the window's dialogs
// show it (a name that is not UTF-8 read as CP1251), never its raw bytes.
inline std::string CsvError(const PlatformError& error) {
    if (!error.File()) return TerminalText(error.what(), true);
    return TerminalText(error.Before(), true) + PathToQString(*error.File()).toStdString() +
           TerminalText(error.After(), true);
}

}  // namespace kvorn
