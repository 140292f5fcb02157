#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sweep_fixture.h"
#include "variants/variant_store.h"

// Command scripts no player would write by hand but a file can hold: a hundred thousand
// lines, lines of a hundred thousand characters, NUL and control bytes, every byte value.
// Each is loaded from the variant's "COL_CAP.txt" as the program loads it, and calculated:
// the run completes, marks exactly the faulty lines (with the line as it stood), saves the
// marked script and reads it back unchanged.
//
// Whether a case takes absurdly long is left to the test's time limit (CMakeLists.txt): the
// test asserts only on the work, that the run advanced no more turns than its table shows.
namespace kvorn::sweep {
namespace {

const char* const OnExpected = "Error. ON expected";
const char* const TurnNotANumber = "Error. Number(NumTurn) expected";
const char* const UnknownCargo = "Error. Unknown TypeCargo (COL or CAP)";
const char* const CargoExpected = "Error. Value of Cargo expected";
const char* const AmountNotANumber = "Error. Number(Value of Cargo) expected";

// A script file and what it must become: the lines as loaded, and after the run.
struct ScriptFile {
    std::string bytes;
    std::vector<std::string> loaded;
    std::vector<std::string> expected;
    // True when no line takes effect in the run, so its table is that of an empty script.
    bool noEffect = false;

    // A line that stays as it is (valid, a comment, blank, a switch line).
    void Keep(const std::string& line) { Add(line, line); }
    // A faulty line, marked in place.
    void Mark(const std::string& line, const char* message) {
        Add(line, ";" + line + " -> " + message);
    }
    void Add(const std::string& line, const std::string& after) {
        bytes += line + "\r\n";
        loaded.push_back(line);
        expected.push_back(after);
    }
};

struct ScriptCase {
    const char* name;
    std::function<ScriptFile()> make;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

ScriptFile HundredThousandLines() {
    ScriptFile s;
    s.noEffect = true;
    for (int i = 0; i < 100000; ++i) {
        const std::string n = std::to_string(i);
        if (i % 1000 == 0) {
            s.Mark("ON " + n + " GOLD = 1", UnknownCargo);
        } else if (i % 1000 == 500) {
            s.Mark("ON 5 COL", CargoExpected);
        } else {
            switch (i % 8) {
                case 0:
                    s.Keep("ON 1000 COL = 1");
                    break;
                case 1:
                    s.Keep("on 1001 cap = 2.5");
                    break;
                case 2:
                    s.Keep("* comment " + n);
                    break;
                case 3:
                    s.Keep("; comment " + n);
                    break;
                case 4:
                    s.Keep("");
                    break;
                case 5:
                    s.Keep("    ");
                    break;
                case 6:
                    s.Keep("ON 2000 TF = NOT");
                    break;
                case 7:
                    s.Keep("ON 5 COL = 0; nothing delivered");
                    break;
            }
        }
    }
    return s;
}

ScriptFile LinesOfHundredThousandCharacters() {
    const std::size_t n = 100000;
    ScriptFile s;
    s.noEffect = true;
    s.Keep(std::string(n, ' '));
    s.Keep("*" + std::string(n, 'x'));
    s.Keep("ON 5 COL = 0;" + std::string(n, 'x'));
    s.Keep("ON 5 COL = 0." + std::string(n, '0'));
    s.Keep("ON 5 COL = 0e-" + std::string(n, '9'));
    s.Keep("ON 1000 CAP = NOT" + std::string(n, ' ') + "x");
    s.Mark(std::string(n, 'A'), OnExpected);
    s.Mark("ON 5 COL = " + std::string(n, '1'), AmountNotANumber);
    s.Mark("ON 5 COL = 1e" + std::string(n, '9'), AmountNotANumber);
    s.Mark("ON " + std::string(n, '7') + " COL = 1", TurnNotANumber);
    s.Mark("ON 5 " + std::string(n, 'C') + " = 1", UnknownCargo);
    s.Mark("ON" + std::string(n, ' '), "Error. NumTurn expected");
    return s;
}

ScriptFile NulAndControlBytes() {
    ScriptFile s;
    s.noEffect = true;
    s.Mark(Bytes("ON 5 COL = 1\0"), AmountNotANumber);
    s.Mark(Bytes("\0ON 5 COL = 1"), OnExpected);
    s.Mark("ON\t5 COL = 1", OnExpected);
    s.Mark("ON 5\tCOL = 1", TurnNotANumber);
    s.Mark("ON 5 COL\t= 1", UnknownCargo);
    s.Mark("ON 5 COL = 1\t", AmountNotANumber);
    s.Mark("ON 5 COL = 1\x1a", AmountNotANumber);
    s.Mark("\x1b[31mON 5 COL = 1", OnExpected);
    s.Mark(Bytes("ON 5 CAP = NOT\0"), AmountNotANumber);
    // A switch line whose activity is no name takes no effect and is never marked.
    s.Keep(Bytes("ON 5 CAP\0 = NOT"));
    s.Keep(Bytes("; \x01\x02\x7f\0 comment"));
    s.Keep(Bytes("*\0"));
    s.Mark(Bytes("\0\0\0"), OnExpected);
    s.Mark("\x7f", OnExpected);
    s.Mark("\x0b\x0c", OnExpected);
    return s;
}

bool IsIn(char c, const char* set) {
    for (; *set; ++set) {
        if (*set == c) return true;
    }
    return false;
}

// Every byte after a delivery, before a delivery and after a switch line, and all 256 in one
// run. What each line becomes is worked out here from the format alone: only the blank is
// white space, "*", ";" and "=" end the fourth word, and a CR or LF ends the line in a file.
ScriptFile EveryByteValue() {
    ScriptFile s;
    const std::string delivery = "ON 7 COL = 1";
    const std::string switchLine = "ON 7 CAP = NOT";
    for (int value = 0; value < 256; ++value) {
        const char b = static_cast<char>(value);
        const bool lineBreak = b == '\r' || b == '\n';
        if (lineBreak) {
            // The byte ends the line; the CR LF after it ends an empty one.
            s.bytes += delivery + b + "\r\n" + b + delivery + "\r\n" + switchLine + b + "\r\n";
            for (const std::string& line :
                 {delivery, std::string(), std::string(), delivery, switchLine, std::string()}) {
                s.loaded.push_back(line);
                s.expected.push_back(line);
            }
            continue;
        }
        // "1." is no amount: a point stands between digits.
        const bool endsAmount = IsIn(b, " *;=") || (b >= '0' && b <= '9');
        if (endsAmount) {
            s.Keep(delivery + b);
        } else {
            s.Mark(delivery + b, AmountNotANumber);
        }
        if (IsIn(b, " *;")) {
            s.Keep(b + delivery);
        } else {
            s.Mark(b + delivery, OnExpected);
        }
        if (IsIn(b, " *;=")) {
            s.Keep(switchLine + b);
        } else {
            s.Mark(switchLine + b, AmountNotANumber);
        }
    }
    std::string all;
    for (int value = 0; value < 256; ++value) all += static_cast<char>(value);
    s.bytes += all + "\r\n";
    for (const std::string& line : {all.substr(0, 10), all.substr(11, 2), all.substr(14)}) {
        s.loaded.push_back(line);
        s.expected.push_back(";" + line + " -> " + OnExpected);
    }
    return s;
}

std::string ScriptCaseName(const testing::TestParamInfo<ScriptCase>& info) {
    return info.param.name;
}

const std::vector<ScriptCase> ScriptCases = {
    {"HundredThousandLines", HundredThousandLines},
    {"LinesOfHundredThousandCharacters", LinesOfHundredThousandCharacters},
    {"NulAndControlBytes", NulAndControlBytes},
    {"EveryByteValue", EveryByteValue},
};

// The table of the default planet (Size 1000, Res 10, Pop 1000) under an empty script.
std::vector<std::string> TableWithoutScript() {
    Desk d;
    d.F().Memo2().Clear();
    SpeedButton1Click(d.S());
    return d.F().Memo1().Lines();
}

class ScriptThroughCalculateButton : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptThroughCalculateButton, CompletesAndMarksTheFaultyLines) {
    const ScriptFile script = GetParam().make();
    Desk d;
    d.SaveEarlierCalculation();
    WriteFileBytes(d.Home() / "COL_CAP.txt", script.bytes);
    LoadVariant(d.S(), d.HomeDir());
    ASSERT_EQ(d.F().Memo2().Lines(), script.loaded);

    d.t.platform.EventPasses = 0;
    ASSERT_EQ(ErrorOf([&] { SpeedButton1Click(d.S()); }), std::nullopt);

    const auto& table = d.F().Memo1().Lines();
    EXPECT_EQ(table[table.size() - 5], std::string(57, '=')) << "closed, then the footer";
    // One pass of the window's events per turn, one row per turn after the initial row.
    EXPECT_EQ(static_cast<std::size_t>(d.t.platform.EventPasses), table.size() - 5 - 9 - 1);
    if (script.noEffect) {
        EXPECT_EQ(table, TableWithoutScript());
    }

    EXPECT_EQ(d.F().Memo2().Lines(), script.expected);
    const std::string saved = ReadFileBytes(d.Home() / "COL_CAP.txt");
    EXPECT_EQ(saved, AsFile(script.expected));
    EXPECT_EQ(ReadFileBytes(fs::path(d.S().State.VariantDir) / "COL_CAP.txt"), saved);
    // The marked script reads back as it was saved, and a second run marks nothing more.
    LoadVariant(d.S(), d.HomeDir());
    EXPECT_EQ(d.F().Memo2().Lines(), script.expected);
    ASSERT_EQ(ErrorOf([&] { SpeedButton1Click(d.S()); }), std::nullopt);
    EXPECT_EQ(ReadFileBytes(d.Home() / "COL_CAP.txt"), saved);
}

INSTANTIATE_TEST_SUITE_P(Sweep, ScriptThroughCalculateButton, testing::ValuesIn(ScriptCases),
                         ScriptCaseName);

class ScriptThroughCalculator : public testing::TestWithParam<ScriptCase> {};

// kvorn-calc names every marked line by its number, and saves the marked script.
TEST_P(ScriptThroughCalculator, NamesEveryMarkedLine) {
    const ScriptFile script = GetParam().make();
    TempDir dir;
    WriteFileBytes(dir.Path() / "Kvorn_1.ini", "[CONST]\r\nPOP=1000\r\n");
    WriteFileBytes(dir.Path() / "COL_CAP.txt", script.bytes);

    const Outcome o = RunCalcInProcess({"--save", dir.Path().string()});
    EXPECT_EQ(o.exitCode, 0);
    std::string err;
    for (std::size_t i = 0; i < script.loaded.size(); ++i) {
        if (script.expected[i] == script.loaded[i]) continue;
        const std::string marked = ";" + script.loaded[i] + " -> ";
        err += "kvorn-calc: line " + std::to_string(i + 1) + ": " +
               script.expected[i].substr(marked.size()) + "\n";
    }
    EXPECT_TRUE(o.err == err) << "stderr differs; " << o.err.size() << " bytes, expected "
                              << err.size();
    EXPECT_EQ(ReadFileBytes(dir.Path() / "COL_CAP.txt"), AsFile(script.expected));
}

INSTANTIATE_TEST_SUITE_P(Sweep, ScriptThroughCalculator, testing::ValuesIn(ScriptCases),
                         ScriptCaseName);

}  // namespace
}  // namespace kvorn::sweep
