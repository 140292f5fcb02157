// The note holds what code page 1251 can keep, and shows it as it will be kept.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "encoding/literal.h"
#include "note_characters.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

class NoteCharactersTest : public WindowTest {
  protected:
    QPlainTextEdit* Note() { return Find<QPlainTextEdit>("MemoNote"); }
    // The boxes are shown after the change that caused them, once the window handles events.
    void HandleEvents() { QTest::qWait(0); }
    // Typed key by key, as a keyboard layout that has these letters gives them.
    static void Type(QWidget* widget, const QString& text) {
        for (int i = 0; i < text.size(); ++i) {
            const int length = text[i].isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                              text.mid(i, length));
            QApplication::sendEvent(widget, &release);
            i += length - 1;
        }
    }
};

// Typed, pasted or set: a character the code page cannot hold becomes "?" at once, in the
// memo itself; the player is told the first time only; Cyrillic, Latin and "?" stay.
TEST_F(NoteCharactersTest, ForeignCharactersBecomeQuestionMarksAndThePlayerIsToldOnce) {
    Note()->clear();
    Note()->setFocus();
    Type(Note(), QString::fromUtf8("Müller é ß"));
    EXPECT_EQ(Note()->toPlainText(), QStringLiteral("M?ller ? ?"));
    HandleEvents();
    EXPECT_EQ(closer_.Messages, std::vector<QString>{QString::fromUtf8(NoteCharactersMessage)});

    // Pasted in the middle of a line, with a character of two UTF-16 units, over two lines.
    QTextCursor cursor = Note()->textCursor();
    cursor.setPosition(1);
    Note()->setTextCursor(cursor);
    Note()->insertPlainText(QString::fromUtf8("Ω😀\nПривет?"));
    EXPECT_EQ(Note()->toPlainText(), QString::fromUtf8("M??\nПривет??ller ? ?"));
    // The player's cursor stays after what was pasted.
    EXPECT_EQ(Note()->textCursor().position(), 11);
    Note()->appendPlainText(QString::fromUtf8("naïve"));
    HandleEvents();
    EXPECT_EQ(closer_.Messages.size(), 1u);

    // What the window holds is what a save writes.
    EXPECT_EQ(Form().MemoNote().Lines(),
              (std::vector<std::string>{"M??", Cp1251("Привет??ller ? ?"), "na?ve"}));
    EXPECT_EQ(Note()->toPlainText(), QString::fromUtf8("M??\nПривет??ller ? ?\nna?ve"));
}

TEST_F(NoteCharactersTest, TextTheCodePageHoldsChangesNothingAndSaysNothing) {
    const QString text = QString::fromUtf8("Ход № 5 — «Альфа»: COL 12.5 ? Ёж\tёж");
    Note()->setPlainText(text);
    Note()->moveCursor(QTextCursor::End);
    Type(Note(), QString::fromUtf8(" ok"));
    HandleEvents();
    EXPECT_EQ(Note()->toPlainText(), text + QStringLiteral(" ok"));
    EXPECT_TRUE(closer_.Messages.empty());
}

}  // namespace
}  // namespace kvorn::test
