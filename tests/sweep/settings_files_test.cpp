#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "settings/files.h"
#include "sweep_fixture.h"
#include "variants/program_settings.h"
#include "variants/variant_store.h"

// Home settings files a player's editor, a broken disk or an older version may leave: binary
// garbage, no sections, repeated sections and keys, values of 10,000 characters. The program
// starts on them with whatever they hold in readable form (the defaults for the rest),
// and the saves that follow keep the file readable: every value reads back as saved, a
// second save finds the entries the first one wrote, and what the program does not own stays.
namespace kvorn::sweep {
namespace {

struct Loaded {
    std::string game = "EmptyGame";
    std::string size = "1000";
    std::string turn = "0";
    bool terraforming = false;
    double maxSizePlanet = 2500;
};

struct SettingsCase {
    const char* name;
    std::string bytes;
    Loaded loaded;
    // Pieces of the file that the saves must leave as they stand.
    std::vector<std::string> kept;
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

// Reproducible noise over all 256 byte values.
std::string Garbage(std::size_t size, std::uint32_t seed) {
    std::string bytes;
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes += static_cast<char>(x >> 24);
    }
    return bytes;
}

const std::string GarbageLines =
    Bytes("\0\0\0\r\r\n\n[\r\n]\r\n=\r\n==\r\n[]\r\n[ ]=x\r\n[CONST\r\nGAME\r\n\x01=\x02\r\n");

const std::vector<SettingsCase>& SettingsCases() {
    static const std::vector<SettingsCase> cases = {
        {"EmptyFile", "", {}, {}},
        {"BinaryGarbage", Garbage(4096, 7), {}, {Garbage(4096, 7)}},
        {"NulBytesOnly", std::string(1000, '\0'), {}, {std::string(1000, '\0')}},
        {"GarbageLinesBeforeASection",
         GarbageLines + "[CONST]\r\nGAME=after garbage\r\n",
         {"after garbage"},
         {GarbageLines}},
        {"NoSections",
         "GAME=loose\r\nSIZE=5\r\nTURN=7\r\n",
         {},
         {"GAME=loose\r\nSIZE=5\r\nTURN=7\r\n"}},
        {"NoSectionsLineFeedsOnly", "GAME=loose\nSIZE=5\n", {}, {"GAME=loose\nSIZE=5\n"}},
        {"LoneCarriageReturns", "[CONST]\rGAME=cr\rSIZE=5\r", {"cr", "5"}, {}},
        {"RepeatedSection",
         "[CONST]\r\nGAME=first\r\n[CONDITIONS]\r\nYesTerraforming=1\r\n"
         "[CONST]\r\nGAME=second\r\nSIZE=777\r\n",
         {"first", "777", "0", true},
         {"GAME=second\r\n"}},
        {"RepeatedKey",
         "[CONST]\r\nGAME=first\r\nGAME=second\r\nTURN=3\r\nTURN=4\r\n",
         {"first", "1000", "3"},
         {"GAME=second\r\n", "TURN=4\r\n"}},
        {"RepeatedSectionInOtherCase",
         "[const]\r\ngame=lower\r\n[CONST]\r\nGAME=upper\r\n",
         {"lower"},
         {"[CONST]\r\nGAME=upper\r\n"}},
        {"ValueOf10000Characters",
         "[CONST]\r\nGAME=" + std::string(10000, 'g') + "\r\n",
         {std::string(2047, 'g')},
         {}},
        {"NumberOf10000Digits",
         "[CONST]\r\nSIZE=" + std::string(10000, '9') + "\r\n",
         {"EmptyGame", std::string(2047, '9')},
         {}},
        {"KeyAndSectionOf10000Characters",
         "[" + std::string(10000, 'S') + "]\r\nGAME=x\r\n" + std::string(10000, 'K') +
             "=v\r\n[CONST]\r\nGAME=real\r\n",
         {"real"},
         {"[" + std::string(10000, 'S') + "]\r\nGAME=x\r\n"}},
        {"ControlBytesInValues",
         Bytes("[CONST]\r\nGAME=a\x01\tb\0c\r\nPLANET_NAME=\x7f\r\n"),
         {Bytes("a\x01\tb\0c")},
         {}},
        // A file saved by an editor as UTF-8 with a byte order mark: its first heading is
        // no heading, so the program starts on the defaults and adds its own section.
        {"ByteOrderMark",
         "\xEF\xBB\xBF[CONST]\r\nGAME=bom\r\n",
         {},
         {"\xEF\xBB\xBF[CONST]\r\nGAME=bom\r\n"}},
        {"TurnOutOfRange", "[CONST]\r\nTURN=99999999999\r\n", {}, {}},
        {"TurnInHexadecimal", "[CONST]\r\nTURN=0x10\r\n", {}, {}},
        {"SwitchNotANumber", "[CONDITIONS]\r\nYesTerraforming=yes\r\n", {}, {}},
        {"MaxSizePlanetNan", "[COMMON]\r\nMaxSizePlanet=nan\r\n", {}, {}},
        {"MaxSizePlanetInf", "[COMMON]\r\nMaxSizePlanet=inf\r\n", {}, {}},
        {"MaxSizePlanetBeyondRange", "[COMMON]\r\nMaxSizePlanet=1e999\r\n", {}, {}},
        {"MaxSizePlanetDecimalComma", "[COMMON]\r\nMaxSizePlanet=3000,00\r\n", {}, {}},
    };
    return cases;
}

class SettingsFileSweep : public testing::TestWithParam<SettingsCase> {};

// The window's whole variant as a list, to compare a window with one that read its files.
std::vector<std::string> Variant(MainForm& f) {
    return {f.Edit2().Text(),
            f.SETurn().Text(),
            f.SEPlanet().Text(),
            f.EditNameP().Text(),
            f.SEVar().Text(),
            f.EditSize().Text(),
            f.EditRes().Text(),
            f.EditPop().Text(),
            f.EditCOL().Text(),
            f.EditIND().Text(),
            f.EditCAP().Text(),
            f.CheckBox1().Checked() ? "1" : "0",
            f.CheckBox2().Checked() ? "1" : "0",
            f.LabelDateCalc().Text()};
}

TEST_P(SettingsFileSweep, StartsOnWhatItCanReadAndSavesASaneFile) {
    const SettingsCase& c = GetParam();
    Desk d;
    const fs::path ini = d.Home() / "Kvorn_1.ini";
    WriteFileBytes(ini, c.bytes);
    const std::string executable = d.HomeDir() + "Kvorn_2";

    ASSERT_EQ(ErrorOf([&] { FormCreate(d.S(), executable); }), std::nullopt);
    MainForm& f = d.F();
    EXPECT_EQ(f.Edit2().Text(), c.loaded.game);
    EXPECT_EQ(f.EditSize().Text(), c.loaded.size);
    EXPECT_EQ(f.SETurn().Text(), c.loaded.turn);
    EXPECT_EQ(f.CheckBox1().Checked(), c.loaded.terraforming);
    EXPECT_EQ(d.S().State.MaxSizePlanet, c.loaded.maxSizePlanet);

    ASSERT_EQ(ErrorOf([&] { SaveVariant(d.S(), d.HomeDir()); }), std::nullopt);
    const std::string saved = ReadFileBytes(ini);
    for (const std::string& piece : c.kept) {
        EXPECT_NE(saved.find(piece), std::string::npos) << "lost a piece of the file";
    }
    test::TestSession reread;
    LoadVariant(reread.session, d.HomeDir());
    EXPECT_EQ(Variant(reread.form), Variant(f));
    // The second save finds every entry the first one wrote: nothing is added twice.
    SaveVariant(d.S(), d.HomeDir());
    EXPECT_EQ(ReadFileBytes(ini), saved);

    ASSERT_EQ(ErrorOf([&] { FormCloseQuery(d.S()); }), std::nullopt);
    test::TestSession restarted;
    restarted.platform.FixedNow = LaterNow;
    ASSERT_EQ(ErrorOf([&] { FormCreate(restarted.session, executable); }), std::nullopt);
    EXPECT_EQ(Variant(restarted.form), Variant(f));
    EXPECT_EQ(restarted.session.State.MaxSizePlanet, d.S().State.MaxSizePlanet);
    const std::string closed = ReadFileBytes(ini);
    for (const std::string& piece : c.kept) {
        EXPECT_NE(closed.find(piece), std::string::npos) << "lost a piece of the file at exit";
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, SettingsFileSweep, testing::ValuesIn(SettingsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn::sweep
