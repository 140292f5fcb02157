// Memory that runs out: kvorn-calc reports it as any other failure (exit 1 and a message),
// never aborts, and a long script costs it little more than the script's file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>

#include "calculator_runs.h"

#if defined(__SANITIZE_ADDRESS__)
#define KVORN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVORN_ASAN 1
#endif
#endif

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::DataPath;
using test::Outcome;
using test::ReadFileBytes;
using test::TempDir;

constexpr const char* OutOfMemoryLine = "kvorn-calc: Out of memory\n";

// The output after its first line, the date of the calculation.
[[maybe_unused]] std::string AfterTheDate(const std::string& out) {
    const std::size_t end = out.find('\n');
    return end == std::string::npos ? std::string() : out.substr(end);
}

// A variant that plays 300 turns under a script of `lines` lines for a turn never reached.
void WriteLongVariant(const fs::path& dir, std::size_t lines) {
    test::CopyTree(DataPath("cli/summary/variants/turn_limit"), dir);
    std::string script;
    script.reserve(lines * 16);
    for (std::size_t i = 0; i < lines; ++i) script += "ON 500 COL = 1\r\n";
    test::WriteFileBytes(dir / "COL_CAP.txt", script);
}

// kvorn-calc in-process, the platform failing an allocation between two turns.
Outcome RunFailingAtTurn(const std::vector<std::string>& args, int failingPass) {
    MemoryPlatform platform;
    platform.FixedNow = test::FixedNowText;
    platform.FixedDecimalSeparator = '.';
    platform.OnProcessEvents = [&] {
        if (platform.EventPasses == failingPass) throw std::bad_alloc();
    };
    std::ostringstream out, err;
    Outcome o;
    o.exitCode = RunCalculator(args, out, err, platform, false);
    o.out = out.str();
    o.err = err.str();
    return o;
}

TEST(OutOfMemory, EndsTheCalculationWithTheMessageAndExitCode1) {
    TempDir dir;
    WriteLongVariant(dir.Path(), 1000);
    const Outcome whole = test::RunInProcess({dir.Path().string()});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    for (const int pass : {1, 150}) {
        SCOPED_TRACE(pass);
        const Outcome o = RunFailingAtTurn({dir.Path().string()}, pass);
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_EQ(o.err, OutOfMemoryLine);
        // The rows written before it are printed, as after an arithmetic fault.
        EXPECT_TRUE(whole.out.compare(0, o.out.size(), o.out) == 0);
        EXPECT_LT(o.out.size(), whole.out.size());
    }
    // In a comparison the variant's line says so, and the others are calculated.
    TempDir other;
    test::CopyTree(DataPath("cli/summary/variants/complete"), other.Path());
    const Outcome summary =
        RunFailingAtTurn({"--summary", dir.Path().string(), other.Path().string()}, 3);
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_NE(summary.out.find("Out of memory"), std::string::npos) << summary.out;
    EXPECT_NE(summary.out.find("The End.  CAP=POP"), std::string::npos) << summary.out;
}

#ifndef KVORN_ASAN
// The built kvorn-calc with its address space limited to `limit` bytes, in a child.
Outcome RunWithAddressLimit(rlim_t limit, const fs::path& variant) {
    TempDir files;
    const fs::path outFile = files.Path() / "out";
    const fs::path errFile = files.Path() / "err";
    const std::string program = std::string(KVORN_BUILD_DIR) + "/kvorn-calc";
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limited{limit, limit};
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::setrlimit(RLIMIT_AS, &limited) != 0 || ::setenv("LC_ALL", "C", 1) != 0) {
            ::_exit(99);
        }
        ::execl(program.c_str(), "kvorn-calc", "--", variant.c_str(), static_cast<char*>(nullptr));
        ::_exit(98);
    }
    Outcome o;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return o;
    // A signal (the abort of an uncaught std::bad_alloc) gives a negative code.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    o.out = ReadFileBytes(outFile);
    o.err = ReadFileBytes(errFile);
    return o;
}

// Under every limit from the least that a small variant needs up to one that leaves room
// for a script of 16 MB, the allocation that fails is wherever it falls: the run completes
// with the whole table, or ends with the message and exit code 1.
TEST(OutOfMemory, UnderAnAddressSpaceLimitTheProgramNeverAborts) {
    constexpr rlim_t Step = rlim_t{4} << 20;
    TempDir small;
    test::CopyTree(DataPath("cli/summary/variants/turn_limit"), small.Path());
    rlim_t least = Step * 4;
    while (least < (rlim_t{1} << 30) && RunWithAddressLimit(least, small.Path()).exitCode != 0) {
        least += Step;
    }
    ASSERT_LT(least, rlim_t{1} << 30) << "kvorn-calc never ran";

    TempDir big;
    WriteLongVariant(big.Path(), 1'000'000);
    const Outcome whole = test::RunBinary(test::ShellQuoted(big.Path().string()));
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    int completed = 0;
    int failed = 0;
    for (rlim_t limit = least; limit <= least + 24 * Step; limit += Step) {
        SCOPED_TRACE(limit >> 20);
        const Outcome o = RunWithAddressLimit(limit, big.Path());
        if (o.exitCode == 0) {
            ++completed;
            // Compared as one truth value: a table of 300 rows says nothing more.
            EXPECT_TRUE(AfterTheDate(o.out) == AfterTheDate(whole.out));
            EXPECT_EQ(o.err, "");
        } else {
            ++failed;
            EXPECT_EQ(o.exitCode, 1);
            EXPECT_EQ(o.err, OutOfMemoryLine);
        }
    }
    // The least limit has no room for the script's 16 MB; the greatest has room for it four
    // times over and more.
    EXPECT_GT(failed, 0);
    EXPECT_GT(completed, 0);
}
#else
// The address sanitizer reserves terabytes of address space, and its allocator ends the
// program on an allocation it cannot serve instead of throwing: the limit cannot be set
// here. The long script is run whole and with the allocation failing at its first turn and
// deep inside it, which must give back all the memory it holds (the leak check sees it).
TEST(OutOfMemory, UnderAnAddressSpaceLimitTheProgramNeverAborts) {
    TempDir big;
    WriteLongVariant(big.Path(), 200'000);
    const Outcome whole = test::RunInProcess({big.Path().string()});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    for (const int pass : {1, 299}) {
        const Outcome o = RunFailingAtTurn({big.Path().string()}, pass);
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_EQ(o.err, OutOfMemoryLine);
    }
}
#endif

}  // namespace
}  // namespace kvorn
