#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_set.h"
#include "text/line_list.h"

// Text files of a variant: CP1251 lines, each ended by CR LF when written.
namespace kvorn {

// True when anything exists under the name, a directory included.
bool FileExists(const std::filesystem::path& fileName);

// Reads the whole file as lines (CR LF, lone CR or lone LF end a line; a break at the very
// end adds no empty line). Throws PlatformError "Cannot open file <fileName>", also for a
// file larger than the read ceiling (platform/file_system.h).
std::vector<std::string> ReadTextLines(const std::filesystem::path& fileName);

// Writes every line followed by CR LF. The text goes to a temporary file in the same
// directory that is then renamed over the old one, so a crash or a full disk leaves the
// previous version whole. Throws PlatformError "Cannot create file <fileName>".
void WriteTextLines(const std::filesystem::path& fileName, const std::vector<std::string>& lines);

// The same, as one file of a set written together (platform/file_set.h): the text goes to the
// temporary file now, and takes its place at the set's Commit. Throws as WriteTextLines.
void AddTextLines(FileSet& set, const std::filesystem::path& fileName,
                  const std::vector<std::string>& lines);
// The same for the lines of a list, taken as the list holds them: a memo's long script is
// written without being copied into a vector of lines first.
void AddTextLines(FileSet& set, const std::filesystem::path& fileName, const LineList& lines);

// Memo helpers over the ones above: the file's text goes into the list whole, and the
// list's text is written whole, with no vector of lines between (a long command script
// would cost several times its size so).
void LoadLinesFromFile(LineList& list, const std::filesystem::path& fileName);
void SaveLinesToFile(const LineList& list, const std::filesystem::path& fileName);

}  // namespace kvorn
