/*
 * Makes the names of temporary files, reads them back and sweeps out those whose process has
 * ended. TemporaryFileFor writes the form that the two recognisers parse, and both sides shorten
 * long names through TemporaryBase, so a change to the form or the cut must reach them all. The
 * sweep tests name, then process, then file type, and removes only what passes each test. The sole
 * shared state is an atomic counter.
 */
#include "platform/temporary_files.h"

#include <atomic>
#include <string>

#include "platform/process.h"

namespace kvorn {
namespace {

using PathString = std::filesystem::path::string_type;

// Counted in the path's own character units: with two ten-digit numbers the whole name comes to
// 200 + 1 + 10 + 1 + 10 + 4 = 226.
constexpr std::size_t LongestBaseName = 200;

// Goes through path because its character type is wide on Windows and narrow elsewhere.
PathString Native(const char* ascii) { return std::filesystem::path(ascii).native(); }

PathString Native(std::uintmax_t number) {
    return std::filesystem::path(std::to_string(number)).native();
}

// Reads the decimal digits of `text` ending just before `end`; moves `end` to the first one.
std::optional<std::uintmax_t> DigitsBefore(const PathString& text, std::size_t& end) {
    std::size_t begin = end;
    while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
    // Eighteen digits stay below 2^63, so the sum cannot overflow; on failure `end` is left as it
    // was.
    if (begin == end || end - begin > 18) return std::nullopt;
    std::uintmax_t value = 0;
    for (std::size_t i = begin; i < end; ++i) value = value * 10 + (text[i] - '0');
    end = begin;
    return value;
}

// The base of a temporary name for `name`: the name, cut where it is very long.
PathString TemporaryBase(const std::filesystem::path& name) {
    PathString base = name.filename().native();
    if (base.size() > LongestBaseName) base.resize(LongestBaseName);
    return base;
}

// Whether `text` from `at` on is exactly ".<digits>-<digits>.tmp".
bool IsTemporarySuffix(const PathString& text, std::size_t at) {
    auto digits = [&text, &at] {
        const std::size_t begin = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > begin;
    };
    auto literal = [&text, &at](const char* ascii) {
        const PathString expected = Native(ascii);
        if (text.compare(at, expected.size(), expected) != 0) return false;
        at += expected.size();
        return true;
    };
    // Each step moves `at` past what it matched, so the order matters: in "settings.ini.412-7.tmp"
    // it goes 12, 13, 16, 17, 18, 22, the full length.
    return literal(".") && digits() && literal("-") && digits() && literal(".tmp") &&
           at == text.size();
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& target, unsigned attempt) {
    // Within one process the names differ by the counter, across processes by the id.
    static std::atomic<unsigned> counter{0};
    const PathString name = TemporaryBase(target) + Native(".") + Native(CurrentProcessId()) +
                            Native("-") + Native(counter.fetch_add(1) + attempt) + Native(".tmp");
    return target.parent_path() / name;
}

std::optional<std::uintmax_t> TemporaryFileOwner(const std::filesystem::path& fileName) {
    const PathString name = fileName.filename().native();
    const PathString suffix = Native(".tmp");
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    // Parsed from the back, as the replaced file's name may itself hold dots, dashes and digits.
    std::size_t end = name.size() - suffix.size();
    if (!DigitsBefore(name, end) || end == 0 || name[end - 1] != '-') return std::nullopt;
    --end;
    const std::optional<std::uintmax_t> owner = DigitsBefore(name, end);
    // The name of the replaced file comes before the dot and may not be empty.
    if (!owner || end < 2 || name[end - 1] != '.') return std::nullopt;
    return owner;
}

bool IsTemporaryFileOf(const std::filesystem::path& fileName,
                       const std::vector<std::filesystem::path>& written) {
    if (!TemporaryFileOwner(fileName)) return false;
    const PathString name = fileName.filename().native();
    for (const std::filesystem::path& file : written) {
        const PathString base = TemporaryBase(file);
        if (!base.empty() && name.compare(0, base.size(), base) == 0 &&
            IsTemporarySuffix(name, base.size())) {
            return true;
        }
    }
    return false;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& dir,
                               const std::vector<std::filesystem::path>& written) {
    // Only opening or advancing sets `ec` and ends the loop; trouble with a single entry goes to
    // its own error code, so the sweep carries on.
    std::error_code ec;
    std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryFileOf(it->path(), written)) continue;
        const std::optional<std::uintmax_t> owner = TemporaryFileOwner(it->path());
        // This process's own files are spared because another thread may still be writing one.
        if (!owner || *owner == CurrentProcessId() || ProcessIsRunning(*owner)) continue;
        std::error_code typeError;
        // is_regular_file follows links, so a link to a regular file needs the second test.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

}  // namespace kvorn
