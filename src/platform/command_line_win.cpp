/*
 * Takes the program's arguments from Windows as UTF-16 and hands them on as UTF-8, which
 * PathFromArgument turns back into paths, and sets stdout and stderr to binary so that "\n" is
 * written without a carriage return.
 */
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/command_line.h"

namespace kvorn {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        // With -1 as the source length the count includes the closing null: "ab" gives 3 and a
        // string of 2, an empty argument gives 1 and needs no second call.
        const int length =
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
        if (length > 1)
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    ::LocalFree(wide);
    return args;
}

std::filesystem::path PathFromArgument(const std::string& argument) {
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

// The console's handles are the system's; no file the program opens takes their place.
void HoldClosedStandardStreams() {}

void UseUnchangedOutput() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace kvorn
