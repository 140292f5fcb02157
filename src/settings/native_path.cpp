#include "settings/native_path.h"

#include <iconv.h>

#include <cerrno>

namespace kvorn {

namespace {

// One conversion with the C library's iconv; `onInvalid` is written for each input
// sequence the target cannot take, and the input moves on by `skip` bytes.
template <typename OnInvalid>
std::string Convert(const char* to, const char* from, std::string_view input, OnInvalid onInvalid) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: a sequence the conversion cannot take.
            std::size_t skip = onInvalid(std::string_view(in, inLeft), out);
            in += skip;
            inLeft -= skip;
        }
    }
    ::iconv_close(cd);
    return out;
}

// Plain ASCII is the same in both encodings and needs no conversion.
bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string NativePath(std::string_view cp1251Name) {
    if (IsAscii(cp1251Name)) return std::string(cp1251Name);
    return Convert("UTF-8", "CP1251", cp1251Name, [](std::string_view rest, std::string& out) {
        // The one unassigned byte keeps its value as a code point.
        const auto byte = static_cast<unsigned char>(rest[0]);
        out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        return std::size_t{1};
    });
}

std::string FromNativePath(std::string_view nativeName) {
    if (IsAscii(nativeName)) return std::string(nativeName);
    return Convert("CP1251", "UTF-8", nativeName, [](std::string_view rest, std::string& out) {
        const auto lead = static_cast<unsigned char>(rest[0]);
        // U+0098 is the unassigned byte of the code page.
        if (rest.size() >= 2 && lead == 0xC2 && static_cast<unsigned char>(rest[1]) == 0x98) {
            out.push_back(static_cast<char>(0x98));
            return std::size_t{2};
        }
        out.push_back('?');
        // Skip the whole character when it is well formed, else the one bad byte.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > rest.size()) return rest.size();
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(rest[k]) & 0xC0) != 0x80) return std::size_t{1};
        }
        return length;
    });
}

}  // namespace kvorn
