#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Names typed by the player or taken from the clipboard become directory and file names.
namespace kvorn {

// The text with every "\", ":", "/", ".", "?" and "*" replaced by "_". A name so treated can
// be neither a path of its own nor "." or "..", so it always stays one entry of the
// directory it is put in. A NUL byte is replaced as well: the file system would cut the
// path there and write somewhere else than the program asked.
std::string DirectoryNameCopy(std::string_view text);

// `dir` with the CP1251 name `name` joined on as one more path element. The directory stays
// the file system's own name, byte for byte; only the name is converted.
std::filesystem::path WithCp1251Name(const std::filesystem::path& dir, std::string_view name);

}  // namespace kvorn
