#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "build_info.h"
#include "temp_dir.h"

// Golden scenario folders: a whole directory tree as it must stand on disk, compared file by
// file and byte for byte. The build settings that reach the files (the footer lines, the
// "VERSION" section) stand in the golden files as @KVORN_COPYRIGHT@, @KVORN_HOME_PAGES@,
// @KVORN_EMAIL@ and @KVORN_RACES@, so that the scenarios hold whatever the build says.
//
// To write a new scenario's expected tree, run the test once with KVORN_UPDATE_GOLDEN=1 and
// read every file it wrote before committing it.
namespace kvorn::test {

namespace fs = std::filesystem;

inline const std::vector<std::pair<std::string, std::string>>& BuildSettingPlaceholders() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"@KVORN_COPYRIGHT@", build_info::CopyRight},
        {"@KVORN_HOME_PAGES@", build_info::HomePages},
        {"@KVORN_EMAIL@", build_info::EMail},
        {"@KVORN_RACES@", build_info::Races},
    };
    return table;
}

inline std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

inline std::string ExpandBuildSettings(std::string text) {
    for (const auto& [placeholder, value] : BuildSettingPlaceholders()) {
        text = ReplaceAll(std::move(text), placeholder, value);
    }
    return text;
}

inline std::string CollapseBuildSettings(std::string text) {
    for (const auto& [placeholder, value] : BuildSettingPlaceholders()) {
        text = ReplaceAll(std::move(text), value, placeholder);
    }
    return text;
}

// Every regular file below `root`, by its path relative to `root` ("/"-separated).
inline std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::u8string name = fs::relative(entry.path(), root).generic_u8string();
        files[std::string(name.begin(), name.end())] = ReadFileBytes(entry.path());
    }
    return files;
}

// Entry by entry: MinGW's library takes two directories of one drive for the same one (Windows
// gives no inode numbers) and will not copy one directory into another.
inline void CopyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        fs::copy(entry.path(), to / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

// Where two texts part: the 1-based line and both lines, for a readable failure.
inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t line = 1, start = 0, i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
        if (expected[i] == '\n') {
            ++line;
            start = i + 1;
        }
        ++i;
    }
    auto lineAt = [start](const std::string& text) {
        std::size_t end = text.find('\n', start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    return "line " + std::to_string(line) + "\n  expected: [" + lineAt(expected) +
           "]\n  actual:   [" + lineAt(actual) + "]";
}

// The tree below `actualRoot` holds exactly the files of `expectedRoot`, byte for byte.
inline testing::AssertionResult TreeMatches(const fs::path& expectedRoot,
                                            const fs::path& actualRoot) {
    const auto actual = ReadTree(actualRoot);
    if (std::getenv("KVORN_UPDATE_GOLDEN")) {
        fs::remove_all(expectedRoot);
        for (const auto& [name, bytes] : actual) {
            fs::create_directories((expectedRoot / name).parent_path());
            WriteFileBytes(expectedRoot / name, CollapseBuildSettings(bytes));
        }
        return testing::AssertionSuccess() << "golden tree rewritten";
    }
    std::map<std::string, std::string> expected;
    for (auto& [name, bytes] : ReadTree(expectedRoot)) expected[name] = ExpandBuildSettings(bytes);
    if (expected.empty())
        return testing::AssertionFailure() << "no golden files in " << expectedRoot;

    std::string problems;
    for (const auto& [name, bytes] : expected) {
        auto it = actual.find(name);
        if (it == actual.end()) {
            problems += "missing: " + name + "\n";
        } else if (it->second != bytes) {
            problems += "differs: " + name + " at " + FirstDifference(bytes, it->second) + "\n";
        }
    }
    for (const auto& [name, bytes] : actual) {
        if (!expected.count(name)) problems += "unexpected: " + name + "\n";
    }
    if (problems.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << problems;
}

}  // namespace kvorn::test

namespace kvorn::test {

// One golden file, compared byte for byte (rewritten under KVORN_UPDATE_GOLDEN=1).
inline testing::AssertionResult FileMatches(const std::filesystem::path& golden,
                                            const std::string& actual) {
    if (std::getenv("KVORN_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        WriteFileBytes(golden, CollapseBuildSettings(actual));
        return testing::AssertionSuccess() << "golden file rewritten";
    }
    if (!std::filesystem::exists(golden)) {
        return testing::AssertionFailure() << "no golden file " << golden;
    }
    const std::string expected = ExpandBuildSettings(ReadFileBytes(golden));
    if (expected == actual) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << golden.filename() << " differs at " << FirstDifference(expected, actual);
}

}  // namespace kvorn::test
