/*
 * Checks the clipboard class against the real Qt clipboard: Unicode text put there comes back as
 * single-byte CP1251, and emptying takes it away. The fixture clears the clipboard before each
 * test, because the whole process shares it. The last two tests go through ClipboardToStrings,
 * which removes the text it has read.
 */
#include "dialogs/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "text/clipboard_reader.h"
#include "text/line_list.h"

namespace kvorn {
namespace {

class QtClipboardTest : public ::testing::Test {
  protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    static void Put(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    QtClipboard clipboard;
};

TEST_F(QtClipboardTest, TextIsOfferedInCp1251AndEmptyingRemovesIt) {
    Put(QString::fromUtf8("NUM\tNAME\r\n12\tАльфа\r\n"));
    ASSERT_TRUE(clipboard.HasText());
    // Each Cyrillic letter takes one byte in CP1251, so the five letters become C0 EB FC F4 E0;
    // the tab and CRLF pass unchanged.
    EXPECT_EQ(clipboard.Text(), "NUM\tNAME\r\n12\t\xC0\xEB\xFC\xF4\xE0\r\n");
    clipboard.Empty();
    EXPECT_FALSE(clipboard.HasText());
    EXPECT_FALSE(clipboard.HasText()) << "a second look finds nothing either";
    EXPECT_EQ(clipboard.Text(), "");
}

TEST_F(QtClipboardTest, AnEmptyTextCountsAsOffered) {
    Put(QString(""));
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(clipboard.Text(), "");
}

TEST_F(QtClipboardTest, NothingOrAPictureIsNoText) {
    EXPECT_FALSE(clipboard.HasText());
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(clipboard.HasText());
}

TEST_F(QtClipboardTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    Put(QString::fromUtf8("a\u00e4\U0001F600\tb"));
    // One mark per character: the emoji gives a single '?' although it fills two UTF-16 units in
    // the QString.
    EXPECT_EQ(clipboard.Text(), "a??\tb");
}

TEST_F(QtClipboardTest, TheReaderTakesTheLinesAndASecondReadFindsNothing) {
    Put("h\r\nd\r\n");
    MemoryLineList lines;
    ASSERT_TRUE(ClipboardToStrings(&lines, clipboard));
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"h", "d"}));
    EXPECT_FALSE(clipboard.HasText());
    EXPECT_FALSE(ClipboardToStrings(&lines, clipboard));
    // The failed read also drops the two lines left by the first.
    EXPECT_EQ(lines.Count(), 0u);
}

TEST_F(QtClipboardTest, AnEmptyTextIsReadAsNoneAndStillRemoved) {
    Put(QString(""));
    MemoryLineList lines;
    EXPECT_FALSE(ClipboardToStrings(&lines, clipboard));
    EXPECT_FALSE(clipboard.HasText());
}

}  // namespace
}  // namespace kvorn
