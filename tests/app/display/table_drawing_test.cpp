// The result table on a real display while the error of a run is shown: the screen holds
// every row the run wrote, not only those drawn before the run's last pass of events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "main_window.h"
#include "temp_dir.h"

namespace kvorn::test {
namespace {

// Whether the screen shows text (dark pixels on the memo's silver) in `rect`, global
// coordinates.
bool InkOnScreen(const QRect& rect) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(),
                                                                     rect.width(), rect.height())
                            .toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 96) return true;
        }
    }
    return false;
}

// Where line `line` of the memo stands on the screen: its left part, where the turn and
// the first values are, clear of a box in the middle of the window.
QRect LineOnScreen(QPlainTextEdit* memo, int line) {
    const QTextCursor start(memo->document()->findBlockByNumber(line));
    const QRect at = memo->cursorRect(start);
    return QRect(memo->viewport()->mapToGlobal(at.topLeft()), QSize(120, at.height()));
}

TEST(TableDrawing, EveryRowOfARunEndingInAnErrorIsOnTheScreenWhileTheErrorIsShown) {
    TempDir home;
    TempDir userConfig;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(userConfig.Path().string()));
    MainWindow window(QString::fromStdString(home.Dir() + "Kvorn_2"));
    window.CreateDialogs();
    window.setGeometry(0, 0, 1000, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);

    // Terraforming on a planet without resources: the first turn ends terraforming, the
    // second divides by the resources of 0.
    window.findChild<QLineEdit*>(QStringLiteral("EditRes"))->setText(QStringLiteral("0"));
    window.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);

    QString message;
    int lines = 0;
    std::vector<bool> inked;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll.stop();
        // What the player sees once the box has appeared and the display has settled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        QTest::qWait(50);
        message = box->text();
        lines = memo->document()->blockCount();
        for (int line = 0; line < lines; ++line) inked.push_back(InkOnScreen(LineOnScreen(memo, line)));
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("SpeedButton1")),
                      Qt::LeftButton);

    EXPECT_EQ(message, QStringLiteral("Floating point division by zero"));
    // The heading block, the rules, the initial row and the row of the first turn.
    ASSERT_GE(lines, 12);
    const std::vector<std::string> table = [&] {
        std::vector<std::string> text;
        for (int line = 0; line < lines; ++line) {
            text.push_back(memo->document()->findBlockByNumber(line).text().toStdString());
        }
        return text;
    }();
    // The memo's text ends with a line break, after the row of the first turn.
    EXPECT_EQ(table.back(), "");
    EXPECT_EQ(table[lines - 2].substr(0, 4), "   1") << table[lines - 2];
    for (int line = 0; line < lines; ++line) {
        if (table[line].empty()) continue;
        EXPECT_TRUE(inked[line]) << "line " << line << " not drawn: " << table[line];
    }
}

}  // namespace
}  // namespace kvorn::test
