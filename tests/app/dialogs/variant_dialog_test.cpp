/*
 * Drives the variant directory dialog with mouse and key events, both alone and behind
 * SelectVariantDir. Much of it turns on the difference between the highlighted entry, which a
 * single click moves, and the current directory, which opening an entry changes and which OK
 * returns. The fixture builds a temporary tree and makes it the working directory before
 * constructing the dialog, because the dialog takes its starting place from there. Modal tests arm
 * WhenModal first and then enter ShowModal or SelectVariantDir; the action runs inside that call's
 * event loop.
 */
#include "dialogs/variant_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/directory_list.h"
#include "dialogs/elided_label.h"
#include "encoding/path_string.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "modal.h"
#include "temp_dir.h"
#include "variants/variant_store.h"

namespace kvorn {
namespace {

using test::TempDir;
using test::WhenModal;

// A working directory with a few subdirectories, the program's directory for the test.
class VariantDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The mixed case is for the sorting check: comparing bytes would put Zeta before alpha.
        // The hidden directory must stay out of the list.
        for (const char* dir : {"Zeta", "alpha/Var1", "alpha/Var2", "beta", ".hidden"})
            std::filesystem::create_directories(temp.Path() / dir);
        // Canonical, because the tests compare this text with the paths the dialog reports, and a
        // symbolic link on the way would make them differ.
        root = QDir(QString::fromStdString(temp.Path().string())).canonicalPath();
        // Climbs parent by parent: /tmp/x gives /tmp, then /. The second condition ends the loop
        // if a path is its own parent.
        top = root;
        while (!QDir(top).isRoot() && QFileInfo(top).path() != top) top = QFileInfo(top).path();
        previous = QDir::currentPath();
        QDir::setCurrent(root);
        dialog = std::make_unique<QtVariantDialog>();
    }
    void TearDown() override {
        dialog.reset();
        // The working directory belongs to the whole process, so later tests need the old one
        // back. It is left here, before temp is destroyed with the fixture.
        QDir::setCurrent(previous);
    }

    VariantDialogWidget& Widget() { return dialog->Widget(); }
    DirectoryList& List() { return Widget().List(); }
    QStringList Names() {
        QStringList names;
        for (int row = 0; row < List().count(); ++row) names << List().item(row)->text();
        return names;
    }
    QListWidgetItem* Entry(const QString& path) {
        QListWidgetItem* entry = List().FindEntry(path);
        // EXPECT and not ASSERT, since ASSERT's bare return does not compile in a function that
        // returns a value.
        EXPECT_NE(entry, nullptr) << path.toStdString();
        return entry;
    }
    void Click(const QString& path) {
        // visualItemRect is in viewport coordinates, so an entry scrolled out of sight would have
        // its centre where no click can reach it.
        List().scrollToItem(Entry(path));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                          List().visualItemRect(Entry(path)).center());
    }
    void DoubleClick(const QString& path) {
        List().scrollToItem(Entry(path));
        const QPoint at = List().visualItemRect(Entry(path)).center();
        // A plain click precedes the double click, as with a real mouse, so the entry is already
        // highlighted when it is opened.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, at);
    }
    QString Label1() { return Widget().findChild<ElidedLabel*>("Label1")->text(); }
    QPushButton* Button(const char* name) { return Widget().findChild<QPushButton*>(name); }
    void Show() {
        Widget().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget()));
    }

    TempDir temp;
    QString root;
    QString top;  // the root of the file system, on Windows the drive of the working directory
    QString previous;
    // Held by pointer so that SetUp can construct it after changing the working directory, and
    // TearDown can destroy it before changing back.
    std::unique_ptr<QtVariantDialog> dialog;
};

TEST_F(VariantDialogTest, LooksAsDesigned) {
    VariantDialogWidget& widget = Widget();
    EXPECT_EQ(widget.windowTitle(), "Dialog");
    EXPECT_EQ(widget.size(), QSize(405, 241));
    // A window of fixed size would have equal minimum and maximum sizes.
    EXPECT_NE(widget.minimumSize(), widget.maximumSize()) << "resizable";
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(widget.findChild<QGroupBox*>("GroupBox1")->title(), "Select variant : ");
    EXPECT_EQ(Button("OKBtn")->text(), "OK");
    EXPECT_TRUE(Button("OKBtn")->isDefault());
    EXPECT_EQ(Button("CancelBtn")->text(), "Cancel");
    EXPECT_EQ(Button("OKBtn")->geometry(), QRect(15, 2, 75, 25));
    EXPECT_EQ(Button("CancelBtn")->geometry(), QRect(103, 2, 75, 25));
    EXPECT_EQ(widget.findChild<QWidget*>("Panel1")->height(), 29);
    EXPECT_TRUE(widget.findChild<ElidedLabel*>("Label1")->font().bold());
}

TEST_F(VariantDialogTest, StartsAtTheWorkingDirectoryWithChainThenSubdirectories) {
    EXPECT_EQ(Widget().CurrentDirectory(), root);
    EXPECT_EQ(dialog->CurrentDirectory(), PathFromQString(root));
    // Shown with the system's separators.
    EXPECT_EQ(Label1(), QDir::toNativeSeparators(root));

    QStringList chain = {QDir::toNativeSeparators(top)};
    // The first entry is the file system root, then comes one per path component. For /tmp/x, top
    // is "/", and the rest, "tmp/x", splits into "tmp" and "x".
    chain += root.mid(top.size()).split('/', Qt::SkipEmptyParts);
    QStringList expected = chain;
    expected << "alpha"
             << "beta"
             << "Zeta";  // no hidden directories, letter case ignored
    EXPECT_EQ(Names(), expected);

    // Each entry one step further in than the one above it; the subdirectories share a level.
    for (int row = 0; row < chain.size(); ++row)
        EXPECT_EQ(List().item(row)->data(DirectoryList::LevelRole).toInt(), row);
    // With a chain of three entries, rows 0 to 2 have levels 0 to 2, and every subdirectory below
    // them has level 3.
    for (int row = chain.size(); row < List().count(); ++row)
        EXPECT_EQ(List().item(row)->data(DirectoryList::LevelRole).toInt(), chain.size());
    EXPECT_FALSE(List().item(0)->icon().isNull());

    // The current directory is the highlighted entry.
    ASSERT_TRUE(dialog->HasHighlightedEntry());
    EXPECT_EQ(List().currentItem()->data(DirectoryList::PathRole).toString(), root);
}

TEST_F(VariantDialogTest, SingleClickHighlightsDoubleClickOpens) {
    // Tall enough for the whole list and some room below it, however deep the directory lies.
    Widget().resize(Widget().width(), 600);
    Show();
    Click(root + "/beta");
    EXPECT_EQ(Widget().CurrentDirectory(), root) << "a single click only highlights";
    EXPECT_EQ(List().currentItem()->text(), "beta");
    EXPECT_TRUE(dialog->HasHighlightedEntry());
    // The click needs bare viewport under the last row. If the list filled the window, the point
    // would lie outside and the check would prove nothing, so the assertion stops the test first.
    const QRect last = List().visualItemRect(List().item(List().count() - 1));
    ASSERT_LT(last.bottom() + 5, List().viewport()->height());
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, QPoint(5, last.bottom() + 5));
    EXPECT_TRUE(dialog->HasHighlightedEntry()) << "a click below the entries keeps the highlight";
    EXPECT_EQ(List().currentItem()->text(), "beta");

    DoubleClick(root + "/alpha");
    EXPECT_EQ(Widget().CurrentDirectory(), root + "/alpha");
    EXPECT_EQ(Label1(), QDir::toNativeSeparators(root + "/alpha"));
    // Subdirectories follow the chain, so the last two names are those of the opened directory.
    EXPECT_EQ(Names().mid(Names().size() - 2), QStringList({"Var1", "Var2"}));
    // alpha has moved from the subdirectories into the chain as its last link, and is highlighted
    // as the current directory.
    EXPECT_EQ(List().currentItem()->text(), "alpha");

    // Up the chain again.
    DoubleClick(root);
    EXPECT_EQ(Widget().CurrentDirectory(), root);
    DoubleClick(top);
    EXPECT_EQ(Widget().CurrentDirectory(), top);
    EXPECT_EQ(dialog->CurrentDirectory(), PathFromQString(top));
    EXPECT_EQ(List().item(0)->text(), QDir::toNativeSeparators(top));
}

TEST_F(VariantDialogTest, EnterOpensTheHighlightedEntryThenConfirms) {
    WhenModal([this](QWidget* modal) {
        EXPECT_EQ(modal, &Widget());
        // This only highlights alpha while root stays current, so the first Return opens it.
        // Opening makes alpha both highlighted and current, and the second Return therefore
        // confirms.
        Click(root + "/alpha");
        QTest::keyClick(&List(), Qt::Key_Return);
        EXPECT_EQ(Widget().CurrentDirectory(), root + "/alpha");
        EXPECT_TRUE(Widget().isVisible()) << "Enter opened the entry and kept the dialog";
        QTest::keyClick(&List(), Qt::Key_Return);  // on the current directory: OK
    });
    EXPECT_TRUE(dialog->ShowModal());
    EXPECT_EQ(dialog->CurrentDirectory(), PathFromQString(root + "/alpha"));
}

TEST_F(VariantDialogTest, SelectVariantDirTakesTheOpenedDirectoryNotTheHighlightedOne) {
    // The dialog behind the in-memory window, the way the window binds it.
    class Form : public MemoryForm {
      public:
        explicit Form(VariantDialog& dialog) : dialog_(dialog) {}
        VariantDialog& DlgSelVar() override { return dialog_; }

      private:
        // Borrowed from the fixture, which destroys the dialog in TearDown, after the form has
        // gone out of scope.
        VariantDialog& dialog_;
    } form(*dialog);
    MemoryPlatform platform;
    Session session(form, platform);
    // OK is accepted only on a directory that holds a variant, and this file makes alpha one. The
    // temporary stream closes at the end of the statement, so the contents are on disk before the
    // dialog opens.
    std::ofstream(temp.Path() / "alpha" / "Kvorn_1.ini") << "[CONST]\r\nGAME=alpha\r\n";

    WhenModal([this](QWidget*) {
        DoubleClick(root + "/alpha");
        // Leaves Var2 highlighted and alpha current, so the two candidates for the result differ
        // when OK is clicked.
        Click(root + "/alpha/Var2");
        Button("OKBtn")->click();
    });
    ASSERT_TRUE(SelectVariantDir(session));
    // SelectedDir ends in a slash, unlike CurrentDirectory.
    EXPECT_EQ(dialog->SelectedDir, PathFromQString(root + "/alpha/"));

    WhenModal([this](QWidget*) { Button("CancelBtn")->click(); });
    EXPECT_FALSE(SelectVariantDir(session));
    // A Cancel clears the earlier choice, so a caller cannot mistake alpha for a new selection.
    EXPECT_EQ(dialog->SelectedDir, "");

    WhenModal([this](QWidget*) { Widget().close(); });
    EXPECT_FALSE(SelectVariantDir(session)) << "the close box is a Cancel";
}

// OK on a directory that holds no variant: the dialog says so and stays open, on that
// directory; once the directory holds one, OK takes it.
TEST_F(VariantDialogTest, OkOnADirectoryWithoutAVariantKeepsTheDialogOpen) {
    class Form : public MemoryForm {
      public:
        explicit Form(VariantDialog& dialog) : dialog_(dialog) {}
        VariantDialog& DlgSelVar() override { return dialog_; }

      private:
        VariantDialog& dialog_;
    } form(*dialog);
    MemoryPlatform platform;
    Session session(form, platform);

    WhenModal([&](QWidget*) {
        DoubleClick(root + "/beta");
        // click() runs its handlers before returning, so the message and the still open window can
        // be checked straight away. All of this happens within a single SelectVariantDir call.
        Button("OKBtn")->click();
        EXPECT_EQ(platform.Messages, std::vector<std::string>{NoVariantMessage()});
        EXPECT_TRUE(Widget().isVisible());
        EXPECT_EQ(Widget().CurrentDirectory(), root + "/beta");
        // The directory is examined again at each OK; the earlier refusal is not remembered.
        std::ofstream(temp.Path() / "beta" / "Kvorn_1.ini") << "[CONST]\r\nGAME=beta\r\n";
        Button("OKBtn")->click();
    });
    ASSERT_TRUE(SelectVariantDir(session));
    EXPECT_EQ(dialog->SelectedDir, PathFromQString(root + "/beta/"));
    // Still the one message from the refused OK; the accepted one adds none.
    EXPECT_EQ(platform.Messages.size(), 1u);
}

TEST_F(VariantDialogTest, KeepsTheLastOpenedDirectoryBetweenShowings) {
    WhenModal([this](QWidget*) {
        DoubleClick(root + "/beta");
        // Cancel rejects the choice but does not undo the navigation: the next showing starts in
        // beta.
        Button("CancelBtn")->click();
    });
    EXPECT_FALSE(dialog->ShowModal());
    WhenModal([this](QWidget*) {
        EXPECT_EQ(Widget().CurrentDirectory(), root + "/beta");
        Button("OKBtn")->click();
    });
    EXPECT_TRUE(dialog->ShowModal());
    EXPECT_EQ(dialog->CurrentDirectory(), PathFromQString(root + "/beta"));
}

TEST_F(VariantDialogTest, ARemovedDirectoryGivesWayToItsParent) {
    Widget().OpenDirectory(root + "/alpha/Var1");
    // Removed while the dialog is hidden, so the showing itself has to notice. Var1 and its parent
    // alpha are both gone, and the dialog climbs two levels to root.
    std::filesystem::remove_all(temp.Path() / "alpha");
    WhenModal([this](QWidget*) {
        EXPECT_EQ(Widget().CurrentDirectory(), root);
        EXPECT_EQ(List().FindEntry(root + "/alpha"), nullptr);
        Button("OKBtn")->click();
    });
    EXPECT_TRUE(dialog->ShowModal());
}

// Any directory can be chosen, and reaches the program by its real name.
TEST_F(VariantDialogTest, PathsReachTheProgramAsTheyAre) {
    for (const char* utf8 : {"Вариант", "行星", "Müller Ω 😀"}) {
        const QString name = QString::fromUtf8(utf8);
        ASSERT_TRUE(QDir(root).mkdir(name));
        Widget().OpenDirectory(root + "/" + name);
        WhenModal([this](QWidget*) { Button("OKBtn")->click(); });
        EXPECT_TRUE(dialog->ShowModal()) << utf8;
        // The expected path is built without QString, so a faulty conversion cannot cancel out by
        // being applied to both sides.
        EXPECT_EQ(dialog->CurrentDirectory(),
                  std::filesystem::canonical(temp.Path()) / test::Utf8Path(utf8));
    }
}

#ifndef _WIN32
// A folder named in CP1251 bytes (an archive unpacked from Windows), which Qt's own listing
// leaves out: it is listed, shown in CP1251, opened, and reaches the program by its bytes;
// a dialog made with the working directory in it starts there.
TEST_F(VariantDialogTest, FolderNamedInCp1251IsListedAndReachesTheProgramByItsBytes) {
    // These bytes are not valid UTF-8: C8 opens a two-byte sequence, but E3 is no continuation
    // byte.
    const std::filesystem::path folder =
        std::filesystem::canonical(temp.Path()) / "\xC8\xE3\xF0\xFB";  // "Игры"
    std::filesystem::create_directories(folder / "Var1");
    const QString shown = QString::fromUtf8("Игры");
    // The list was filled in SetUp, before this folder existed.
    List().Refresh();
    EXPECT_TRUE(Names().contains(shown)) << Names().join(", ").toStdString();
    // Looked up by the real path, because the displayed text does not lead back to it: "Игры" in
    // UTF-8 is eight bytes, the folder's name four.
    QListWidgetItem* entry = List().FindEntryPath(folder);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), shown);
    List().OpenEntry(entry);
    EXPECT_EQ(Names().back(), "Var1");
    EXPECT_EQ(Label1(), root + "/" + shown);
    WhenModal([this](QWidget*) { Button("OKBtn")->click(); });
    EXPECT_TRUE(dialog->ShowModal());
    EXPECT_EQ(dialog->CurrentDirectory(), folder);

    std::filesystem::current_path(folder / "Var1");
    // A second dialog is needed, as the starting directory is settled at construction. TearDown
    // restores the working directory afterwards.
    const QtVariantDialog started;
    EXPECT_EQ(started.CurrentDirectory(), folder / "Var1");
}
#endif

TEST_F(VariantDialogTest, Label1ShortensALongPathInTheMiddle) {
    QString deep = root;
    // Long enough together to exceed the label at the window's initial width of 405.
    for (const char* part : {"a-rather-long-directory-name", "and-another-long-one",
                             "and-yet-another-long-directory", "Var1"})
        deep += QString("/") + part;
    ASSERT_TRUE(QDir().mkpath(deep));
    Widget().OpenDirectory(deep);
    Show();
    auto* label = Widget().findChild<ElidedLabel*>("Label1");
    const QString shownDeep = QDir::toNativeSeparators(deep);
    // text() keeps the whole path, while DisplayedText() gives what is drawn, so the two differ
    // once the path is shortened.
    EXPECT_EQ(label->text(), shownDeep);
    const QString shown = label->DisplayedText();
    EXPECT_NE(shown, shownDeep);
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    // 0x2026 is the ellipsis. It stands in the middle, so the last component, which tells the
    // variants apart, stays readable.
    EXPECT_TRUE(shown.endsWith(QDir::toNativeSeparators("/Var1")));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
    // The tooltip carries the full path only while the label is shortened; below, it is empty once
    // the text fits.
    EXPECT_EQ(label->toolTip(), shownDeep);

    Widget().resize(1200, 241);
    // Lets pending layout and resize events reach the label before its width is measured.
    QApplication::processEvents();
    // Whether the path fits depends on the font and on where the temporary directory lies, so the
    // full text is expected only where there is room.
    if (label->fontMetrics().horizontalAdvance(deep) <= label->width()) {
        EXPECT_EQ(label->DisplayedText(), shownDeep);
        EXPECT_TRUE(label->toolTip().isEmpty());
    }
}

}  // namespace
}  // namespace kvorn
