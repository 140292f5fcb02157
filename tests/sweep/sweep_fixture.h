#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculator_process.h"
#include "encoding/platform_error.h"
#include "temp_dir.h"
#include "test_session.h"
#include "variants/saved_calculation.h"

// What the sweep's cases share: a program directory with a window on a fixed clock, the
// state of a whole directory tree byte for byte, and kvorn-calc in-process and as a program.
namespace kvorn::sweep {

namespace fs = std::filesystem;
using test::Outcome;
using test::ReadFileBytes;
using test::ShellQuoted;
using test::TempDir;
using test::WriteFileBytes;

inline constexpr const char* EarlierNow = "01.02.2025 08:00:00";
inline constexpr const char* LaterNow = "03.04.2025 17:30:00";

// A literal with the NUL bytes it holds.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// Every entry below `root` by its relative path: a file by its bytes, a directory as
// "<directory>", so that a directory made or removed shows as well as a changed byte. Links
// and other special files are named, never read.
using Tree = std::map<std::string, std::string>;

inline Tree Snapshot(const fs::path& root) {
    Tree tree;
    std::error_code ec;
    if (!fs::exists(root, ec)) return tree;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = fs::relative(it->path(), root).generic_string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_directory(status)) {
            tree[name] = "<directory>";
        } else if (fs::is_symlink(status)) {
            tree[name] = "<link to " + fs::read_symlink(it->path()).string() + ">";
        } else if (fs::is_regular_file(status)) {
            tree[name] = ReadFileBytes(it->path());
        } else {
            tree[name] = "<special>";
        }
    }
    return tree;
}

// The names of two trees that differ, for a readable failure.
inline std::string Differences(const Tree& expected, const Tree& actual) {
    std::string names;
    for (const auto& [name, bytes] : expected) {
        auto it = actual.find(name);
        if (it == actual.end()) {
            names += " missing:" + name;
        } else if (it->second != bytes) {
            names += " changed:" + name;
        }
    }
    for (const auto& [name, bytes] : actual) {
        if (!expected.count(name)) names += " new:" + name;
    }
    return names;
}

#define EXPECT_TREE_EQ(expected, actual) \
    EXPECT_TRUE((expected) == (actual))  \
        << "differs:" << ::kvorn::sweep::Differences(expected, actual)

// The message of the PlatformError that `action` ends with, or nothing when it ends normally.
// Any other exception is a fault of its own and fails the test where it escapes.
template <class Action>
std::optional<std::string> ErrorOf(Action&& action) {
    try {
        action();
    } catch (const PlatformError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// The lines a file holds when every one of them ended with CR LF.
inline std::string AsFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A program directory ("home" inside a fresh temporary directory, so that anything written
// beside it shows too) and a window in memory on a fixed clock, reading starting values
// with "." as the decimal separator.
struct Desk {
    Desk() {
        fs::create_directories(Home());
        t.platform.FixedNow = LaterNow;
        t.platform.FixedDecimalSeparator = '.';
        t.session.State.HomeDir = HomeDir();
    }
    fs::path Root() const { return root.Path(); }
    fs::path Home() const { return root.Path() / "home"; }
    std::string HomeDir() const { return Home().string() + "/"; }
    Session& S() { return t.session; }
    MainForm& F() { return t.form; }

    // A calculation saved earlier, with autosave on: the home directory and the variant
    // directory of game1's planet None hold its four files, the report beside them.
    void SaveEarlierCalculation() {
        t.platform.FixedNow = EarlierNow;
        F().CheckBox2().SetChecked(true);
        F().MemoNote().SetLines({"earlier note"});
        F().Memo2().SetLines({"ON 2 CAP = 10", "ON 3 GOLD = 1"});
        SpeedButton1Click(S());
        t.platform.FixedNow = LaterNow;
    }
    std::string VariantDir() const { return HomeDir() + "!game1/None/Var1/"; }

    TempDir root;
    test::TestSession t;
};

inline Outcome RunCalcInProcess(const std::vector<std::string>& args) {
    return test::RunCalculatorInProcess(args, LaterNow);
}

// The built kvorn-calc, as a player's shell script runs it, in the C locale (so "." is the
// decimal separator there too).
inline Outcome RunCalcProgram(const std::vector<std::string>& args) {
    std::string quoted;
    for (const std::string& arg : args) quoted += (quoted.empty() ? "" : " ") + ShellQuoted(arg);
    return test::RunCalculatorProgram("LC_ALL=C ", quoted);
}

inline bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace kvorn::sweep
