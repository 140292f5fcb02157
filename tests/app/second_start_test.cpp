// A second start of the built window brings the running copy to the front: the refused copy
// shows its message and asks the running one through the raise request, and a running copy
// listens for that request. Real copies of the program, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/single_instance.h"
#include "program_copy.h"
#include "raise_request.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// The raise request's socket of a copy of the program named `name`, as that copy names it.
QString RaiseSocketOf(const std::string& name) { return RaiseSocketNameFor(name); }

class SecondStartTest : public WindowTest {
  protected:
    void TearDown() override {
        for (QProcess* copy : {&first_, &second_}) {
            if (copy->state() == QProcess::NotRunning) continue;
            copy->kill();
            copy->waitForFinished(10000);
        }
        for (const std::string& dir : LockDirectories()) {
            std::error_code ec;
            fs::remove(dir + LockFileName(name_), ec);
        }
        std::error_code ec;
        fs::remove(RaiseSocketOf(name_).toStdString(), ec);
        WindowTest::TearDown();
    }

    static void Start(QProcess& copy, const fs::path& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KVORN_AUTOCLOSE_MESSAGES"), QStringLiteral("1"));
        copy.setProcessEnvironment(env);
        copy.start(QString::fromStdString(program.string()), {});
        ASSERT_TRUE(copy.waitForStarted(10000));
    }

    // Whether `copy` has ended. A copy that ended while the test's event loop ran (the wait
    // for its request) is already known to have finished, and waitForFinished would say
    // false for it: it only waits for a copy still running.
    static bool Ended(QProcess& copy) {
        return copy.state() == QProcess::NotRunning || copy.waitForFinished(20000);
    }

    const std::string name_ = UniqueProgramName();
    TempDir firstHome_, secondHome_;
    QProcess first_, second_;
};

// This test plays the running copy: it holds the guard of the name and listens where that
// copy listens, with another window in front of its own. The real second copy is refused,
// says so, and brings the window to the front.
TEST_F(SecondStartTest, TheRefusedCopyBringsTheRunningWindowToTheFront) {
    const InstanceLocks held = AcquireInstanceLocks(name_, LockDirectories());
    ASSERT_EQ(held.Status, GuardStatus::Acquired);
    RaiseServer server(RaiseSocketOf(name_));
    ASSERT_TRUE(server.IsListening());
    QObject::connect(&server, &RaiseServer::RaiseRequested, window_.get(),
                     &MainWindow::BringToFront);
    QSignalSpy requests(&server, &RaiseServer::RaiseRequested);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(window_->isActiveWindow());

    Start(second_, CopyProgram(secondHome_.Path(), name_));
    ASSERT_TRUE(requests.wait(20000));
    ASSERT_TRUE(Ended(second_));
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second_.readAllStandardError())
                    .contains(QString::fromUtf8("\" - уже работает")));
    EXPECT_EQ(requests.count(), 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

// The real running copy takes the request of a second start, and keeps running.
TEST_F(SecondStartTest, TheRunningCopyTakesTheRequest) {
    Start(first_, CopyProgram(firstHome_.Path(), name_));
    // It listens once its window is up, a little after it has taken the guard.
    EXPECT_TRUE(QTest::qWaitFor([this] { return RequestRaise(RaiseSocketOf(name_)); }, 20000));
    EXPECT_TRUE(RequestRaise(RaiseSocketOf(name_)));
    EXPECT_EQ(first_.state(), QProcess::Running);

    // A real second start is refused, and the first copy goes on.
    Start(second_, CopyProgram(secondHome_.Path(), name_));
    ASSERT_TRUE(Ended(second_));
    EXPECT_TRUE(QString::fromUtf8(second_.readAllStandardError())
                    .contains(QString::fromUtf8("\" - уже работает")));
    EXPECT_EQ(first_.state(), QProcess::Running);
    EXPECT_TRUE(RequestRaise(RaiseSocketOf(name_)));
}

}  // namespace
}  // namespace kvorn::test
