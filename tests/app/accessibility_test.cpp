/*
 * Checks the program's windows as assistive tools and keyboard users meet them, on live widgets
 * rather than mocks. Faults are gathered as lines of text and joined, so a test compares them with
 * an empty string and one failure prints the whole list. A tree walk judges the names of visible
 * controls, and a second pass goes from labels to the fields they belong to. Later groups send key
 * presses and look at focus, activation and sizes, then repeat layout checks under a large
 * application font. Windows have to be shown, and a comparison finished, before they are
 * inspected, because hidden widgets are passed over without a fault.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "accessibility.h"
#include "chart/growth_chart_window.h"
#include "comparison/comparison_window.h"
#include "comparison/side_by_side_window.h"
#include "comparison_wait.h"
#include "golden_tree.h"
#include "form/form1_handlers.h"
#include "game/game_window.h"
#include "main_window.h"
#include "message_boxes.h"
#include "planner/planner_window.h"
#include "window_fixture.h"

// What a screen reader hears of each window: every control has a name a person reads, none is
// called by its object name, and every field is named after its label.
namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// The roles of the things a player acts on or reads one by one.
bool IsControl(QAccessible::Role role) {
    // Built once, on the first call. A role left out, such as static text, may have an empty name
    // without a fault, but Walk still descends into its children.
    static const std::set<QAccessible::Role> controls = {
        QAccessible::EditableText, QAccessible::SpinBox,     QAccessible::PushButton,
        QAccessible::CheckBox,     QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::List,         QAccessible::Table,       QAccessible::Tree,
        QAccessible::Slider,       QAccessible::Link,        QAccessible::PageTabList,
        QAccessible::ProgressBar,  QAccessible::ButtonMenu,  QAccessible::Splitter,
        QAccessible::Chart,        QAccessible::Graphic,     QAccessible::Window,
        QAccessible::Dialog,       QAccessible::AlertMessage};
    return controls.count(role) > 0;
}

// Needs a non-null interface, though its object may be null: parts such as table cells are no
// QObject of their own, and then the class reads "?" and the object name is empty. A nameless line
// edit Edit2 gives "QLineEdit Edit2 role 42 name ''", the role being the decimal value of the Qt
// enum.
std::string Describe(QAccessibleInterface* iface) {
    QObject* object = iface->object();
    const QString objectName = object ? object->objectName() : QString();
    const QString className = object ? QString::fromLatin1(object->metaObject()->className())
                                     : QStringLiteral("?");
    return (className + QLatin1Char(' ') + objectName + QStringLiteral(" role ") +
            QString::number(iface->role()) + QStringLiteral(" name '") +
            iface->text(QAccessible::Name) + QLatin1Char('\''))
        .toStdString();
}

// Every fault found below `iface`, one line each.
void Walk(QAccessibleInterface* iface, std::vector<std::string>& faults, int depth = 0) {
    // A null child just ends its branch. The depth limit keeps a tree that loops back on itself
    // from recursing forever; anything below level 40 goes unchecked.
    if (!iface || depth > 40) return;
    QObject* object = iface->object();
    // A widget hidden for good (a scratch buffer) is heard by nobody.
    auto* widget = qobject_cast<QWidget*>(object);
    // isVisible() is also false while a parent is not shown, so walking a window before show()
    // finds nothing and looks like a pass. Interfaces without a widget count as visible here.
    const bool hidden = widget && !widget->isVisible();
    if (!hidden && IsControl(iface->role())) {
        const QString name = iface->text(QAccessible::Name);
        // A name of blanks alone counts as missing, since it would be read as silence.
        if (name.trimmed().isEmpty()) faults.push_back("no name: " + Describe(iface));
        // Only an exact match is a fault, and an empty object name is left out so that a nameless
        // control is not reported twice.
        if (object && !object->objectName().isEmpty() && name == object->objectName())
            faults.push_back("named by its object name: " + Describe(iface));
    }
    // Cuts off the whole subtree, not just this widget.
    if (hidden) return;
    for (int i = 0; i < iface->childCount(); ++i) Walk(iface->child(i), faults, depth + 1);
}

// Joins two views of the same window: the walk from the top down, and the labels with a buddy. The
// second pass does not look at visibility, so a hidden label and its field are checked too. The
// window must have an accessible interface for the walk to find anything.
std::vector<std::string> FaultsOf(QWidget* window) {
    std::vector<std::string> faults;
    Walk(QAccessible::queryAccessibleInterface(window), faults);
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (!field) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
        if (qobject_cast<QComboBox*>(field)) {
            // On this desktop a choice's name is its value, and its label reaches a screen
            // reader as the relation "labelled by".
            bool labelled = false;
            // Labels are compared by pointer, so another label with the same text does not satisfy
            // the check. One match among several relations is enough.
            for (const auto& [other, relation] : iface->relations(QAccessible::Label))
                labelled = labelled || other->object() == label;
            if (!labelled)
                faults.push_back("not labelled by '" + label->text().toStdString() +
                                 "': " + Describe(iface));
            // The name comparison below would compare the combo box's current value with the label
            // and fail.
            continue;
        }
        // The comparison is exact after the closing sign is stripped: a label "Turn=" demands the
        // name "Turn", and "Turn=" itself as a name is a fault.
        if (iface->text(QAccessible::Name) != NameFromLabel(label->text())) {
            faults.push_back("not named by its label '" + label->text().toStdString() +
                             "': " + Describe(iface));
        }
    }
    return faults;
}

// Stored variants Var1 to Var<count> of planet #12 of "velmora_17" in `home` (Var2 with
// `secondScript` when given), the main window's fields on that planet, and its comparison
// open with their rows; nullptr when the comparison did not finish.
ComparisonWindow* CompareStoredVariants(const TempDir& home, MainForm& form, MainWindow& window,
                                        int count, const char* secondScript = nullptr) {
    // The variants are written to disk before the Compare action runs, and the directory has to
    // agree with the fields set below: game "velmora_17" and planet 12 stand for
    // "!velmora_17/#12".
    const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
    const fs::path planet = home.Path() / "!velmora_17" / "#12";
    for (int n = 1; n <= count; ++n) CopyTree(data + "complete", planet / ("Var" + std::to_string(n)));
    // Written after the copy so that this script wins over one the copy brought along, which makes
    // Var2 differ from Var1. It is meant for a count of at least 2.
    if (secondScript) WriteFileBytes(planet / "Var2" / "COL_CAP.txt", secondScript);
    form.Edit2().SetText("velmora_17");
    form.SEPlanet().SetValue(12);
    window.findChild<QAction*>(QStringLiteral("Compare"))->trigger();
    ComparisonWindow* comparison = window.Comparison();
    return WaitForComparison(comparison) ? comparison : nullptr;
}

// No faults give an empty string; faults "a" and "b" give "a\nb\n".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Covers both closing signs, blanks before and after them, and the mnemonic ampersand: "Game : "
// loses its colon and the blanks on either side, while the blank inside "Variant N" stays.
TEST(AccessibleNames, ALabelsTextWithoutItsClosingSignNamesItsField) {
    EXPECT_EQ(NameFromLabel(QStringLiteral("Game : ")), QStringLiteral("Game"));
    EXPECT_EQ(NameFromLabel(QStringLiteral("Turn=")), QStringLiteral("Turn"));
    EXPECT_EQ(NameFromLabel(QStringLiteral("Variant N =")), QStringLiteral("Variant N"));
    EXPECT_EQ(NameFromLabel(QStringLiteral("&Up to:")), QStringLiteral("Up to"));
}

using AccessibleWindows = WindowTest;

TEST_F(AccessibleWindows, TheMainWindowIsAFrameWhoseControlsArePeoplesNames) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window_.get());
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QStringLiteral("Calculate for planets (Velmora)"));
    EXPECT_EQ(Joined(FaultsOf(window_.get())), "");

    // The walk above only proves that names exist and are not object names; these samples pin what
    // is actually heard. Names are UTF-8 literals, hence fromUtf8 below.
    const std::vector<std::pair<const char*, const char*>> names = {
        {"Edit2", "Game"},         {"SETurn", "Turn"},        {"SEVar", "Variant N"},
        {"EditNameP", "Name"},     {"EditPop", "Pop"},        {"SpeedButton1", "Расчет"},
        {"SpeedButton6", "График роста"}, {"BitBtn1", "from Clipboard"},
        {"CheckBox1", "Terraforming"}};
    for (const auto& [object, name] : names) {
        auto* widget = Find<QWidget>(object);
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(name)) << object;
        // The hint stays the description, exactly as the tooltip.
        EXPECT_EQ(iface->text(QAccessible::Description), widget->toolTip()) << object;
    }
}

TEST_F(AccessibleWindows, ACommandsButtonAnnouncesItsKeyAndPressesTheCommand) {
    auto* calculate = Find<QToolButton>("SpeedButton1");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(calculate);
    QAccessibleActionInterface* action = iface->actionInterface();
    ASSERT_NE(action, nullptr);
    // The key is looked up under the press action, and the list must hold F9 alone. The
    // Accelerator text below is a separate route to the same key, so both are checked.
    EXPECT_EQ(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QStringLiteral("F9")});
    EXPECT_EQ(iface->text(QAccessible::Accelerator), QStringLiteral("F9"));
    QAccessibleInterface* about =
        QAccessible::queryAccessibleInterface(Find<QToolButton>("SpeedButton4"));
    EXPECT_EQ(about->text(QAccessible::Accelerator), QStringLiteral("Shift+F1"));
}

TEST_F(AccessibleWindows, EveryOtherWindowNamesItsControls) {
    for (const char* command : {"Chart", "Compare", "Planner", "Game"}) {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    // The comparison finishes after its command returns, so its rows are waited for before the
    // walk.
    ASSERT_TRUE(WaitForComparison(window_->Comparison()));
    for (QWidget* window : {static_cast<QWidget*>(window_->ChartWindow()),
                            static_cast<QWidget*>(window_->Comparison()),
                            static_cast<QWidget*>(window_->Planner()),
                            static_cast<QWidget*>(window_->Game())}) {
        ASSERT_NE(window, nullptr);
        // Failures inside the loop then say which of the four windows they belong to.
        SCOPED_TRACE(window->objectName().toStdString());
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(frame->role(), QAccessible::Window);
        EXPECT_EQ(frame->text(QAccessible::Name), window->windowTitle());
        EXPECT_EQ(Joined(FaultsOf(window)), "");
    }
}

TEST_F(AccessibleWindows, SideBySideNamesItsControls) {
    ComparisonWindow* comparison =
        CompareStoredVariants(home_, Form(), *window_, 2, "ON 4 CAP = 50\r\n");
    ASSERT_NE(comparison, nullptr);
    QTreeWidget* list = comparison->List();
    // Ticks all rows, here the two stored variants, to offer the side-by-side button a pair.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(ComparisonWindow::DirectoryColumn, Qt::Checked);
    auto* button = comparison->findChild<QPushButton*>(QStringLiteral("SideBySideButton"));
    // click() does nothing on a disabled button, so without this check the failure would only
    // surface later as a missing view.
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    SideBySideWindow* view = comparison->SideBySide();
    ASSERT_NE(view, nullptr);
    // An unshown view would pass the walk with no faults.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view)->role(), QAccessible::Window);
    EXPECT_EQ(Joined(FaultsOf(view)), "");
}

TEST_F(AccessibleWindows, TheModalBoxesNameTheirControls) {
    std::vector<std::string> faults;
    std::vector<QString> seen;
    // Every interface below `iface` that is heard (not silent), with its role and name.
    std::function<void(QAccessibleInterface*, std::vector<std::pair<QAccessible::Role, QString>>&)>
        heard = [&](QAccessibleInterface* iface, auto& out) {
            // Skips an invisible interface with everything below it. The holder is a std::function
            // because the lambda calls itself through that name.
            if (!iface || iface->state().invisible) return;
            out.emplace_back(iface->role(), iface->text(QAccessible::Name));
            for (int i = 0; i < iface->childCount(); ++i) heard(iface->child(i), out);
        };
    // Runs while a modal box is open and ends by rejecting it. It writes to the shared faults and
    // seen lists, which are compared only after both boxes are gone.
    auto walk = [&](QDialog* dialog) {
        seen.push_back(QString::fromLatin1(dialog->metaObject()->className()));
        std::vector<std::pair<QAccessible::Role, QString>> texts;
        heard(QAccessible::queryAccessibleInterface(dialog), texts);
        // Any class other than the About box is judged as the variant dialog, so another dialog
        // walked here needs a branch of its own.
        if (seen.back() == QLatin1String("kvorn::AboutBox")) {
            // The game's name once, though it is drawn twice (with its highlight); the home
            // page a link.
            const auto count = std::count_if(texts.begin(), texts.end(), [](const auto& t) {
                return t.second == QLatin1String("Velmora");
            });
            // Only texts equal to "Velmora" as a whole are counted; a longer text that contains it
            // does not add to the count. Zero is a fault as well as two.
            if (count != 1) faults.push_back("the About box says the game's name " +
                                             std::to_string(count) + " times");
            if (std::none_of(texts.begin(), texts.end(),
                             [](const auto& t) { return t.first == QAccessible::Link; }))
                faults.push_back("the About box has no link");
        } else {
            // The variant dialog's list says which directory is the current one.
            if (std::none_of(texts.begin(), texts.end(), [](const auto& t) {
                    return t.second.endsWith(QString::fromUtf8(" (текущий каталог)"));
                }))
                faults.push_back("the variant dialog tells no current directory");
        }
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
        // An empty title is a fault of its own, because an empty name would otherwise match it.
        if (iface->text(QAccessible::Name) != dialog->windowTitle() ||
            dialog->windowTitle().isEmpty())
            faults.push_back("box not named by its title: " + Describe(iface));
        for (const std::string& fault : FaultsOf(dialog)) faults.push_back(fault);
        // Closes the box so that the command that opened it can return.
        dialog->reject();
    };
    // Queued before the command is triggered, since a modal box keeps control until it is closed.
    // The same order holds for the second box.
    closer_.DialogActions.push_back(walk);
    window_->findChild<QAction*>(QStringLiteral("About"))->trigger();
    closer_.DialogActions.push_back(walk);
    window_->findChild<QAction*>(QStringLiteral("OpenVariant"))->trigger();
    // Proves that the walk ran for both boxes; otherwise an empty fault list would mean nothing.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Joined(faults), "");
}

// A message box, named by its title, its text and its button read out.
TEST(AccessibleMessageBox, IsNamedByItsTitle) {
    std::vector<std::string> faults;
    bool walked = false;
    // ShowMessageBox does not return until the box is closed, so the checks run from a timer that
    // fires inside the box's own event loop.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Early ticks find no box, or one not yet shown, whose controls the walk would skip; the
        // next tick tries again.
        if (!box || !box->isVisible()) return;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        if (iface->text(QAccessible::Name) != box->windowTitle())
            faults.push_back("box not named by its title: " + Describe(iface));
        for (const std::string& fault : FaultsOf(box)) faults.push_back(fault);
        walked = true;
        // Lets ShowMessageBox return. Later ticks find no modal box and do nothing.
        box->accept();
    });
    poll.start();
    ShowMessageBox(nullptr, QStringLiteral("Нет данных в Clipboard"));
    // Guards against a pass in which no tick ever inspected the box.
    EXPECT_TRUE(walked);
    EXPECT_EQ(Joined(faults), "");
}

}  // namespace
}  // namespace kvorn::test

namespace kvorn::test {
namespace {

// The keyboard alone reaches what the mouse does.
using KeyboardOnly = WindowTest;

TEST_F(KeyboardOnly, ShiftF1OpensAbout) {
    Find<QLineEdit>("Edit2")->setFocus();
    // Sent to the focused line edit, not to the window, so the test shows that the key works while
    // the player is typing in a field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(closer_.Dialogs.size(), 1u);
    EXPECT_EQ(closer_.Dialogs.front(), QStringLiteral("kvorn::AboutBox"));
}

TEST_F(KeyboardOnly, ShiftF10OpensTheContextMenuOfTheFocusedControl) {
    auto* note = Find<QPlainTextEdit>("MemoNote");
    note->setFocus();
    bool opened = false;
    // Scheduled before the key press because a menu may hold control until it closes; the timer
    // then fires inside it and closes it. If the menu returns at once, processEvents() below runs
    // the timer instead. With no menu, opened stays false and the test fails rather than hangs.
    QTimer::singleShot(0, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            menu->close();
        }
    });
    QTest::keyClick(note, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(opened);
}

TEST_F(KeyboardOnly, AltShiftArrowsMoveTheSplitterBesideTheFocus) {
    auto* note = Find<QPlainTextEdit>("MemoNote");
    auto* splitter = Find<QSplitter>("Splitter3");
    note->setFocus();
    const QList<int> before = splitter->sizes();
    // The key goes to the memo, and the splitter next to it moves. Ten pixels pass from the first
    // pane to the second: sizes 300 and 200 become 290 and 210, so the sum is unchanged.
    QTest::keyClick(note, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    const QList<int> after = splitter->sizes();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], before[0] - 10);
    EXPECT_EQ(after[1], before[1] + 10);
}

TEST_F(KeyboardOnly, AMemoWithTheFocusShowsARing) {
    auto* script = Find<QPlainTextEdit>("Memo2");
    // Taken before the memo has the focus, as the picture to compare with.
    const QImage without = script->grab().toImage();
    script->setFocus();
    // Lets the focus change be handled before the second picture is taken.
    QApplication::processEvents();
    const QImage with = script->grab().toImage();
    // Equal sizes keep pixel(x, y) inside both images.
    ASSERT_EQ(without.size(), with.size());
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) changed += with.pixel(x, y) != without.pixel(x, y);
    // Asks for more than a one-pixel outline: for a 100 by 50 memo such an outline has 296 pixels
    // and the bound is 300, so the ring must be thicker. A text cursor alone stays far below that.
    EXPECT_GT(changed, 2 * (with.width() + with.height()));
}

TEST_F(KeyboardOnly, EnterInAPlannersFieldPressesItsRowsButton) {
    window_->findChild<QAction*>(QStringLiteral("Planner"))->trigger();
    PlannerWindow* planner = window_->Planner();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(planner));
    auto* to = planner->findChild<QLineEdit*>(QStringLiteral("PlannerTo"));
    auto* step = planner->findChild<QLineEdit*>(QStringLiteral("PlannerStep"));
    auto* table = planner->findChild<QTableWidget*>(QStringLiteral("PlannerTable"));
    ASSERT_TRUE(to && step && table);
    to->setText(QStringLiteral("100"));
    // Only the upper bound is changed; the start and step keep the values the planner opened with,
    // which gives the rows 0, 50 and 100.
    step->setFocus();
    QTest::keyClick(step, Qt::Key_Return);
    // "What if" ran: one row a value from 0 to 100 by 50.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->rowCount() == 3; }, 5000));
    // Pressing the button by way of Enter must not move the focus, so the player can type the next
    // value at once.
    EXPECT_EQ(QApplication::focusWidget(), step);
}

TEST_F(KeyboardOnly, ClosingAWindowGivesTheFocusBackToItsOpener) {
    window_->findChild<QAction*>(QStringLiteral("Planner"))->trigger();
    PlannerWindow* planner = window_->Planner();
    // Without this wait the main window could still be active when the planner closes, and the
    // last check would pass without any return of focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(planner));
    planner->close();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

TEST_F(KeyboardOnly, ATickInTheComparisonKeepsTheFocusOnItsList) {
    ComparisonWindow* comparison = CompareStoredVariants(home_, Form(), *window_, 2);
    ASSERT_NE(comparison, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(comparison));
    QTreeWidget* list = comparison->List();
    list->setFocus();
    // Space toggles the tick of the current row, so a row has to be current first.
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_NE(window_->ChartWindow(), nullptr);
    EXPECT_TRUE(window_->ChartWindow()->isVisible());
    // Gives a late activation of the chart the chance to arrive before the active window is
    // checked; a chart that takes the focus would be caught here.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), comparison);
    EXPECT_EQ(QApplication::focusWidget(), list);
    comparison->close();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

}  // namespace
}  // namespace kvorn::test

namespace kvorn::test {
namespace {

// A large desktop font: the fields show their widest values and the comparison's note stays
// readable in a small window.
class LargeText : public WindowTest {
  protected:
    // The large font is set before the base set-up so that widgets made there start with it. The
    // old font is saved first, since the application font is shared by the whole process.
    void SetUp() override {
        font_ = QApplication::font();
        QFont large = font_;
        large.setPixelSize(24);
        QApplication::setFont(large);
        WindowTest::SetUp();
    }
    // The reverse order: the base fixture is torn down while the large font still holds, then the
    // saved font returns so that later tests are not affected.
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setFont(font_);
    }
    QFont font_;
};

TEST_F(LargeText, ThePlannersBoundShowsItsWholeValue) {
    window_->findChild<QAction*>(QStringLiteral("Planner"))->trigger();
    PlannerWindow* planner = window_->Planner();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(planner));
    auto* bound = planner->findChild<QLineEdit*>(QStringLiteral("PlannerMax"));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->text(), QStringLiteral("1000000"));
    // The text is pinned above because the width is measured for it: if its seven digits take 98
    // pixels, the field must be at least 106 wide.
    EXPECT_GE(bound->width(), bound->fontMetrics().horizontalAdvance(bound->text()) + 8);
}

TEST_F(LargeText, TheComparisonsNoteIsNeverCutToALetter) {
    ComparisonWindow* comparison = CompareStoredVariants(home_, Form(), *window_, 1);
    ASSERT_NE(comparison, nullptr);
    // The windows draw in the window's face; a scaled or large face is simulated here.
    QFont large = comparison->font();
    // Set on the comparison window itself, because the application font of this fixture does not
    // decide the face drawn there.
    large.setPixelSize(24);
    comparison->setFont(large);
    // Runs the comparison again so that its list is filled under the new font. The same window is
    // waited for and measured, so the command is expected to reuse it.
    window_->findChild<QAction*>(QStringLiteral("Compare"))->trigger();
    ASSERT_TRUE(WaitForComparison(comparison));
    // The size a player left it at, on a smaller font.
    comparison->resize(420, 300);
    // Lets the layout settle at the small size before the column is measured.
    QApplication::processEvents();
    QTreeWidget* list = comparison->List();
    const int note = list->header()->sectionSize(ComparisonWindow::NoteColumn);
    // Measured in the list's own font, so the required width grows with the text size; a fixed
    // number of pixels would prove nothing for a large face.
    EXPECT_GE(note, list->fontMetrics().horizontalAdvance(QStringLiteral("The End.  CAP=POP")));
}

}  // namespace
}  // namespace kvorn::test
