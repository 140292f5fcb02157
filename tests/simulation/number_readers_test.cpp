// The program's three readers of reals side by side: a command script's amount, a settings
// file's value and a starting value. They share a grammar but not the rule for digits
// around the point: only the script wants digits on both sides of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "encoding/platform_error.h"
#include "form/locale_number.h"
#include "form/memory_form.h"
#include "settings/files.h"
#include "simulation/command_script.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

using Read = std::optional<double>;
const Read No = std::nullopt;

// What a calculation delivers with "ON 1 COL = <spelling>", or nothing when it marks the line.
Read ScriptAmount(const std::string& spelling) {
    MemoryLineList script({"ON 1 COL = " + spelling});
    const Deliveries d = CollectDeliveries(script, 1);
    if (script.Line(0)[0] == ';') return No;
    return d.ColDelivery;
}

Read SettingsValue(const std::string& spelling) {
    test::TempDir dir;
    const std::string file = dir.Dir() + SettingsFileName;
    test::WriteFileBytes(file, "[CONST]\r\nSIZE=" + spelling + "\r\n");
    constexpr double Default = -777;
    const double value = IniReadFloat(file, "CONST", "SIZE", Default);
    return value == Default ? No : Read(value);
}

Read StartingValue(const std::string& spelling) {
    MemoryPlatform platform;
    platform.FixedDecimalSeparator = '.';
    try {
        return LocaleStrToFloat(platform, spelling);
    } catch (const PlatformError&) {
        return No;
    }
}

struct SpellingCase {
    const char* spelling;
    Read script;
    Read settings;
    Read startingValue;
};

TEST(NumberReaders, EachReaderFollowsItsOwnRuleForDigitsAroundThePoint) {
    // clang-format off
    const SpellingCase cases[] = {
        // spelling   script  settings  starting value
        {"8.1",       8.1,    8.1,      8.1},
        {"1e5",       1e5,    1e5,      1e5},
        {"-2.5E-1",   -0.25,  -0.25,    -0.25},
        {"007.50",    7.5,    7.5,      7.5},
        {".5",        No,     0.5,      0.5},
        {"5.",        No,     5,        5},
        {"-.5",       No,     -0.5,     -0.5},
        {"1.e2",      No,     100,      100},
        {".5e1",      No,     5,        5},
        {"2500.",     No,     2500,     2500},
        {"1.2.3",     No,     No,       No},
        {"1e",        No,     No,       No},
        {".",         No,     No,       No},
        {"8,1",       No,     No,       8.1},
        {"8,1.5",     No,     No,       No},
    };
    // clang-format on
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.spelling);
        EXPECT_EQ(ScriptAmount(c.spelling), c.script);
        EXPECT_EQ(SettingsValue(c.spelling), c.settings);
        EXPECT_EQ(StartingValue(c.spelling), c.startingValue);
    }
}

}  // namespace
}  // namespace kvorn
