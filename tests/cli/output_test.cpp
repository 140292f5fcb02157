#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "calculator_runs.h"
#include "cli/calculator.h"
#include "cli/output_status.h"
#include "form/memory_form.h"

// kvorn-calc's output that cannot be written: a full disk, a closed standard output. The table
// is lost, so the run has failed, and the player is told.
namespace kvorn {
namespace {

using test::Outcome;
using test::ReadFileBytes;
using test::RunBinary;
using test::ShellQuoted;
using test::VariantCopy;

// A stream whose every write fails, as one on a full disk does.
class RefusingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(FinishOutput, AnOutputThatWasNotWrittenIsAFailure) {
    std::ostringstream good, err;
    good << "table\n";
    EXPECT_EQ(FinishOutput(0, good, nullptr, err), 0);
    EXPECT_EQ(FinishOutput(2, good, nullptr, err), 2);
    EXPECT_EQ(err.str(), "");

    RefusingBuffer refusing;
    std::ostream lost(&refusing);
    lost << "table\n";
    EXPECT_EQ(FinishOutput(0, lost, nullptr, err), 1);
    EXPECT_EQ(err.str(), "kvorn-calc: cannot write the output\n");
    // A failure already reported keeps its own exit status.
    EXPECT_EQ(FinishOutput(2, lost, nullptr, err), 2);

    // Bytes that only wait in the C library's buffer fail when it is flushed.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::fputs("table\n", full);
    std::ostringstream nothing, fullErr;
    EXPECT_EQ(FinishOutput(0, nothing, full, fullErr), 1);
    EXPECT_EQ(fullErr.str(), "kvorn-calc: cannot write the output: No space left on device\n");
}

// A file system that reports a lost write only when the file is closed (a network file
// system, a full disk under a delayed write): everything was flushed, and only the close
// fails. The stream's descriptor, closed under it, makes its close fail as such a one does.
TEST(FinishOutput, AnOutputWhoseCloseFailsIsAFailure) {
    int fds[2] = {-1, -1};
    ASSERT_EQ(::pipe(fds), 0);
    std::FILE* out = ::fdopen(fds[1], "w");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fputs("table\n", out), 1);
    ASSERT_EQ(std::fflush(out), 0);
    char table[7] = {};
    ASSERT_EQ(::read(fds[0], table, 6), 6);
    ::close(fds[0]);
    ::close(fds[1]);
    std::ostringstream nothing, err;
    EXPECT_EQ(FinishOutput(0, nothing, out, err), 1);
    EXPECT_EQ(err.str(), "kvorn-calc: cannot write the output: Bad file descriptor\n");
}

// The built program, every way it prints: the table, --summary, --help, with and without
// --save; into a full disk and into a closed standard output.
TEST(OutputErrors, ExitOneWithAMessage) {
    VariantCopy v("variant");
    const std::string dir = ShellQuoted(v.Path());
    for (const std::string& args :
         {dir + " >/dev/full", "--summary " + dir + " >/dev/full", std::string("--help >/dev/full"),
          dir + " >&-", "--save " + dir + " >&-", "--summary " + dir + " " + dir + " >&-"}) {
        const Outcome o = RunBinary(args);
        EXPECT_EQ(o.exitCode, 1) << args;
        const bool full = args.find("/dev/full") != std::string::npos;
        EXPECT_TRUE(EndsWith(o.err, full ? "kvorn-calc: cannot write the output: No space left "
                                           "on device\n"
                                         : "kvorn-calc: cannot write the output: Bad file "
                                           "descriptor\n") ||
                    EndsWith(o.err, "kvorn-calc: cannot write the output\n"))
            << args << ": " << o.err;
    }
    // With nowhere to write the table, --save still saved the variant, and nothing meant for
    // the output went into its files.
    EXPECT_EQ(ReadFileBytes(v.dir.Path() / "Kvorn_1.ini").find("Turn"), std::string::npos);
    EXPECT_NE(ReadFileBytes(v.dir.Path() / "Result.txt").find("Turn"), std::string::npos);
    const Outcome fine = RunBinary(dir + " >/dev/null");
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
}

// However long the output, and whichever mode wrote it, the message gives the system's
// reason: the C library's buffer fails when it fills, long before the output is finished.
TEST(OutputErrors, TheReasonIsGivenHoweverTheOutputFailed) {
    VariantCopy v("variant");
    const std::string dir = ShellQuoted(v.Path());
    for (const std::string& mode :
         {std::string(), std::string("--save "), std::string("--best-turn new:cap "),
          std::string("--what-if cap 0 100 1 "), std::string("--summary ")}) {
        const Outcome o = RunBinary(mode + dir + " >/dev/full");
        EXPECT_EQ(o.exitCode, 1) << mode;
        EXPECT_TRUE(EndsWith(o.err,
                             "kvorn-calc: cannot write the output: No space left on "
                             "device\n"))
            << mode << ": " << o.err;
    }
}

// A stream buffer that counts the writes handed to it: on an unbuffered stderr each is a
// call into the system.
class CountingBuffer : public std::stringbuf {
  public:
    int writes = 0;

  protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        ++writes;
        return std::stringbuf::xsputn(text, size);
    }
    int_type overflow(int_type c) override {
        ++writes;
        return std::stringbuf::overflow(c);
    }
};

// The faulty lines of a long script reach an unbuffered stderr (as kvorn-calc's is) in a few
// large writes, not several for each line; the table and the planner name them alike.
TEST(FaultyLines, ReachAnUnbufferedStderrInAFewWrites) {
    VariantCopy v("variant");
    std::string script;
    for (int line = 0; line < 2000; ++line) script += "not a command\r\n";
    test::WriteFileBytes(v.dir.Path() / "COL_CAP.txt", script);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{v.Path()},
          std::vector<std::string>{"--best-turn", "new:cap", v.Path()}}) {
        MemoryPlatform platform;
        platform.FixedNow = test::FixedNowText;
        platform.FixedDecimalSeparator = '.';
        std::ostringstream out;
        CountingBuffer counting;
        std::ostream err(&counting);
        err.setf(std::ios::unitbuf);
        RunCalculator(args, out, err, platform, false);
        const std::string said = counting.str();
        EXPECT_EQ(said.rfind("kvorn-calc: line 1: ", 0), 0u) << args.front() << said.substr(0, 200);
        EXPECT_NE(said.find("kvorn-calc: line 2000: "), std::string::npos) << args.front();
        EXPECT_LE(counting.writes, 40) << args.front() << said.substr(said.size() - 300);
    }
}

}  // namespace
}  // namespace kvorn
