/*
 * Carries UTF-8 output to a Windows handle. Text gathers in pending_, with a CR before each LF
 * where one is due, until a line end or a flush calls WritePending, which sends the complete
 * characters: as UTF-16 to a console, otherwise re-encoded by InCodePage. The first refused write
 * sets failed_, after which no more text is taken. TakeOutputOptions works apart from the buffer
 * and draws the code page and the CSV choice from the arguments.
 */
#include "cli/windows_output.h"

#include <windows.h>

#include "encoding/utf8.h"

namespace kvorn {

namespace {

std::string InCodePage(const std::wstring& wide, unsigned codePage) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // UTF-8 has every character; another code page writes "?" for those it lacks (the
    // conversion's own default would be a look-alike letter, a different name).
    const bool utf8 = codePage == Utf8CodePage;
    char question = '?';
    // The first call measures, the second fills a buffer of that size. UTF-8 gets neither the flag
    // nor the default character, as Windows refuses both for it.
    const int length = ::WideCharToMultiByte(codePage, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(),
                                             size, nullptr, 0, utf8 ? nullptr : &question, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(), size,
                          bytes.data(), length, utf8 ? nullptr : &question, nullptr);
    return bytes;
}

// The length of `text` without a last character whose UTF-8 bytes are not all there yet.
std::size_t CompleteLength(const std::string& text) {
    std::size_t start = text.size();
    // At most three continuation bytes follow a lead byte.
    for (int back = 0; back < 4 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(text[start - 1]);
        if ((byte & 0xC0) != 0x80) {
            // The lead byte tells the length: a text ending in D0 has 1 byte of 2 and is cut
            // before it, one ending in D0 96 is kept whole.
            const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return text.size() - (start - 1) < needed ? start - 1 : text.size();
        }
        --start;
    }
    // Four continuation bytes in a row are malformed; the text passes whole, since waiting for
    // more would never complete it.
    return text.size();
}

bool IsConsoleHandle(void* handle) {
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which tells them from a console.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetConsoleMode(static_cast<HANDLE>(handle), &mode) != 0;
}

}  // namespace

WindowsOutputBuffer::WindowsOutputBuffer(void* handle, unsigned codePage, bool crLf)
    : handle_(handle), codePage_(codePage), crLf_(crLf), console_(IsConsoleHandle(handle)) {}

WindowsOutputBuffer::~WindowsOutputBuffer() { WritePending(); }

// No put area is ever set, so a single character put arrives here and takes the same path as a
// string.
WindowsOutputBuffer::int_type WindowsOutputBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize WindowsOutputBuffer::xsputn(const char* text, std::streamsize count) {
    if (failed_) return 0;
    for (std::streamsize i = 0; i < count; ++i) {
        if (text[i] == '\n' && (crLf_ || console_)) pending_.push_back('\r');
        pending_.push_back(text[i]);
    }
    // Line by line, so that a console shows each line as it is written.
    if (pending_.find('\n') != std::string::npos && !WritePending()) return 0;
    return count;
}

int WindowsOutputBuffer::sync() { return WritePending() ? 0 : -1; }

bool WindowsOutputBuffer::WritePending() {
    if (failed_) return false;
    const std::size_t length = CompleteLength(pending_);
    // Nothing pending, or only the start of a character, is a success, so a flush in mid-character
    // does not fail the stream.
    if (length == 0) return true;
    const std::wstring wide = WideFromUtf8(std::string_view(pending_).substr(0, length));
    pending_.erase(0, length);
    HANDLE handle = static_cast<HANDLE>(handle_);
    if (console_) {
        const wchar_t* data = wide.data();
        std::size_t left = wide.size();
        while (left > 0) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(left < 8192 ? left : 8192);
            // A write may take part of the chunk, so the loop advances by what was written; 0
            // counts as a failure, or the loop would never end.
            if (!::WriteConsoleW(handle, data, chunk, &written, nullptr) || written == 0) {
                failed_ = true;
                return false;
            }
            data += written;
            left -= written;
        }
        return true;
    }
    const std::string bytes = InCodePage(wide, codePage_);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(left < (1u << 20) ? left : (1u << 20));
        if (!::WriteFile(handle, data, chunk, &written, nullptr) || written == 0) {
            failed_ = true;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// "--csv --cp1251 DIR" gives the arguments --utf8 --cp1251 --csv DIR with Csv set; a --utf8 after
// the --cp1251 would cancel it.
OutputArguments TakeOutputOptions(const std::vector<std::string>& args) {
    OutputArguments out{{"--utf8"}, 1251, false};
    bool cp1251Last = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded) {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--utf8") {
                out.CodePage = Utf8CodePage;
                cp1251Last = false;
                continue;
            } else if (arg == "--cp1251") {
                out.CodePage = 1251;
                cp1251Last = true;
                continue;
            } else if (arg == "--csv") {
                out.Csv = true;
            } else if (arg == "/?") {
                out.Arguments.push_back("--help");
                continue;
            } else if (arg == "--max-size" && i + 1 < args.size()) {
                // The value is copied unread, so in "--max-size --utf8" the second word leaves the
                // code page alone.
                out.Arguments.push_back(arg);
                out.Arguments.push_back(args[++i]);
                continue;
            }
        }
        out.Arguments.push_back(arg);
    }
    // CSV is UTF-8 on every system: the calculator says so to a --cp1251 beside it.
    if (out.Csv && cp1251Last) out.Arguments.insert(out.Arguments.begin() + 1, "--cp1251");
    return out;
}

}  // namespace kvorn
