#include "cli/windows_output.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "temp_dir.h"

// kvorn-calc's output layer on Windows: a file or a pipe gets the code page's bytes with CR LF
// (CSV: UTF-8 with LF), code page 1251 unless --utf8 says otherwise, whatever the system's.
// (A console's wide output is not tried here: Wine gives a program without a terminal a
// console without a screen buffer, which neither takes nor gives back text.)
namespace kvorn {
namespace {

// "Заря ü" in UTF-8, as the calculator writes it, and in code page 1251 (which has no "ü").
const std::string Utf8Line = "\xD0\x97\xD0\xB0\xD1\x80\xD1\x8F \xC3\xBC";
const std::string Cp1251Line = "\xC7\xE0\xF0\xFF ?";

void Write(void* handle, unsigned codePage, const std::string& text, bool* console = nullptr,
           bool crLf = true) {
    WindowsOutputBuffer buffer(handle, codePage, crLf);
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
    // The pipe of CSV, UTF-8 with LF, first.
    {
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16));
        Write(writeEnd, Utf8CodePage, Utf8Line + "\n2\n", nullptr, false);
        ::CloseHandle(writeEnd);
        EXPECT_EQ(ReadAll(readEnd), Utf8Line + "\n2\n");
        ::CloseHandle(readEnd);
    }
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
    bool csv;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class OutputOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OutputOptions, AreTakenByTheWindowsEdge) {
    const OptionsCase& c = GetParam();
    const OutputArguments taken = TakeOutputOptions(c.given);
    EXPECT_EQ(taken.Arguments, c.passed);
    EXPECT_EQ(taken.CodePage, c.codePage);
    EXPECT_EQ(taken.Csv, c.csv);
}

const OptionsCase optionsCases[] = {
    {"Cp1251ByDefault", {"DIR"}, {"--utf8", "DIR"}, 1251, false},
    {"Cp1251", {"--cp1251", "DIR"}, {"--utf8", "DIR"}, 1251, false},
    {"Utf8", {"DIR", "--utf8"}, {"--utf8", "DIR"}, Utf8CodePage, false},
    {"LastOneCounts", {"--utf8", "--cp1251", "DIR"}, {"--utf8", "DIR"}, 1251, false},
    {"SlashQuestionIsHelp", {"/?"}, {"--utf8", "--help"}, 1251, false},
    {"AfterTheEndOfOptions", {"--", "--cp1251"}, {"--utf8", "--", "--cp1251"}, 1251, false},
    {"ValueOfMaxSize",
     {"--max-size", "--cp1251", "DIR"},
     {"--utf8", "--max-size", "--cp1251", "DIR"},
     1251,
     false},
    {"Csv", {"--csv", "DIR"}, {"--utf8", "--csv", "DIR"}, 1251, true},
    {"CsvAfterTheEndIsADirectory", {"--", "--csv"}, {"--utf8", "--", "--csv"}, 1251, false},
    // Refused by the calculator, as on every system.
    {"CsvWithCp1251",
     {"--csv", "--cp1251", "DIR"},
     {"--utf8", "--cp1251", "--csv", "DIR"},
     1251,
     true},
    {"CsvWithUtf8",
     {"--cp1251", "--utf8", "--csv", "DIR"},
     {"--utf8", "--csv", "DIR"},
     Utf8CodePage,
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutputOptions, ::testing::ValuesIn(optionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// kvorn-calc.exe with its standard output redirected, as "kvorn-calc.exe DIR > out.txt" runs
// it, on a planet named in Cyrillic: whatever the system's code page (Wine's default one is
// 1252, which has no Cyrillic), the name arrives whole.
struct RedirectedCase {
    const char* name;
    std::wstring options;
    // The name line as it must arrive, its line end included; and whether every line has CR LF.
    std::string nameLine;
    bool crLf;
};

void PrintTo(const RedirectedCase& c, std::ostream* os) { *os << c.name; }

class RedirectedOutput : public ::testing::TestWithParam<RedirectedCase> {};

// The program's output into `out`, stderr into `err`.
DWORD RunRedirected(const std::wstring& arguments, const std::filesystem::path& out,
                    const std::filesystem::path& err) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outFile = ::CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE errFile = ::CreateFileW(err.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outFile;
    startup.hStdError = errFile;
    const std::filesystem::path program =
        std::filesystem::absolute(std::filesystem::path(KVORN_BUILD_DIR) / "kvorn-calc.exe")
            .make_preferred();
    std::wstring command = L"\"" + program.native() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    DWORD status = 255;
    if (::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                         nullptr, nullptr, &startup, &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::GetExitCodeProcess(process.hProcess, &status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(outFile);
    ::CloseHandle(errFile);
    return status;
}

TEST_P(RedirectedOutput, KeepsEveryLetterOfTheName) {
    const RedirectedCase& c = GetParam();
    test::TempDir dir;
    const std::filesystem::path variant = dir.Path() / "variant";
    std::filesystem::copy(std::filesystem::path(KVORN_TEST_DATA) / "cli" / "variant" / "input",
                          variant);
    // "Заря" in code page 1251, as the window stores it.
    std::string ini = test::ReadFileBytes(variant / "Kvorn_1.ini");
    const std::string oldName = "PLANET_NAME=Alpha.2";
    ASSERT_NE(ini.find(oldName), std::string::npos);
    ini.replace(ini.find(oldName), oldName.size(), "PLANET_NAME=\xC7\xE0\xF0\xFF");
    test::WriteFileBytes(variant / "Kvorn_1.ini", ini);

    const std::filesystem::path out = dir.Path() / "out.txt";
    const std::filesystem::path err = dir.Path() / "err.txt";
    const DWORD status = RunRedirected(c.options + L" \"" + variant.native() + L"\"", out, err);
    const std::string text = test::ReadFileBytes(out);
    EXPECT_EQ(status, 0u) << test::ReadFileBytes(err);
    EXPECT_NE(text.find(c.nameLine), std::string::npos) << text.substr(0, 300);
    std::size_t lines = 0;
    std::size_t crLfs = 0;
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
        ++lines;
        if (at > 0 && text[at - 1] == '\r') ++crLfs;
    }
    EXPECT_GT(lines, 10u);
    EXPECT_EQ(crLfs, c.crLf ? lines : 0u);
}

const RedirectedCase redirectedCases[] = {
    {"Cp1251ByDefault", L"", "Name=\xC7\xE0\xF0\xFF\r\n", true},
    {"Cp1251", L"--cp1251", "Name=\xC7\xE0\xF0\xFF\r\n", true},
    {"Utf8", L"--utf8", "Name=\xD0\x97\xD0\xB0\xD1\x80\xD1\x8F\r\n", true},
    // The name stands in no column of the CSV: its table's notes are checked elsewhere; here
    // the encoding of the whole and its line ends.
    {"CsvIsUtf8WithLf", L"--csv", "Turn,Pop,Col,L,IND,CAP,%POP,%IND,note\n", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RedirectedOutput, ::testing::ValuesIn(redirectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
