#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calculator_runs.h"
#include "platform/file_system.h"
#include "unprivileged.h"
#include "variants/variant_store.h"

// What kvorn-calc does with a directory that holds no variant, with files too large to read,
// with many copies saving one variant at the same time, and with a directory that another
// program holds.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::ReadFileBytes;
using test::RunBinary;
using test::RunInProcess;
using test::ShellQuoted;
using test::TempDir;
using test::VariantCopy;
using test::WriteFileBytes;

TEST(NoStoredVariant, IsAnErrorAndCalculatesNothing) {
    TempDir dir;
    const std::string message =
        "kvorn-calc: " + dir.Path().string() + " holds no stored variant (no Kvorn_1.ini)";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{dir.Path().string()}, {"--save", dir.Path().string()}}) {
        const Outcome o = RunInProcess(args);
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, message + "\n");
    }
    const Outcome program = RunBinary("--save " + ShellQuoted(dir.Path().string()));
    EXPECT_EQ(program.exitCode, 1);
    EXPECT_EQ(program.err, message + "\n");
    EXPECT_TRUE(fs::is_empty(dir.Path())) << "nothing saved";

    // Any stored settings file, an empty one too, holds a variant (of the defaults).
    WriteFileBytes(dir.Path() / "Kvorn_1.ini", "");
    EXPECT_EQ(RunInProcess({dir.Path().string()}).exitCode, 0);
}

// The errors that name a directory or a file show its real name, in the plain run and on the
// line of --summary, whatever the output encoding; the table's other lines keep their places.
TEST(RealNames, InEveryMessage) {
    TempDir root;
    const std::string empty = (root.Path() / "пусто Ω").string();
    const std::string missing = (root.Path() / "nie-da 😀").string();
    fs::create_directories(empty);
    EXPECT_EQ(RunInProcess({empty}).err,
              "kvorn-calc: " + empty + " holds no stored variant (no Kvorn_1.ini)\n");
    for (const bool utf8 : {false, true}) {
        std::vector<std::string> args = {"--summary", missing, empty};
        if (utf8) args.insert(args.begin(), "--utf8");
        const Outcome o = RunInProcess(args);
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_NE(o.out.find("  no such directory: " + missing + "\n"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find("  " + empty + " holds no stored variant (no Kvorn_1.ini)\n"),
                  std::string::npos)
            << o.out;
        EXPECT_EQ(o.out.find('?'), std::string::npos) << o.out;
    }
}

// A sparse file of a terabyte in place of each file of a variant.
TEST(HugeFiles, AreRefusedWithTheirNameAndLittleMemory) {
    for (const char* name : {"Kvorn_1.ini", "NOTE.txt", "Result.txt", "COL_CAP.txt"}) {
        VariantCopy v("variant");
        const fs::path file = v.dir.Path() / name;
        fs::resize_file(file, std::uintmax_t{1} << 40);
        const std::string fileMessage = "Cannot open file " + (v.dir.Path() / name).string();
        const std::string message = "kvorn-calc: " + fileMessage + "\n";

        const Outcome inProcess = RunInProcess({"--save", v.Path()});
        EXPECT_EQ(inProcess.exitCode, 1) << name;
        EXPECT_EQ(inProcess.out, "") << name;
        EXPECT_EQ(inProcess.err, message);

        const Outcome program = RunBinary(ShellQuoted(v.Path()));
        EXPECT_EQ(program.exitCode, 1) << name;
        EXPECT_EQ(program.err, message);
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        EXPECT_LT(usage.ru_maxrss, 1L << 20) << name << ": kilobytes at most, well under 1 TB";

        const Outcome summary = RunInProcess({"--summary", v.Path()});
        EXPECT_EQ(summary.exitCode, 1);
        EXPECT_NE(summary.out.find(fileMessage), std::string::npos) << summary.out;
        EXPECT_EQ(fs::file_size(file), std::uintmax_t{1} << 40);
    }
}

// A settings file that is there but cannot be read is no variant of the defaults: kvorn-calc
// names it and fails, --summary gives it a line of its own beside the others, and --save
// writes nothing over it. A pipe never makes it wait. The file the player may not read is
// tried without privilege (root reads anything).
TEST(UnreadableSettingsFile, IsAnErrorNeverTheDefaults) {
    const struct {
        const char* name;
        void (*spoil)(const fs::path& ini);
        bool unprivileged;
    } cases[] = {
        {"pipe", [](const fs::path& ini) { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); }, false},
        {"directory", [](const fs::path& ini) { fs::create_directory(ini); }, false},
        {"link to a device", [](const fs::path& ini) { fs::create_symlink("/dev/zero", ini); },
         false},
        {"no permission",
         [](const fs::path& ini) {
             WriteFileBytes(ini, "[CONST]\r\nGAME=stored\r\n");
             fs::permissions(ini, fs::perms::none, fs::perm_options::replace);
         },
         true},
    };
    for (const auto& c : cases) {
        VariantCopy v("variant"), good("variant");
        const fs::path ini = v.dir.Path() / "Kvorn_1.ini";
        fs::remove(ini);
        c.spoil(ini);
        const fs::file_type kind = fs::symlink_status(ini).type();
        const auto check = [&] {
            const std::string message = "Cannot open file " + ini.string();
            const Outcome saved = RunInProcess({"--save", v.Path()});
            EXPECT_EQ(saved.exitCode, 1) << c.name;
            EXPECT_EQ(saved.out, "") << c.name;
            EXPECT_EQ(saved.err, "kvorn-calc: " + message + "\n") << c.name;
            const Outcome summary = RunInProcess({"--summary", good.Path(), v.Path()});
            EXPECT_EQ(summary.exitCode, 1) << c.name;
            EXPECT_NE(summary.out.find("  " + message + "\n"), std::string::npos) << summary.out;
            EXPECT_NE(summary.out.find("The End."), std::string::npos) << summary.out;
        };
        if (c.unprivileged) {
            test::RunUnprivileged(v.dir.Path(), check);
        } else {
            check();
        }
        EXPECT_EQ(fs::symlink_status(ini).type(), kind) << c.name << ": kept as it was";
    }
    VariantCopy v("variant");
    fs::remove(v.dir.Path() / "Kvorn_1.ini");
    ASSERT_EQ(::mkfifo((v.dir.Path() / "Kvorn_1.ini").c_str(), 0644), 0);
    const Outcome program = RunBinary("--save " + ShellQuoted(v.Path()));
    EXPECT_EQ(program.exitCode, 1);
    EXPECT_EQ(program.err, "kvorn-calc: Cannot open file " + v.Path() + "/Kvorn_1.ini\n");
}

// The keys of a whole variant settings file, each on a line of its own.
const char* const SavedLines[] = {"[CONST]",
                                  "GAME=",
                                  "TURN=",
                                  "PLANET=",
                                  "PLANET_NAME=",
                                  "VARIANT=",
                                  "SIZE=",
                                  "RES=",
                                  "POP=",
                                  "COL=",
                                  "IND=",
                                  "CAP=",
                                  "DateOfCalc=",
                                  "[CONDITIONS]",
                                  "YesTerraforming=",
                                  "YesSaveInfoInSubDir="};

int LinesStartingWith(const std::string& text, const std::string& start) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text.compare(pos, start.size(), start) == 0) ++count;
        const std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return count;
}

// Eight copies at once, fifty times over, into a variant whose settings file starts empty
// (every key is added) and into a stored one: each round leaves one whole file.
TEST(ConcurrentSaves, LeaveOneWholeSettingsFile) {
    constexpr int Copies = 8;
    constexpr int Rounds = 50;
    for (const bool stored : {false, true}) {
        VariantCopy v("variant");
        const fs::path ini = v.dir.Path() / "Kvorn_1.ini";
        const std::string original = ReadFileBytes(ini);
        TempDir scratch;
        const std::string codes = (scratch.Path() / "codes").string();
        const std::string program = ShellQuoted(std::string(KVORN_BUILD_DIR) + "/kvorn-calc") +
                                    " --save " + ShellQuoted(v.Path()) +
                                    " >/dev/null 2>&1; echo $? >>" + ShellQuoted(codes);
        std::string script = "for i in";
        for (int i = 0; i < Copies; ++i) script += " " + std::to_string(i);
        script += "; do (" + program + ") & done; wait";
        for (int round = 0; round < Rounds; ++round) {
            WriteFileBytes(ini, stored ? original : "");
            fs::remove(codes);
            ASSERT_EQ(std::system(("LC_ALL=C; " + script).c_str()), 0);
            std::string allDone;
            for (int i = 0; i < Copies; ++i) allDone += "0\n";
            EXPECT_EQ(ReadFileBytes(codes), allDone) << "round " << round;
            const std::string text = ReadFileBytes(ini);
            for (const char* line : SavedLines) {
                ASSERT_EQ(LinesStartingWith(text, line), 1)
                    << (stored ? "stored" : "new") << " round " << round << ": " << line << "\n"
                    << text;
            }
            EXPECT_NE(text.find(stored ? "PLANET_NAME=Alpha.2\r\n" : "PLANET_NAME=None\r\n"),
                      std::string::npos);
        }
        for (const auto& entry : fs::directory_iterator(v.dir.Path())) {
            EXPECT_NE(entry.path().extension(), ".tmp") << "left behind: " << entry.path();
        }
    }
}

// A directory held by another process longer than any save takes: kvorn-calc waits a few
// seconds, then says so and ends with exit code 1, the variant untouched.
// A directory whose lock's name holds something else than a lock file (here a directory)
// is calculated and saved all the same, and kvorn-calc says once that it could not be
// locked, for the load and the save together.
TEST(UnlockedDirectory, KvornCalcGoesAheadAndSaysItOnce) {
    VariantCopy v("variant");
    std::filesystem::create_directory(v.dir.Path() / DirectoryLock::FileName());
    const std::string warning = "kvorn-calc: " + v.Path() + UnlockedDirectoryText() + "\n";
    for (const std::string& mode : {std::string(), std::string("--save ")}) {
        const Outcome run = RunBinary(mode + ShellQuoted(v.Path()));
        EXPECT_EQ(run.exitCode, 0) << mode << run.err;
        // Before the faulty script lines, which the calculation names after the load.
        EXPECT_EQ(run.err.rfind(warning, 0), 0u) << mode << run.err;
        EXPECT_EQ(run.err.find(warning, 1), std::string::npos) << mode << run.err;
        EXPECT_NE(run.out.find("The End."), std::string::npos) << mode;
    }
    EXPECT_NE(ReadFileBytes(v.dir.Path() / "Result.txt").find("The End."), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(v.dir.Path() / DirectoryLock::FileName()));
}

TEST(HeldDirectory, KvornCalcGivesUpWithAMessage) {
    VariantCopy v("variant");
    const auto before = test::ReadTree(v.dir.Path());
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    std::fflush(nullptr);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        try {
            const DirectoryLock lock(v.dir.Path(), DirectoryLock::Kind::Exclusive,
                                     std::chrono::seconds(10));
            if (::write(ready[1], "x", 1) != 1) ::_exit(2);
            char byte = 0;
            ::read(release[0], &byte, 1);  // until the test closes its end
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the holder did not get the lock";

    const std::string message = "kvorn-calc: " + v.Path() + " is being saved by another program\n";
    const Outcome save = RunBinary("--save " + ShellQuoted(v.Path()));
    EXPECT_EQ(save.exitCode, 1);
    EXPECT_EQ(save.err, message);
    EXPECT_EQ(save.out, "") << "nothing calculated";

    ::close(release[1]);
    ::close(ready[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(test::ReadTree(v.dir.Path()), before);
    EXPECT_EQ(RunBinary("--save " + ShellQuoted(v.Path())).exitCode, 0) << "free again";
}

}  // namespace
}  // namespace kvorn
