// The system ending the program closes the window as its close box does: the exit save runs
// and nothing asks. The real window as a process for each signal, and a signal arriving while
// a dialog is open in this test's own window.
#include "session_end.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/single_instance.h"
#include "program_copy.h"
#include "raise_request.h"
#include "settings/files.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalToTheWindow : public ::testing::TestWithParam<SignalCase> {
  protected:
    void TearDown() override {
        if (copy_.state() != QProcess::NotRunning) {
            copy_.kill();
            copy_.waitForFinished(10000);
        }
        for (const std::string& dir : LockDirectories()) {
            std::error_code ec;
            fs::remove(dir + LockFileName(name_), ec);
        }
        std::error_code ec;
        fs::remove(RaiseSocketNameFor(name_).toStdString(), ec);
    }

    const std::string name_ = UniqueProgramName();
    TempDir home_;
    QProcess copy_;
};

// A fresh home keeps no settings file until the first save: the one found after the signal
// is the exit save's, with its program-wide sections.
TEST_P(SignalToTheWindow, ClosesItWithTheExitSave) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KVORN_AUTOCLOSE_MESSAGES"), QStringLiteral("1"));
    copy_.setProcessEnvironment(env);
    copy_.start(QString::fromStdString(CopyProgram(home_.Path(), name_).string()), {});
    ASSERT_TRUE(copy_.waitForStarted(10000));
    // It listens for a second start once its window is up and the signals are watched.
    const QString socket = RaiseSocketNameFor(name_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return RequestRaise(socket); }, 20000));
    const fs::path ini = home_.Path() / "Kvorn_1.ini";
    ASSERT_FALSE(fs::exists(ini));

    ASSERT_EQ(kill(static_cast<pid_t>(copy_.processId()), GetParam().signal), 0);
    ASSERT_TRUE(copy_.waitForFinished(20000));
    EXPECT_EQ(copy_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy_.exitCode(), 0);
    EXPECT_EQ(IniReadString(ini, "VERSION", "NamePrg", ""), "Kvorn_2.exe");
    EXPECT_NE(IniReadString(ini, "COMMON", "QuitFromPrg", ""), "");
    EXPECT_EQ(IniReadString(ini, "CONST", "GAME", ""), "EmptyGame");
    EXPECT_TRUE(fs::exists(home_.Path() / "COL_CAP.txt"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalToTheWindow,
                         ::testing::Values(SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"HangUp", SIGHUP},
                                           SignalCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

class SessionEndTest : public WindowTest {};

// A signal while the variant dialog is open: the dialog closes as cancelled, then the window
// with its exit save, and what was typed is in the home directory's files.
TEST_F(SessionEndTest, ASignalWhileADialogIsOpenClosesBothAndSaves) {
    const SessionEnd sessionEnd(*window_);
    Form().Edit2().SetText("typed game");
    bool signalled = false;
    closer_.DialogActions.push_back([&signalled](QDialog*) {
        signalled = raise(SIGTERM) == 0;
        // The dialog stays open until the window's loop hears of the signal.
    });
    QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
    ASSERT_TRUE(signalled);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isVisible(); }, 10000));
    EXPECT_EQ(closer_.Dialogs.size(), 1u);
    EXPECT_TRUE(closer_.Messages.empty());
    EXPECT_EQ(IniReadString(home_.Path() / "Kvorn_1.ini", "CONST", "GAME", ""), "typed game");
    EXPECT_NE(IniReadString(home_.Path() / "Kvorn_1.ini", "COMMON", "QuitFromPrg", ""), "");
}

// The session manager's request to save before the session ends: the exit save runs, and the
// window stays, as the player may still cancel the logout.
TEST_F(SessionEndTest, TheSessionManagersSaveKeepsTheWindowOpen) {
    Form().Edit2().SetText("saved for the session");
    window_->SaveForSessionEnd();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(IniReadString(home_.Path() / "Kvorn_1.ini", "CONST", "GAME", ""),
              "saved for the session");
    EXPECT_TRUE(closer_.Messages.empty());
}

}  // namespace
}  // namespace kvorn::test
