/*
 * Trims, pads, upper-cases, converts and splits text byte by byte, which suits a code page with
 * one byte per character. Nothing is kept between calls. The work is layered: the padded number
 * functions make their text first and hand it to PadStr, FloatToStrDec leaves the rounding carry
 * to IncrementDigits, and TakeWord is a yes-or-no front for TakeWordEx. StrToIntDefault, the word
 * functions and SplitLines work on views into the caller's text and copy only what they give back.
 */
#include "text/str.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kvorn {

namespace {

constexpr char Blank = ' ';

// The result points into the caller's text and lives no longer than it does. Set members between
// other characters stay.
std::string_view TrimSetView(const CharSet& set, std::string_view s) {
    while (!s.empty() && set.Contains(s.back())) s.remove_suffix(1);
    while (!s.empty() && set.Contains(s.front())) s.remove_prefix(1);
    return s;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Adds one unit of the last place to a string of decimal digits; may lengthen it.
void IncrementDigits(std::string& digits) {
    // The carry runs leftwards through the nines: "199" becomes "200", while "999" becomes "000"
    // and then gets a 1 in front.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

void TrimRightSpaces(std::string& text) {
    while (!text.empty() && text.back() == Blank) text.pop_back();
}

void TrimLeftSpaces(std::string& text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == Blank) ++n;
    text.erase(0, n);
}

void TrimSpaces(std::string& text) {
    // Right end first: the erase at the left end then has no trailing blanks left to move.
    TrimRightSpaces(text);
    TrimLeftSpaces(text);
}

std::string TrimmedCopy(std::string_view source) { return std::string(TrimmedView(source)); }

void TrimRightSet(const CharSet& set, std::string& text) {
    while (!text.empty() && set.Contains(text.back())) text.pop_back();
}

void TrimLeftSet(const CharSet& set, std::string& text) {
    std::size_t n = 0;
    while (n < text.size() && set.Contains(text[n])) ++n;
    text.erase(0, n);
}

void TrimSet(const CharSet& set, std::string& text) {
    TrimRightSet(set, text);
    TrimLeftSet(set, text);
}

void ReplaceChar(char oldChar, char newChar, std::string& text) {
    for (char& c : text) {
        if (c == oldChar) c = newChar;
    }
}

std::string ReplaceCharCopy(char oldChar, char newChar, std::string_view source) {
    std::string copy(source);
    ReplaceChar(oldChar, newChar, copy);
    return copy;
}

void UpCaseChar(char& c) {
    // Where char is signed, the Cyrillic bytes would be negative and miss the range tests below,
    // hence the unsigned copy.
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x61 && b <= 0x7A) {
        c = static_cast<char>(b - 0x20);
    } else if (b >= 0xE0) {  // а..я
        c = static_cast<char>(b - 0x20);
    } else if (b == 0xB8) {  // ё
        c = static_cast<char>(0xA8);
    }
}

void UpCaseStr(std::string& text) {
    for (char& c : text) UpCaseChar(c);
}

void PadStr(std::string& text, char pad, std::int32_t width, bool atEnd) {
    if (width > 255) return;
    // Compared as signed 64-bit numbers, so a negative width returns here and the subtraction
    // below cannot wrap.
    if (static_cast<std::int64_t>(text.size()) >= width) return;
    std::size_t missing = static_cast<std::size_t>(width) - text.size();
    if (atEnd) {
        text.append(missing, pad);
    } else {
        text.insert(0, missing, pad);
    }
}

std::string IntToStrPadded(std::int32_t value, std::int32_t width, char pad) {
    std::string text = std::to_string(static_cast<std::int64_t>(value));
    // The fill goes in front of a minus sign, which counts towards the width.
    if (width > 0) PadStr(text, pad, width, false);
    return text;
}

// The digits are taken in two steps so that the text matches what players have always
// seen: below 10 the exact binary value is first rounded to 17 decimals (a value stored
// just below a half, such as 0.015, then counts as a half), from 10 on to 18 significant
// digits; the shown digits are then rounded half away from zero.
std::string FloatToStrDec(double value, std::int32_t decimals) {
    if (decimals < 0) decimals = 0;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // The sign is set aside so that rounding up the magnitude means away from zero. It is kept
    // even when only zeros are shown: -0.001 with 2 decimals gives "-0.00".
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    std::string intPart;
    std::string fracPart;
    char buffer[512];
    if (magnitude < 10.0) {
        const int precision = decimals > 17 ? decimals : 17;
        auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                               precision);
        std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
        auto dot = text.find('.');
        intPart = std::string(text.substr(0, dot));
        fracPart = dot == std::string_view::npos ? "" : std::string(text.substr(dot + 1));
    } else {
        // One digit before the point and 17 after it make the 18 significant digits.
        auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                               std::chars_format::scientific, 17);
        std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
        auto e = text.find('e');
        std::string digits;
        for (char c : text.substr(0, e)) {
            if (c != '.') digits.push_back(c);
        }
        int exponent = 0;
        // from_chars does not accept a plus sign, so the one in "e+03" is stepped over.
        std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0),
                        text.data() + text.size(), exponent);
        // The exponent places the point: 1234.5 has exponent 3, so the first 4 digits, "1234", are
        // the whole part. Above exponent 17 the 18 digits run out and zeros fill the rest.
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() < intLen) digits.append(intLen - digits.size(), '0');
        intPart = digits.substr(0, intLen);
        fracPart = digits.substr(intLen);
    }

    const auto shown = static_cast<std::size_t>(decimals);
    // With 17 or more decimals below 10 no digit is left beyond the shown ones: to_chars has
    // already rounded there.
    const bool roundUp = fracPart.size() > shown && fracPart[shown] >= '5';
    if (fracPart.size() < shown) fracPart.append(shown - fracPart.size(), '0');
    std::string digits = intPart + fracPart.substr(0, shown);
    if (roundUp) IncrementDigits(digits);

    std::string result;
    if (negative) result.push_back('-');
    // The point is found from the end because the carry may add a digit: 9.999 with 2 decimals
    // goes from "999" to "1000" and reads "10.00".
    result.append(digits, 0, digits.size() - shown);
    if (shown > 0) {
        result.push_back('.');
        result.append(digits, digits.size() - shown, shown);
    }
    return result;
}

std::string FloatToStrPadded(double value, std::int32_t width, std::int32_t decimals, char pad) {
    std::string text = FloatToStrDec(value, decimals);
    if (width > 0) PadStr(text, pad, width, false);
    return text;
}

std::int32_t StrToIntDefault(std::string_view text, std::int32_t defaultValue) {
    std::string_view s = TrimmedView(text);
    if (s.empty()) return defaultValue;

    // Hexadecimal: "$", "x", "X", "0x" or "0X", then digits in either case, no sign.
    std::size_t prefix = 0;
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') {
        prefix = 1;
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        prefix = 2;
    }
    if (prefix > 0) {
        std::string_view digits = s.substr(prefix);
        if (digits.empty()) return defaultValue;
        std::uint64_t value = 0;
        int significant = 0;
        for (char c : digits) {
            int v = HexValue(c);
            if (v < 0) return defaultValue;
            // Leading zeros do not count towards the limit of 8 digits, which keeps the value
            // within 32 bits.
            if (significant > 0 || v != 0) ++significant;
            if (significant > 8) return defaultValue;
            value = value * 16 + static_cast<std::uint64_t>(v);
        }
        // The digits are taken as a bit pattern, so "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    std::size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    // A sign with no digits after it is not a number.
    if (i == s.size()) return defaultValue;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return defaultValue;
        value = value * 10 + (s[i] - '0');
        // Tested after each digit, so that no length of input can overflow the 64-bit value. The
        // limit is one above the largest positive result to let "-2147483648" pass; the test after
        // the loop turns away the same digits without the minus.
        if (value > 2147483648LL) return defaultValue;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return defaultValue;
    return static_cast<std::int32_t>(value);
}

WordResult TakeWordEx(const CharSet& delimiters, std::string_view text, std::uint8_t n) {
    WordResult result;
    // Blanks go first so that delimiters behind them are reached, and again for those the
    // delimiters were hiding.
    std::string_view copy = TrimmedView(TrimSetView(delimiters, TrimmedView(text)));
    std::string_view word;
    if (n == 0) {
        word = copy;
        result.Status = WordFound;
    } else if (copy.empty()) {
        result.Status = WordEmptyText;
    } else {
        result.Status = WordMissing;
        // A run of delimiters parts words only once: "a,,b" has two words, not three.
        int count = 0;
        std::size_t i = 0;
        while (i < copy.size()) {
            while (i < copy.size() && delimiters.Contains(copy[i])) ++i;
            if (i == copy.size()) break;
            std::size_t start = i;
            while (i < copy.size() && !delimiters.Contains(copy[i])) ++i;
            if (++count == n) {
                word = copy.substr(start, i - start);
                // Taken before the word loses its own blanks: in "a, b" parted by commas, word 2
                // is "b" with position 3, where its blank stands.
                result.Position = static_cast<std::int32_t>(start + 1);
                result.Status = WordFound;
                break;
            }
        }
    }
    // A word of blanks alone still counts as found, with an empty Word: word 2 of "a, ,b" parted
    // by commas.
    word = TrimmedView(word);
    result.Word = std::string(word);
    if (!result.Word.empty()) result.Status = WordFound;
    return result;
}

bool TakeWord(const CharSet& delimiters, std::string_view text, std::uint8_t n, std::string& word) {
    word.clear();
    std::string_view trimmed = TrimmedView(text);
    // Needed for n = 0, which TakeWordEx answers with WordFound even when the text is empty.
    if (trimmed.empty()) return false;
    WordResult r = TakeWordEx(delimiters, trimmed, n);
    word = std::move(r.Word);
    return r.Status == WordFound;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is stepped over as a pair; otherwise its LF would add an empty line.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // After a final break `start` equals the size and nothing is added; an empty text gives no
    // lines at all.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace kvorn
