#include "encoding/native_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kvorn {
namespace {

std::string Bytes(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

TEST(NativeName, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Cp1251FromPath(PathFromCp1251(all)), all);
}

TEST(NativeName, CodePageNamesBecomeTheirCharacters) {
    struct Case {
        const char* cp1251;
        const char* native;
    };
    const Case cases[] =
        {
            {"/tmp/plain", "/tmp/plain"}, {"\xC8\xE3\xF0\xE0", "Игра"},
            {"\xA8\xB8\xDF\xFF", "ЁёЯя"}, {"\x80\x88\xB9\x96", "Ђ€№–"},
            {"\x98", "\xC2\x98"},  // the unassigned byte keeps its value as a code point
        };
    for (const Case& c : cases) EXPECT_EQ(Bytes(PathFromCp1251(c.cp1251)), c.native) << c.native;
}

TEST(NativeName, MessagesShowWhatTheCodePageLacksAsQuestionMarks) {
    struct Case {
        const char* native;
        const char* cp1251;
    };
    const Case cases[] = {
        {"/home/jürgen/é", "/home/j?rgen/?"},
        {"Ω-планеты", "?-\xEF\xEB\xE0\xED\xE5\xF2\xFB"},
        {"a€b",
         "a\x88"
         "b"},
        {"\xE4\xB8\xAD-\xF0\x9F\x98\x80", "?-?"},  // one "?" a character
#ifndef _WIN32
        // Names that are bytes, not characters: only a POSIX system has them.
        {"bad\xFF"
         "byte\xC3",
         "bad?byte?"},                      // bytes that are not UTF-8
        {"\xC0\xAF\xED\xA0\x80", "?????"},  // overlong form, surrogate
#endif
    };
    for (const Case& c : cases) {
        // The native name as UTF-8, which the path maps to the system's own form.
        const std::u8string utf8(c.native, c.native + std::char_traits<char>::length(c.native));
        EXPECT_EQ(Cp1251FromPath(std::filesystem::path(utf8)), c.cp1251) << c.native;
    }
}

}  // namespace
}  // namespace kvorn
