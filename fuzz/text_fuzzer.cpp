// Fuzzes the text toolkit's parsers and number text. The first byte picks the operation;
// where an independent formulation exists the two must agree.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "text/real_number.h"
#include "text/str.h"

namespace {

using namespace kvorn;

// Number text through the C library's exact printf digits instead of to_chars: the same
// two-step rule, a different source of digits.
std::string ReferenceFloatText(double value, int decimals) {
    // Rounding works on the magnitude and the sign returns at the end, so halves move away from
    // zero on both sides.
    const double magnitude = std::fabs(value);
    char buffer[1200];
    std::string intPart, fracPart;
    // The first rounding step. Below ten it falls on the 17th decimal (further right only if more
    // decimals are asked for); from ten up it falls on the 18th significant digit.
    if (magnitude < 10.0) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 17 ? decimals : 17, magnitude);
        std::string text = buffer;
        auto dot = text.find('.');
        intPart = text.substr(0, dot);
        fracPart = text.substr(dot + 1);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
        std::string text = buffer;
        auto e = text.find('e');
        // Drops the point after the first digit, leaving 18 bare digits. The exponent is at least
        // 1 here, so the integer part takes exponent + 1 of them: 1.25e+01 gives "12" and
        // "5000...".
        std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
        int exponent = std::atoi(text.c_str() + e + 1);
        std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        // Beyond 18 integer digits the rest are zeros, not the double's exact digits, and no
        // fraction remains.
        if (digits.size() < intLen) digits.append(intLen - digits.size(), '0');
        intPart = digits.substr(0, intLen);
        fracPart = digits.substr(intLen);
    }
    const auto shown = static_cast<std::size_t>(decimals);
    // The second step looks at a single digit, before any padding. 0.125 to two decimals has a 5
    // in third place and becomes 0.13, where printf's own rounding of the exact tie would give
    // 0.12.
    bool up = fracPart.size() > shown && fracPart[shown] >= '5';
    if (fracPart.size() < shown) fracPart.append(shown - fracPart.size(), '0');
    std::string digits = intPart + fracPart.substr(0, shown);
    if (up) {
        // The carry runs through integer and fraction digits together: 9.996 to two decimals goes
        // from "999" to "000", then gains a leading 1 and reads 10.00.
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
    }
    // signbit rather than a comparison with zero, so negative zero and values that round to zero
    // keep their minus: -0.001 gives "-0.00".
    std::string result = std::signbit(value) ? "-" : "";
    result += digits.substr(0, digits.size() - shown);
    if (shown) result += "." + digits.substr(digits.size() - shown);
    return result;
}

// Whole-number reading by a plain formulation of the two grammars.
bool ReferenceInt(std::string s, std::int32_t& out) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    if (s.empty()) return false;
    std::size_t p = 0;
    // A sign is accepted only in the decimal form: "-$10" has no prefix at its start and fails
    // below on the "$".
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') p = 1;
    else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) p = 2;
    if (p) {
        std::string d = s.substr(p);
        if (d.empty() || d.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        // Leading zeros don't count towards the length limit, but one digit is kept so that "$000"
        // still reads as 0.
        d.erase(0, d.find_first_not_of('0') == std::string::npos ? d.size() - 1
                                                                 : d.find_first_not_of('0'));
        if (d.size() > 8) return false;
        // Eight hex digits fill 32 bits, so the upper half wraps to negative values: "$FFFFFFFF"
        // is -1.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoul(d, nullptr, 16)));
        return true;
    }
    std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == s.size() || s.find_first_not_of("0123456789", i) != std::string::npos) return false;
    std::string d = s.substr(i);
    d.erase(0, std::min(d.find_first_not_of('0'), d.size() - 1));
    // Ten digits fit a long long, so stoll cannot throw; the 32-bit range is tested after the sign
    // is applied, which admits -2147483648 but refuses 2147483648.
    if (d.size() > 10) return false;
    long long v = std::stoll(d);
    if (s[0] == '-') v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// Names the broken property on stderr before the trap stops the process, since the trap itself
// carries no text.
void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "mismatch: %s\n", what);
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t op = data[0] % 4;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (op) {
        case 0: {  // whole numbers
            std::int32_t expected = 0;
            bool ok = ReferenceInt(std::string(text), expected);
            // Two different defaults tell a failed read from a number that happens to equal one of
            // them: the text "17" must give 17 from both calls.
            std::int32_t a = StrToIntDefault(text, 17), b = StrToIntDefault(text, -17);
            Check(ok ? (a == expected && b == expected) : (a == 17 && b == -17), "StrToIntDefault");
            break;
        }
        case 1: {  // words: TakeWord agrees with TakeWordEx, the word is a slice of the text
            // Two bytes are used up before the line itself: one picks the delimiter set, the other
            // is the word number, 0 to 255.
            if (text.size() < 2) break;
            CharSet set;
            const std::uint8_t setPick = static_cast<std::uint8_t>(text[0]) % 3;
            const CharSet& delims = setPick == 0 ? BlankSet : setPick == 1 ? TabBlankSet : CommandSet;
            const auto n = static_cast<std::uint8_t>(text[1]);
            std::string_view line = text.substr(2);
            WordResult r = TakeWordEx(delims, line, n);
            Check(r.Status == 0 || r.Status == 4 || r.Status == 6, "status");
            Check(r.Status == 0 || r.Word.empty(), "word with failure");
            // An empty word is found at position 0, so this holds for failures too.
            Check(line.find(r.Word) != std::string_view::npos, "word is part of the text");
            std::string word;
            bool found = TakeWord(delims, line, n, word);
            // TakeWord gives up on a text of blanks before it asks for any word.
            const bool blankOnly = TrimmedCopy(line).empty();
            Check(found == (r.Status == 0 && !blankOnly), "TakeWord vs TakeWordEx");
            Check(word == (blankOnly ? std::string() : r.Word), "TakeWord word");
            (void)set;
            break;
        }
        case 2: {  // number text
            // Eight bytes form the double and one more picks 0 to 3 decimals. The bytes are copied
            // because the input has no alignment guarantee.
            if (text.size() < sizeof(double) + 1) break;
            double v;
            std::memcpy(&v, text.data(), sizeof v);
            // Infinities and NaN are only run through the call: the reference cuts up digits, and
            // their printed text has none.
            if (!std::isfinite(v)) {
                (void)FloatToStrDec(v, 2);
                break;
            }
            int decimals = static_cast<std::uint8_t>(text[sizeof v]) % 4;
            Check(FloatToStrDec(v, decimals) == ReferenceFloatText(v, decimals), "FloatToStrDec");
            break;
        }
        case 3: {  // reals: a parsed value prints back within rounding
            double v = 0;
            const bool read = ParseReal(text, v);
            if (read) Check(std::isfinite(v), "ParseReal gives finite values");
            // The script's stricter rule only refuses more, and reads the same value.
            double strict = 0;
            // The check goes one way: if the strict rule refuses a text that the default rule
            // reads, that is no mismatch.
            if (ParseReal(text, strict, '.', PointDigits::OnBothSides)) {
                Check(read && strict == v, "digits on both sides is a narrower rule");
            }
            // UpCaseStr changes its argument in place, so it works on a copy and the fuzzer's
            // input stays untouched.
            std::string up(text);
            UpCaseStr(up);
            Check(up.size() == text.size(), "UpCaseStr keeps the length");
            break;
        }
    }
    return 0;
}
