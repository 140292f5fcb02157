// The window's tests run headless: the offscreen platform is forced, whatever display the
// developer has, so that no window appears and no real desktop is disturbed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include "offscreen_fonts.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns of what it cannot do without a window manager (size hints,
// raising, grabbing the keyboard); that is no news for a test.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (defaultHandler) defaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KVORN_TEST_SCREEN
    // A screen of a player's size instead of the platform's 800 x 600: the offscreen
    // platform reads its screens from a file of its configuration.
    QTemporaryDir screenConfig;
    const QString screenFile = screenConfig.filePath(QStringLiteral("screen.json"));
    {
        QFile file(screenFile);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        const QStringList size = QStringLiteral(KVORN_TEST_SCREEN).split(QLatin1Char('x'));
        QTextStream(&file) << "{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, "
                           << "\"width\": " << size.value(0) << ", \"height\": " << size.value(1)
                           << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    }
    // The platform's arguments are parted by ":", so a Windows path (C:/...) cannot be one:
    // the file is named relative to its directory, which is current while the platform starts.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    const QString testDir = QDir::currentPath();
    QDir::setCurrent(screenConfig.path());
#endif
    kvorn::test::UseTheSystemFontsOffscreen();
#if defined(KVORN_TEST_LANG) && !defined(_WIN32)
    // A program of window tests in the user's locale named here, as Qt's locale data has it;
    // the C library need not know the locale. Its programs started by the tests inherit it.
    for (const char* category : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LC_CTYPE"}) {
        qunsetenv(category);
    }
    qputenv("LANG", KVORN_TEST_LANG);
#endif
    // On Windows the user's locale is the system's: the test's CMakeLists.txt starts it there.
    // The user's layout settings of every window of the tests, and of the programs they
    // start, go to a directory of this run: the real user's configuration stays untouched.
    QTemporaryDir userConfig;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
    defaultHandler = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
#ifdef KVORN_TEST_SCREEN
    QDir::setCurrent(testDir);
#endif
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userConfig.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
