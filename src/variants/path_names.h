#pragma once
#include <string>
#include <string_view>

// Names typed by the player or taken from the clipboard become directory and file names.
namespace kvorn {

// The text with every "\", ":", "/", ".", "?" and "*" replaced by "_". A name so treated can
// be neither a path of its own nor "." or "..", so it always stays one entry of the
// directory it is put in. A NUL byte is replaced as well: the file system would cut the
// path there and write somewhere else than the program asked.
std::string DirectoryNameCopy(std::string_view text);

}  // namespace kvorn
