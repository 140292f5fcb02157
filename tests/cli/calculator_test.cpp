/*
 * Runs kvorn-calc on temporary copies of fixture variants and checks its exit status, both output
 * streams and the files it leaves. Most tests call it in-process with a fixed clock and a chosen
 * terminal encoding; the CalculatorProcess tests start the built program through a shell, where
 * the real clock and the locale variables count. Status 0 stands for a finished run, 1 for a
 * calculation that failed and 2 for a command line that was refused. Comparing the directory
 * before and after a run shows whether anything was written.
 */
#include "cli/calculator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "build_info.h"
#include "calculator_runs.h"
#include "golden_tree.h"
#include "notes/note_forms.h"
#include "sandbox.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::DataPath;
using test::FileMatches;
using test::ReadFileBytes;
using test::ReadTree;
using test::TempDir;

using test::ExpectUsageError;
using test::Outcome;
using test::RunBinary;
using test::RunInProcess;
using test::UsageError;
using test::VariantCopy;

// Script lines in error do not fail the run: they are named on stderr while the result still goes
// to stdout with status 0.
TEST(Calculator, PrintsTheResultMemoAndReportsMarkedLines) {
    VariantCopy v("variant");
    // Taken before the run, so that the last check can compare names and contents with it.
    const auto before = ReadTree(v.dir.Path());
    const Outcome o = RunInProcess({v.Path()});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_TRUE(FileMatches(DataPath("cli/variant/expected/stdout.txt"), o.out));
    EXPECT_EQ(o.err,
              "kvorn-calc: line 2: Error. ON expected\n"
              "kvorn-calc: line 3: Error. Value of Cargo expected\n");
    EXPECT_EQ(ReadTree(v.dir.Path()), before) << "without --save the directory stays as it was";
}

// The game's name is stored as four CP1251 letters of one byte each. In UTF-8 each takes two, so
// the converted output is exactly 4 bytes longer than the raw one, which also shows that nothing
// else was changed.
TEST(Calculator, Utf8ConvertsTheCyrillicLetters) {
    VariantCopy v("variant");
    test::WriteFileBytes(v.dir.Path() / "Kvorn_1.ini",
                         "[CONST]\r\nGAME=\xc8\xe3\xf0\xe0\r\nPOP=1000\r\n");  // "Игра"
    const Outcome raw = RunInProcess({v.Path()});
    const Outcome utf8 = RunInProcess({"--utf8", v.Path()});
    EXPECT_EQ(utf8.exitCode, 0);
    // Without an option and with a terminal that is not UTF-8, the stored bytes pass through
    // unchanged.
    EXPECT_NE(raw.out.find("\nGame= \xc8\xe3\xf0\xe0  Planet=0"), std::string::npos) << raw.out;
    EXPECT_NE(utf8.out.find("\nGame= \xd0\x98\xd0\xb3\xd1\x80\xd0\xb0  Planet=0"),
              std::string::npos)
        << utf8.out;
    // Everything else is ASCII and stays as it is.
    EXPECT_EQ(utf8.out.size(), raw.out.size() + 4);
}

// "Игра" in the game's line of the table and in the summary's Game column.
const char* const GameCp1251 = "\xc8\xe3\xf0\xe0";
// Must spell the same word as GameCp1251, because the tests look for one of the two and require
// the other to be absent.
const char* const GameUtf8 = "\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0";

TEST(Calculator, EncodingIsTheTerminalsUnlessAnOptionChoosesIt) {
    VariantCopy v("variant");
    // The first literal is wrapped in std::string because + cannot join two character pointers.
    test::WriteFileBytes(v.dir.Path() / "Kvorn_1.ini",
                         std::string("[CONST]\r\nGAME=") + GameCp1251 + "\r\nPOP=1000\r\n");
    // The terminal's encoding, the options given, and whether UTF-8 is expected. An encoding
    // option beats the terminal, and of two such options the later one counts.
    const struct {
        bool utf8Terminal;
        std::vector<std::string> options;
        bool utf8;
    } cases[] = {
        {false, {}, false},
        {true, {}, true},
        {false, {"--utf8"}, true},
        {true, {"--cp1251"}, false},
        {true, {"--utf8", "--cp1251"}, false},  // the last one given
        {false, {"--cp1251", "--utf8"}, true},
        {true, {"--summary"}, true},
        {true, {"--summary", "--cp1251"}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.push_back(v.Path());
        // Names the case in failure messages, since all cases share the same checks.
        std::string shown = c.utf8Terminal ? "UTF-8 terminal" : "CP1251 terminal";
        for (const auto& a : c.options) shown += " " + a;
        const Outcome o = RunInProcess(args, c.utf8Terminal);
        EXPECT_EQ(o.exitCode, 0) << shown;
        EXPECT_NE(o.out.find(c.utf8 ? GameUtf8 : GameCp1251), std::string::npos) << shown;
        // The other encoding must be absent too, or output that mixed both would pass.
        EXPECT_EQ(o.out.find(c.utf8 ? GameCp1251 : GameUtf8), std::string::npos) << shown;
    }
}

TEST(Calculator, CsvIsTheTableAloneInUtf8WhateverTheTerminal) {
    VariantCopy v("variant");
    const auto before = ReadTree(v.dir.Path());
    // The same expected file serves both terminals, so the terminal's encoding has no influence on
    // the CSV.
    for (const bool utf8Terminal : {false, true}) {
        const Outcome o = RunInProcess({"--csv", v.Path()}, utf8Terminal);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_TRUE(FileMatches(DataPath("cli/variant/expected/stdout.csv"), o.out));
        // The marked lines go to stderr as in the plain run, which keeps the table on stdout free
        // of anything that is not CSV.
        EXPECT_EQ(o.err,
                  "kvorn-calc: line 2: Error. ON expected\n"
                  "kvorn-calc: line 3: Error. Value of Cargo expected\n");
    }
    EXPECT_EQ(ReadTree(v.dir.Path()), before);
    // --utf8 is accepted beside --csv and changes nothing, as CSV is UTF-8 anyway; --cp1251 would
    // contradict it and is refused, see the usage errors below.
    EXPECT_EQ(RunInProcess({"--csv", "--utf8", v.Path()}).out,
              RunInProcess({"--csv", v.Path()}).out);
}

// The division by zero comes before the first turn, so the header is the only row written. It is
// still printed, and status 1 and the message on stderr tell that the table is incomplete.
TEST(Calculator, CsvOfARunThatFaultedHoldsTheRowsWritten) {
    VariantCopy v("size_zero");
    const Outcome o = RunInProcess({"--csv", v.Path()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "Turn,Pop,Col,L,IND,CAP,%POP,%IND,note\n");
    EXPECT_EQ(o.err, "kvorn-calc: Floating point division by zero\n");
}

TEST(Calculator, SaveRecalculatesInPlaceAndWritesTheReport) {
    VariantCopy v("variant");
    const Outcome o = RunInProcess({"--save", v.Path()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Saving does not alter what is printed: the expected text is the one of the run without
    // --save.
    EXPECT_TRUE(FileMatches(DataPath("cli/variant/expected/stdout.txt"), o.out));
    // The whole directory is compared, so a file too many or too few fails as well as a wrong one.
    EXPECT_TRUE(test::TreeMatches(DataPath("cli/variant/expected/saved"), v.dir.Path()));
}

// Three thousand lines of every kind for turns before, inside and after the run: the table,
// the marks and the saved files are those of the script read line by line three times a
// turn, as the program did before it indexed the lines by turn.
TEST(Calculator, LongScriptGivesWhatReadingItLineByLineGave) {
    // Lines filed under the wrong turn could show in the table, in the marks on stderr or in the
    // saved files, so all three are compared.
    VariantCopy v("long_script");
    const Outcome o = RunInProcess({"--save", v.Path()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(FileMatches(DataPath("cli/long_script/expected/stdout.txt"), o.out));
    EXPECT_TRUE(FileMatches(DataPath("cli/long_script/expected/stderr.txt"), o.err));
    EXPECT_TRUE(test::TreeMatches(DataPath("cli/long_script/expected/saved"), v.dir.Path()));
}

TEST(Calculator, VariantWithoutANoteIsSavedWithTheWindowsNoteForm) {
    VariantCopy v("terraforming");
    const Outcome o = RunInProcess({"--save", v.Path()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Each line of the form ends in CR LF, the last one included.
    std::string expected;
    for (const std::string& line : NoteFormLines()) expected += line + "\r\n";
    EXPECT_EQ(ReadFileBytes(v.dir.Path() / "NOTE.txt"), expected);
    // The report's file name is made of the variant's name and, in parentheses, the game's; here
    // both are the words used for a variant that has neither.
    EXPECT_TRUE(fs::exists(v.dir.Path() / "None(EmptyGame).txt"));
}

// The value is refused before anything is calculated, so not even the heading of the memo appears.
// --save is given to show that a failed run writes nothing.
TEST(Calculator, StartingValueThatDoesNotConvertPrintsNothingAndTouchesNothing) {
    VariantCopy v("bad_value");
    const auto before = ReadTree(v.dir.Path());
    const Outcome o = RunInProcess({"--save", v.Path()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "kvorn-calc: 'abc' is not a valid floating point value\n");
    EXPECT_EQ(ReadTree(v.dir.Path()), before);
}

// Unlike a starting value that does not convert, a fault in the calculation leaves a memo already
// begun. Its heading is printed, but despite --save nothing is written to the directory.
TEST(Calculator, ArithmeticFaultPrintsWhatTheMemoHolds) {
    VariantCopy v("size_zero");
    const auto before = ReadTree(v.dir.Path());
    const Outcome o = RunInProcess({"--save", v.Path()});
    EXPECT_EQ(o.exitCode, 1);
    // The heading ends with the column titles and no turn follows, because the planet's size of 0
    // stops the calculation before the first row.
    EXPECT_EQ(o.out, std::string("Date : ") + test::FixedNowText +
                         "\nGame= my:game  Planet=0  Name=Alpha.2\nVariant=3  Turn= 0\n"
                         "Size=   0  Res= 10\nPop =   1000  Col= 0\nIND =   0  CAP= 0\n"
                         "========================================================+\n"
                         "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |\n"
                         "====+=======+=======+=======+=======+=======+=====+=====+\n");
    // The fault came before the first turn, so the faulty line was never marked.
    EXPECT_EQ(o.err, "kvorn-calc: Floating point division by zero\n");
    EXPECT_EQ(ReadTree(v.dir.Path()), before);
}

TEST(Calculator, SizeCeilingFromTheOptionElseFromTheDirectory) {
    VariantCopy v("terraforming");
    // Cuts the ceiling's note out of the output: 5 characters of "Size>" and 7 of a number such as
    // 1100.00 make the 12. When there is no note the result is empty and the comparison shows
    // that.
    auto ceilingNote = [](const Outcome& o) {
        const std::size_t at = o.out.find("Size>");
        return at == std::string::npos ? std::string() : o.out.substr(at, 12);
    };
    // No option is given, so the ceiling is the one stored with the variant.
    EXPECT_EQ(ceilingNote(RunInProcess({v.Path()})), "Size>1100.00");
    EXPECT_EQ(ceilingNote(RunInProcess({"--max-size", "1200", v.Path()})), "Size>1200.00");
    // The joined form --max-size=N is read like the separate one, and an exponent is allowed:
    // 1.2e3 is 1200.
    EXPECT_EQ(ceilingNote(RunInProcess({"--max-size=1.2e3", v.Path()})), "Size>1200.00");
    // The new settings turn terraforming on but name no ceiling, and the note then shows 2500.00.
    fs::remove(v.dir.Path() / "Kvorn_1.ini");
    test::WriteFileBytes(v.dir.Path() / "Kvorn_1.ini",
                         "[CONST]\r\nPOP=1000\r\n[CONDITIONS]\r\nYesTerraforming=1\r\n");
    EXPECT_EQ(ceilingNote(RunInProcess({v.Path()})), "Size>2500.00");
}

// A usage error is its own line and a pointer to the help, never the whole usage.
TEST(Calculator, BadArgumentsNameTheMistakeAndExitCode2) {
    VariantCopy v("variant");
    // An option that takes a value takes the next word whatever it is, so in "--max-size DIR" the
    // directory is reported as a bad number and not as a missing one. "--" ends the options
    // without naming a directory. A path that exists but is a file gets the same answer as one
    // that does not exist.
    const UsageError cases[] = {
        {{}, "no variant directory given"},
        {{"--save"}, "no variant directory given"},
        {{"--frobnicate", v.Path()}, "unknown option --frobnicate"},
        {{v.Path(), v.Path()}, "only one directory, please: " + v.Path()},
        {{"--max-size", v.Path()},
         "--max-size needs a number with \".\" as the decimal point, not '" + v.Path() + "'"},
        {{"--max-size", "2,5", v.Path()},
         "--max-size needs a number with \".\" as the decimal point, not '2,5'"},
        {{v.Path(), "--max-size"}, "--max-size needs a value"},
        {{v.Path() + "/missing"}, "no such directory: " + v.Path() + "/missing"},
        {{v.Path() + "/Kvorn_1.ini"}, "no such directory: " + v.Path() + "/Kvorn_1.ini"},
        {{"--summary"}, "no variant directory given"},
        {{"--summary", "--utf8", "--"}, "no variant directory given"},
        {{"--summary", "--save", v.Path()}, "--summary saves nothing: leave out --save"},
        {{v.Path(), "--save", "--summary", v.Path()}, "--summary saves nothing: leave out --save"},
        {{"--csv", "--cp1251", v.Path()}, "--csv is always UTF-8: leave out --cp1251"},
        {{"--summary", "--cp1251", "--csv", v.Path()}, "--csv is always UTF-8: leave out --cp1251"},
        {{"--summary", "--max-size", "x", v.Path()},
         "--max-size needs a number with \".\" as the decimal point, not 'x'"},
        // Only an option with one value is also written --name=value.
        {{"--utf8=1", v.Path()}, "unknown option --utf8=1"},
        {{"--summary=1", v.Path()}, "unknown option --summary=1"},
        {{"-h=1"}, "unknown option -h=1"},
        {{"--max-size=", v.Path()},
         "--max-size needs a number with \".\" as the decimal point, not ''"},
        // Two modes are told before the directories.
        {{"--summary", "--save"}, "--summary saves nothing: leave out --save"},
    };
    // Checks status 2, an empty stdout and the full text of stderr, so an additional message would
    // fail too.
    for (const UsageError& c : cases) ExpectUsageError(c);
}

TEST(Calculator, HelpPrintsTheUsage) {
    const Outcome o = RunInProcess({"--help"});
    EXPECT_EQ(o.exitCode, 0);
    // rfind with position 0 can match at the very start only, so this asks whether the output
    // begins with the usage line.
    EXPECT_EQ(
        o.out.rfind(
            "Usage: kvorn-calc [--utf8 | --cp1251 | --csv] [--save] [--max-size N] [--] DIR\n", 0),
        0u);
    EXPECT_EQ(o.err, "");
}

// The whole help, as the option and mode tables make it: a mode or an option added shows
// here (KVORN_UPDATE_GOLDEN=1 writes the file anew).
TEST(Calculator, HelpTellsEveryModeAndOption) {
    for (const char* help : {"--help", "-h"}) {
        // Asking for help does not hide a mistake: an unknown option still ends in status 2.
        const Outcome o = RunInProcess({help, "--frobnicate=not-looked-at"}, false);
        EXPECT_EQ(o.exitCode, 2) << "a mistake beside --help is still one";
        // Known options need not fit together when help is asked for: --save and --at with its
        // value pass, and no directory is needed.
        const Outcome plain = RunInProcess({"--save", help, "--at", "3"});
        EXPECT_EQ(plain.exitCode, 0) << help;
        EXPECT_TRUE(FileMatches(DataPath("cli/help/expected/stdout.txt"), plain.out)) << help;
        EXPECT_EQ(plain.err, "");
    }
}

TEST(Calculator, VersionIsTheAboutBoxVersion) {
    const Outcome o = RunInProcess({"--version"});
    EXPECT_EQ(o.exitCode, 0);
    // Built from the same constant as the program's version, so a new version number needs no
    // change here.
    EXPECT_EQ(o.out, std::string("kvorn-calc ") + build_info::VersionText + "\n");
    EXPECT_EQ(o.err, "");
}

// The directory is called "--save" and is passed by its bare name, since a full path would not
// look like an option. After "--" the word is a name, so the run is a plain one.
TEST(Calculator, DoubleDashAllowsADirectoryNamedLikeAnOption) {
    TempDir parent;
    test::CopyTree(DataPath("cli/variant/input"), parent.Path() / "--save");
    // The working directory belongs to the whole process. It is remembered here and restored right
    // after the run, before the checks, so that later tests and relative paths are not affected.
    const fs::path cwd = fs::current_path();
    fs::current_path(parent.Path());
    const Outcome o = RunInProcess({"--", "--save"});
    fs::current_path(cwd);
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(FileMatches(DataPath("cli/variant/expected/stdout.txt"), o.out));
}

// A lone "-" is a name, as for the system's own tools: here a directory of that name in the
// working directory, plain, saved and in --summary.
TEST(Calculator, LoneDashIsADirectoryName) {
    TempDir parent;
    test::CopyTree(DataPath("cli/variant/input"), parent.Path() / "-");
    const fs::path cwd = fs::current_path();
    fs::current_path(parent.Path());
    const Outcome plain = RunInProcess({"-"});
    // --utf8 stands behind the directory here, so options are accepted after it as well.
    const Outcome summary = RunInProcess({"--summary", "-", "--utf8"});
    // Comes last of the three, because saving rewrites the variant and the runs before it are to
    // read the fixture as it was copied.
    const Outcome saved = RunInProcess({"--save", "-"});
    fs::current_path(cwd);
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_TRUE(FileMatches(DataPath("cli/variant/expected/stdout.txt"), plain.out));
    EXPECT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_NE(summary.out.find("Alpha.2"), std::string::npos) << summary.out;
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_TRUE(fs::is_regular_file(parent.Path() / "-" / "Alpha_2(my_game).txt"));
}

// The first line holds the clock of the run.
std::string WithoutDateLine(const std::string& text) {
    // The line break itself is kept: "Date : x\nGame" becomes "\nGame". A text without a line
    // break comes back whole, so output cut short after the date cannot compare equal to a full
    // report.
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(end);
}

TEST(CalculatorProcess, RunsEndToEnd) {
    VariantCopy v("variant");
    const auto before = ReadTree(v.dir.Path());
    // The command passes through a shell, so the path is quoted.
    const Outcome o = RunBinary("'" + v.Path() + "'");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // The built program uses the real clock. Only the start of its first line can be checked, and
    // the rest is compared without that line on both sides.
    EXPECT_EQ(o.out.rfind("Date : ", 0), 0u);
    EXPECT_EQ(WithoutDateLine(o.out), WithoutDateLine(test::ExpandBuildSettings(ReadFileBytes(
                                          DataPath("cli/variant/expected/stdout.txt")))));
    EXPECT_EQ(o.err,
              "kvorn-calc: line 2: Error. ON expected\n"
              "kvorn-calc: line 3: Error. Value of Cargo expected\n");
    EXPECT_EQ(ReadTree(v.dir.Path()), before);
}

TEST(CalculatorProcess, SaveWritesTheVariantAndTheReport) {
    VariantCopy v("variant");
    const Outcome o = RunBinary("--save '" + v.Path() + "'");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::string report = ReadFileBytes(v.dir.Path() / "Alpha_2(my_game).txt");
    // The report begins with the date as stdout does, so it is compared the same way; FileMatches
    // would trip over the clock.
    EXPECT_EQ(WithoutDateLine(report),
              WithoutDateLine(test::ExpandBuildSettings(
                  ReadFileBytes(DataPath("cli/variant/expected/saved/Alpha_2(my_game).txt")))));
    // The saved settings must hold the game's name in the form used in the report's file name,
    // with an underscore, and end the line in CR LF.
    EXPECT_NE(ReadFileBytes(v.dir.Path() / "Kvorn_1.ini").find("GAME=my_game\r\n"),
              std::string::npos);
}

#ifndef _WIN32
// The locale of characters decides, as the C library has it: LC_ALL, else LC_CTYPE, else
// LANG, whether or not the locale is installed. (Windows has no such variables: there the
// system's code page decides, see windows_output_test.cpp and russian-windows.)
TEST(CalculatorProcess, PrintsUtf8InAUtf8Locale) {
    // The variant's game has a Cyrillic name, because ASCII output would be the same in both
    // encodings and show nothing.
    VariantCopy v("variant");
    test::WriteFileBytes(v.dir.Path() / "Kvorn_1.ini",
                         std::string("[CONST]\r\nGAME=") + GameCp1251 + "\r\nPOP=1000\r\n");
    const struct {
        // Goes in front of the command in the shell, so it must end in a space. An empty value
        // counts as not set: with LC_ALL empty, LC_CTYPE=ru_RU.CP1251 decides although LANG names
        // UTF-8, and with both empty LANG decides. With all three empty the output stays CP1251.
        const char* environment;
        bool utf8;
    } cases[] = {
        {"LC_ALL=C.UTF-8 ", true},
        {"LC_ALL=C ", false},
        {"LC_ALL= LC_CTYPE=ru_RU.CP1251 LANG=C.UTF-8 ", false},
        {"LC_ALL= LC_CTYPE= LANG=C.utf8 ", true},
        {"LC_ALL= LC_CTYPE= LANG= ", false},
    };
    for (const auto& c : cases) {
        const Outcome o = test::RunCalculatorProgram(c.environment, test::ShellQuoted(v.Path()));
        EXPECT_EQ(o.exitCode, 0) << c.environment << o.err;
        EXPECT_NE(o.out.find(c.utf8 ? GameUtf8 : GameCp1251), std::string::npos) << c.environment;
    }
}
#endif

// Asks the built program for the status a calling script would see. A starting value that does not
// convert and a fault in the calculation both give 1, a wrong command line gives 2, and asking for
// help gives 0.
TEST(CalculatorProcess, ExitCodesOfFailures) {
    VariantCopy bad("bad_value");
    EXPECT_EQ(RunBinary("'" + bad.Path() + "'").exitCode, 1);
    VariantCopy zero("size_zero");
    EXPECT_EQ(RunBinary("'" + zero.Path() + "'").exitCode, 1);
    const Outcome usage = RunBinary("--nonsense");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, "kvorn-calc: unknown option --nonsense\nTry 'kvorn-calc --help'.\n");
    EXPECT_EQ(RunBinary("--help").exitCode, 0);
}

}  // namespace
}  // namespace kvorn
