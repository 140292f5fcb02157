#include "single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program_copy.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, OneHolderPerNameUntilItLetsGo) {
    TempDir locks;
    {
        InstanceLock first = InstanceLock::TryAcquire("Kvorn_2", locks.Dir());
        ASSERT_EQ(first.Status(), GuardStatus::Acquired);
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(),
                  GuardStatus::AlreadyRunning);
        // Another file name runs alongside.
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_3", locks.Dir()).Status(), GuardStatus::Acquired);
    }
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", locks.Dir()).Status(), GuardStatus::Acquired);
}

// A directory that someone else could write to, or that is not ours, or not a directory,
// could let another user hold our lock or swap it: the guard then fails, it never trusts it.
TEST(InstanceLock, DirectoryNotTheUsersAloneFails) {
    TempDir root;
    const fs::path own = root.Path() / "own";
    fs::create_directory(own);
    const fs::path shared = root.Path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::add);
    const fs::path link = root.Path() / "link";
    fs::create_directory_symlink(own, link);
    const fs::path file = root.Path() / "file";
    WriteFileBytes(file, "");

    struct Case {
        std::string dir;
        GuardStatus expected;
    };
    std::vector<Case> cases = {
        {own.string() + "/", GuardStatus::Acquired},
        {"", GuardStatus::Failed},
        {"/nonexistent-kvorn-dir/", GuardStatus::Failed},
        {shared.string() + "/", GuardStatus::Failed},
        {link.string() + "/", GuardStatus::Failed},
        {file.string() + "/", GuardStatus::Failed},
    };
    // Only root can give a directory away; CI runs as root.
    if (geteuid() == 0) {
        const fs::path foreign = root.Path() / "foreign";
        fs::create_directory(foreign);
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        cases.push_back({foreign.string() + "/", GuardStatus::Failed});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", c.dir).Status(), c.expected) << c.dir;
    }
}

TEST(InstanceLock, LockDirectoryIsTheUsersWhateverTheEnvironment) {
    ScopedEnv keep("XDG_RUNTIME_DIR");
    TempDir runtime;
    const std::string expected = "/tmp/kvorn-" + std::to_string(geteuid()) + "/";
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(LockDirectory(), expected);
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(LockDirectory(), expected);
    struct stat info {};
    ASSERT_EQ(lstat(expected.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 077, 0u);  // nobody else may put a lock in our way
}

// Copies of the built program, each in a directory of its own (its home directory), run on
// the offscreen platform. Each test uses file names of its own, so that the tests running
// at the same time never refuse each other.
class SecondCopyTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The copies have ended: their lock files would only pile up.
        for (const std::string& name : names_) {
            std::error_code ec;
            fs::remove(LockDirectory() + LockFileName(name), ec);
        }
    }

    // A file name of this test's own.
    std::string NewName() { return names_.emplace_back(UniqueProgramName()); }

    // Starts `program`; `runtimeDir` is its XDG_RUNTIME_DIR, none when empty.
    static void Start(QProcess& process, const fs::path& program, const std::string& runtimeDir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KVORN_AUTOCLOSE_MESSAGES"), QStringLiteral("1"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (!runtimeDir.empty()) {
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtimeDir));
        }
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(program.string()), {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Waits until a copy holds the lock of `name` (it then has passed its guard).
    static bool WaitUntilLocked(const std::string& name) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (InstanceLock::TryAcquire(name, LockDirectory()).Status() ==
                GuardStatus::AlreadyRunning) {
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }

    static void Stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();  // however a copy ends, its lock goes with it
        process.waitForFinished(10000);
    }

    std::vector<std::string> names_;
};

TEST_F(SecondCopyTest, RefusedWhileTheFirstRunsWhateverItsEnvironmentAllowedAfterItEnds) {
    const std::string name = NewName();
    TempDir firstHome, secondHome, thirdHome, firstRuntime, secondRuntime;
    QProcess first, second, third;
    Start(first, CopyProgram(firstHome.Path(), name), firstRuntime.Path().string());
    ASSERT_TRUE(WaitUntilLocked(name));

    // The same file name in another directory, started as from another session (another
    // runtime directory), is refused at once and without a window waiting for a player,
    // and touches no file of its directory.
    Start(second, CopyProgram(secondHome.Path(), name), secondRuntime.Path().string());
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                    .contains(QString::fromUtf8("message: Одна копия приложения : \"") +
                              QString::fromStdString(name) + QString::fromUtf8("\" - уже работает")));
    EXPECT_EQ(std::distance(fs::directory_iterator(secondHome.Path()), fs::directory_iterator()),
              1);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Once the first has ended, a copy started without any runtime directory runs.
    Stop(first);
    Start(third, CopyProgram(thirdHome.Path(), name), "");
    EXPECT_TRUE(WaitUntilLocked(name));
    EXPECT_EQ(third.state(), QProcess::Running);
    Stop(third);
    EXPECT_FALSE(
        QString::fromUtf8(third.readAllStandardError()).contains(QStringLiteral("message:")));
}

TEST_F(SecondCopyTest, CopyUnderAnotherFileNameRunsAlongside) {
    const std::string name = NewName();
    const std::string other = NewName();
    TempDir firstHome, secondHome;
    QProcess first, second;
    Start(first, CopyProgram(firstHome.Path(), name), "");
    ASSERT_TRUE(WaitUntilLocked(name));
    Start(second, CopyProgram(secondHome.Path(), other), "");
    EXPECT_TRUE(WaitUntilLocked(other));
    EXPECT_EQ(second.state(), QProcess::Running);
    Stop(first);
    Stop(second);
}

}  // namespace
}  // namespace kvorn::test
