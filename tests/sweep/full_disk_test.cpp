#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/files.h"
#include "sweep_fixture.h"
#include "sweep_mounts.h"
#include "variants/program_settings.h"

// A disk that fills up under the program: the home directory on a small file system of its
// own, filled until only a few blocks are free. The calculation's save stops at the first
// file it cannot write, with "Unable to write to" (a settings file) or "Cannot create file"
// (a text file) and the file's name; every file is then either the one saved before, whole,
// or the one the save wrote, whole, and no half-written file is left anywhere.
namespace kvorn::sweep {
namespace {

constexpr const char* ScratchSize = "size=1m";

// Fills the file system that holds `dir` until exactly `blocksLeft` blocks are free.
bool FillLeaving(const fs::path& dir, unsigned long blocksLeft, std::string& why) {
    struct statvfs info {};
    if (::statvfs(dir.c_str(), &info) != 0 || info.f_bavail < blocksLeft) {
        why = "cannot measure the scratch file system";
        return false;
    }
    const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        why = "cannot make the filler";
        return false;
    }
    const std::string block(info.f_bsize, 'f');
    for (unsigned long n = info.f_bavail - blocksLeft; n > 0; --n) {
        if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) break;
    }
    ::close(fd);
    if (::statvfs(dir.c_str(), &info) != 0 || info.f_bavail != blocksLeft) {
        why = "cannot leave " + std::to_string(blocksLeft) + " blocks free";
        return false;
    }
    return true;
}

// Makes files until the file system has no room for another one.
bool UseUpEveryFile(const fs::path& dir, std::string&) {
    for (int i = 0;; ++i) {
        const int fd = ::open((dir / ("empty" + std::to_string(i))).c_str(),
                              O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return errno == ENOSPC;
        ::close(fd);
    }
}

struct DiskCase {
    const char* name;
    const char* mountOptions;
    // What the window holds for the new calculation (the earlier one is saved already).
    std::function<void(Desk&)> change;
    std::function<bool(const fs::path& home, std::string& why)> fill;
    // The file the save stops at, relative to the temporary root.
    std::string stopsAt;
};
void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

std::function<bool(const fs::path&, std::string&)> Leaving(unsigned long blocks) {
    return
        [blocks](const fs::path& home, std::string& why) { return FillLeaving(home, blocks, why); };
}

std::vector<std::string> LongText(const char* prefix) {
    std::vector<std::string> lines;
    for (int i = 0; i < 400; ++i)
        lines.push_back(prefix + std::to_string(i) + std::string(40, '.'));
    return lines;
}

void BigNote(Desk& d) { d.F().MemoNote().SetLines(LongText("note ")); }
void BigScript(Desk& d) { d.F().Memo2().SetLines(LongText("; script ")); }
// Pop never reaches a size of 1e12 in 301 turns: a long table of wide rows.
void LongTable(Desk& d) {
    d.F().EditSize().SetText("1e12");
    d.F().EditPop().SetText("1");
}
void NewPopulation(Desk& d) { d.F().EditPop().SetText("900"); }

const std::string InHome = "home/";
const std::string InVar = "home/!game1/None/Var1/";

const std::vector<DiskCase> DiskCases = {
    {"NoBlockLeft", ScratchSize, NewPopulation, Leaving(0), InHome + "Kvorn_1.ini"},
    {"NoFileLeft", "size=1m,nr_inodes=32", NewPopulation, UseUpEveryFile, InHome + "Kvorn_1.ini"},
    // A save writes its whole set before any old file goes, so the old files' room is not
    // free meanwhile: with one block left, the settings file takes it and the next file of
    // the set, the note, finds none, whichever file grew.
    {"RoomUntilTheNote", ScratchSize, BigNote, Leaving(1), InHome + "NOTE.txt"},
    {"RoomUntilTheScript", ScratchSize, BigScript, Leaving(1), InHome + "NOTE.txt"},
    {"RoomUntilTheTable", ScratchSize, LongTable, Leaving(1), InHome + "NOTE.txt"},
    {"RoomForTheHomeDirectoryOnly", ScratchSize,
     [](Desk& d) {
         // The variant directory is to be made anew: its files need room of their own. Four
         // blocks take the home directory's set, and free as many; the variant directory's
         // set is five files, with the report the last.
         fs::remove_all(d.Home() / "!game1");
         NewPopulation(d);
     },
     Leaving(4), InVar + "None(game1).txt"},
};

std::string MessageFor(const fs::path& root, const std::string& stopsAt) {
    const std::string file = root.string() + "/" + stopsAt;
    return EndsWith(stopsAt, ".ini") ? "Unable to write to " + file : "Cannot create file " + file;
}

// The tree the same two calculations leave on a disk with room.
Tree SavedWithRoom(const DiskCase& c) {
    Desk d;
    d.SaveEarlierCalculation();
    c.change(d);
    SpeedButton1Click(d.S());
    return Snapshot(d.Root());
}

// The keys of a variant's settings file in the order the save writes them.
const std::vector<std::pair<const char*, const char*>> SavedKeys = {
    {"CONST", "GAME"},
    {"CONST", "TURN"},
    {"CONST", "PLANET"},
    {"CONST", "PLANET_NAME"},
    {"CONST", "VARIANT"},
    {"CONST", "SIZE"},
    {"CONST", "RES"},
    {"CONST", "POP"},
    {"CONST", "COL"},
    {"CONST", "IND"},
    {"CONST", "CAP"},
    {"CONST", "DateOfCalc"},
    {"CONDITIONS", "YesTerraforming"},
    {"CONDITIONS", "YesSaveInfoInSubDir"}};

std::string ValueIn(const std::string& bytes, const char* section, const char* key) {
    TempDir scratch;
    const std::string file = scratch.Dir() + "Kvorn_1.ini";
    WriteFileBytes(file, bytes);
    return IniReadString(file, section, key, "<missing>");
}

// A settings file holds either the keys of the earlier save or those of the new one; should
// it ever be written in parts, the keys before the failing write must hold their new values,
// the others their earlier ones.
void ExpectKeysNewThenOld(const std::string& name, const std::string& earlier,
                          const std::string& fresh, const std::string& after) {
    bool stillNew = true;
    for (const auto& [section, key] : SavedKeys) {
        const std::string a = ValueIn(after, section, key);
        const std::string o = ValueIn(earlier, section, key);
        const std::string n = ValueIn(fresh, section, key);
        EXPECT_TRUE(a == o || a == n) << name << " " << key << " is " << a;
        if (a == n && a != o) {
            EXPECT_TRUE(stillNew) << name << " " << key << " is new after an earlier key";
        }
        if (a == o && a != n) stillNew = false;
    }
}

// Every file is the earlier version or the new one, whole (a settings file: its keys);
// nothing else is left.
void ExpectEveryFileWhole(const Tree& before, const Tree& saved, const Tree& after) {
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        const auto fresh = saved.find(name);
        const bool isOld = old != before.end() && old->second == bytes;
        const bool isNew = fresh != saved.end() && fresh->second == bytes;
        if (EndsWith(name, "Kvorn_1.ini") && fresh != saved.end()) {
            ExpectKeysNewThenOld(name, old != before.end() ? old->second : "", fresh->second,
                                 bytes);
        } else {
            EXPECT_TRUE(isOld || isNew) << name << " is neither the earlier nor the new version";
        }
    }
    for (const auto& [name, bytes] : before) {
        EXPECT_TRUE(after.count(name)) << name << " was lost";
    }
}

class FullDiskSweep : public testing::TestWithParam<DiskCase> {};

TEST_P(FullDiskSweep, StopsAtTheFirstFileItCannotWriteAndKeepsItWhole) {
    const DiskCase& c = GetParam();
    const Tree saved = SavedWithRoom(c);
    Desk d;
    Mounts mounts;
    std::string why;
    ASSERT_TRUE(mounts.Over(d.Home(), c.mountOptions, false, why)) << why;
    d.SaveEarlierCalculation();
    c.change(d);
    ASSERT_TRUE(c.fill(d.Home(), why)) << why;
    const Tree before = Snapshot(d.Root());

    EXPECT_EQ(ErrorOf([&] { SpeedButton1Click(d.S()); }), MessageFor(d.Root(), c.stopsAt));

    const Tree after = Snapshot(d.Root());
    ExpectEveryFileWhole(before, saved, after);
    if (before.count(c.stopsAt)) {
        EXPECT_EQ(after.at(c.stopsAt), before.at(c.stopsAt));
    }
    // A save is one set: the files of the save that failed are all the old ones, those of
    // the save before it (the home directory's, when the variant directory's failed) new.
    const std::vector<std::string> order = {
        InHome + "Kvorn_1.ini", InHome + "NOTE.txt", InHome + "COL_CAP.txt", InHome + "Result.txt",
        InVar + "Kvorn_1.ini",  InVar + "NOTE.txt",  InVar + "COL_CAP.txt",  InVar + "Result.txt"};
    const std::string failedSave = c.stopsAt.substr(0, c.stopsAt.find_last_of('/') + 1);
    for (const std::string& name : order) {
        const bool ofFailedSave = name.compare(0, failedSave.size(), failedSave) == 0 &&
                                  name.find('/', failedSave.size()) == std::string::npos;
        if (ofFailedSave) {
            EXPECT_EQ(after.count(name) ? after.at(name) : "",
                      before.count(name) ? before.at(name) : "")
                << name;
        } else if (name.compare(0, InHome.size(), InHome) == 0 && failedSave != InHome) {
            EXPECT_EQ(after.count(name) ? after.at(name) : "", saved.at(name)) << name;
        }
    }
    // No save was half done: the next one, on a disk with room again, completes.
    fs::remove(d.Home() / "filler");
    for (int i = 0; fs::remove(d.Home() / ("empty" + std::to_string(i))); ++i) {
    }
    EXPECT_EQ(ErrorOf([&] { SpeedButton1Click(d.S()); }), std::nullopt);
    Tree again = Snapshot(d.Root());
    EXPECT_TREE_EQ(again, saved);
}

INSTANTIATE_TEST_SUITE_P(Sweep, FullDiskSweep, testing::ValuesIn(DiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a scratch file system: a file size limit cuts the note's write short, as a disk
// that fills up in the middle of the write would.
TEST(FullDiskSweep, WriteCutShortByTheFileSizeLimit) {
    DiskCase c{"", "", BigNote, nullptr, InHome + "NOTE.txt"};
    const Tree saved = SavedWithRoom(c);
    Desk d;
    d.SaveEarlierCalculation();
    c.change(d);
    const Tree before = Snapshot(d.Root());

    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::optional<std::string> error = ErrorOf([&] { SpeedButton1Click(d.S()); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, MessageFor(d.Root(), c.stopsAt));
    const Tree after = Snapshot(d.Root());
    ExpectEveryFileWhole(before, saved, after);
    EXPECT_EQ(after.at(c.stopsAt), before.at(c.stopsAt));
}

// Closing the window on a full disk: the first write at exit fails, and the home directory
// keeps the files of the last calculation.
TEST(FullDiskSweep, ExitOnAFullDisk) {
    Desk d;
    Mounts mounts;
    std::string why;
    ASSERT_TRUE(mounts.Over(d.Home(), ScratchSize, false, why)) << why;
    d.SaveEarlierCalculation();
    ASSERT_TRUE(FillLeaving(d.Home(), 0, why)) << why;
    const Tree before = Snapshot(d.Root());
    EXPECT_EQ(ErrorOf([&] { FormCloseQuery(d.S()); }),
              "Unable to write to " + d.HomeDir() + "Kvorn_1.ini");
    EXPECT_TREE_EQ(Snapshot(d.Root()), before);
}

// kvorn-calc --save into a variant directory on a full disk: exit code 1, the message, and
// the stored variant as it was.
TEST(FullDiskSweep, CalculatorSavingOntoAFullDisk) {
    TempDir root;
    const fs::path dir = root.Path() / "variant";
    Mounts mounts;
    std::string why;
    ASSERT_TRUE(mounts.Over(dir, ScratchSize, false, why)) << why;
    WriteFileBytes(dir / "Kvorn_1.ini", "[CONST]\r\nGAME=game1\r\nPOP=1000\r\n");
    WriteFileBytes(dir / "COL_CAP.txt", "ON 3 COL = 1\r\n");
    WriteFileBytes(dir / "NOTE.txt", "stored note\r\n");
    ASSERT_TRUE(FillLeaving(dir, 0, why)) << why;
    const Tree before = Snapshot(dir);
    const std::string message = "kvorn-calc: Unable to write to " + dir.string() + "/Kvorn_1.ini\n";

    for (auto run : {RunCalcInProcess, RunCalcProgram}) {
        const Outcome o = run({"--save", dir.string()});
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_EQ(o.err, message);
        EXPECT_NE(o.out.find("The End.  CAP=POP"), std::string::npos) << "the table is printed";
        EXPECT_TREE_EQ(Snapshot(dir), before);
    }
}

}  // namespace
}  // namespace kvorn::sweep
