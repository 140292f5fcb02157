// Tables for a spreadsheet: Ctrl+C of the result table and of the comparison gives rows with
// tabs between the cells, the same cells that "Сохранить как CSV..." writes.
#include "table_copy.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "comparison/comparison_window.h"
#include "comparison_wait.h"
#include "golden_tree.h"
#include "simulation/result_table_format.h"
#include "table_export.h"
#include "text/str.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

// A CSV line's fields; the test's tables quote nothing but the note, which holds no comma.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Inside quotes a doubled quote stands for one quote character, and the second of the
            // pair is skipped so that it does not end the quoted part.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            // A comma inside quotes belongs to the field: "a,b",c gives the two fields a,b and c.
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; a line that ends in a comma thus gets
    // an empty last field.
    fields.push_back(field);
    return fields;
}

// Cuts a text into rows of cells so that both formats can be compared cell by cell. A comma
// selects the CSV reading; any other separator splits at tabs.
std::vector<std::vector<std::string>> Rows(const std::string& text, char separator) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : SplitLines(text)) {
        // The line end after the last row must not count as a row of its own.
        if (line.empty()) continue;
        if (separator == ',') {
            rows.push_back(CsvFields(line));
            continue;
        }
        std::vector<std::string> cells;
        std::size_t at = 0;
        // Two tabs in a row give an empty cell, which keeps later cells in their columns. What
        // follows the last tab is added after the loop.
        for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) {
            cells.push_back(line.substr(at, tab - at));
        }
        cells.push_back(line.substr(at));
        rows.push_back(cells);
    }
    return rows;
}

using TableCopyTest = WindowTest;

// The copy reads the table as every reader of it does: the rows of the chosen lines only,
// and nothing after the closing rule, also when blanks follow the rule.
TEST(ResultTableCells, TakeTheRowsOfTheChosenLinesUpToTheClosingRule) {
    const std::string row0 = "   0 1000.00    0.00  250.00    0.00    0.00 100.0   0.0";
    const std::string row1 = "   1 1000.00   10.00  286.76   49.02    0.00 100.0   4.9 CAP=not";
    const std::string rule = "====+=======+=======+=======+=======+=======+=====+=====+";
    const std::string closing = "=========================================================";
    const std::vector<std::string> lines = {HeadingWithoutTerraforming, rule, row0, row1,
                                            closing + "   ", row0};
    const TableCells all = ResultTableCells(lines);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1][0], "0");
    EXPECT_EQ(all[2][0], "1");
    EXPECT_EQ(all[2].back(), "CAP=not");
    const TableCells second = ResultTableCells(lines, 3, 5);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1], all[2]);
    EXPECT_TRUE(ResultTableCells({"no table here"}).empty());
}

TEST_F(TableCopyTest, CtrlCOfTheResultTableGivesTheRowsOfItsCsv) {
    // The script has to be in place before the click, since the table made by it shows the
    // script's effect in its notes.
    Form().Memo2().SetLines({"ON 3 CAP = NOT", "ON 4 COL = 8"});
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QPlainTextEdit* memo = Find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    // Emptied first, so that text left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    const auto copied = Rows(QGuiApplication::clipboard()->text().toStdString(), '\t');

    const std::string csvFile = home_.Dir() + "table.csv";
    ASSERT_TRUE(window_->ResultTableCopy().WriteCsv(QString::fromStdString(csvFile)));
    const std::string csv = ReadFileBytes(csvFile);
    // The cells are compared, not the raw texts, because separators and quoting differ between the
    // two.
    EXPECT_EQ(Rows(csv, ','), copied);

    // The turns under the column names, the marker and the end in the note.
    ASSERT_GT(copied.size(), 12u);
    EXPECT_EQ(copied[0], std::vector<std::string>(
                             {"Turn", "Pop", "Col", "L", "IND", "CAP", "%POP", "%IND", "note"}));
    // Row 0 holds the column names, so turn 3 stands in row 4.
    EXPECT_EQ(copied[4][0], "3");
    EXPECT_EQ(copied[4].back(), "CAP=not");
    EXPECT_EQ(copied.back()[1], "1000.00");
    EXPECT_EQ(copied.back().back(), "The End.  CAP=POP");
    EXPECT_EQ(csv.find('\r'), std::string::npos);

    // A selection of two rows copies those two under the column names.
    QTextCursor cursor = memo->textCursor();
    // The search finds the line break before the row of turn 3; one further is the row's first
    // character, which leads to its block.
    const QTextBlock row3 =
        memo->document()->findBlock(memo->toPlainText().indexOf(QStringLiteral("\n   3 ")) + 1);
    cursor.setPosition(row3.position() + 2);
    // The selection starts and ends in the middle of a row, yet both rows must be copied whole.
    cursor.setPosition(row3.next().position() + 5, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    const auto selected = Rows(QGuiApplication::clipboard()->text().toStdString(), '\t');
    // The column names come first, then turns 3 and 4, which are rows 4 and 5 of the full copy.
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[1], copied[4]);
    EXPECT_EQ(selected[2], copied[5]);
    EXPECT_TRUE(closer_.Messages.empty());
}

// Memo1 after a calculation with the cursor selecting from `from` to `to` (positions in the
// text).
void Select(QPlainTextEdit* memo, int from, int to) {
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

// The start of the table's line of `turn` in Memo1's text.
int RowStart(QPlainTextEdit* memo, int turn) {
    const QString mark = QStringLiteral("\n%1 ").arg(turn, 4);
    const int at = memo->toPlainText().indexOf(mark);
    return at < 0 ? -1 : at + 1;
}

// A selection in the heading block holds no row: Ctrl+C copies the text selected, never the
// column names alone; a selection that ends at the very start of a line leaves its row out.
TEST_F(TableCopyTest, SelectionDecidesTheRowsCopied) {
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QPlainTextEdit* memo = Find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    const QString text = memo->toPlainText();
    const int size = text.indexOf(QStringLiteral("Size="));
    ASSERT_GE(size, 0);

    Select(memo, size, size + 9);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(size, 9));

    const int row3 = RowStart(memo, 3);
    const int row5 = RowStart(memo, 5);
    ASSERT_GT(row3, size);
    ASSERT_GT(row5, row3);
    Select(memo, row3 + 1, row5);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    const auto rows = Rows(QGuiApplication::clipboard()->text().toStdString(), '\t');
    ASSERT_EQ(rows.size(), 3u) << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(rows[1][0], "3");
    EXPECT_EQ(rows[2][0], "4");

    // One character into the line takes its row.
    Select(memo, row3 + 1, row5 + 1);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    const auto more = Rows(QGuiApplication::clipboard()->text().toStdString(), '\t');
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(more[3][0], "5");
}

// The result table's context menu speaks Russian, Qt's items and ours alike.
TEST_F(TableCopyTest, TheMenuOfTheResultTableIsRussian) {
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QPlainTextEdit* memo = Find<QPlainTextEdit>("Memo1");
    emit memo->customContextMenuRequested(QPoint(10, 10));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("CopyAsTable") ||
            action->objectName() == QLatin1String("SaveAsCsv")) {
            texts << action->text();
        }
    }
    menu->close();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Копировать как таблицу"),
                                  QString::fromUtf8("Сохранить как CSV...")}));
}

// Var1's and Var2's tables and charts kept side by side do not overwrite each other.
TEST_F(TableCopyTest, DefaultNamesCarryTheVariantNumber) {
    Form().Edit2().SetText("game1");
    Form().SEPlanet().SetValue(12);
    for (int variant : {1, 2}) {
        Form().SEVar().SetValue(variant);
        // The name beside the folder, whichever separator the system writes.
        const QString name = QStringLiteral("#12(game1)_Var%1").arg(variant);
        EXPECT_EQ(QFileInfo(window_->DefaultFileName(QStringLiteral(".csv"))).fileName(),
                  name + QStringLiteral(".csv"));
        EXPECT_EQ(QFileInfo(window_->DefaultFileName(QStringLiteral(".png"))).fileName(),
                  name + QStringLiteral(".png"));
    }
}

TEST_F(TableCopyTest, TheComparisonCopiesAsATableWithTheNoteLast) {
    const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
    // The directory names match the name and the planet number entered below, and both variants
    // must be there before the click that opens the comparison.
    const auto planet = home_.Path() / "!velmora_17" / "#12";
    CopyTree(data + "complete", planet / "Var1");
    CopyTree(data + "turn_limit", planet / "Var2");
    Form().Edit2().SetText("velmora_17");
    Form().SEPlanet().SetValue(12);
    QTest::mouseClick(Find<QToolButton>("SpeedButton7"), Qt::LeftButton);
    ComparisonWindow* comparison = window_->Comparison();
    // The comparison is not taken to be complete right after the click, so the test waits before
    // it copies.
    ASSERT_TRUE(WaitForComparison(comparison));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(comparison->List(), Qt::Key_C, Qt::ControlModifier);
    const auto copied = Rows(QGuiApplication::clipboard()->text().toStdString(), '\t');
    // One row of column names and one for each of the two variants.
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[0].front(), "Directory");
    EXPECT_EQ(copied[0].back(), "note");
    EXPECT_EQ(copied[1].front(), "Var1");
    EXPECT_EQ(copied[1].back(), "The End.  CAP=POP");
    EXPECT_EQ(copied[2].front(), "Var2");
    // The list's cells, written as CSV and read back, must equal the copied ones.
    EXPECT_EQ(Rows(CommaSeparated(comparison->ListCells()), ','), copied);
}


// "Save as CSV..." from the context menu, as the player chooses it: the menu opens on a right
// click, the item is taken with Return, and the dialog that asks for the name runs only once
// the menu is gone (a menu deleted on close must not be under the dialog's event loop: on
// Windows the system's dialog lets it be deleted, and the menu's handler crashed on return).
class ContextMenuDialog;

struct MenuDialogCase {
    const char* name;
    // Brings up the table and gives its view.
    QAbstractScrollArea* (ContextMenuDialog::*open)();
};

void PrintTo(const MenuDialogCase& c, std::ostream* os) { *os << c.name; }

class ContextMenuDialog : public TableCopyTest,
                          public ::testing::WithParamInterface<MenuDialogCase> {
  public:
    QAbstractScrollArea* ResultTable() {
        Form().Memo2().SetLines({"ON 3 CAP = NOT"});
        QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
        return Find<QPlainTextEdit>("Memo1");
    }
    QAbstractScrollArea* ComparisonList() {
        const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
        const auto planet = home_.Path() / "!velmora_17" / "#12";
        CopyTree(data + "complete", planet / "Var1");
        CopyTree(data + "turn_limit", planet / "Var2");
        Form().Edit2().SetText("velmora_17");
        Form().SEPlanet().SetValue(12);
        QTest::mouseClick(Find<QToolButton>("SpeedButton7"), Qt::LeftButton);
        ComparisonWindow* comparison = window_->Comparison();
        if (!WaitForComparison(comparison)) return nullptr;
        return comparison->List();
    }
};

TEST_P(ContextMenuDialog, SaveAsCsvAsksForTheNameAfterTheMenuHasClosed) {
    QAbstractScrollArea* view = (this->*GetParam().open)();
    ASSERT_NE(view, nullptr);
    TempDir out;
    const QString csv = QString::fromStdString(out.Dir() + "table.csv");

    QPointer<QMenu> menu;
    bool menuGone = false;
    bool popupOpen = true;
    closer_.DialogActions.push_back([&](QDialog* dialog) {
        menuGone = menu.isNull();
        popupOpen = QApplication::activePopupWidget() != nullptr;
        auto* files = qobject_cast<QFileDialog*>(dialog);
        auto* name = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name) {
            dialog->reject();
            return;
        }
        name->setText(csv);
        QTest::keyClick(name, Qt::Key_Return);
    });

    const QPoint at(20, 20);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &click);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_FALSE(menu.isNull());
    QAction* save = menu->findChild<QAction*>(QStringLiteral("SaveAsCsv"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    menu->setActiveAction(save);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(closer_.Dialogs.size(), std::size_t{1});

    EXPECT_EQ(closer_.Dialogs[0], QStringLiteral("QFileDialog"));
    EXPECT_TRUE(menuGone) << "the dialog ran inside the menu's handler";
    EXPECT_FALSE(popupOpen);
    QTRY_VERIFY(std::filesystem::exists(csv.toStdString()));
    const std::string written = ReadFileBytes(csv.toStdString());
    EXPECT_TRUE(written.rfind("Turn,", 0) == 0 || written.rfind("Directory,", 0) == 0)
        << written.substr(0, 40);
    EXPECT_TRUE(closer_.Messages.empty());
}

const MenuDialogCase menuDialogCases[] = {
    {"ResultTable", &ContextMenuDialog::ResultTable},
    {"Comparison", &ContextMenuDialog::ComparisonList},
};

INSTANTIATE_TEST_SUITE_P(Views, ContextMenuDialog, ::testing::ValuesIn(menuDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn::test
