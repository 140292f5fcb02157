#pragma once
#include <bitset>
#include <string_view>

namespace kvorn {

// A set of single-byte characters: one membership bit per byte value. Used as the
// delimiter and trim sets of the text operations.
class CharSet {
  public:
    CharSet() = default;
    // Every byte of `members` is in the set.
    explicit CharSet(std::string_view members) {
        for (char c : members) Add(c);
    }
    void Add(char c) { bits_.set(static_cast<unsigned char>(c)); }
    bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }

  private:
    std::bitset<256> bits_;
};

// A decimal digit, 0 to 9, apart from the C library and its locale.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The sets the program works with.
inline const CharSet BlankSet{" "};
inline const CharSet TabBlankSet{"\t "};
inline const CharSet CommandSet{" *;="};

}  // namespace kvorn
