#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "settings/files.h"
#include "settings/text_file.h"
#include "temp_dir.h"

// A process killed in the middle of a long series of saves leaves every file as the old or
// the new version, never a truncated or mixed one.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

struct Versions {
    std::string a;  // bytes on disk after writing version A
    std::string b;
    std::function<void(const std::string& file, bool versionA)> write;
};

// A settings file of about a hundred kilobytes, so that a kill often lands inside a write.
Versions SettingsVersions() {
    std::string head = "; kept by hand\r\n[CONST]\r\n";
    for (int i = 0; i < 5000; ++i)
        head += "KEY" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    head += "GAME=";
    const std::string tail = "\r\n\r\n[OTHER]\r\nX=1\r\n";
    const std::string valueA(1500, 'A');
    const std::string valueB = "b";
    return {head + valueA + tail, head + valueB + tail,
            [valueA, valueB](const std::string& file, bool versionA) {
                IniWriteString(file, "CONST", "GAME", versionA ? valueA : valueB);
            }};
}

// Two result tables of different lengths, so that a torn write shows in the size too.
Versions TextVersions() {
    std::vector<std::string> linesA;
    std::vector<std::string> linesB;
    for (int i = 0; i < 20000; ++i) linesA.push_back("turn " + std::to_string(i) + " version A");
    for (int i = 0; i < 15000; ++i) {
        linesB.push_back("turn " + std::to_string(i) + " version B, a little longer");
    }
    auto bytes = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        return text;
    };
    return {bytes(linesA), bytes(linesB), [linesA, linesB](const std::string& file, bool versionA) {
                WriteTextLines(file, versionA ? linesA : linesB);
            }};
}

struct CrashCase {
    const char* name;
    const char* fileName;
    Versions (*versions)();
};
// Failing cases print their name only.
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashSafetyTest : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashSafetyTest, KilledWriterLeavesOneWholeVersion) {
    const Versions versions = GetParam().versions();
    ASSERT_NE(versions.a, versions.b);
    TempDir dir;
    const std::string file = dir.Dir() + GetParam().fileName;
    WriteFileBytes(file, versions.a);

    constexpr int Kills = 12;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    std::vector<pid_t> writers;
    int sawB = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The writer: alternate the two versions until killed, reporting each save done.
            ::close(ready[0]);
            try {
                for (bool versionA = false;; versionA = !versionA) {
                    versions.write(file, versionA);
                    (void)!::write(ready[1], "w", 1);
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(ready[1]);
        writers.push_back(child);
        // Wait for one complete save, then kill at a random moment of the following ones.
        pollfd wait{ready[0], POLLIN, 0};
        ASSERT_EQ(::poll(&wait, 1, 10000), 1) << "the writer made no save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        const std::string now = ReadFileBytes(file);
        ASSERT_TRUE(now == versions.a || now == versions.b)
            << "kill " << kill << " left " << now.size() << " bytes";
        if (now == versions.b) ++sawB;
    }
    EXPECT_GT(sawB, 0) << "the writers never replaced the file";

    // A writer killed between creating its temporary file and renaming it leaves that file
    // behind (nothing can remove it once the process is gone); each kill leaves at most one,
    // named after the writer's process, and the real file is never one of them.
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name == GetParam().fileName) continue;
        const std::regex pattern(std::regex_replace(GetParam().fileName, std::regex("\\."), "\\.") +
                                 "\\.([0-9]+)-[0-9]+\\.tmp");
        std::smatch match;
        ASSERT_TRUE(std::regex_match(name, match, pattern)) << "unexpected file " << name;
        const pid_t owner = std::stoi(match[1].str());
        EXPECT_NE(std::find(writers.begin(), writers.end(), owner), writers.end()) << name;
        ++leftovers;
    }
    RecordProperty("leftover_temporary_files", leftovers);
    EXPECT_LE(leftovers, Kills);
}

INSTANTIATE_TEST_SUITE_P(Cases, CrashSafetyTest,
                         testing::Values(CrashCase{"SettingsFile", "Kvorn_1.ini", SettingsVersions},
                                         CrashCase{"TextFile", "Result.txt", TextVersions}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
