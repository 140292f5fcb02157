#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

#include "encoding/platform_error.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "text/real_number.h"
#include "text/str.h"

// The settings file is read and rewritten by our own code: a write changes its one entry and
// keeps every other byte of the file (comments, spacing, unknown sections, line ends) as the
// player left it.
//
// How a file is read:
// - Lines end with CR LF, a lone CR or a lone LF, so files edited by hand on any system read.
// - A line whose text, less blanks, begins with "[" and holds a "]" starts a section; its
//   name is the text between them, less blanks. Entries before the first section belong to
//   none and are never found.
// - A line whose text, less blanks, begins with ";" or "#" is a comment. Any other line with
//   a "=" is an entry: the key is the text before the first "=", the value the text after
//   it, both less blanks. Quotes are ordinary characters. Other lines are kept but mean
//   nothing.
// - Section and key names match regardless of letter case (Latin and Cyrillic), as with the
//   classic readers of such files. When a section or a key occurs more than once, the first
//   entry of the key, in file order, is the one read and the one written.
namespace kvorn {
namespace {

// Values are cut here, as a reader with a fixed buffer of 2048 bytes would.
constexpr std::size_t MaxValueLength = 2047;

struct Line {
    std::size_t begin;  // first character
    std::size_t end;    // one past the last character before the line break
    std::size_t next;   // one past the line break (the start of the next line)
};

// Reads the text line by line. The next CR and the next LF are each searched for once with
// memchr and remembered, so that a file of a hundred megabytes is scanned at memory speed.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Reads one line from `pos`; false at the end of the text.
    bool Next(std::size_t pos, Line& line) {
        if (pos >= text_.size()) return false;
        const std::size_t stop = std::min(Find('\r', nextCr_, pos), Find('\n', nextLf_, pos));
        line.begin = pos;
        if (stop == text_.size()) {
            line.end = line.next = text_.size();
        } else {
            line.end = stop;
            line.next =
                stop +
                (text_[stop] == '\r' && stop + 1 < text_.size() && text_[stop + 1] == '\n' ? 2 : 1);
        }
        return true;
    }

  private:
    // The first `c` at or after `pos` (the end of the text when there is none).
    std::size_t Find(char c, std::size_t& cached, std::size_t pos) const {
        if (cached == Unknown || (cached < pos && cached != text_.size())) {
            const void* hit = std::memchr(text_.data() + pos, c, text_.size() - pos);
            cached = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data())
                         : text_.size();
        }
        return cached;
    }

    static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);
    std::string_view text_;
    std::size_t nextCr_ = Unknown;
    std::size_t nextLf_ = Unknown;
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        UpCaseChar(x);
        UpCaseChar(y);
        if (x != y) return false;
    }
    return true;
}

// True when the line starts a section; `name` then holds the section's name.
bool IsSectionLine(std::string_view trimmed, std::string_view& name) {
    if (trimmed.empty() || trimmed.front() != '[') return false;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return false;
    name = TrimmedView(trimmed.substr(1, close - 1));
    return true;
}

bool IsCommentLine(std::string_view trimmed) {
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// Where an entry stands in the file, or where a new one would go.
struct EntryPlace {
    bool found = false;
    std::size_t valueBegin = 0;  // the character after the "="
    std::size_t valueEnd = 0;    // the end of the line's text
    bool sectionFound = false;
    // After the last entry line of the section's first occurrence (after its heading when it
    // has no entry), so that comments and blank lines closing the section stay behind the
    // new entry.
    std::size_t insertAt = 0;
};

EntryPlace FindEntry(std::string_view text, std::string_view section, std::string_view key) {
    EntryPlace place;
    bool inSection = false;
    bool firstOccurrence = false;
    Line line{};
    LineReader reader(text);
    for (std::size_t pos = 0; reader.Next(pos, line); pos = line.next) {
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        const std::string_view trimmed = TrimmedView(content);
        std::string_view name;
        if (IsSectionLine(trimmed, name)) {
            inSection = SameName(name, section);
            firstOccurrence = inSection && !place.sectionFound;
            if (firstOccurrence) {
                place.sectionFound = true;
                place.insertAt = line.next;
            }
            continue;
        }
        if (!inSection || IsCommentLine(trimmed)) continue;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) continue;
        if (SameName(TrimmedView(content.substr(0, equals)), key)) {
            place.found = true;
            place.valueBegin = line.begin + equals + 1;
            place.valueEnd = line.end;
            return place;
        }
        if (firstOccurrence) place.insertAt = line.next;
    }
    return place;
}

// The entry's value less blanks, cut to its greatest length; false when the section or the
// key is missing.
bool FindValue(std::string_view text, const std::string& section, const std::string& key,
               std::string& value) {
    const EntryPlace place = FindEntry(text, section, key);
    if (!place.found) return false;
    std::string_view found =
        TrimmedView(text.substr(place.valueBegin, place.valueEnd - place.valueBegin));
    if (found.size() > MaxValueLength) found = TrimmedView(found.substr(0, MaxValueLength));
    value.assign(found);
    return true;
}

// Decimal only, with an optional sign: what the program writes. Hexadecimal forms are not
// whole numbers here.
bool ParseDecimalInt32(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

const char* const LineEnd = "\r\n";

// A line break inside a value would end its line and turn the rest into lines of their own;
// it is written as a blank.
std::string StoredValue(const std::string& value) {
    std::string stored = value;
    for (char& c : stored) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    TrimSpaces(stored);
    return stored;
}

// Puts one entry into the file's text in place, as writing it alone would; false when the
// text stays as it was.
bool ApplyEntry(std::string& text, const IniEntry& entry) {
    const std::string stored = StoredValue(entry.Value);
    const EntryPlace place = FindEntry(text, entry.Section, entry.Key);
    if (place.found) {
        const std::size_t length = place.valueEnd - place.valueBegin;
        if (std::string_view(text).substr(place.valueBegin, length) == stored) return false;
        text.replace(place.valueBegin, length, stored);
        return true;
    }
    const std::size_t at = place.sectionFound ? place.insertAt : text.size();
    const bool needsBreak =
        at == text.size() && !text.empty() && text.back() != '\n' && text.back() != '\r';
    std::string added;
    if (needsBreak) added += LineEnd;
    if (!place.sectionFound) added += "[" + entry.Section + "]" + LineEnd;
    added += entry.Key + "=" + stored + LineEnd;
    text.insert(at, added);
    return true;
}

}  // namespace

IniContent::IniContent(const std::filesystem::path& fileName) {
    status_ = ReadFileBytes(fileName, text_);
    if (status_ != FileReadStatus::Read) text_.clear();
}

bool IniContent::ReadValue(const std::string& section, const std::string& key,
                           std::string& value) const {
    return FindValue(text_, section, key, value);
}

std::string IniContent::ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const {
    std::string value;
    if (!ReadValue(section, key, value)) value = TrimmedCopy(defaultValue);
    return value;
}

double IniContent::ReadFloat(const std::string& section, const std::string& key,
                             double defaultValue) const {
    std::string text;
    double value = 0;
    if (ReadValue(section, key, text) && ParseReal(text, value, '.')) return value;
    return defaultValue;
}

std::int32_t IniContent::ReadInteger(const std::string& section, const std::string& key,
                                     std::int32_t defaultValue) const {
    std::string text;
    std::int32_t value = 0;
    if (ReadValue(section, key, text) && ParseDecimalInt32(text, value)) return value;
    return defaultValue;
}

bool IniContent::ReadBool(const std::string& section, const std::string& key,
                          bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::string IniReadString(const std::filesystem::path& fileName, const std::string& section,
                          const std::string& key, const std::string& defaultValue) {
    return IniContent(fileName).ReadString(section, key, defaultValue);
}

void IniWriteString(const std::filesystem::path& fileName, const std::string& section,
                    const std::string& key, const std::string& value) {
    IniWriteEntries(fileName, {{section, key, value}});
}

void AddIniEntries(FileSet& set, const std::filesystem::path& fileName,
                   const std::vector<IniEntry>& entries) {
    std::string text;
    const FileReadStatus status = ReadFileBytes(fileName, text);
    // A file that cannot be read whole cannot be updated without losing its other lines.
    if (status == FileReadStatus::Failed || status == FileReadStatus::TooLarge) {
        throw PlatformError("Unable to write to ", fileName);
    }
    bool changed = false;
    for (const IniEntry& entry : entries) changed = ApplyEntry(text, entry) || changed;

    // Saving a variant writes a dozen keys, most of them unchanged: an unchanged file is not
    // rewritten, but a file that could not be written still fails as the write would.
    if (status == FileReadStatus::Read && !changed) {
        if (FileSet::CouldAdd(fileName)) return;
    } else if (set.Add(fileName, text)) {
        return;
    }
    throw PlatformError("Unable to write to ", fileName);
}

void IniWriteEntries(const std::filesystem::path& fileName, const std::vector<IniEntry>& entries) {
    FileSet set;
    AddIniEntries(set, fileName, entries);
    if (set.Commit()) throw PlatformError("Unable to write to ", fileName);
}

double IniReadFloat(const std::filesystem::path& fileName, const std::string& section,
                    const std::string& key, double defaultValue) {
    return IniContent(fileName).ReadFloat(section, key, defaultValue);
}

std::int32_t IniReadInteger(const std::filesystem::path& fileName, const std::string& section,
                            const std::string& key, std::int32_t defaultValue) {
    return IniContent(fileName).ReadInteger(section, key, defaultValue);
}

bool IniReadBool(const std::filesystem::path& fileName, const std::string& section,
                 const std::string& key, bool defaultValue) {
    return IniContent(fileName).ReadBool(section, key, defaultValue);
}

void IniWriteBool(const std::filesystem::path& fileName, const std::string& section,
                  const std::string& key, bool value) {
    IniWriteString(fileName, section, key, IniBool(value));
}

}  // namespace kvorn
