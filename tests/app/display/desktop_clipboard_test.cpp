#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "window_fixture.h"

// "from Clipboard" through the system's own clipboard: the window on a real display, with the
// platform a player has (on Windows the Windows one, which Wine draws on an X display), and
// the game client's planet table put on the clipboard as the client puts it.
namespace kvorn::test {
namespace {

TEST(DesktopClipboard, IsTheSystemsClipboard) {
#ifdef _WIN32
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
#else
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
#endif
}

class DesktopClipboardTest : public WindowTest {};

TEST_F(DesktopClipboardTest, TheClientsTableFillsTheFields) {
    const QString table = QString::fromUtf8(
        "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
        "17\tЗаря\t1500.00\t820.50\t300.25\t4.75\tCAP\t12.5\t0.00\t3.20\t410.31\tVelmori\r\n");
    QGuiApplication::clipboard()->setText(table);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), table);

    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);

    EXPECT_TRUE(closer_.Messages.empty());
    ExpectImportedFields({"17", QString::fromUtf8("Заря"), "1500.00", "4.75", "820.50", "300.25", "12.5", "3.20"});
    // The import empties the clipboard: a second press finds nothing.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QString::fromUtf8("Нет данных в Clipboard"));
}

}  // namespace
}  // namespace kvorn::test
