#include "paths/directories.h"

// The directory walk. Paths are taken whole, whatever their length. An absolute path begins
// with the separator: that root is taken as a part of its own, like a drive "C:", and is
// never created, so the walk goes on below it instead of stopping at an empty first part.
namespace kvorn {
namespace {

// Parts of at most this many characters (a drive "C:", "C:\", the root) are never created.
constexpr std::size_t ShortestCreatedPath = 4;

}  // namespace

void NextPathPart(std::size_t& position, PathView path, PathString& accumulated, bool& moreParts,
                  bool firstPart) {
    if (path.size() < ShortestCreatedPath || position < 1 || position > path.size()) {
        moreParts = false;
        return;
    }
    if (firstPart && position == 1 && path.front() == PathSeparator) {
        accumulated = PathString(1, PathSeparator);
        position = 2;
        moreParts = true;
        return;
    }

    const std::size_t start = position - 1;
    const std::size_t stop = path.find(PathSeparator, start);
    PathView part;
    if (stop == PathView::npos) {
        part = path.substr(start);
        position = path.size();
        moreParts = false;
    } else {
        part = path.substr(start, stop - start);
        const bool separatorIsLast = stop + 1 == path.size();
        position = separatorIsLast ? stop + 1 : stop + 2;
        moreParts = !separatorIsLast;
    }
    if (part.empty()) {
        moreParts = false;
        return;
    }
    const bool atRoot = accumulated.size() == 1 && accumulated.front() == PathSeparator;
    if (!firstPart && !atRoot) accumulated += PathSeparator;
    accumulated.append(part);
}

std::filesystem::path DirectoryOf(const std::filesystem::path& fileName) {
    return std::filesystem::path(fileName).remove_filename();
}

std::filesystem::path AsDirectory(const std::filesystem::path& dir) {
    // No file name: empty, or ending with a separator (on Windows "/" counts too).
    if (!dir.has_filename()) return dir;
    return dir.native() + PathSeparator;
}

bool ForceDirs(const std::filesystem::path& dirPath) {
    // A system that takes both "\" and "/" between names walks its preferred separator.
    const std::filesystem::path preferred = std::filesystem::path(dirPath).make_preferred();
    const PathView path = preferred.native();
    bool result = true;
    PathString accumulated;
    std::size_t position = 1;
    bool firstPart = true;
    bool moreParts = true;
    while (moreParts) {
        NextPathPart(position, path, accumulated, moreParts, firstPart);
        firstPart = false;
        if (accumulated.size() >= ShortestCreatedPath) {
            if (accumulated.back() == PathSeparator) accumulated.pop_back();
            // An existing directory is a failure too, as the walk has always counted it.
            std::error_code ec;
            if (!std::filesystem::create_directory(accumulated, ec) || ec) result = false;
        }
    }
    return result;
}

}  // namespace kvorn
