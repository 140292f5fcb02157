#include "settings/text_file.h"

#include <functional>
#include <string>
#include <string_view>

#include "encoding/platform_error.h"
#include "platform/file_system.h"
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
    // Written in pieces of about a megabyte: the lines of a long script (and of the report
    // that holds it) reach the file without a whole second copy of their text.
    constexpr std::size_t PieceSize = std::size_t{1} << 20;
    const auto pieces = [&lines](const std::function<bool(std::string_view)>& write) {
        std::string piece;
        piece.reserve(PieceSize);
        const std::size_t count = lines.Count();
        for (std::size_t i = 0; i < count; ++i) {
            piece += lines.LineText(i);
            piece += "\r\n";
            if (piece.size() >= PieceSize) {
                if (!write(piece)) return false;
                piece.clear();
            }
        }
        return piece.empty() || write(piece);
    };
    if (!set.Add(fileName, pieces)) throw PlatformError("Cannot create file ", fileName);
}

}  // namespace kvorn
