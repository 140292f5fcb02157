#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace kvorn {

// An ordered list of text lines (CP1251 bytes): the line collection of a memo.
// Lines() gives direct read access so that a query that reads every line (the command
// script is read twice a turn) costs no copies.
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

    std::size_t Count() const { return Lines().size(); }
    const std::string& Line(std::size_t index) const { return Lines().at(index); }
    // All lines replaced by a copy of the other list's lines.
    void CopyFrom(const LineList& other) { SetLines(other.Lines()); }
    // All lines of the other list appended.
    void AddLines(const LineList& other) {
        std::vector<std::string> copy = other.Lines();
        for (auto& line : copy) Add(std::move(line));
    }
};

// A plain line list in memory.
class MemoryLineList : public LineList {
  public:
    MemoryLineList() = default;
    explicit MemoryLineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    const std::vector<std::string>& Lines() const override { return lines_; }
    void SetLines(std::vector<std::string> lines) override { lines_ = std::move(lines); }
    void SetLine(std::size_t index, std::string line) override {
        lines_.at(index) = std::move(line);
    }
    void Add(std::string line) override { lines_.push_back(std::move(line)); }
    void Clear() override { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace kvorn
