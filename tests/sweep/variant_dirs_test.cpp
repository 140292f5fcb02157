#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sweep_fixture.h"
#include "sweep_mounts.h"
#include "variants/variant_store.h"

// The directories a calculation saves into, as the player's disk may have them: missing,
// read-only, a file where a directory belongs, or deleted while the calculation runs. The
// home directory is saved first, then, with autosave on, the variant directory (made anew
// when it is missing) with the report beside it. A step that cannot write ends the command
// with a message naming the file, and every file saved before it stays as it was.
namespace kvorn::sweep {
namespace {

// Where a case's message points.
enum class Names { Nothing, HomeSettings, VariantSettings, VariantFile };

struct DirCase {
    const char* name;
    // Prepares the disk once the earlier calculation is saved; gives why it cannot, or "".
    std::function<std::string(Desk&, Mounts&)> prepare;
    Names names = Names::Nothing;
    // Names::VariantFile: the file of the variant directory that cannot be created.
    std::string file;
    // Directories (relative to the temporary root) whose content must stay byte for byte.
    std::vector<std::string> untouched;
};
void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }

const std::string Game = "home/!game1";
const std::string Planet = "home/!game1/None";
const std::string Var = "home/!game1/None/Var1";

// A file of the player's own, which shows that a directory was really deleted.
const char* const Planted = "planted.txt";

// Deletes or replaces a directory between the second and the third turn of the run.
std::function<std::string(Desk&, Mounts&)> DuringTheRun(std::string dir, bool leaveAFile) {
    return [dir, leaveAFile](Desk& d, Mounts&) {
        WriteFileBytes(d.Root() / dir / Planted, "the player's own");
        d.t.platform.OnProcessEvents = [&d, dir, leaveAFile] {
            if (d.t.platform.EventPasses != 3) return;
            fs::remove_all(d.Root() / dir);
            if (leaveAFile) WriteFileBytes(d.Root() / dir, "a file in its place");
        };
        return std::string();
    };
}

std::function<std::string(Desk&, Mounts&)> Remove(std::string dir) {
    return [dir](Desk& d, Mounts&) {
        fs::remove_all(d.Root() / dir);
        return std::string();
    };
}

std::function<std::string(Desk&, Mounts&)> FileInsteadOf(std::string dir) {
    return [dir](Desk& d, Mounts&) {
        fs::remove_all(d.Root() / dir);
        WriteFileBytes(d.Root() / dir, "a file where a directory belongs");
        return std::string();
    };
}

std::function<std::string(Desk&, Mounts&)> DirectoryInsteadOf(std::string file) {
    return [file](Desk& d, Mounts&) {
        fs::remove_all(d.Root() / file);
        fs::create_directory(d.Root() / file);
        WriteFileBytes(d.Root() / file / "inside", "kept");
        return std::string();
    };
}

std::function<std::string(Desk&, Mounts&)> ReadOnly(std::string dir) {
    return [dir](Desk& d, Mounts& m) {
        std::string why;
        return m.Over(d.Root() / dir, "size=1m", true, why) ? std::string() : why;
    };
}

const std::vector<DirCase>& DirCases() {
    static const std::vector<DirCase> cases = {
        {"VariantDirectoryMissing", Remove(Var), Names::Nothing, "", {}},
        {"GameDirectoryMissing", Remove(Game), Names::Nothing, "", {}},
        {"VariantDirectoryIsAFile", FileInsteadOf(Var), Names::VariantSettings, "", {Game}},
        {"PlanetDirectoryIsAFile", FileInsteadOf(Planet), Names::VariantSettings, "", {Game}},
        {"VariantSettingsFileIsADirectory",
         DirectoryInsteadOf(Var + "/Kvorn_1.ini"),
         Names::VariantSettings,
         "",
         {Game}},
        {"VariantNoteIsADirectory",
         DirectoryInsteadOf(Var + "/NOTE.txt"),
         Names::VariantFile,
         "NOTE.txt",
         {Var + "/NOTE.txt", Var + "/COL_CAP.txt", Var + "/Result.txt", Var + "/None(game1).txt"}},
        {"ReportNameIsADirectory",
         DirectoryInsteadOf(Var + "/None(game1).txt"),
         Names::VariantFile,
         "None(game1).txt",
         {Var + "/None(game1).txt"}},
        {"VariantDirectoryReadOnly", ReadOnly(Var), Names::VariantSettings, "", {Game}},
        {"GameDirectoryReadOnly",
         [](Desk& d, Mounts& m) {
             fs::remove_all(d.Root() / Planet);  // so that the save has to make it
             return ReadOnly(Game)(d, m);
         },
         Names::VariantSettings,
         "",
         {Game}},
        {"HomeDirectoryReadOnly", ReadOnly("home"), Names::HomeSettings, "", {"home"}},
        {"HomeDirectoryMissing", Remove("home"), Names::HomeSettings, "", {""}},
        // The save makes the variant directory anew.
        {"VariantDirectoryDeletedDuringTheRun", DuringTheRun(Var, false), Names::Nothing, "", {}},
        {"GameDirectoryDeletedDuringTheRun", DuringTheRun(Game, false), Names::Nothing, "", {}},
        {"VariantDirectoryReplacedByAFileDuringTheRun",
         DuringTheRun(Var, true),
         Names::VariantSettings,
         "",
         {}},
        // The home directory is the program's own; nothing makes it anew.
        {"HomeDirectoryDeletedDuringTheRun",
         DuringTheRun("home", false),
         Names::HomeSettings,
         "",
         {}},
        // NUL cannot stand in a file name and is replaced like "\" or ":"; other control
        // bytes can, and stay.
        {"NamesWithNulAndControlBytes",
         [](Desk& d, Mounts&) {
             d.F().Edit2().SetText(Bytes("g\0\x01"));
             d.F().EditNameP().SetText(Bytes("a\0b\t"));
             return std::string();
         },
         Names::Nothing,
         "",
         {Game}},
        {"PlanetNameTooLongForTheFileSystem",
         [](Desk& d, Mounts&) {
             d.F().EditNameP().SetText(std::string(300, 'n'));
             return std::string();
         },
         Names::VariantSettings,
         "",
         {Game}},
    };
    return cases;
}

bool Under(const std::string& name, const std::string& dir) {
    return dir.empty() || name == dir || name.rfind(dir + "/", 0) == 0;
}

Tree Part(const Tree& tree, const std::string& dir) {
    Tree part;
    for (const auto& [name, bytes] : tree) {
        if (Under(name, dir)) part[name] = bytes;
    }
    return part;
}

class VariantDirectorySweep : public testing::TestWithParam<DirCase> {};

TEST_P(VariantDirectorySweep, SavesWhatItCanAndNamesWhatItCannot) {
    const DirCase& c = GetParam();
    Desk d;
    d.SaveEarlierCalculation();
    Mounts mounts;
    const std::string cannot = c.prepare(d, mounts);
    ASSERT_EQ(cannot, "") << "the case cannot be set up here";
    d.F().EditPop().SetText("900");  // so that every file of the new save differs
    d.t.platform.EventPasses = 0;
    const Tree before = Snapshot(d.Root());

    const std::optional<std::string> error = ErrorOf([&] { SpeedButton1Click(d.S()); });
    d.t.platform.OnProcessEvents = nullptr;

    const std::string variantDir = d.S().State.VariantDir;
    switch (c.names) {
        case Names::Nothing:
            EXPECT_EQ(error, std::nullopt);
            break;
        case Names::HomeSettings:
            EXPECT_EQ(error, "Unable to write to " + d.HomeDir() + "Kvorn_1.ini");
            break;
        case Names::VariantSettings:
            EXPECT_EQ(error, "Unable to write to " + variantDir + "Kvorn_1.ini");
            break;
        case Names::VariantFile:
            EXPECT_EQ(error, "Cannot create file " + variantDir + c.file);
            break;
    }
    const Tree after = Snapshot(d.Root());
    for (const auto& [name, bytes] : before) {
        if (EndsWith(name, Planted)) {
            EXPECT_FALSE(after.count(name)) << "not deleted: " << name;
        }
    }
    for (const std::string& dir : c.untouched) {
        EXPECT_TREE_EQ(Part(after, dir), Part(before, dir));
    }
    const std::vector<std::string>& table = d.F().Memo1().Lines();
    if (c.names != Names::HomeSettings) {
        // The home directory is saved before anything else.
        EXPECT_EQ(ReadFileBytes(d.Home() / "Result.txt"), AsFile(table));
    }
    if (c.names == Names::Nothing) {
        for (const char* file : {"Kvorn_1.ini", "NOTE.txt", "COL_CAP.txt", "Result.txt"}) {
            EXPECT_EQ(ReadFileBytes(variantDir + file), ReadFileBytes(d.Home() / file)) << file;
        }
        EXPECT_EQ(ReadFileBytes(variantDir + ReportFileName(d.S())), AsFile(d.F().Memo3().Lines()));
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, VariantDirectorySweep, testing::ValuesIn(DirCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A file left where the variant directory was, during the run, stays as it was put there.
TEST(VariantDirectorySweep, FileLeftInPlaceOfTheDirectoryStaysWhole) {
    Desk d;
    d.SaveEarlierCalculation();
    Mounts none;
    DuringTheRun(Var, true)(d, none);
    d.t.platform.EventPasses = 0;
    EXPECT_TRUE(ErrorOf([&] { SpeedButton1Click(d.S()); }).has_value());
    EXPECT_EQ(ReadFileBytes(d.Root() / Var), "a file in its place");
}

// --- opening a stored variant -----------------------------------------------------------

struct OpenCase {
    const char* name;
    // Makes the directory to open below the temporary root; gives why it cannot, or "".
    std::function<std::string(Desk&, Mounts&, const fs::path&)> prepare;
    // The message, or "" when the variant opens; %s stands for the opened directory.
    std::string message;
    // The dialog refused the directory (it holds no variant) and stayed open.
    bool refused = false;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

void StoreVariant(const fs::path& dir) {
    fs::create_directories(dir);
    WriteFileBytes(dir / "Kvorn_1.ini", "[CONST]\r\nGAME=stored\r\nPOP=500\r\n");
    WriteFileBytes(dir / "NOTE.txt", "stored note\r\n");
    WriteFileBytes(dir / "COL_CAP.txt", "ON 3 COL = 1\r\n");
    WriteFileBytes(dir / "Result.txt", "stored table\r\n");
}

const std::vector<OpenCase> OpenCases = {
    {"ReadOnlyDirectory",
     [](Desk&, Mounts& m, const fs::path& dir) {
         StoreVariant(dir);
         std::string why;
         return m.Over(dir, "size=1m", true, why) ? std::string() : why;
     },
     ""},
    // The list showed it, but it is gone when opened: like a directory without files, it is
    // refused, and the defaults are never saved over the home directory's variant.
    {"DirectoryGoneWhenOpened", [](Desk&, Mounts&, const fs::path&) { return std::string(); }, "",
     true},
    {"NoteIsADirectory",
     [](Desk&, Mounts&, const fs::path& dir) {
         StoreVariant(dir);
         fs::remove(dir / "NOTE.txt");
         fs::create_directory(dir / "NOTE.txt");
         return std::string();
     },
     std::string("Cannot open file %sNOTE.txt") + KeptFilesNote},
    {"SettingsFileIsADirectory",
     [](Desk&, Mounts&, const fs::path& dir) {
         StoreVariant(dir);
         fs::remove(dir / "Kvorn_1.ini");
         fs::create_directory(dir / "Kvorn_1.ini");
         return std::string();
     },
     std::string("Cannot open file %sKvorn_1.ini") + KeptFilesNote},
};

class OpenVariantSweep : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenVariantSweep, OpensOrStopsBeforeTheHomeDirectoryIsSaved) {
    const OpenCase& c = GetParam();
    Desk d;
    d.SaveEarlierCalculation();
    const fs::path dir = d.Root() / "elsewhere" / "Var1";
    Mounts mounts;
    const std::string cannot = c.prepare(d, mounts, dir);
    ASSERT_EQ(cannot, "") << "the case cannot be set up here";
    MemoryVariantDialog& dialog = d.t.form.VariantDialogInMemory();
    dialog.Answer = true;
    dialog.Current = dir.string();
    const Tree before = Snapshot(d.Root());

    const std::optional<std::string> error = ErrorOf([&] { SpeedButton2Click(d.S()); });
    const std::string opened = dir.string() + "/";
    const Tree after = Snapshot(d.Root());
    EXPECT_TREE_EQ(Part(after, "elsewhere"), Part(before, "elsewhere"));
    if (c.refused) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(d.t.platform.Messages, std::vector<std::string>{NoVariantMessage()});
        EXPECT_EQ(d.S().State.VariantDir, d.VariantDir());
        EXPECT_TREE_EQ(Part(after, "home"), Part(before, "home"));
    } else if (c.message.empty()) {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(d.S().State.VariantDir, opened);
        EXPECT_EQ(ReadFileBytes(d.Home() / "Result.txt"), AsFile(d.F().Memo1().Lines()));
    } else {
        std::string message = c.message;
        message.replace(message.find("%s"), 2, opened);
        EXPECT_EQ(error, message);
        EXPECT_TREE_EQ(Part(after, "home"), Part(before, "home"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, OpenVariantSweep, testing::ValuesIn(OpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- kvorn-calc on a variant directory -----------------------------------------------------

struct CalcDirCase {
    const char* name;
    std::function<std::string(const fs::path& dir, Mounts&)> prepare;
    bool save;
    int exitCode;
    // The last line on stderr, "%s" standing for the directory; "" for none at all.
    std::string err;
    // Below the directory, what must stay byte for byte ("" for all of it).
    std::string untouched;
};
void PrintTo(const CalcDirCase& c, std::ostream* os) { *os << c.name; }

std::function<std::string(const fs::path&, Mounts&)> StoredReadOnly() {
    return [](const fs::path& dir, Mounts& m) {
        StoreVariant(dir);
        std::string why;
        return m.Over(dir, "size=1m", true, why) ? std::string() : why;
    };
}

std::function<std::string(const fs::path&, Mounts&)> StoredWithDirectory(const char* name) {
    return [name](const fs::path& dir, Mounts&) {
        StoreVariant(dir);
        fs::remove(dir / name);
        fs::create_directory(dir / name);
        return std::string();
    };
}

// Something that is no file under one of the variant's names: a named pipe, which would
// keep a reader waiting for a writer, or a link to a device without end.
std::function<std::string(const fs::path&, Mounts&)> StoredWithSpecial(const char* name,
                                                                       bool pipe) {
    return [name, pipe](const fs::path& dir, Mounts&) {
        StoreVariant(dir);
        fs::remove(dir / name);
        if (pipe) {
            if (::mkfifo((dir / name).c_str(), 0644) != 0) return std::string("no named pipes");
        } else {
            fs::create_symlink("/dev/zero", dir / name);
        }
        return std::string();
    };
}

const std::vector<CalcDirCase> CalcDirCases = {
    {"ReadOnlyWithoutSave", StoredReadOnly(), false, 0, "", ""},
    {"ReadOnlyWithSave", StoredReadOnly(), true, 1, "Unable to write to %sKvorn_1.ini", ""},
    {"NoteIsADirectory", StoredWithDirectory("NOTE.txt"), false, 1, "Cannot open file %sNOTE.txt",
     ""},
    // A settings file that is there but cannot be read is no variant of the defaults.
    {"SettingsFileIsADirectoryWithoutSave", StoredWithDirectory("Kvorn_1.ini"), false, 1,
     "Cannot open file %sKvorn_1.ini", ""},
    {"SettingsFileIsADirectoryWithSave", StoredWithDirectory("Kvorn_1.ini"), true, 1,
     "Cannot open file %sKvorn_1.ini", ""},
    {"ReportNameIsADirectory", StoredWithDirectory("None(stored).txt"), true, 1,
     "Cannot create file %sNone(stored).txt", "None(stored).txt"},
    {"SettingsFileIsANamedPipe", StoredWithSpecial("Kvorn_1.ini", true), false, 1,
     "Cannot open file %sKvorn_1.ini", ""},
    {"SettingsFileIsANamedPipeWithSave", StoredWithSpecial("Kvorn_1.ini", true), true, 1,
     "Cannot open file %sKvorn_1.ini", ""},
    {"ScriptIsANamedPipe", StoredWithSpecial("COL_CAP.txt", true), false, 1,
     "Cannot open file %sCOL_CAP.txt", ""},
    {"SettingsFileLinksToAnEndlessDevice", StoredWithSpecial("Kvorn_1.ini", false), false, 1,
     "Cannot open file %sKvorn_1.ini", ""},
    {"NoteLinksToAnEndlessDevice", StoredWithSpecial("NOTE.txt", false), false, 1,
     "Cannot open file %sNOTE.txt", ""},
};

class CalculatorDirectorySweep : public testing::TestWithParam<CalcDirCase> {};

TEST_P(CalculatorDirectorySweep, NamesTheFileAndKeepsTheVariant) {
    const CalcDirCase& c = GetParam();
    TempDir root;
    const fs::path dir = root.Path() / "variant";
    Mounts mounts;
    const std::string cannot = c.prepare(dir, mounts);
    ASSERT_EQ(cannot, "") << "the case cannot be set up here";
    const Tree before = Snapshot(dir);

    std::vector<std::string> args = {dir.string()};
    if (c.save) args.insert(args.begin(), "--save");
    const Outcome o = RunCalcInProcess(args);
    EXPECT_EQ(o.exitCode, c.exitCode);
    if (c.err.empty()) {
        EXPECT_EQ(o.err, "");
    } else {
        std::string err = c.err;
        err.replace(err.find("%s"), 2, dir.string() + "/");
        EXPECT_TRUE(EndsWith(o.err, err + "\n")) << o.err;
    }
    EXPECT_TREE_EQ(Part(Snapshot(dir), c.untouched), Part(before, c.untouched));
}

INSTANTIATE_TEST_SUITE_P(Sweep, CalculatorDirectorySweep, testing::ValuesIn(CalcDirCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn::sweep
