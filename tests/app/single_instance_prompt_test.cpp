#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/single_instance.h"
#include "program_copy.h"
#include "single_instance_prompt.h"
#include "temp_dir.h"

// The guard of the program main, on copies of the built window: the lock itself is tested
// in tests/platform.
namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// Copies of the built program, each in a directory of its own (its home directory), run on
// the offscreen platform. Each test uses file names of its own, so that the tests running
// at the same time never refuse each other.
class SecondCopyTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The copies have ended: their lock files would only pile up.
        for (const std::string& name : names_) {
            for (const std::string& dir : LockDirectories()) {
                std::error_code ec;
                fs::remove(dir + LockFileName(name), ec);
            }
        }
    }

    // A file name of this test's own, made `length` characters long when it is given.
    std::string NewName(std::size_t length = 0) {
        std::string& name = names_.emplace_back(UniqueProgramName());
        if (length > name.size()) name.resize(length, 'x');
        return name;
    }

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
            if (AcquireInstanceLocks(name, LockDirectories()).Status ==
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
                              QString::fromStdString(name) +
                              QString::fromUtf8("\" - уже работает")));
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

// Its lock file's name would be longer than a file name may be.
TEST_F(SecondCopyTest, CopyWithAFileNameOf240CharactersIsGuardedToo) {
    const std::string name = NewName(240);
    TempDir firstHome, secondHome;
    QProcess first, second;
    Start(first, CopyProgram(firstHome.Path(), name), "");
    ASSERT_TRUE(WaitUntilLocked(name));
    EXPECT_EQ(first.state(), QProcess::Running);
    Start(second, CopyProgram(secondHome.Path(), name), "");
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                    .contains(QString::fromUtf8("\" - уже работает")));
    Stop(first);
    EXPECT_FALSE(
        QString::fromUtf8(first.readAllStandardError()).contains(QStringLiteral("message:")));
}

// Started in a folder named in CP1251 bytes (an archive unpacked from Windows), where Qt's text
// of the program's path names no file: the guard takes the file name from the system.
TEST_F(SecondCopyTest, CopyInAFolderNamedInCp1251RunsAndIsGuarded) {
    const std::string name = NewName();
    TempDir root;
    const fs::path folder = root.Path() / "\xC8\xE3\xF0\xFB";  // "Игры"
    fs::create_directory(folder);
    CopyProgram(folder, name);
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KVORN_AUTOCLOSE_MESSAGES"), QStringLiteral("1"));
    first.setProcessEnvironment(env);
    // Qt would hand the folder's name on as UTF-8: the shell is given its bytes in octal.
    first.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("cd \"$(printf \"$1\")\" && exec \"./$2\""),
         QStringLiteral("sh"),
         QString::fromStdString(root.Path().string()) + QStringLiteral("/\\310\\343\\360\\373"),
         QString::fromStdString(name)});
    ASSERT_TRUE(first.waitForStarted(10000));
    EXPECT_TRUE(WaitUntilLocked(name));
    EXPECT_EQ(first.state(), QProcess::Running);
    Stop(first);
    EXPECT_FALSE(
        QString::fromUtf8(first.readAllStandardError()).contains(QStringLiteral("message:")));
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

// A guard that found no safe place says which directory it left out, so that the player can
// close it to others; without one, only the failure.
TEST(GuardFailedText, NamesTheUnsafeDirectory) {
    EXPECT_EQ(GuardFailedText(""), QString::fromUtf8("Ошибка выделения памяти"));
    EXPECT_EQ(GuardFailedText("/home/\xD0\x9A/.local"),
              QString::fromUtf8("Ошибка выделения памяти\n\n/home/К/.local: another user may "
                                "write there, so the program keeps no lock of its "
                                "single-instance guard in it"));
}

}  // namespace
}  // namespace kvorn::test
