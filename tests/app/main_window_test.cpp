/*
 * Checks the main form on two levels. The layout tests build it with BuildForm1 on a bare QWidget
 * that is not shown, then compare names, texts, geometry, fonts and shortcuts with the values
 * expected here. The tests on MainWindowTest drive the window of the WindowTest fixture with keys,
 * clicks and actions and read the widgets back. Where a command opens a dialog or a question, the
 * fixture's closer_ deals with it and records it, so an answer has to be set before the command
 * runs. The test of the variant dialog's start directory makes its own windows, since it has to
 * choose the path of the executable.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/variant_dialog.h"
#include "encoding/cp1251.h"
#include "encoding/path_string.h"
#include "form/form1_handlers.h"
#include "form1_layout.h"
#include "notes/note_forms.h"
#include "platform/program_home.h"
#include "scoped_env.h"
#include "simulation/result_table_format.h"
#include "spin_edit.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

// The form texts come from the program as CP1251 bytes, while widgets hold QString. Expected lines
// are converted here so that both sides are compared as Unicode.
QStringList Utf8Lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines) out << FromCp1251(line);
    return out;
}

// Splits at line feeds and drops at most one empty last element, the one a closing line feed
// leaves: "a\nb\n" splits into "a", "b", "" and gives two lines. An empty memo splits into one
// empty string and so gives an empty list. A blank line before the closing line feed is kept.
QStringList WidgetLines(QPlainTextEdit* memo) {
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// One row of the control table. The null in `initial` selects the checks: a row with text, even
// "0", must be a QLineEdit, spin edits included, while a null row is checked for name and hint
// alone.
struct ControlCase {
    const char* name;
    const char* hint;     // UTF-8; empty: no hint
    const char* initial;  // text fields and spin edits; nullptr: not a text field
};

// Every input control by its name: hint as tooltip and accessible description, the
// initial value of a new window (before any variant is loaded), the silver background.
TEST(Form1Layout, ControlsHaveTheirNamesHintsAndInitialValues) {
    // No MainWindow takes part, so the values seen are the ones BuildForm1 itself leaves in the
    // controls.
    QWidget window;
    const Form1Widgets w = BuildForm1(&window);
    const std::vector<ControlCase> cases = {
        {"Edit2", "Партия", "game1"},
        {"SETurn", "Номер хода", "0"},
        {"SEVar", "N варианта расчета", "1"},
        {"SEPlanet", "Номер планеты", "0"},
        {"EditNameP", "Имя планеты", "None"},
        {"EditSize", "Размер планеты (на начало расчета)", "1000"},
        {"EditRes", "Ресурсы планеты (на начало расчета)", "10"},
        {"EditPop", "Население планеты (на начало расчета)", "1000"},
        {"EditCOL", "Колонисты на планете (на начало расчета)", "0"},
        {"EditIND", "Промышленность планеты (на начало расчета)", "0"},
        {"EditCAP", "Накопленная промышленность планеты (на начало расчета)", "0"},
        {"SpeedButton1", "Расчет", nullptr},
        {"SpeedButton2", "Прочитать с диска какой-нибудь вариант расчета", nullptr},
        {"SpeedButton3", "Сохранить результаты расчета в текстовый файл", nullptr},
        {"SpeedButton5", "Краткое описание", nullptr},
        {"SpeedButton6", "График роста", nullptr},
        {"SpeedButton4", "About", nullptr},
        {"BitBtn1", "Взять информацию из Starquill (через Clipboard)", nullptr},
        {"CheckBox1", "С учетом терраформинга (для Мирдоны)", nullptr},
        {"CheckBox2", "Автосохранение результатов расчета на диск", nullptr},
        {"Memo2", "ON turn COL(CAP) = [+/-] Value", nullptr},
        {"MemoNote", "Правая кнопка мыши - меню", nullptr},
        {"Memo1", "", nullptr},
        {"Label10", "", nullptr},
        {"LabelDateCalc", "Дата расчета", nullptr},
    };
    // The trace adds the control's name to a failure. A control that is not found ends the whole
    // test, since the checks after it use the pointer.
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr);
        // A screen reader hears what a player reads, never the control's name.
        EXPECT_NE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
                  QString::fromLatin1(c.name));
        // An empty hint is checked too: Memo1 and Label10 must have neither a tooltip nor an
        // accessible description.
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(control->accessibleDescription(), QString::fromUtf8(c.hint));
        if (c.initial) {
            // SETurn, SEVar and SEPlanet pass this cast as well, so a spin edit has to stay a kind
            // of QLineEdit and show its number as plain text.
            auto* field = qobject_cast<QLineEdit*>(control);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.initial));
            EXPECT_EQ(field->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        }
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Calculate for planets (Velmora)"));
    EXPECT_EQ(w.BitBtn1->text(), QStringLiteral("from Clipboard"));
    EXPECT_EQ(w.CheckBox1->text(), QStringLiteral("Terraforming"));
    EXPECT_EQ(w.CheckBox2->text(), QStringLiteral("Autosave Result in SubDirectory"));
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_EQ(w.LabelDateCalc->text(), QStringLiteral("..."));
    // The heading label repeats the middle one of the three lines Memo1 starts with. Both are 61
    // characters wide: 5 for "Turn|" and 7 columns of 8.
    EXPECT_EQ(w.Label10->text(),
              QStringLiteral("Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |"));
    EXPECT_EQ(WidgetLines(w.Memo1),
              QStringList({"============================================================+",
                           "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |",
                           "====+=======+=======+=======+=======+=======+=======+=======+"}));
    EXPECT_EQ(WidgetLines(w.MemoNote), Utf8Lines(NoteFormLines()));
    EXPECT_TRUE(WidgetLines(w.Memo2).isEmpty());

    const std::vector<std::pair<const char*, const char*>> captions = {
        {"GroupBox1", "Initial data : "},
        {"GroupBox2", "Calculate : "},
        {"GroupBox3", "Graphic (COL, CAP) for each turn : "},
        {"GroupBox4", "Note : "}};
    // The group boxes are looked up by object name, as BuildForm1's result is not used for them.
    // The captions end in a space, which the comparison counts.
    for (const auto& [name, caption] : captions) {
        auto* group = window.findChild<QGroupBox*>(QString::fromLatin1(name));
        ASSERT_NE(group, nullptr) << name;
        EXPECT_EQ(group->title(), QString::fromLatin1(caption));
    }
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"LabelGame", "Game : "},      {"LabelTurn", "Turn="},  {"LabelVariant", "Variant N ="},
        {"LabelPlanet", "Planet N ="}, {"LabelName", "Name :"}, {"LabelSize", "Size = "},
        {"LabelRes", "Res = "},        {"LabelPop", "Pop = "},  {"LabelCOL", "COL = "},
        {"LabelIND", "IND = "},        {"LabelCAP", "CAP = "}};
    for (const auto& [name, caption] : labels) {
        // Each label needs its field as buddy, because the buddy's geometry is read below without
        // a null check. Geometry is relative to the parent, so the comparison also relies on label
        // and field having the same parent.
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption));
        // The label stands left of its field and ends before it.
        EXPECT_LE(label->geometry().right(), label->buddy()->geometry().left()) << name;
    }
}

// The window is not shown here, so positions and sizes must already be fixed when BuildForm1
// returns. A layout that settles only on showing would not meet these numbers.
TEST(Form1Layout, GridAndToolBarPositions) {
    QWidget window;
    const Form1Widgets w = BuildForm1(&window);
    EXPECT_EQ(w.Edit2->geometry().x(), 73);
    EXPECT_EQ(w.Edit2->width(), 114);
    EXPECT_EQ(w.SETurn->geometry().x(), 232);
    EXPECT_EQ(w.SEVar->geometry().x(), 384);
    EXPECT_EQ(w.SEVar->width(), 46);
    EXPECT_EQ(w.EditNameP->width(), 198);
    EXPECT_EQ(w.EditSize->width(), 81);
    // The expected rectangle takes its y from the button itself, so only x, width and height are
    // pinned and the row may move up or down.
    EXPECT_EQ(w.BitBtn1->geometry(), QRect(320, w.BitBtn1->y(), 113, 25));
    EXPECT_EQ(w.SpeedButton1->x(), 16);
    EXPECT_EQ(w.SpeedButton2->x(), 56);
    EXPECT_EQ(w.SpeedButton3->x(), 96);
    EXPECT_EQ(w.CheckBox1->x(), 192);
    EXPECT_EQ(w.CheckBox2->x(), 304);
    EXPECT_EQ(w.SpeedButton5->x(), 520);
    // QRect::right() is x + width - 1, the last column inside the button, so a greater x means
    // that the two buttons do not overlap.
    EXPECT_GT(w.SpeedButton6->x(), w.SpeedButton5->geometry().right());
    EXPECT_EQ(w.SpeedButton4->size(), QSize(19, 18));
    for (QToolButton* button : {w.SpeedButton1, w.SpeedButton2, w.SpeedButton3, w.SpeedButton4,
                                w.SpeedButton5, w.SpeedButton6}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
        // The picture alone; the command's short name is for a screen reader.
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    // Unlike the tool buttons, BitBtn1 is reached by the keyboard: the tab order has it between
    // EditCAP and Memo2.
    EXPECT_NE(w.BitBtn1->focusPolicy(), Qt::NoFocus);
}

TEST(Form1Layout, FontsAreFixedPitchWhereColumnsMustLineUp) {
    QWidget window;
    const Form1Widgets w = BuildForm1(&window);
    // Sizes are set in pixels, which keeps them independent of the screen's DPI; a font sized in
    // points would return -1 here.
    EXPECT_EQ(window.font().pixelSize(), 11);
    EXPECT_EQ(w.Memo1->font().pixelSize(), 15);
    EXPECT_EQ(w.MemoNote->font().pixelSize(), 11);
    EXPECT_EQ(w.Label10->font().pixelSize(), 15);
    EXPECT_TRUE(w.Label10->font().bold());
    for (QWidget* fixed : {static_cast<QWidget*>(w.Memo1), static_cast<QWidget*>(w.MemoNote),
                           static_cast<QWidget*>(w.Label10)}) {
        // QFontInfo describes the font that was really matched, while QFont holds only what was
        // asked for. A missing family replaced by a proportional one is therefore noticed.
        EXPECT_TRUE(QFontInfo(fixed->font()).fixedPitch()) << fixed->objectName().toStdString();
    }
    // The bold heading has the advance of the regular table, so its columns stay over them.
    const QString row = QStringLiteral("Turn|  Pop  |");
    // Fixed pitch alone is not enough, as a bold face can be wider than the regular one. Even one
    // pixel more per character would shift the heading by 60 pixels at the last of its 61
    // characters.
    EXPECT_EQ(QFontMetrics(w.Label10->font()).horizontalAdvance(row),
              QFontMetrics(w.Memo1->font()).horizontalAdvance(row));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class MainWindowTest : public WindowTest {};

// The variant dialog's list starts in the working directory, where a copy of its own keeps
// its variants. An installed copy keeps them in the user's data directory, a hidden one that
// the list leaves out, so from the user's home (where the menu starts it) the player could
// never reach them: its list starts at its home.
TEST(VariantDialogStart, WorkingDirectoryOrTheHomeOfAnInstalledCopy) {
    namespace fs = std::filesystem;
    TempDir root, config;
    // Has to come before the windows are made, because setPath does not affect QSettings objects
    // that already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(config.Path().string()));
    const fs::path bin = root.Path() / "prefix" / "bin";
    // The marker's place is taken from the program's own rules, relative to the executable's
    // directory. It may lie in a subdirectory, so its parent is created rather than just bin. The
    // file is left empty: its presence is what tells the two cases apart.
    const fs::path marker = bin / CurrentHomeRules().installedMarker;
    fs::create_directories(marker.parent_path());
    WriteFileBytes(marker, "");
    fs::create_directories(root.Path() / "own");
    // The user's data directory: $XDG_DATA_HOME/kvorn, on Windows %LOCALAPPDATA%\Kvorn.
#ifdef _WIN32
    ScopedEnv data("LOCALAPPDATA", (root.Path() / "data").string());
    const fs::path dataHome = root.Path() / "data" / "Kvorn";
#else
    // Set before a MainWindow is built, so that the data directory worked out for the installed
    // copy lies under this test's root and not in the user's home.
    ScopedEnv data("XDG_DATA_HOME", (root.Path() / "data").string());
    const fs::path dataHome = root.Path() / "data" / "kvorn";
#endif

    // The two executables are only paths; no such files are created. "own" has no marker, so its
    // list is expected in the test's working directory and not beside the executable.
    const struct {
        const char* name;
        fs::path executable;
        QString list;
    } cases[] = {
        {"CopyOfItsOwn", root.Path() / "own" / "Kvorn_2", QDir::currentPath()},
        {"InstalledCopy", bin / "Kvorn_2", PathToQString(dataHome)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow window(c.executable);
        window.CreateDialogs();
        auto* dialog = window.findChild<VariantDialogWidget*>(QStringLiteral("DlgSelVar"));
        ASSERT_NE(dialog, nullptr);
        // Both sides are cleaned, so a trailing slash or a doubled separator makes no difference.
        EXPECT_EQ(QDir::cleanPath(dialog->CurrentDirectory()), QDir::cleanPath(c.list));
    }
}

// The list has 18 entries because Edit2 stands at both ends: 17 Tab presses visit the 17 controls
// once and the last one must wrap round. The tool buttons are absent since they take no focus. The
// three memos must pass Tab on instead of inserting it as text.
TEST_F(MainWindowTest, TabOrderFollowsTheGrid) {
    const std::vector<const char*> order = {
        "Edit2",   "SETurn",   "SEVar",   "SEPlanet",  "EditNameP", "EditSize",
        "EditRes", "EditPop",  "EditCOL", "EditIND",   "EditCAP",   "BitBtn1",
        "Memo2",   "MemoNote", "Memo1",   "CheckBox1", "CheckBox2", "Edit2"};
    Find<QWidget>("Edit2")->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        // Stops at the first wrong control, since each further step starts from wherever the focus
        // then is.
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), order[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "Edit2");
}

// Each tool button shows one command of the window, which carries its keys and hint: the
// button and the keys are one command, enabled and run as one.
TEST(Form1Layout, ToolButtonsShowTheWindowsCommandsWithTheirKeys) {
    QWidget window;
    BuildForm1(&window);
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"SpeedButton1", "F9"}, {"SpeedButton2", "Ctrl+O"}, {"SpeedButton3", "Ctrl+S"},
        {"SpeedButton4", "Shift+F1"}, {"SpeedButton5", "F1"},     {"SpeedButton6", "F5"},
        {"SpeedButton7", "F6"}, {"SpeedButton8", "F7"},     {"SpeedButtonNew", "Ctrl+N"}};
    QStringList taken;
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        auto* button = window.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        // The button's default action is the link between picture and key: a click triggers the
        // same QAction that holds the shortcut.
        QAction* command = button->defaultAction();
        ASSERT_NE(command, nullptr);
        // The action must belong to the window itself and not just to the button that shows it.
        EXPECT_TRUE(window.actions().contains(command));
        EXPECT_EQ(command->shortcut(), QKeySequence(QString::fromLatin1(key)));
        EXPECT_EQ(command->toolTip(), button->toolTip());
        EXPECT_FALSE(command->icon().isNull());
        if (*key) taken << QString::fromLatin1(key);
    }
    // No other command of the window takes one of these keys.
    for (QAction* command : window.actions()) {
        if (!command->shortcut().isEmpty()) taken.removeOne(command->shortcut().toString());
    }
    EXPECT_TRUE(taken.isEmpty()) << taken.join(QLatin1Char(' ')).toStdString();
}

// The heading follows CheckBox1 on a click and on a change made by the program alike.
TEST_F(MainWindowTest, HeadingFollowsTheTerraformingSwitch) {
    // The switch goes off, on, off, on, and each change comes by another way: mouse, the form's
    // interface, Space. As the heading has to differ after every step, one missed change shows at
    // once.
    auto* box = Find<QCheckBox>("CheckBox1");
    auto* heading = Find<QLabel>("Label10");
    EXPECT_EQ(heading->text(), QString::fromLatin1(HeadingWithoutTerraforming));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(heading->text(), QString::fromLatin1(HeadingWithTerraforming));
    Form().CheckBox1().SetChecked(false);
    EXPECT_EQ(heading->text(), QString::fromLatin1(HeadingWithoutTerraforming));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(heading->text(), QString::fromLatin1(HeadingWithTerraforming));
}

TEST_F(MainWindowTest, NoteMenuHoldsTheForms) {
    auto* menu = Find<QMenu>("PopupMenu1");
    // The actions are taken by position, so the order counts: first the submenu with N3 before N2,
    // then N4 as a plain entry. The size checks guard the indexing.
    ASSERT_EQ(menu->actions().size(), 2);
    QMenu* n1 = menu->actions()[0]->menu();
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->title(), QString::fromUtf8("Создать пустую форму"));
    ASSERT_EQ(n1->actions().size(), 2);
    EXPECT_EQ(n1->actions()[0]->objectName(), QStringLiteral("N3"));
    EXPECT_EQ(n1->actions()[0]->text(), QString::fromUtf8("Аморфную"));
    EXPECT_EQ(n1->actions()[1]->objectName(), QStringLiteral("N2"));
    EXPECT_EQ(n1->actions()[1]->text(), QString::fromUtf8("Табличную"));
    EXPECT_EQ(menu->actions()[1]->objectName(), QStringLiteral("N4"));
    EXPECT_EQ(menu->actions()[1]->text(), QString::fromUtf8("Добавить \"Аморфный Ход\""));

    // The right mouse button on the note opens the menu.
    auto* note = Find<QPlainTextEdit>("MemoNote");
    // The event goes to the viewport, the part of a text edit that receives the mouse. Its local
    // and global positions must name the same point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            note->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(note->viewport(), &event);
    // Reached with the menu still open, so the handler must show it without blocking; a menu run
    // with exec() would return only after it had closed.
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// N4 appends the turn block without asking. N3 and N2 replace the whole note, and only after OK.
// The steps build on each other: the note still holds the initial lines and the block when N3 is
// cancelled, and just the block when N2 runs.
TEST_F(MainWindowTest, NoteFormsThroughTheMenu) {
    auto* note = Find<QPlainTextEdit>("MemoNote");
    const QStringList initial = WidgetLines(note);
    const QStringList block = Utf8Lines(TurnBlockLines());

    Find<QAction>("N4")->trigger();
    EXPECT_EQ(WidgetLines(note), initial + block);

    // The answer is set first because trigger() returns only when the question has been dealt
    // with.
    closer_.Answers = {QMessageBox::Cancel};
    Find<QAction>("N3")->trigger();
    EXPECT_EQ(WidgetLines(note), initial + block);
    closer_.Answers = {QMessageBox::Ok};
    Find<QAction>("N3")->trigger();
    EXPECT_EQ(WidgetLines(note), block);

    closer_.Answers = {QMessageBox::Ok};
    Find<QAction>("N2")->trigger();
    EXPECT_EQ(WidgetLines(note), Utf8Lines(TableFormLines()));
    // Three questions in order: N3 cancelled, N3 accepted, N2 accepted. An entry for N4 here would
    // mean that appending had begun to ask.
    EXPECT_EQ(closer_.Messages,
              std::vector<QString>({QString::fromUtf8("Создать пустую форму ?"),
                                    QString::fromUtf8("Создать пустую форму ?"),
                                    QString::fromUtf8("Создать пустую таблицу ?")}));
}

// The guide replaces the table, by its button and by F1; the heading stays.
TEST_F(MainWindowTest, GuideByButtonAndF1) {
    auto* memo1 = Find<QPlainTextEdit>("Memo1");
    const QString heading = Find<QLabel>("Label10")->text();
    QTest::mouseClick(Find<QToolButton>("SpeedButton5"), Qt::LeftButton);
    QStringList lines = WidgetLines(memo1);
    // Must hold before lines[0] is read below.
    ASSERT_EQ(lines.size(), 49);
    // DescriptionLines needs a text of its caller; the first line shown is handed back to it in
    // CP1251, and the whole guide is then compared with the result.
    const QStringList expected = Utf8Lines(DescriptionLines(ToCp1251(lines[0])));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Find<QLabel>("Label10")->text(), heading);

    // Emptied first, so that the 49 lines can only come from the key.
    memo1->clear();
    QTest::keyClick(window_.get(), Qt::Key_F1);
    EXPECT_EQ(WidgetLines(memo1).size(), 49);
}

// Ctrl+O opens the variant dialog, Ctrl+S the save dialog (both cancelled here).
TEST_F(MainWindowTest, KeysOpenTheDialogs) {
    // The key click returns after the dialog has been closed again, so its class name is already
    // recorded on the next line. Names are compared with their namespace, as Qt's meta-object
    // gives them.
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(closer_.Dialogs.size(), 1u);
    EXPECT_EQ(closer_.Dialogs[0], QStringLiteral("kvorn::VariantDialogWidget"));
    // The offscreen platform does not give the activation back by itself.
    QApplication::setActiveWindow(window_.get());
    // Shortcuts work only in the active window; without this wait Ctrl+S could be lost and the
    // second dialog would never open.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(closer_.Dialogs.size(), 2u);
    EXPECT_EQ(closer_.Dialogs[1], QStringLiteral("QFileDialog"));
    // Cancelling either dialog must end quietly, with no message box.
    EXPECT_TRUE(closer_.Messages.empty());
}

}  // namespace
}  // namespace kvorn::test
