#include "cli/windows_output.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "temp_dir.h"

// kvorn-calc's output layer on Windows: a file or a pipe gets the code page's bytes with CR LF.
// (A console's wide output is not tried here: Wine gives a program without a terminal a
// console without a screen buffer, which neither takes nor gives back text.)
namespace kvorn {
namespace {

// "Заря ü" in UTF-8, as the calculator writes it, and in code page 1251 (which has no "ü").
const std::string Utf8Line = "\xD0\x97\xD0\xB0\xD1\x80\xD1\x8F \xC3\xBC";
const std::string Cp1251Line = "\xC7\xE0\xF0\xFF ?";

void Write(void* handle, unsigned codePage, const std::string& text, bool* console = nullptr) {
    WindowsOutputBuffer buffer(handle, codePage);
    if (console) *console = buffer.IsConsole();
    std::ostream out(&buffer);
    // In pieces, one cut in the middle of a letter's bytes.
    out << text.substr(0, 3);
    out.flush();
    out << text.substr(3);
    out.flush();
    EXPECT_TRUE(out.good());
}

std::string ReadAll(HANDLE handle) {
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (::ReadFile(handle, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    return bytes;
}

TEST(WindowsOutput, AFileGetsTheCodePagesBytesWithCrLf) {
    test::TempDir dir;
    const std::wstring name = (dir.Path() / "out.txt").wstring();
    for (const auto& [codePage, line] : std::vector<std::pair<unsigned, std::string>>{
             {1251, Cp1251Line}, {Utf8CodePage, Utf8Line}}) {
        SCOPED_TRACE(codePage);
        HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        bool console = true;
        Write(file, codePage, Utf8Line + "\n" + "2\n", &console);
        EXPECT_FALSE(console);
        ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
        EXPECT_EQ(ReadAll(file), line + "\r\n2\r\n");
        ::CloseHandle(file);
    }
}

TEST(WindowsOutput, APipeGetsTheCodePagesBytesWithCrLf) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16));
    bool console = true;
    Write(writeEnd, 1251, Utf8Line + "\n", &console);
    EXPECT_FALSE(console);
    ::CloseHandle(writeEnd);
    EXPECT_EQ(ReadAll(readEnd), Cp1251Line + "\r\n");
    ::CloseHandle(readEnd);
}

struct OptionsCase {
    const char* name;
    std::vector<std::string> given;
    std::vector<std::string> passed;
    unsigned codePage;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class OutputOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OutputOptions, AreTakenByTheWindowsEdge) {
    const OptionsCase& c = GetParam();
    const OutputArguments taken = TakeOutputOptions(c.given, 1252);
    EXPECT_EQ(taken.Arguments, c.passed);
    EXPECT_EQ(taken.CodePage, c.codePage);
}

const OptionsCase optionsCases[] = {
    {"SystemCodePageByDefault", {"DIR"}, {"--utf8", "DIR"}, 1252},
    {"Cp1251", {"--cp1251", "DIR"}, {"--utf8", "DIR"}, 1251},
    {"Utf8", {"DIR", "--utf8"}, {"--utf8", "DIR"}, Utf8CodePage},
    {"LastOneCounts", {"--utf8", "--cp1251", "DIR"}, {"--utf8", "DIR"}, 1251},
    {"SlashQuestionIsHelp", {"/?"}, {"--utf8", "--help"}, 1252},
    {"AfterTheEndOfOptions", {"--", "--cp1251"}, {"--utf8", "--", "--cp1251"}, 1252},
    {"ValueOfMaxSize",
     {"--max-size", "--cp1251", "DIR"},
     {"--utf8", "--max-size", "--cp1251", "DIR"},
     1252},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutputOptions, ::testing::ValuesIn(optionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
