#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvorn {

// An ordered list of text lines (CP1251 bytes): the line collection of a memo.
// Lines() gives direct read access so that a query that reads every line costs no copies;
// Count() and LineText() read one line without asking for the whole vector, which a list
// may hold in another form (MemoryLineList does).
class LineList {
  public:
    virtual ~LineList() = default;

    virtual const std::vector<std::string>& Lines() const = 0;
    // Replaces all lines.
    virtual void SetLines(std::vector<std::string> lines) = 0;
    // Replaces line `index` (counted from 0; must exist).
    virtual void SetLine(std::size_t index, std::string line) = 0;
    // The text becomes a new last line; an empty text adds an empty line.
    virtual void Add(std::string line) = 0;
    virtual void Clear() = 0;
    // Room for `lines` more lines of `bytes` in all, so that adding many lines one by one
    // allocates once; a list that keeps its lines otherwise may ignore it.
    virtual void Reserve(std::size_t lines, std::size_t bytes) {
        (void)lines;
        (void)bytes;
    }

    virtual std::size_t Count() const { return Lines().size(); }
    // Line `index` (must exist: std::out_of_range otherwise); valid until the list changes.
    virtual std::string_view LineText(std::size_t index) const { return Lines().at(index); }
    // Replaces all lines by those of a text: CR LF, a lone CR or a lone LF end a line, and
    // a break at the very end adds no empty line.
    virtual void SetText(std::string text);

    const std::string& Line(std::size_t index) const { return Lines().at(index); }
    // All lines replaced by a copy of the other list's lines.
    void CopyFrom(const LineList& other);
    // All lines of the other list appended.
    void AddLines(const LineList& other);
    // Every line followed by CR LF: the list as a text file holds it.
    std::string TextWithLineEnds() const;

    // Grows by one at least with every change of the lines, the player's edits included, so
    // that a reader can keep what it worked out from the lines until they change.
    std::uint64_t Revision() const { return revision_; }

  protected:
    void Changed() { ++revision_; }

  private:
    std::uint64_t revision_ = 0;
};

// A plain line list in memory. The lines lie one after another in one text, so that a long
// command script costs little more than its file: a vector of strings would cost two to four
// times as much for the short lines of a script. Lines() builds such a vector on first use
// and keeps it up to date from then on.
class MemoryLineList : public LineList {
  public:
    MemoryLineList() = default;
    explicit MemoryLineList(std::vector<std::string> lines) {
        MemoryLineList::SetLines(std::move(lines));
    }

    const std::vector<std::string>& Lines() const override;
    void SetLines(std::vector<std::string> lines) override;
    void SetLine(std::size_t index, std::string line) override;
    void Add(std::string line) override;
    void Clear() override;
    void Reserve(std::size_t lines, std::size_t bytes) override;
    std::size_t Count() const override { return starts_.size(); }
    std::string_view LineText(std::size_t index) const override;
    void SetText(std::string text) override;

  private:
    void Append(std::string_view line);
    void Compact();

    // Line i is text_[starts_[i], starts_[i] + lengths_[i]); the rest of text_ (line breaks
    // of a text taken whole, lines replaced since) is `unused_` bytes of garbage.
    std::string text_;
    std::vector<std::size_t> starts_;
    std::vector<std::uint32_t> lengths_;
    std::size_t unused_ = 0;
    mutable std::vector<std::string> lines_;
    mutable bool linesBuilt_ = false;
};

}  // namespace kvorn
