// The window's tests on a real display: unlike the other GUI tests, the platform is the one
// the environment names (tests/app/display/on-xvfb starts an X server and sets the locale).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
#ifdef _WIN32
    // The platform a player has, whatever the caller chose for the other window tests (Wine
    // hands WINEQT_QPA_PLATFORM to a program as QT_QPA_PLATFORM).
    qputenv("QT_QPA_PLATFORM", "windows");
#endif
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
