#pragma once
#include <streambuf>
#include <string>
#include <vector>

// kvorn-calc's output on Windows. The calculator writes UTF-8 lines ended by "\n"; a console
// gets them as Unicode (its wide output), which it shows whatever its code page (866 in a
// Russian one), and a file or a pipe gets them in a code page, with CR LF: code page 1251,
// the program's own, as its files hold their text, unless --utf8 asks for UTF-8. Never the
// system's code page: on a Western system (1252) it has no Cyrillic, and a name would be
// lost to "?". CSV is UTF-8 with LF in a file or a pipe, as on every system.
namespace kvorn {

// The code page of UTF-8 (CP_UTF8).
inline constexpr unsigned Utf8CodePage = 65001;

// A stream buffer over a Windows handle (void*, as HANDLE is). `codePage` is the encoding of
// a file or a pipe, whose lines end in CR LF, or in LF alone without `crLf`; a console takes
// wide text. Characters the code page lacks become "?". Writes at the end of each line and on
// flush; a write the system refuses fails the stream.
class WindowsOutputBuffer : public std::streambuf {
  public:
    WindowsOutputBuffer(void* handle, unsigned codePage, bool crLf = true);
    ~WindowsOutputBuffer() override;
    WindowsOutputBuffer(const WindowsOutputBuffer&) = delete;
    WindowsOutputBuffer& operator=(const WindowsOutputBuffer&) = delete;

    // Whether the handle is a console's.
    bool IsConsole() const { return console_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    // Writes what is pending, but for the start of a character whose bytes are still to come.
    bool WritePending();

    void* handle_;
    unsigned codePage_;
    bool crLf_;
    bool console_;
    bool failed_ = false;
    std::string pending_;
};

// The encoding options of kvorn-calc as the Windows edge takes them: the calculator then
// always writes UTF-8 (the arguments given to it start with "--utf8"), and the output goes
// out in the code page they name: --utf8 UTF-8, --cp1251 or neither code page 1251. With
// --csv the standard output is UTF-8 with LF (`Csv`); a --cp1251 beside it is left to the
// calculator, which refuses the pair. "/?" is "--help", as on every Windows tool. Options
// end at "--"; the value after "--max-size" is no option.
struct OutputArguments {
    std::vector<std::string> Arguments;
    unsigned CodePage;
    bool Csv;
};
OutputArguments TakeOutputOptions(const std::vector<std::string>& args);

}  // namespace kvorn
