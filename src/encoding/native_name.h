#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Between the program's CP1251 names and the file system's own names.
// Paths stay std::filesystem::path from the moment they enter the program (the executable's
// directory, a dialog's choice, a command-line argument): their bytes, or on a system with
// UTF-16 names their units, are never reinterpreted. Only names that the program composes
// from its CP1251 text (a game, a planet, a variant number, a report name) are turned into
// path elements here, and only a message turns a path back into CP1251 text.
namespace kvorn {

// A CP1251 name as a path element. Every byte has a character (the one unassigned byte 0x98
// becomes U+0098), so no name can fail.
std::filesystem::path PathFromCp1251(std::string_view cp1251);

// A path as CP1251 text for a message: a character the code page lacks, or a byte that is
// not UTF-8, becomes "?". Never use the result as a path.
std::string Cp1251FromPath(const std::filesystem::path& path);

}  // namespace kvorn
