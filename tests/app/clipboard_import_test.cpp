/*
 * Drives the window's clipboard import by clicking BitBtn1, then checks the edit fields, the
 * messages collected in closer_ and what is left on the clipboard. Each test puts its text on the
 * clipboard before the click. Where several planets are offered, the answer to the list is queued
 * in closer_.DialogActions, also before the click, because the checks that follow the click rely
 * on the dialog having been dealt with by then.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "variants/variant_store.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

// Adds no state of its own; the name gives these tests their suite.
class ClipboardImportTest : public WindowTest {};

// The planet table of the game client on the real clipboard: "from Clipboard" fills the
// fields and leaves the clipboard empty, so that a second press finds nothing.
TEST_F(ClipboardImportTest, TableOnTheClipboardFillsTheFields) {
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
        "17\tTerra\t1500.00\t820.50\t300.25\t4.75\tCAP\t12.5\t0.00\t3.20\t410.31\tVelmori\r\n"));
    // The table carries no game name, so a text typed here must outlive the import; it is checked
    // again below.
    Find<QLineEdit>("Edit2")->setText(QStringLiteral("mygame"));

    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);

    EXPECT_TRUE(closer_.Messages.empty());
    // The values follow the order number, name, Size, Res, Pop, IND, CAP, COL, which is not the
    // order of the table: 4.75 comes from RES, ahead of POP. CAP is 12.5, from the $ column, not
    // the word CAP under PRODUCTION.
    ExpectImportedFields({"17", "Terra", "1500.00", "4.75", "820.50", "300.25", "12.5", "3.20"});
    EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), QStringLiteral("mygame"));

    // An emptied clipboard may answer with a null pointer or with data that holds no text. Both
    // pass, and the null test has to come first.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data == nullptr || !data->hasText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    // The first press left no message, so the single one counted here belongs to this press.
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QString::fromUtf8("Нет данных в Clipboard"));
}

// The second row has a Cyrillic name and a different number in each imported column, so a swapped
// column or a damaged name shows up when that row is chosen.
const QString SeveralPlanets = QString::fromUtf8(
    "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
    "17\tTerra\t1500.00\t820.50\t300.25\t4.75\tCAP\t12.5\t0.00\t3.20\t410.31\tVelmori\r\n"
    "18\tЗаря\t1.00\t2.00\t3.00\t4.00\tCAP\t5.0\t0.00\t6.00\t7.00\tVelmori\r\n"
    "19\tThird\t9.00\t9.00\t9.00\t9.00\tCAP\t9.0\t0.00\t9.00\t9.00\tVelmori\r\n");

// The number, name, Size, Pop, IND and CAP the list shows, row by row.
QStringList ListedPlanets(QDialog* dialog) {
    QStringList rows;
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("PlanetList"));
    // With no list the result is empty, so the caller's comparison fails instead of the test
    // crashing.
    if (!list) return rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        // Every column is read in the order shown, Res and COL included.
        for (int column = 0; column < list->columnCount(); ++column) {
            cells << list->topLevelItem(i)->text(column);
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Several planets: the list asks which one; Down and Enter take the second.
TEST_F(ClipboardImportTest, SeveralPlanetsTheChosenOneIsTaken) {
    QGuiApplication::clipboard()->setText(SeveralPlanets);
    // Filled while the dialog is open, since the rows are read from the dialog's own widgets and
    // the comparison comes after the click.
    QStringList listed;
    closer_.DialogActions.push_back([&listed](QDialog* dialog) {
        listed = ListedPlanets(dialog);
        QWidget* list = dialog->findChild<QTreeWidget*>(QStringLiteral("PlanetList"));
        // One Down reaches the second row only when the list opens with its first row current, so
        // the test relies on that too.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });

    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);

    // The list puts Res before Pop and COL before IND, unlike the table: planet 18 has POP 2.00
    // and RES 4.00 and reads "1.00 4.00 2.00 6.00".
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("17 Terra 1500.00 4.75 820.50 3.20 300.25 12.5"),
                           QString::fromUtf8("18 Заря 1.00 4.00 2.00 6.00 3.00 5.0"),
                           QStringLiteral("19 Third 9.00 9.00 9.00 9.00 9.00 9.0")}));
    EXPECT_TRUE(closer_.Messages.empty());
    EXPECT_EQ(Find<QLineEdit>("SEPlanet")->text(), QStringLiteral("18"));
    EXPECT_EQ(Find<QLineEdit>("EditNameP")->text(), QString::fromUtf8("Заря"));
    EXPECT_EQ(Find<QLineEdit>("EditSize")->text(), QStringLiteral("1.00"));
    EXPECT_EQ(Find<QLineEdit>("EditCOL")->text(), QStringLiteral("6.00"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// A race of forty planets: the list shows many of them at once, with every column that tells
// them apart.
TEST_F(ClipboardImportTest, ManyPlanetsShowManyRowsWithResAndCol) {
    QString table =
        QStringLiteral("NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n");
    for (int i = 1; i <= 40; ++i) {
        // A single arg(i) replaces every %1, so row 5 gets number 5, name P5, RES 5.50 and COL
        // 5.25.
        table += QStringLiteral(
                     "%1\tP%1\t1000.00\t500.00\t100.00\t%1.50\tCAP\t1.0\t0.00\t%1.25\t300.00\t"
                     "Velmori\r\n")
                     .arg(i);
    }
    QGuiApplication::clipboard()->setText(table);
    int shown = 0;
    QStringList headings;
    QStringList fifth;
    closer_.DialogActions.push_back([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("PlanetList"));
        const QRect viewport = list->viewport()->rect();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            // The rectangle of an item spans its columns, so a row counts only when it fits the
            // viewport whole, in height and in width.
            if (viewport.contains(list->visualItemRect(list->topLevelItem(i)))) ++shown;
        }
        for (int c = 0; c < list->columnCount(); ++c) {
            headings << list->headerItem()->text(c);
            // Items count from 0, so index 4 is planet 5.
            fifth << list->topLevelItem(4)->text(c);
        }
        // Ends the dialog with no planet chosen; only what the list showed matters here.
        dialog->reject();
    });
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    // An empty queue proves that the action ran. Without it the variables below would still hold
    // their starting values.
    ASSERT_TRUE(closer_.DialogActions.empty());
    EXPECT_GE(shown, 15);
    EXPECT_EQ(headings, (QStringList{"N", "Name", "Size", "Res", "Pop", "COL", "IND", "CAP"}));
    EXPECT_EQ(fifth, (QStringList{"5", "P5", "1000.00", "5.50", "500.00", "5.25", "100.00", "1.0"}));
}

// Esc takes none: the fields, the scratch buffer and the clipboard stay as they were.
TEST_F(ClipboardImportTest, SeveralPlanetsEscChangesNothing) {
    QGuiApplication::clipboard()->setText(SeveralPlanets);
    // A known line, so that any write to the buffer can be seen afterwards.
    Form().Memo3().SetLines({"Memo3"});
    const QStringList fields = {"SEPlanet", "EditNameP", "EditSize", "EditRes",
                                "EditPop",  "EditIND",   "EditCAP",  "EditCOL"};
    QStringList before;
    for (const QString& name : fields) before << Find<QLineEdit>(qPrintable(name))->text();
    closer_.DialogActions.push_back([](QDialog* dialog) {
        QTest::keyClick(dialog->findChild<QTreeWidget*>(QStringLiteral("PlanetList")),
                        Qt::Key_Escape);
    });

    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);

    // Shows that the list did open, and just once; otherwise unchanged fields would prove nothing
    // about Esc.
    EXPECT_EQ(closer_.Dialogs, std::vector<QString>{QStringLiteral("kvorn::PlanetChoiceDialog")});
    EXPECT_TRUE(closer_.DialogActions.empty());
    EXPECT_TRUE(closer_.Messages.empty());
    QStringList after;
    for (const QString& name : fields) after << Find<QLineEdit>(qPrintable(name))->text();
    EXPECT_EQ(after, before);
    EXPECT_EQ(Form().Memo3().Lines(), std::vector<std::string>{"Memo3"});
    // A cancelled choice keeps the text, unlike a finished import or an unknown table, so the
    // button can be pressed again.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), SeveralPlanets);
}

// Text the code page cannot hold reaches the import as "?", and an unknown table is said
// to be unknown; the clipboard is emptied all the same.
TEST_F(ClipboardImportTest, UnknownTableIsReportedAndTheClipboardEmptied) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("名前\tサイズ\r\n1\t2\r\n"));
    const QString size = Find<QLineEdit>("EditSize")->text();
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QString::fromUtf8("Незнакомые данные !!!"));
    EXPECT_EQ(Find<QLineEdit>("EditSize")->text(), size);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// A variant of planet 57 opened, planet 88 taken from the clipboard, the window closed with
// autosave on: the exit save writes planet 88 into the home directory only, and planet 57's
// directory keeps its own settings file.
TEST_F(ClipboardImportTest, AnotherPlanetTakenIsNeverSavedOverTheOpenedVariant) {
    // The directories match the settings written below: game "game", planet 57, variant Var2.
    const std::filesystem::path opened = home_.Path() / "!game" / "#57" / "Var2";
    std::filesystem::create_directories(opened);
    const std::string own = "[CONST]\r\nGAME=game\r\nPLANET=57\r\nPLANET_NAME=Old\r\n";
    WriteFileBytes(opened / "Kvorn_1.ini", own);
    OpenVariantDir(CurrentSession(), opened);
    // The variant must really be open before the import, or the test would not exercise the change
    // from planet 57 to 88.
    ASSERT_EQ(Find<QLineEdit>("SEPlanet")->text(), QStringLiteral("57"));
    Form().CheckBox2().SetChecked(true);
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
        "88\tTerra\t1500.00\t820.50\t300.25\t4.75\tCAP\t12.5\t0.00\t3.20\t410.31\tVelmori\r\n"));
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(Find<QLineEdit>("SEPlanet")->text(), QStringLiteral("88"));

    window_->close();

    EXPECT_TRUE(closer_.Messages.empty());
    // Compared byte for byte, so even a rewrite with the same planet but other formatting fails.
    EXPECT_EQ(ReadFileBytes(opened / "Kvorn_1.ini"), own);
    EXPECT_FALSE(std::filesystem::exists(opened / "Result.txt"));
    // The exit save must have taken place; without this check, a window that saved nothing would
    // pass the two checks above.
    EXPECT_NE(ReadFileBytes(home_.Path() / "Kvorn_1.ini").find("PLANET=88\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kvorn::test
