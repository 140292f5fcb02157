#include "settings/text_file.h"

#include "platform/file_system.h"
#include "platform/platform_error.h"
#include "text/str.h"

namespace kvorn {

// Anything under the name counts, a directory included: a load that meets a directory where
// its text file should be reports it ("Cannot open file") instead of passing over it.
bool FileExists(const std::filesystem::path& fileName) {
    std::error_code ec;
    return std::filesystem::exists(fileName, ec);
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& fileName) {
    std::string content;
    if (ReadFileBytes(fileName, content) != FileReadStatus::Read) {
        throw PlatformError("Cannot open file ", fileName);
    }
    return SplitLines(content);
}

void LoadLinesFromFile(LineList& list, const std::filesystem::path& fileName) {
    std::string content;
    if (ReadFileBytes(fileName, content) != FileReadStatus::Read) {
        throw PlatformError("Cannot open file ", fileName);
    }
    list.SetText(std::move(content));
}

void SaveLinesToFile(const LineList& list, const std::filesystem::path& fileName) {
    if (!WriteFileAtomically(fileName, list.TextWithLineEnds())) {
        throw PlatformError("Cannot create file ", fileName);
    }
}

namespace {

std::string TextOfLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string content;
    content.reserve(size);
    for (const auto& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

}  // namespace

void WriteTextLines(const std::filesystem::path& fileName, const std::vector<std::string>& lines) {
    if (!WriteFileAtomically(fileName, TextOfLines(lines))) {
        throw PlatformError("Cannot create file ", fileName);
    }
}

void AddTextLines(FileSet& set, const std::filesystem::path& fileName,
                  const std::vector<std::string>& lines) {
    if (!set.Add(fileName, TextOfLines(lines)))
        throw PlatformError("Cannot create file ", fileName);
}

void AddTextLines(FileSet& set, const std::filesystem::path& fileName, const LineList& lines) {
    if (!set.Add(fileName, lines.TextWithLineEnds()))
        throw PlatformError("Cannot create file ", fileName);
}

}  // namespace kvorn
