/*
 * Keeps lines of text, with the shared operations of LineList written on top of Count, LineText,
 * Add and SetLines, so they work for a list of either storage form. MemoryLineList holds the bytes
 * in text_ and finds line i through starts_[i] and lengths_[i], which must stay equal in number.
 * Replaced lines and line breaks remain in text_ as garbage counted in unused_, until Compact
 * rebuilds it. The vector behind Lines() is a second copy, so once it is built each change must
 * reach both.
 */
#include "text/line_list.h"

#include <limits>
#include <stdexcept>

#include "text/str.h"

namespace kvorn {

void LineList::SetText(std::string text) { SetLines(SplitLines(text)); }

// Copying a list onto itself returns early and leaves the revision as it was.
void LineList::CopyFrom(const LineList& other) {
    if (&other == this) return;
    std::vector<std::string> lines;
    lines.reserve(other.Count());
    for (std::size_t i = 0; i < other.Count(); ++i) lines.emplace_back(other.LineText(i));
    SetLines(std::move(lines));
}

void LineList::AddLines(const LineList& other) {
    // A copy first: the other list may be this one.
    std::vector<std::string> copy;
    copy.reserve(other.Count());
    for (std::size_t i = 0; i < other.Count(); ++i) copy.emplace_back(other.LineText(i));
    for (auto& line : copy) Add(std::move(line));
}

std::string LineList::TextWithLineEnds() const {
    const std::size_t count = Count();
    std::size_t size = 0;
    // The 2 is the CR LF of each line, so the text is allocated once; a list without lines gives
    // an empty text.
    for (std::size_t i = 0; i < count; ++i) size += LineText(i).size() + 2;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < count; ++i) {
        text += LineText(i);
        text += "\r\n";
    }
    return text;
}

const std::vector<std::string>& MemoryLineList::Lines() const {
    // Building the vector changes no line, so the revision stays and a reader's kept results
    // remain valid.
    if (!linesBuilt_) {
        lines_.clear();
        lines_.reserve(starts_.size());
        for (std::size_t i = 0; i < starts_.size(); ++i) lines_.emplace_back(LineText(i));
        linesBuilt_ = true;
    }
    return lines_;
}

std::string_view MemoryLineList::LineText(std::size_t index) const {
    if (index >= starts_.size()) throw std::out_of_range("MemoryLineList::LineText");
    return std::string_view(text_).substr(starts_[index], lengths_[index]);
}

// Touches neither lines_ nor the revision: Add does both itself, and SetLines relies on the Clear
// before it. The length is checked because lengths_ holds 32-bit values.
void MemoryLineList::Append(std::string_view line) {
    if (line.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("MemoryLineList: line too long");
    }
    starts_.push_back(text_.size());
    lengths_.push_back(static_cast<std::uint32_t>(line.size()));
    text_.append(line);
}

void MemoryLineList::SetLines(std::vector<std::string> lines) {
    // Clear gives the memory back, so reserving has to come after it.
    Clear();
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size();
    text_.reserve(size);
    starts_.reserve(lines.size());
    lengths_.reserve(lines.size());
    for (const std::string& line : lines) Append(line);
}

void MemoryLineList::SetText(std::string text) {
    Clear();
    // The text stays where it is and its lines are found in it; counted first, so that the
    // two offset vectors are allocated once at their size.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            ++count;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++count;
    starts_.reserve(count);
    lengths_.reserve(count);
    std::size_t start = 0;
    std::size_t i = 0;
    auto addLine = [&](std::size_t end) {
        if (end - start > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("MemoryLineList: line too long");
        }
        starts_.push_back(start);
        lengths_.push_back(static_cast<std::uint32_t>(end - start));
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            addLine(i);
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            // Counts the break just passed as garbage. With "ab\r\ncd" i is 4 after the break, the
            // line starts at 0 and is 2 long, so 2 bytes are added.
            unused_ += i - starts_.back() - lengths_.back();
            start = i;
        } else {
            ++i;
        }
    }
    // Only a last line without a break is left here: "a\n" ends with start at the text's size and
    // gives one line.
    if (start < text.size()) addLine(text.size());
    text_ = std::move(text);
}

void MemoryLineList::SetLine(std::size_t index, std::string line) {
    if (index >= starts_.size()) throw std::out_of_range("MemoryLineList::SetLine");
    if (line.size() <= lengths_[index]) {
        // Overwrites as many bytes as the new line has, so no later offset moves; 4 bytes over a
        // line of 10 leave 6 unused.
        text_.replace(starts_[index], line.size(), line);
        unused_ += lengths_[index] - line.size();
        lengths_[index] = static_cast<std::uint32_t>(line.size());
    } else {
        if (line.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("MemoryLineList: line too long");
        }
        // A longer line goes to the end: moving every later line up would make marking
        // many lines of a long script quadratic.
        unused_ += lengths_[index];
        starts_[index] = text_.size();
        lengths_[index] = static_cast<std::uint32_t>(line.size());
        text_.append(line);
    }
    if (linesBuilt_) lines_[index] = std::move(line);
    Changed();
    // Both limits must be passed: with 6000 bytes of text, 3500 unused are over half but under
    // 4096, so nothing is moved yet.
    if (unused_ > 4096 && unused_ > text_.size() / 2) Compact();
}

// Copies the lines in index order, which also brings lines moved to the end back into place.
// Lengths and contents stay, so lines_ needs no update.
void MemoryLineList::Compact() {
    std::string text;
    text.reserve(text_.size() - unused_);
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const std::size_t start = text.size();
        text.append(text_, starts_[i], lengths_[i]);
        starts_[i] = start;
    }
    text_ = std::move(text);
    unused_ = 0;
}

void MemoryLineList::Reserve(std::size_t lines, std::size_t bytes) {
    text_.reserve(text_.size() + bytes);
    starts_.reserve(starts_.size() + lines);
    lengths_.reserve(lengths_.size() + lines);
}

void MemoryLineList::Add(std::string line) {
    // Append reads the line before it is moved into lines_.
    Append(line);
    if (linesBuilt_) lines_.push_back(std::move(line));
    Changed();
}

void MemoryLineList::Clear() {
    // The memory goes back too: a long script replaced by a short one leaves nothing behind.
    std::string().swap(text_);
    std::vector<std::size_t>().swap(starts_);
    std::vector<std::uint32_t>().swap(lengths_);
    std::vector<std::string>().swap(lines_);
    unused_ = 0;
    linesBuilt_ = false;
    Changed();
}

}  // namespace kvorn
