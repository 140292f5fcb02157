#include "cli/windows_output.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "temp_dir.h"

// kvorn-calc's output layer on Windows: a console gets wide text, a file or a pipe the code
// page's bytes with CR LF.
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

TEST(WindowsOutput, AConsoleGetsWideText) {
    // A console of this process's own; the test may have been started without one.
    ::AllocConsole();
    HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    // A console code page that has no Cyrillic letters: wide text shows them all the same.
    ::SetConsoleOutputCP(437);
    CONSOLE_SCREEN_BUFFER_INFO before{};
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(console, &before));

    bool isConsole = false;
    Write(console, 1251, "\n" + Utf8Line + "\n", &isConsole);
    EXPECT_TRUE(isConsole);

    // The line after the one the cursor stood on holds the letters themselves.
    const COORD line = {0, static_cast<SHORT>(before.dwCursorPosition.Y + 1)};
    wchar_t shown[6] = {};
    DWORD read = 0;
    ASSERT_TRUE(::ReadConsoleOutputCharacterW(console, shown, 6, line, &read));
    EXPECT_EQ(std::wstring(shown, read), L"\u0417\u0430\u0440\u044F \u00FC");
    ::CloseHandle(console);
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
