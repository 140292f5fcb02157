#include <sys/stat.h>

#include "settings/files.h"
#include "settings/native_path.h"

// The directory walk. Paths are taken whole, whatever their length. An absolute path begins
// with the separator: that root is taken as a part of its own, like a drive "C:", and is
// never created, so the walk goes on below it instead of stopping at an empty first part.
namespace kvorn {
namespace {

// Parts of at most this many characters (a drive "C:", "C:\", the root) are never created.
constexpr std::size_t ShortestCreatedPath = 4;

}  // namespace

void NextPathPart(std::size_t& position, std::string_view path, std::string& accumulated,
                  bool& moreParts, bool firstPart) {
    if (path.size() < ShortestCreatedPath || position < 1 || position > path.size()) {
        moreParts = false;
        return;
    }
    if (firstPart && position == 1 && path.front() == PathSeparator) {
        accumulated = std::string(1, PathSeparator);
        position = 2;
        moreParts = true;
        return;
    }

    const std::size_t start = position - 1;
    const std::size_t stop = path.find(PathSeparator, start);
    std::string_view part;
    if (stop == std::string_view::npos) {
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

bool ForceDirs(const std::string& path) {
    bool result = true;
    std::string accumulated;
    std::size_t position = 1;
    bool firstPart = true;
    bool moreParts = true;
    while (moreParts) {
        NextPathPart(position, path, accumulated, moreParts, firstPart);
        firstPart = false;
        if (accumulated.size() >= ShortestCreatedPath) {
            if (accumulated.back() == PathSeparator) accumulated.pop_back();
            if (::mkdir(NativePath(accumulated).c_str(), 0777) != 0) result = false;
        }
    }
    return result;
}

}  // namespace kvorn
