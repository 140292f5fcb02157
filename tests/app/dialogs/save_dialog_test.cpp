/*
 * Exercises the save dialog's settings and the loop in which a name is chosen and, if new,
 * confirmed. AnsweredSaveDialog overrides the two points where the user is asked, so Execute can
 * run unattended: it records what each showing looked like, then hands back the next scripted
 * answer. The last test scripts no answers and types into the real file dialog instead.
 */
#include "dialogs/save_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <vector>

#include "encoding/path_string.h"
#include "modal.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

using test::TempDir;
using test::WhenModal;

// SD1 with its questions answered by the test. The file dialog is either answered too
// (`answers`, one per showing, empty for Cancel) or shown for real when no answers are set.
class AnsweredSaveDialog : public QtSaveDialog {
  public:
    // Used up from the front. Once it is empty, a further showing opens the real dialog and
    // blocks, so a test needs an answer for every showing it causes.
    std::vector<QString> answers;
    bool createAnswer = true;
    int shown = 0;
    std::vector<QString> createQuestions;
    QString directoryShown;
    QString preselected;

  protected:
    QString RunFileDialog(QFileDialog& dialog) override {
        ++shown;
        directoryShown = dialog.directory().absolutePath();
        // The line edit is looked up by its object name inside Qt's own dialog; where there is no
        // such child, the name is recorded as empty.
        preselected = dialog.findChild<QLineEdit*>("fileNameEdit")
                          ? dialog.findChild<QLineEdit*>("fileNameEdit")->text()
                          : QString();
        if (answers.empty()) return QtSaveDialog::RunFileDialog(dialog);
        // Copied out first, since erase destroys or overwrites the front element.
        const QString answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool ConfirmCreate(const QString& path) override {
        createQuestions.push_back(path);
        return createAnswer;
    }
};

class SaveDialogTest : public ::testing::Test {
  protected:
    // Canonical, so that a temporary directory reached through a symbolic link does not make equal
    // directories differ as strings.
    QString Dir() { return QDir(QString::fromStdString(temp.Path().string())).canonicalPath(); }
    QString Existing() {
        const QString path = Dir() + "/old.txt";
        test::WriteFileBytes(path.toStdString(), "x");
        return path;
    }

    TempDir temp;
    AnsweredSaveDialog sd1;
};

TEST_F(SaveDialogTest, HasTheSettingsOfSd1) {
    sd1.SetInitialDir(PathFromQString(Dir() + "/"));
    QFileDialog dialog;
    sd1.Configure(dialog);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), "txt");
#ifdef _WIN32
    // The system's own dialog, with the system's "all files".
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.nameFilters(), QStringList({"ascii-files (*.txt)", "All files (*.*)"}));
#else
    EXPECT_EQ(dialog.nameFilters(), QStringList({"ascii-files (*.txt)", "All files (*)"}));
#endif
    EXPECT_EQ(dialog.selectedNameFilter(), "ascii-files (*.txt)");
    // With this option off, QFileDialog asks before an existing file is replaced. ConfirmCreate
    // covers the opposite case, a name that does not exist yet.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.isSizeGripEnabled());
    // The directory went in with a trailing slash; absolutePath gives it back without one.
    EXPECT_EQ(dialog.directory().absolutePath(), Dir());
}

TEST_F(SaveDialogTest, AnEmptyInitialDirLeavesTheChoiceToThePlatform) {
    EXPECT_EQ(sd1.InitialDir(), "");
    QFileDialog dialog;
    // The default depends on the process and platform, so the test compares with the dialog's own
    // earlier value and not with a fixed path.
    const QString before = dialog.directory().absolutePath();
    sd1.Configure(dialog);
    EXPECT_EQ(dialog.directory().absolutePath(), before);
}

TEST_F(SaveDialogTest, AnExistingFileIsTakenWithoutTheCreateQuestion) {
    const QString path = Existing();
    sd1.answers = {path};
    ASSERT_TRUE(sd1.Execute());
    EXPECT_EQ(sd1.FileName(), PathFromQString(path));
    EXPECT_TRUE(sd1.createQuestions.empty());
}

TEST_F(SaveDialogTest, ANewFileIsCreatedOnlyAfterYes) {
    const QString path = Dir() + "/new.txt";
    sd1.answers = {path};
    ASSERT_TRUE(sd1.Execute());
    EXPECT_EQ(sd1.createQuestions, std::vector<QString>{path});
    EXPECT_EQ(sd1.FileName(), PathFromQString(path));
    EXPECT_FALSE(QFileInfo::exists(path)) << "the dialog only chooses; the report writes";
}

TEST_F(SaveDialogTest, NoToCreatingGoesBackToTheDialog) {
    const QString fresh = Dir() + "/fresh.txt";
    sd1.createAnswer = false;
    // The first showing returns the new name, which createAnswer refuses; the second returns a
    // null string, a Cancel, which ends the loop. Hence two showings, and the recorded preselected
    // name is the one from the second.
    sd1.answers = {fresh, QString()};
    EXPECT_FALSE(sd1.Execute());
    EXPECT_EQ(sd1.shown, 2);
    EXPECT_EQ(sd1.preselected, "fresh.txt") << "the name is offered again";
    EXPECT_EQ(sd1.FileName(), "") << "nothing chosen yet";
}

TEST_F(SaveDialogTest, CancelKeepsTheNameLastChosen) {
    const QString path = Existing();
    // One answer for each Execute: the first call takes the file, the second is cancelled.
    sd1.answers = {path, QString()};
    ASSERT_TRUE(sd1.Execute());
    EXPECT_FALSE(sd1.Execute());
    EXPECT_EQ(sd1.FileName(), PathFromQString(path));
}

TEST_F(SaveDialogTest, DirectoriesOfAnyNameCrossAsTheyAre) {
    // The names go beyond one code page: Cyrillic, then a mix with Greek that CP1251 cannot hold,
    // then an emoji outside the 16-bit range next to a quote.
    for (const char* name : {"/Отчеты", "/Müller Ω", "/-'😀"}) {
        const QString dir = Dir() + QString::fromUtf8(name);
        ASSERT_TRUE(QDir().mkpath(dir));
        sd1.SetInitialDir(PathFromQString(dir + "/"));
        sd1.answers = {dir + "/a.txt"};
        ASSERT_TRUE(sd1.Execute());
        EXPECT_EQ(sd1.directoryShown, dir);
        EXPECT_EQ(sd1.FileName(), PathFromQString(dir + "/a.txt"));
        // The leading slash is skipped because a right-hand side that starts at the root would
        // make operator/ discard the temporary directory.
        EXPECT_EQ(sd1.FileName(), temp.Path() / test::Utf8Path(std::string(name + 1) + "/a.txt"));
    }
}

TEST_F(SaveDialogTest, ANameTypedWithoutExtensionGetsTxt) {
    sd1.SetInitialDir(PathFromQString(Dir() + "/"));
    // Armed before Execute, which blocks in the dialog's event loop until this action closes it.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("report");
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(sd1.Execute());
    EXPECT_EQ(sd1.FileName(), PathFromQString(Dir() + "/report.txt"));
    // report.txt does not exist, so the create question comes up once, and createAnswer says yes
    // by default.
    EXPECT_EQ(sd1.createQuestions.size(), 1u);
}

}  // namespace
}  // namespace kvorn
