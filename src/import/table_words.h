#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kvorn {

// The words of one line of the game client's planet table, split once: maximal runs of
// characters other than tab and blank, numbered from 1, so that word k is exactly what
// TakeWord with {Tab, blank} gives for k. A header is scanned word by word up to the largest
// word number; splitting once keeps that linear however long a line is, where asking TakeWord
// for each number would rescan an enormous first word 255 times.
// The words view into the line, which must outlive this object.
class TableWords {
  public:
    static constexpr std::int32_t MaxWordNumber = 255;

    // Only the first MaxWordNumber words are kept; the rest of the line is not looked at.
    explicit TableWords(std::string_view line);

    std::int32_t Count() const { return static_cast<std::int32_t>(words_.size()); }
    // Word `number`, or the empty text when the line has no such word. A number outside
    // 1..MaxWordNumber selects no word: a column entry lowered to 0 or below must not fall
    // back on the whole line (TakeWord's word 0), and one above 255 must not wrap around.
    std::string_view Word(std::int32_t number) const;

  private:
    std::vector<std::string_view> words_;
};

}  // namespace kvorn
