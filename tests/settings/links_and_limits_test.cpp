#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "temp_dir.h"

// Writes through symbolic links and files too large to read (the temporary files that a
// killed save leaves behind are tested in tests/platform).
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// Every name below `dir`, with the links themselves (not followed).
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        names.push_back(entry.path().lexically_relative(dir).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Writer {
    const char* name;
    std::function<void(const fs::path&)> write;
    std::string written;  // the target's bytes afterwards
    std::string failure;  // the message before the file's name
};

const Writer Writers[] = {
    {"TextFile", [](const fs::path& f) { WriteTextLines(f, {"new"}); }, "new\r\n",
     "Cannot create file "},
    {"SettingsFile", [](const fs::path& f) { IniWriteString(f, "S", "K", "new"); },
     "[S]\r\nK=new\r\nL=1\r\n", "Unable to write to "},
};

// The target of the link starts as "[S]\r\nK=old\r\nL=1\r\n"; the settings write changes K.
TEST(SymbolicLinks, AWriteReplacesATargetInsideTheDirectoryAndKeepsTheLink) {
    struct Layout {
        const char* name;
        const char* target;    // below the temporary root
        const char* pointsAt;  // what the link holds
    };
    const Layout layouts[] = {
        {"Beside", "variant/real.txt", "real.txt"},
        {"Below", "variant/sub/real.txt", "sub/real.txt"},
        {"OutAndBackIn", "variant/real.txt", "../variant/real.txt"},
        {"Absolute", "variant/real.txt", "<absolute>"},
        {"ThroughALinkBelow", "variant/sub/real.txt", "second"},
    };
    for (const Writer& w : Writers) {
        for (const Layout& l : layouts) {
            TempDir root;
            const fs::path target = root.Path() / l.target;
            fs::create_directories(target.parent_path());
            fs::create_directories(root.Path() / "variant");
            WriteFileBytes(target, "[S]\r\nK=old\r\nL=1\r\n");
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
            const fs::path link = root.Path() / "variant" / "file";
            const std::string pointsAt = l.pointsAt;
            if (pointsAt == "second")
                fs::create_symlink("sub/real.txt", root.Path() / "variant/second");
            fs::create_symlink(pointsAt == "<absolute>" ? target : fs::path(pointsAt), link);
            const auto before = Names(root.Path());

            w.write(link);

            const std::string where = std::string(w.name) + " " + l.name;
            EXPECT_TRUE(fs::is_symlink(link)) << where;
            EXPECT_EQ(ReadFileBytes(target), w.written) << where;
            EXPECT_EQ(fs::status(target).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write)
                << where;
            EXPECT_EQ(Names(root.Path()), before) << where << ": nothing else made or left";
        }
    }
}

// A variant folder from someone else may hold links to anything: to the player's own files
// (a shell profile), to a device or a pipe, or nowhere. A write through such a link fails,
// naming the link, and neither the link nor what it leads to changes.
TEST(SymbolicLinks, ALinkOutOfTheDirectoryOrToAnythingButAFileIsNotWrittenThrough) {
    struct Layout {
        const char* name;
        const char* pointsAt;  // what the link in root/variant holds
    };
    std::vector<Layout> layouts = {
        {"ProfileElsewhere", "<absolute profile>"},
        {"UpAndAcross", "../home/.profile"},
        {"UpOnly", "../outside.txt"},
        {"Pipe", "pipe"},
        {"Directory", "sub"},
        {"Missing", "missing.txt"},
        {"MissingElsewhere", "../gone/missing.txt"},
        {"Loop", "file"},
    };
    // Only root may make a device node; a null device of its own stands in for /dev/null.
    if (::geteuid() == 0) layouts.push_back({"Device", "null"});
    for (const Writer& w : Writers) {
        for (const Layout& l : layouts) {
            TempDir root;
            const fs::path variant = root.Path() / "variant";
            fs::create_directories(variant / "sub");
            fs::create_directories(root.Path() / "home");
            WriteFileBytes(root.Path() / "home/.profile", "[S]\r\nK=mine\r\n");
            WriteFileBytes(root.Path() / "outside.txt", "[S]\r\nK=mine\r\n");
            ASSERT_EQ(::mkfifo((variant / "pipe").c_str(), 0644), 0);
            if (::geteuid() == 0) {
                ASSERT_EQ(::mknod((variant / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
            }
            const fs::path link = variant / "file";
            const std::string pointsAt = l.pointsAt;
            fs::create_symlink(pointsAt == "<absolute profile>" ? root.Path() / "home/.profile"
                                                                : fs::path(pointsAt),
                               link);
            const auto before = Names(root.Path());

            const std::string where = std::string(w.name) + " " + l.name;
            try {
                w.write(link);
                ADD_FAILURE() << where << ": no error";
            } catch (const PlatformError& e) {
                EXPECT_EQ(std::string(e.what()), w.failure + link.string()) << where;
            }
            EXPECT_TRUE(fs::is_symlink(link)) << where;
            EXPECT_EQ(ReadFileBytes(root.Path() / "home/.profile"), "[S]\r\nK=mine\r\n") << where;
            EXPECT_EQ(ReadFileBytes(root.Path() / "outside.txt"), "[S]\r\nK=mine\r\n") << where;
            EXPECT_TRUE(fs::is_fifo(variant / "pipe")) << where;
            if (::geteuid() == 0) {
                EXPECT_TRUE(fs::is_character_file(variant / "null")) << where;
            }
            EXPECT_EQ(Names(root.Path()), before) << where << ": nothing made or left";
        }
    }
}

// A pipe or a device under the name itself is not a file to replace either.
TEST(SymbolicLinks, APipeInPlaceOfTheFileStaysAPipe) {
    for (const Writer& w : Writers) {
        TempDir root;
        const fs::path pipe = root.Path() / "file";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        try {
            w.write(pipe);
            ADD_FAILURE() << w.name << ": no error";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), w.failure + pipe.string()) << w.name;
        }
        EXPECT_TRUE(fs::is_fifo(pipe)) << w.name;
        EXPECT_EQ(Names(root.Path()), std::vector<std::string>{"file"}) << w.name;
    }
}

// A sparse file of a terabyte takes no room on the disk; reading it would take all memory.
TEST(ReadCeiling, AFileLargerThanTheCeilingIsRefusedUnread) {
    TempDir dir;
    const fs::path huge = dir.Path() / "Kvorn_1.ini";
    WriteFileBytes(huge, "[CONST]\r\nGAME=big\r\n");
    fs::resize_file(huge, std::uintmax_t{1} << 40);
    const fs::path justAbove = dir.Path() / "Result.txt";
    WriteFileBytes(justAbove, "");
    fs::resize_file(justAbove, MaxReadFileSize + 1);

    std::string content;
    EXPECT_EQ(kvorn::ReadFileBytes(huge, content), FileReadStatus::TooLarge);
    EXPECT_EQ(kvorn::ReadFileBytes(justAbove, content), FileReadStatus::TooLarge);
    EXPECT_TRUE(content.empty());
    for (const fs::path& file : {huge, justAbove}) {
        try {
            ReadTextLines(file);
            ADD_FAILURE() << file << " was read";
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + file.string());
        }
    }
    // A settings value of it is its default, as for any file that cannot be read; a write
    // cannot keep its other lines, so it is refused and the file stays.
    EXPECT_EQ(IniReadString(huge, "CONST", "GAME", "default"), "default");
    EXPECT_THROW(IniWriteString(huge, "CONST", "GAME", "x"), PlatformError);
    EXPECT_EQ(fs::file_size(huge), std::uintmax_t{1} << 40);

    const fs::path atTheCeiling = dir.Path() / "NOTE.txt";
    WriteFileBytes(atTheCeiling, "");
    fs::resize_file(atTheCeiling, MaxReadFileSize);
    EXPECT_EQ(kvorn::ReadFileBytes(atTheCeiling, content), FileReadStatus::Read);
    EXPECT_EQ(content.size(), MaxReadFileSize);
}

// One reading and one replacement for many keys leaves the very bytes that the same writes
// one after the other leave.
TEST(IniWriteEntries, GivesTheBytesOfTheWritesOneByOne) {
    const std::vector<IniEntry> entries = {
        {"CONST", "GAME", " g1 "}, {"CONST", "TURN", "5"}, {"NEW", "A", "1"},
        {"const", "game", "g2"},   {"CONST", "EMPTY", ""}, {"NEW", "B", "line\r\nbreak"},
        {"CONDITIONS", "X", "0"},
    };
    const std::string starts[] = {
        "<none>",
        "",
        "[CONST]\r\nGAME=old\r\n; comment\r\n\r\n[OTHER]\r\nZ=9",
        "junk\n[CONDITIONS]\nX=0\n[CONST]\r\nTURN=5\r\n",
    };
    for (const std::string& start : starts) {
        TempDir one, many;
        const fs::path a = one.Path() / SettingsFileName, b = many.Path() / SettingsFileName;
        if (start != "<none>") {
            WriteFileBytes(a, start);
            WriteFileBytes(b, start);
        }
        for (const IniEntry& e : entries) IniWriteString(a, e.Section, e.Key, e.Value);
        IniWriteEntries(b, entries);
        EXPECT_EQ(ReadFileBytes(b), ReadFileBytes(a)) << start;
    }
}

}  // namespace
}  // namespace kvorn
