#include "encoding/cp1251.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "encoding/cp1251_system.h"

namespace kvorn {
namespace {

// Both directions come from one table that the system's own decoder fills once:
// decoding is a lookup, and encoding is its exact inverse. Qt's encoder is not used for the
// way back because it writes the control character 0x1A for a character the code page lacks
// (or a zero byte, depending on its flags), and 0x1A is an ordinary byte of the code page;
// the inverse table lets every character that has no byte become "?" instead.
class Cp1251Table {
  public:
    Cp1251Table() {
        const std::optional<std::array<char16_t, 256>> decoded = SystemCp1251Characters();
        if (!decoded) throw std::runtime_error("This system has no windows-1251 code page");
        for (int byte = 0; byte < 256; ++byte) {
            // The one byte the code page leaves unassigned (0x98) is carried as the C1
            // control U+0098, so that it too survives a round trip. Any other byte the
            // decoder cannot map gets the same treatment.
            const char16_t unit = (*decoded)[byte];
            toUnicode_[byte] = unit != NoCharacter ? unit : static_cast<char16_t>(byte);
        }
        for (int byte = 0; byte < 256; ++byte)
            fromUnicode_.emplace_back(toUnicode_[byte], static_cast<unsigned char>(byte));
        std::sort(fromUnicode_.begin(), fromUnicode_.end());
        if (std::adjacent_find(fromUnicode_.begin(), fromUnicode_.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }) !=
            fromUnicode_.end())
            throw std::runtime_error(
                "The windows-1251 code page of this Qt build is not one-to-one");
    }

    char16_t ToUnicode(unsigned char byte) const { return toUnicode_[byte]; }

    // The byte of `unit`, or false when the code page has none.
    bool ToByte(char16_t unit, unsigned char& byte) const {
        // Bytes below 0x80 are ASCII in this code page: no search needed for most text.
        if (unit < 0x80 && toUnicode_[unit] == unit) {
            byte = static_cast<unsigned char>(unit);
            return true;
        }
        auto it = std::lower_bound(fromUnicode_.begin(), fromUnicode_.end(),
                                   std::pair<char16_t, unsigned char>(unit, 0));
        if (it == fromUnicode_.end() || it->first != unit) return false;
        byte = it->second;
        return true;
    }

  private:
    std::array<char16_t, 256> toUnicode_{};
    std::vector<std::pair<char16_t, unsigned char>> fromUnicode_;
};

const Cp1251Table& Table() {
    static const Cp1251Table table;
    return table;
}

}  // namespace

QString FromCp1251(std::string_view bytes) {
    const Cp1251Table& table = Table();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) *out++ = QChar(table.ToUnicode(static_cast<unsigned char>(c)));
    return text;
}

// One "?" stands for each character the code page cannot hold; a character beyond the
// basic plane (a surrogate pair in the QString) is one character and gives one "?".
std::string ToCp1251(const QString& text) {
    const Cp1251Table& table = Table();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        unsigned char byte = 0;
        bytes.push_back(table.ToByte(ch.unicode(), byte) ? static_cast<char>(byte) : '?');
    }
    return bytes;
}

}  // namespace kvorn
