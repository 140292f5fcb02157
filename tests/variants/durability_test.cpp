#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "sandbox.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "text/line_list.h"
#include "variants/variant_store.h"

// Durability: a file takes the old one's place only once what was written into it is on the
// disk, or a power cut after the rename could leave an empty or short file where the old one
// was. The calls are traced: this test program defines write, fsync, fdatasync and rename
// itself, so that the program's own calls (its libraries are linked in statically) pass
// through them on their way to the C library.
namespace {

struct CallTrace {
    std::mutex lock;
    bool on = false;
    std::set<std::string> flushed;  // files flushed since their last write
    int renames = 0;
    std::vector<std::string> faults;
};

CallTrace& Trace() {
    static CallTrace trace;
    return trace;
}

template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

std::string FileOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

void Flushed(int fd, int result) {
    CallTrace& t = Trace();
    const std::lock_guard<std::mutex> guard(t.lock);
    if (t.on && result == 0) t.flushed.insert(FileOf(fd));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static auto* real = Real<ssize_t(int, const void*, size_t)>("write");
    CallTrace& t = Trace();
    {
        const std::lock_guard<std::mutex> guard(t.lock);
        if (t.on && fd > 2) t.flushed.erase(FileOf(fd));
    }
    return real(fd, data, size);
}

int fsync(int fd) {
    static auto* real = Real<int(int)>("fsync");
    const int result = real(fd);
    Flushed(fd, result);
    return result;
}

int fdatasync(int fd) {
    static auto* real = Real<int(int)>("fdatasync");
    const int result = real(fd);
    Flushed(fd, result);
    return result;
}

int rename(const char* from, const char* to) noexcept {
    static auto* real = Real<int(const char*, const char*)>("rename");
    CallTrace& t = Trace();
    {
        const std::lock_guard<std::mutex> guard(t.lock);
        if (t.on) {
            ++t.renames;
            std::error_code ec;
            const std::string file = std::filesystem::weakly_canonical(from, ec).string();
            if (!t.flushed.count(file)) {
                t.faults.push_back(std::string(from) + " renamed over " + to +
                                   " with what was written into it not flushed to the disk");
            }
        }
    }
    return real(from, to);
}

}  // extern "C"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ClockedSession;
using test::TempDir;

// Traces the calls made while it lives.
struct Traced {
    Traced() {
        CallTrace& t = Trace();
        const std::lock_guard<std::mutex> guard(t.lock);
        t.flushed.clear();
        t.renames = 0;
        t.faults.clear();
        t.on = true;
    }
    ~Traced() {
        const std::lock_guard<std::mutex> guard(Trace().lock);
        Trace().on = false;
    }
};

TEST(Durability, EveryRenameFollowsAFlushOfTheRenamedFile) {
    TempDir dir;
    ClockedSession t;
    t.form.MemoNote().SetLines(std::vector<std::string>(500, "a note of some length"));
    t.form.Memo1().SetLines({"the table"});
    const MemoryLineList report({"the report"});
    {
        const Traced traced;
        // A new variant with its report, then the same files replaced.
        for (int round = 0; round < 2; ++round) {
            t.form.EditPop().SetText(std::to_string(round + 1));
            SaveVariant(t.session, dir.Path(), {}, {{"#12(game).txt", &report}});
        }
        IniWriteString(dir.Path() / "other.ini", "S", "K", "v");
        WriteTextLines(dir.Path() / "report.txt", {"a report saved as"});
    }
    const std::lock_guard<std::mutex> guard(Trace().lock);
    EXPECT_EQ(Trace().renames, 2 * 5 + 2) << "every file of both saves and both single writes";
    for (const std::string& fault : Trace().faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace kvorn
