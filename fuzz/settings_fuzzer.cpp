// Fuzzes the settings file: read any key of an arbitrary file, write one key, read it back.
// The write must change only its own entry: every other line of the file stays as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "settings/files.h"
#include "text/str.h"

namespace {

std::string Slurp(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "mismatch: %s\n", what);
        __builtin_trap();
    }
}

// A directory on a memory file system where one exists, so that the flush of every write
// costs nothing.
const std::string& WorkDir() {
    static const std::string dir = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string d = base + "/kvorn-settings-fuzz-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: section NUL key NUL value NUL file content.
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t nul = input.find('\0', start);
        if (nul == std::string::npos) return 0;
        parts.push_back(input.substr(start, nul - start));
        start = nul + 1;
    }
    const std::string& section = parts[0];
    const std::string& key = parts[1];
    const std::string& value = parts[2];
    // Names the program itself never writes (brackets, "=", line breaks) are out of scope.
    for (const std::string* name : {&section, &key}) {
        if (name->empty() || name->find_first_of("[]=\r\n;#") != std::string::npos) return 0;
        if (kvorn::TrimmedCopy(*name) != *name) return 0;
    }
    if (value.find_first_of("\r\n") != std::string::npos) return 0;
    const std::string file = WorkDir() + "Kvorn_1.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << input.substr(start);
    }
    (void)kvorn::IniReadFloat(file, section, key, 1.0);
    (void)kvorn::IniReadInteger(file, section, key, 7);
    (void)kvorn::IniReadBool(file, section, key, true);
    const std::string before = Slurp(file);
    try {
        kvorn::IniWriteString(file, section, key, value);
    } catch (const kvorn::PlatformError&) {
        Check(false, "write into a writable directory failed");
    }
    Check(kvorn::IniReadString(file, section, key, "\x01") == kvorn::TrimmedCopy(value),
          "read back what was written");

    // Outside one changed region the old and the new file agree line for line; the region
    // holds at most the one replaced line of the old file and a section header plus entry of
    // the new one.
    std::vector<std::string> oldLines = kvorn::SplitLines(before);
    std::vector<std::string> newLines = kvorn::SplitLines(Slurp(file));
    std::size_t prefix = 0;
    while (prefix < oldLines.size() && prefix < newLines.size() &&
           oldLines[prefix] == newLines[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < oldLines.size() - prefix && suffix < newLines.size() - prefix &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix]) {
        ++suffix;
    }
    Check(oldLines.size() - prefix - suffix <= 1, "a write changed more than its own line");
    Check(newLines.size() - prefix - suffix <= 2, "a write added more than a section and a key");
    return 0;
}
