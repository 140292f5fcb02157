#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "cli/windows_output.h"

// kvorn-calc's output in a console: the console gets the text as Unicode, whatever code page
// the output option names, so a name shows as it is in a Russian console (code page 866) too.
// Wine gives a program without a terminal a console without a screen buffer; on a display it
// makes a real one, so this runs on Xvfb.
namespace kvorn {
namespace {

std::wstring ConsoleRow(HANDLE console, SHORT row, DWORD length) {
    std::wstring text(length, L'\0');
    DWORD read = 0;
    EXPECT_TRUE(::ReadConsoleOutputCharacterW(console, text.data(), length, COORD{0, row}, &read));
    text.resize(read);
    return text;
}

TEST(WindowsConsole, AConsoleGetsWideTextThatNoCodePageCut) {
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole());
    HANDLE console = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    {
        // Code page 1251 has no "ü": a file would get "?", the console gets the letter.
        WindowsOutputBuffer buffer(console, 1251);
        EXPECT_TRUE(buffer.IsConsole());
        std::ostream out(&buffer);
        out << "\xD0\x97\xD0\xB0\xD1\x80\xD1\x8F \xC3";  // "Заря " and half of "ü"
        out.flush();
        out << "\xBC\n2\n";
        out.flush();
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(ConsoleRow(console, 0, 6), L"\u0417\u0430\u0440\u044F \u00FC");
    // A line break moves to the next row; no CR is left as a character.
    EXPECT_EQ(ConsoleRow(console, 1, 2), L"2 ");
    ::CloseHandle(console);
    ::FreeConsole();
}

}  // namespace
}  // namespace kvorn
