#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calculator_process.h"
#include "encoding/literal.h"
#include "form/session.h"
#include "golden_tree.h"
#include "main_window.h"
#include "temp_dir.h"
#include "variants/variant_store.h"

// The whole chain in folders of any name: the window started and closed, a calculation with
// autosave, the save dialog's report, and kvorn-calc plain, with --save and with --summary.
// Whatever the home directory is called, the stored variant is loaded, every file lands in
// the real directories under its real name, and every result is byte for byte the one of the
// same variant in a plain ASCII folder.
namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// Answers what the window asks during a test: the save dialog is taken to `reportDir` and
// gets `reportName` typed in (as a player does: the name field reads quotes as a list of
// names), a message box is recorded and answered with its default yes.
class Answerer : public QObject {
  public:
    Answerer(QString reportDir, QString reportName)
        : reportDir_(std::move(reportDir)), reportName_(std::move(reportName)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }
    std::vector<QString> Messages;

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Messages.push_back(box->text());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->setDirectory(reportDir_);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText(reportName_);
            QTest::keyClick(name, Qt::Key_Return);
        }
    }
    QString reportDir_;
    QString reportName_;
    QTimer timer_;
};

QString ToQString(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                             static_cast<qsizetype>(utf8.size()));
}

// A file's text without the lines that hold the time of a save or a run.
std::string WithoutTimes(const std::string& text) {
    std::string kept;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(pos, end - pos);
        const bool timed = line.rfind("Date : ", 0) == 0 || line.rfind("DateOfCalc=", 0) == 0 ||
                           line.rfind("QuitFromPrg=", 0) == 0 ||
                           line.rfind("Date of Calculating", 0) == 0;
        if (!timed) kept += line;
        pos = end;
    }
    return kept;
}

std::map<std::string, std::string> TreeWithoutTimes(const fs::path& root) {
    std::map<std::string, std::string> tree = ReadTree(root);
    for (auto& [name, bytes] : tree) bytes = WithoutTimes(bytes);
    return tree;
}

// What one folder gave: its tree after the window, and kvorn-calc's answers.
struct ChainResult {
    std::vector<QString> messages;
    std::string gameAtStart;
    std::map<std::string, std::string> windowTree;
    Outcome plain, saved, summary;
    std::map<std::string, std::string> calculatorTree;
};

const std::string Game = Cp1251("Игра");  // a CP1251 game name: its directory is "!Игра"

ChainResult RunChain(const fs::path& root, const std::string& homeName) {
    const fs::path home = root / Utf8Path(homeName);
    fs::create_directories(home);
    WriteFileBytes(home / "Kvorn_1.ini",
                   "[CONST]\r\nGAME=" + Game +
                       "\r\nTURN=5\r\nPLANET=12\r\nPLANET_NAME=Alpha\r\nVARIANT=1\r\n"
                       "POP=1000\r\n[CONDITIONS]\r\nYesSaveInfoInSubDir=1\r\n");
    WriteFileBytes(home / "COL_CAP.txt", "ON 7 COL = 2.5\r\nON 9 CAP = NOT\r\n");
    WriteFileBytes(home / "NOTE.txt", "stored note\r\n");

    ChainResult r;
    {
        Answerer answerer(ToQString(home), "report 1.txt");
        auto window = std::make_unique<MainWindow>(home / "Kvorn_2");
        window->CreateDialogs();
        window->show();
        r.gameAtStart = window->CurrentSession().Form.Edit2().Text();
        QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(window->findChild<QToolButton*>("SpeedButton3"), Qt::LeftButton);
        window->close();
        r.messages = answerer.Messages;
    }
    r.windowTree = TreeWithoutTimes(home);

    // kvorn-calc from the folder above, on a relative name after "--" (so that a name with a
    // leading dash is a name), quoted as a shell script quotes it.
    const std::string variant = homeName + "/!" + "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0" + "/#12/Var1";
#ifdef _WIN32
    const std::string in = "cd /d " + ShellQuoted(root.string()) + " && ";  // drive and folder
#else
    const std::string in = "cd " + ShellQuoted(root.string()) + " && ";
#endif
    r.plain = RunCalculatorProgram(in, "-- " + ShellQuoted(variant));
    r.saved = RunCalculatorProgram(in, "--save -- " + ShellQuoted(variant));
    r.summary = RunCalculatorProgram(in, "--summary -- " + ShellQuoted(variant));
    for (Outcome* o : {&r.plain, &r.saved, &r.summary}) o->out = WithoutTimes(o->out);
    r.calculatorTree = TreeWithoutTimes(home);
    return r;
}

struct Home {
    const char* label;
    const char* name;
};
void PrintTo(const Home& h, std::ostream* os) { *os << h.label; }

class AnyFolder : public ::testing::TestWithParam<Home> {};

TEST_P(AnyFolder, WorksAsAPlainFolderDoes) {
    TempDir root;
    const ChainResult plain = RunChain(root.Path(), "plain");
    const std::string name = GetParam().name;
    const ChainResult r = RunChain(root.Path(), name);

    EXPECT_EQ(r.gameAtStart, Game) << "the stored variant is loaded";
    EXPECT_EQ(r.messages.size(), 1u) << "only the question before the report is created";
    if (!r.messages.empty()) {
        EXPECT_TRUE(r.messages[0].contains(QString::fromUtf8(name.c_str())))
            << r.messages[0].toStdString();
    }
    const fs::path home = root.Path() / Utf8Path(name);
    const fs::path variant = home / Utf8Path("!Игра") / "#12" / "Var1";
    for (const fs::path& file : {home / "Kvorn_1.ini", home / "Result.txt", home / "report 1.txt",
                                 variant / "Kvorn_1.ini", variant / Utf8Path("#12(Игра).txt")}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    EXPECT_NE(ReadFileBytes(home / "Kvorn_1.ini").find("[COMMON]"), std::string::npos)
        << "the close saved the home directory";
    EXPECT_EQ(r.windowTree, plain.windowTree);

    for (const auto& [got, want, what] :
         {std::tuple{&r.plain, &plain.plain, "plain"}, std::tuple{&r.saved, &plain.saved, "--save"},
          std::tuple{&r.summary, &plain.summary, "--summary"}}) {
        EXPECT_EQ(got->exitCode, 0) << what << ": " << got->err;
        EXPECT_EQ(got->out, want->out) << what;
        EXPECT_EQ(got->err, want->err) << what;
    }
    EXPECT_EQ(r.calculatorTree, plain.calculatorTree);
    // Nothing went anywhere else: the two folders are all there is.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(root.Path())) {
        entries.push_back(Utf8Text(entry.path().filename()));
    }
    EXPECT_EQ(entries.size(), 2u);
}

// Windows allows no double quote in a name: there a back quote stands in its place.
#ifdef _WIN32
constexpr const char* Quotes = "quo'te`double";
#else
constexpr const char* Quotes = "quo'te\"double";
#endif

INSTANTIATE_TEST_SUITE_P(Homes, AnyFolder,
                         ::testing::Values(Home{"Umlaut", "jürgen"}, Home{"Accent", "José"},
                                           Home{"GreekAndCyrillic", "Ω-планеты"},
                                           Home{"Emoji", "emoji😀"}, Home{"Blank", "with space"},
                                           Home{"LeadingDash", "-leading dash"},
                                           Home{"Quotes", Quotes}, Home{"Mixed", "Müller Ω 😀 'x'"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Far more than is ever read. MinGW's resize_file stops at 2 GB, and a Windows disk gives a file
// that is not sparse its whole size.
#ifdef _WIN32
constexpr std::uintmax_t HugeSize = std::uintmax_t{1} << 30;
#else
constexpr std::uintmax_t HugeSize = std::uintmax_t{1} << 40;
#endif

// A file too large to read at start: the window opens, names the file by its real name, says
// that it is kept, and the close leaves it as it was.
TEST(AnyFolderWindow, NamesAFileTooLargeToReadAndKeepsIt) {
    TempDir root;
    const fs::path home = root.Path() / Utf8Path("Ω планеты");
    fs::create_directories(home);
    WriteFileBytes(home / "Kvorn_1.ini", "[CONST]\r\nGAME=big\r\n");
    WriteFileBytes(home / "NOTE.txt", "note\r\n");
    fs::resize_file(home / "NOTE.txt", HugeSize);
    Answerer answerer{QString(), QString()};
    {
        MainWindow window(home / "Kvorn_2");
        window.CreateDialogs();
        window.show();
        EXPECT_EQ(window.CurrentSession().Form.Edit2().Text(), "big");
        window.close();
    }
    ASSERT_EQ(answerer.Messages.size(), 1u);
    EXPECT_EQ(answerer.Messages[0], "Cannot open file " + ToQString(home / "NOTE.txt") +
                                        QString::fromLatin1(KeptFilesNote));
    EXPECT_EQ(fs::file_size(home / "NOTE.txt"), HugeSize);
    EXPECT_NE(ReadFileBytes(home / "Kvorn_1.ini").find("[COMMON]"), std::string::npos);
}

#ifndef _WIN32
// A home in a folder named in CP1251 bytes (an archive unpacked from Windows), which no text of
// Qt's can name: the stored variant is loaded, and a calculation with autosave and the close
// save beside it and below it, by the folder's own bytes.
TEST(AnyFolderWindow, FolderNamedInCp1251LoadsAndSavesThere) {
    TempDir root;
    const fs::path home = root.Path() / "\xC8\xE3\xF0\xFB";  // "Игры"
    fs::create_directories(home);
    WriteFileBytes(home / "Kvorn_1.ini",
                   "[CONST]\r\nGAME=stored\r\nPLANET_NAME=Alpha\r\nPOP=1000\r\n"
                   "[CONDITIONS]\r\nYesSaveInfoInSubDir=1\r\n");
    Answerer answerer{QString(), QString()};
    {
        MainWindow window(home / "Kvorn_2");
        window.CreateDialogs();
        window.show();
        EXPECT_EQ(window.CurrentSession().Form.Edit2().Text(), "stored");
        QTest::mouseClick(window.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
        window.close();
    }
    EXPECT_TRUE(answerer.Messages.empty()) << answerer.Messages.front().toStdString();
    EXPECT_NE(ReadFileBytes(home / "Kvorn_1.ini").find("[COMMON]"), std::string::npos);
    const fs::path variant = home / "!stored" / "Alpha" / "Var1";
    for (const char* file : {"Kvorn_1.ini", "Result.txt", "COL_CAP.txt", "Alpha(stored).txt"}) {
        EXPECT_TRUE(fs::is_regular_file(variant / file)) << file;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 1)
        << "nothing beside the folder";
}
#endif

}  // namespace
}  // namespace kvorn::test
