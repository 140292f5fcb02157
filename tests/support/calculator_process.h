#pragma once
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculator.h"
#include "form/memory_form.h"
#include "temp_dir.h"

// kvorn-calc run in-process on string streams, and as the built program through the shell.
namespace kvorn::test {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// In-process on a fixed clock, with "." as the decimal separator, as on a terminal that shows
// CP1251 unless `utf8Terminal`.
inline Outcome RunCalculatorInProcess(const std::vector<std::string>& args, const char* now,
                                      bool utf8Terminal = false) {
    MemoryPlatform platform;
    platform.FixedNow = now;
    platform.FixedDecimalSeparator = '.';
    std::ostringstream out, err;
    Outcome o;
    o.exitCode = RunCalculator(args, out, err, platform, utf8Terminal);
    o.out = out.str();
    o.err = err.str();
    return o;
}

inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

#ifdef _WIN32
// On Windows the command line goes to cmd.exe, which knows no single quotes: every
// '...' word of the shell text is given in double quotes instead (the tests' paths hold no
// double quote), and each NAME=VALUE word of the prefix becomes a "set" before the program.
inline std::string WindowsCommandText(const std::string& shellText) {
    std::string text;
    bool quoted = false;
    for (std::size_t i = 0; i < shellText.size(); ++i) {
        const char c = shellText[i];
        if (c != '\'') {
            text += c;
        } else if (quoted && shellText.compare(i, 4, "'\\''") == 0) {
            text += '\'';  // the shell's way of putting a quote inside quotes
            i += 3;
        } else {
            // Backslashes before a closing quote are doubled, or the program's command line
            // would read the last one as a quote in the name ("C:\dir\" is C:\dir\).
            if (quoted) {
                std::size_t slashes = 0;
                while (slashes < text.size() && text[text.size() - 1 - slashes] == '\\') ++slashes;
                text.append(slashes, '\\');
            }
            text += '"';
            quoted = !quoted;
        }
    }
    return text;
}
#endif

#ifdef _WIN32
// kvorn-calc.exe ends every line it writes to a pipe with CR LF: given as the other systems'
// "\n" when every line has it, else unchanged (and so unequal to what a test expects).
inline std::string WithUnixLineEnds(const std::string& text) {
    std::string unix;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return text;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        unix += text[i];
    }
    return unix;
}
#endif

// The built kvorn-calc as a player's shell script runs it: `prefix` stands before the program
// (say, a locale setting), `args` after it, both as shell text. On Windows the output into
// the pipe is code page 1251 unless --utf8 says otherwise, as elsewhere in a locale that is
// not a UTF-8 one, and its line ends are given as the other systems'.
inline Outcome RunCalculatorProgram(const std::string& prefix, const std::string& args) {
    TempDir errDir;
    const std::string errFile = (errDir.Path() / "err").string();
#ifdef _WIN32
    std::string settings;
    std::size_t start = 0;
    while (start < prefix.size()) {
        std::size_t end = prefix.find(' ', start);
        if (end == std::string::npos) end = prefix.size();
        const std::string word = prefix.substr(start, end - start);
        if (word.find('=') != std::string::npos) {
            settings += "set \"" + word + "\"&& ";
        } else if (!word.empty()) {
            settings += word + " ";  // a command before the program, as "cd /d DIR &&"
        }
        start = end + 1;
    }
    settings = WindowsCommandText(settings);
    // With its drive: a prefix may change to another one.
    const std::string program =
        std::filesystem::absolute(std::filesystem::path(KVORN_BUILD_DIR) / "kvorn-calc.exe")
            .make_preferred()
            .string();
    // cmd.exe takes the whole line in one more pair of quotes. The text is UTF-8 and goes
    // as UTF-16, so that names outside the code page reach the program as they are.
    const std::string command = "\"" + settings + "\"" + program + "\" " +
                                WindowsCommandText(args) + " 2>\"" + errFile + "\"\"";
    const std::wstring wideCommand = Utf8Path(command).native();
    // Under Wine, with many test programs side by side, starting cmd.exe and the program now
    // and then fails before the program runs (no output, no exit status): that start is tried
    // again. The program's own exit statuses are 0 to 2, so -1 only ever means a failed start.
    Outcome o;
    for (int attempt = 0; attempt < 3; ++attempt) {
        o = Outcome{};
        FILE* pipe = ::_wpopen(wideCommand.c_str(), L"rb");
        if (!pipe) continue;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            o.out.append(buffer, n);
        o.exitCode = ::_pclose(pipe);
        if (o.exitCode != -1 || !o.out.empty()) break;
    }
    o.out = WithUnixLineEnds(o.out);
    o.err = WithUnixLineEnds(ReadFileBytes(errFile));
    return o;
#else
    const std::string command = prefix + ShellQuoted(std::string(KVORN_BUILD_DIR) + "/kvorn-calc") +
                                " " + args + " 2>" + ShellQuoted(errFile);
    FILE* pipe = ::popen(command.c_str(), "r");
    Outcome o;
    if (!pipe) return o;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        o.out.append(buffer, n);
    const int status = ::pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = ReadFileBytes(errFile);
    return o;
#endif
}

}  // namespace kvorn::test
