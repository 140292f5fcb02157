#include "single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <string>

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

TEST(InstanceLock, NoUsableDirectoryFails) {
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", "").Status(), GuardStatus::Failed);
    EXPECT_EQ(InstanceLock::TryAcquire("Kvorn_2", "/nonexistent-kvorn-dir/").Status(),
              GuardStatus::Failed);
}

TEST(InstanceLock, LockDirectoryIsTheUsersRuntimeDirectory) {
    TempDir runtime;
    fs::permissions(runtime.Path(), fs::perms::owner_all, fs::perm_options::replace);
    const std::string saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(LockDirectory(), runtime.Dir());
    // A runtime directory others may write to is not used; the private fallback is.
    fs::permissions(runtime.Path(), fs::perms::others_write, fs::perm_options::add);
    const std::string fallback = LockDirectory();
    EXPECT_EQ(fallback, "/tmp/kvorn-" + std::to_string(getuid()) + "/");
    struct stat info {};
    ASSERT_EQ(stat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 022, 0u);  // nobody else may put a lock in our way
    if (saved.empty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
}

// Copies of the built program, each in a directory of its own (its home directory), run
// on the offscreen platform with a private runtime directory for their locks.
class SecondCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::permissions(runtime_.Path(), fs::perms::owner_all, fs::perm_options::replace);
    }

    QString CopyProgram(const TempDir& dir, const std::string& name) {
        const fs::path target = dir.Path() / name;
        fs::copy_file(fs::path(KVORN_BUILD_DIR) / "Kvorn_2", target);
        return QString::fromStdString(target.string());
    }

    void Start(QProcess& process, const QString& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime_.Path()));
        env.insert(QStringLiteral("KVORN_AUTOCLOSE_MESSAGES"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Waits until a copy holds the lock of `name` (it then has passed its guard).
    bool WaitUntilLocked(const std::string& name) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (InstanceLock::TryAcquire(name, runtime_.Dir()).Status() ==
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

    TempDir runtime_;
};

TEST_F(SecondCopyTest, RefusedWhileTheFirstRunsAllowedAfterItEnds) {
    TempDir firstHome, secondHome, thirdHome;
    QProcess first, second, third;
    Start(first, CopyProgram(firstHome, "Kvorn_2"));
    ASSERT_TRUE(WaitUntilLocked("Kvorn_2"));

    // The same file name in another directory is refused, at once and without a window
    // waiting for a player, and touches no file of its directory.
    Start(second, CopyProgram(secondHome, "Kvorn_2"));
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                    .contains(QString::fromUtf8(
                        "message: Одна копия приложения : \"Kvorn_2\" - уже работает")));
    EXPECT_EQ(std::distance(fs::directory_iterator(secondHome.Path()), fs::directory_iterator()),
              1);
    EXPECT_EQ(first.state(), QProcess::Running);

    Stop(first);
    Start(third, CopyProgram(thirdHome, "Kvorn_2"));
    EXPECT_TRUE(WaitUntilLocked("Kvorn_2"));
    EXPECT_EQ(third.state(), QProcess::Running);
    Stop(third);
    EXPECT_FALSE(
        QString::fromUtf8(third.readAllStandardError()).contains(QStringLiteral("message:")));
}

TEST_F(SecondCopyTest, CopyUnderAnotherFileNameRunsAlongside) {
    TempDir firstHome, secondHome;
    QProcess first, second;
    Start(first, CopyProgram(firstHome, "Kvorn_2"));
    ASSERT_TRUE(WaitUntilLocked("Kvorn_2"));
    Start(second, CopyProgram(secondHome, "Kvorn_2b"));
    EXPECT_TRUE(WaitUntilLocked("Kvorn_2b"));
    EXPECT_EQ(second.state(), QProcess::Running);
    Stop(first);
    Stop(second);
}

}  // namespace
}  // namespace kvorn::test
