/*
 * Puts the main window together and hands back a map of pointers to its controls. BuildForm1 makes
 * the commands first, then the two groups inside nested splitters, the status strip and the note's
 * menu, all of them working on one Form1Widgets. Tab order and focus rings come last, since they
 * read the pointers the earlier parts have set. Widgets are made without a parent here and get one
 * when a layout or splitter takes them, so whatever is made must also be placed.
 */
#include "form1_layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accessibility.h"
#include "dialogs/icons.h"
#include "elided_group_box.h"
#include "encoding/cp1251.h"
#include "focus_ring.h"
#include "focus_scroll_area.h"
#include "keyboard_reach.h"
#include "fonts.h"
#include "form/form1_handlers.h"
#include "navy_splitter.h"
#include "palette_colours.h"
#include "notes/note_forms.h"
#include "spin_edit.h"
#include "table_heading.h"
#include "ui_text.h"

namespace kvorn {

namespace {

QGroupBox* MakeGroup(const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// The layout installs itself on `widget`, which must not have one yet; widgets added to it become
// children of `widget`.
QVBoxLayout* TightLayout(QWidget* widget, int margin = 2) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return layout;
}

QPlainTextEdit* MakeMemo(const char* name, const QString& hint, bool horizontalBar) {
    auto* memo = new QPlainTextEdit;
    NameControl(memo, name, hint);
    MakeSilver(memo);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control, as in the other fields of the window.
    memo->setTabChangesFocus(true);
    // A bar that is always on or always off keeps the text area the same size whatever the text.
    // Without the bottom bar a long line is still reached by moving the text cursor along it.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
    return memo;
}

// Replaces the whole text. Each line gets a line end, the last one too, so two lines make a text
// that ends in an empty third one; no lines at all leave the memo empty.
void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) text += FromCp1251(line) + QLatin1Char('\n');
    memo->setPlainText(text);
}

QWidget* BuildInitialData(Form1Widgets& w) {
    QGroupBox* group1 = MakeGroup("GroupBox1", Ui("Initial data : "));
    auto* splitter2 = new NavySplitter(Qt::Vertical, 2);
    NameControl(splitter2, "Splitter2");
    splitter2->setAccessibleName(Ui("Граница полей и команд"));
    w.Splitter2 = splitter2;

    auto* panel3 = new QWidget;
    panel3->setObjectName(QStringLiteral("Panel3"));
    BuildInputGrid(panel3, w);
    // The grid keeps its size; where there is less room for it (a large scale factor, or
    // Splitter2 dragged up) it scrolls, so that every field stays within reach.
    auto* gridScroll = new FocusScrollArea;
    gridScroll->setObjectName(QStringLiteral("Panel3Scroll"));
    gridScroll->setFrameShape(QFrame::NoFrame);
    // The grid grows with the area, and the scroll bars come in once the area is smaller than the
    // grid's minimum size.
    gridScroll->setWidgetResizable(true);
    gridScroll->setWidget(panel3);
    // The grid stands on the group's own background, as it would without the area.
    gridScroll->viewport()->setAutoFillBackground(false);
    // setWidget switches this on for the widget it is given, so it has to be switched off after
    // that call; before it, the setting would be lost.
    panel3->setAutoFillBackground(false);

    auto* panel5 = new QWidget;
    panel5->setObjectName(QStringLiteral("Panel5"));
    auto* splitter3 = new NavySplitter(Qt::Horizontal, 3);
    NameControl(splitter3, "Splitter3");
    splitter3->setAccessibleName(Ui("Граница команд и заметки"));
    w.Splitter3 = splitter3;
    // Narrower than its caption, which then ends in an ellipsis.
    auto* group3 = new ElidedGroupBox(Ui("Graphic (COL, CAP) for each turn : "));
    group3->setObjectName(QStringLiteral("GroupBox3"));
    w.Memo2 = MakeMemo("Memo2", Ui("ON turn COL(CAP) = [+/-] Value"), false);
    w.Memo2->setAccessibleName(NameFromLabel(group3->title()));
    TightLayout(group3)->addWidget(w.Memo2);
    QGroupBox* group4 = MakeGroup("GroupBox4", Ui("Note : "));
    w.MemoNote = MakeMemo("MemoNote", Ui("Правая кнопка мыши - меню"), true);
    w.MemoNote->setAccessibleName(NameFromLabel(group4->title()));
    w.MemoNote->setFont(FixedPitchFont(11));
    SetMemoLines(w.MemoNote, NoteFormLines());
    TightLayout(group4)->addWidget(w.MemoNote);
    splitter3->addWidget(group3);
    splitter3->addWidget(group4);
    splitter3->setStretchFactor(0, 0);
    splitter3->setStretchFactor(1, 1);
    // Sizes are in pixels. The first pane asks for 143 and, with stretch 0, keeps that width when
    // the window grows; 10000 is more than there is, so the second pane simply gets what is left.
    // Splitter2 and Splitter1 are set up the same way, in height.
    splitter3->setSizes({143, 10000});
    TightLayout(panel5, 0)->addWidget(splitter3);

    splitter2->addWidget(gridScroll);
    splitter2->addWidget(panel5);
    splitter2->setStretchFactor(0, 0);
    splitter2->setStretchFactor(1, 1);
    splitter2->setSizes({129, 10000});
    TightLayout(group1)->addWidget(splitter2);
    return group1;
}

QWidget* BuildCalculate(Form1Widgets& w) {
    QGroupBox* group2 = MakeGroup("GroupBox2", Ui("Calculate : "));
    QVBoxLayout* layout = TightLayout(group2);
    layout->addWidget(BuildToolBar(w));

    w.Memo1 = MakeMemo("Memo1", {}, true);
    w.Memo1->setAccessibleName(Ui("Таблица результатов"));
    w.Memo1->setFont(FixedPitchFont(15));
    SetMemoLines(w.Memo1, InitialMemo1Lines());

    auto* heading = new TableHeading(QString::fromLatin1(InitialLabel10Caption));
    NameControl(heading, "Label10");
    heading->setFont(FixedPitchFont(15, true));
    heading->setFixedHeight(17);
    // The heading stands above the memo but is made after it, because it needs the memo to follow.
    // Both use the fixed-pitch face at 15 pixels; with different sizes the captions would drift
    // away from their columns.
    heading->FollowMemo(w.Memo1);
    w.Label10 = heading;

    layout->addWidget(w.Label10);
    layout->addWidget(w.Memo1, 1);
    return group2;
}

}  // namespace

void NameControl(QWidget* widget, const char* name, const QString& hint) {
    widget->setObjectName(QString::fromLatin1(name));
    // Without a hint, a tooltip or description set earlier stays as it is.
    if (!hint.isEmpty()) {
        widget->setToolTip(hint);
        widget->setAccessibleDescription(hint);
    }
}

void MakeSilver(QWidget* widget) {
    QPalette palette = widget->palette();
    // Given no colour group, setColor changes the role for the active, inactive and disabled
    // states alike. The other roles keep the widget's present colours, from which the shade is
    // worked out.
    palette.setColor(QPalette::Base, FieldBackground(palette));
    widget->setPalette(palette);
}

// Expects a window that has no layout yet.
Form1Widgets BuildForm1(QWidget* window) {
    Form1Widgets w;
    InstallAccessibleInterfaces();
    InstallKeyboardReach();
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(Ui("Calculate for planets (Velmora)"));
    window->setWindowIcon(ProgramIcon());
    window->setFont(WindowFont());
    window->resize(623, 475);
    BuildCommands(window, w);

    auto* panel2 = new QWidget;
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* splitter1 = new NavySplitter(Qt::Vertical, 3);
    NameControl(splitter1, "Splitter1");
    splitter1->setAccessibleName(Ui("Граница исходных данных и расчета"));
    w.Splitter1 = splitter1;
    splitter1->addWidget(BuildInitialData(w));
    splitter1->addWidget(BuildCalculate(w));
    splitter1->setStretchFactor(0, 0);
    splitter1->setStretchFactor(1, 1);
    // Of the window's 475 pixels in height the initial data get 271; the calculation gets the
    // rest, less the status strip, the margins and the splitter's handle.
    splitter1->setSizes({271, 10000});
    // A little room round the groups, so that their captions do not touch the frame.
    TightLayout(panel2, 3)->addWidget(splitter1);

    QVBoxLayout* layout = TightLayout(window, 0);
    layout->addWidget(panel2, 1);
    layout->addWidget(BuildStatusStrip(w));

    BuildNoteMenu(window, w);

    QWidget* order[] = {w.Edit2,   w.SETurn,   w.SEVar,   w.SEPlanet,  w.EditNameP, w.EditSize,
                        w.EditRes, w.EditPop,  w.EditCOL, w.EditIND,   w.EditCAP,   w.BitBtn1,
                        w.Memo2,   w.MemoNote, w.Memo1,   w.CheckBox1, w.CheckBox2};
    // Links neighbours in pairs, so 17 controls make 16 links. setTabOrder needs both widgets in
    // the same window, which holds here because everything has been placed by now.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    NameFieldsByTheirLabels(window);
    // The fields' and memos' focus shows as a ring that stands out of silver and of a dark
    // theme alike.
    for (QWidget* control : std::initializer_list<QWidget*>{
             w.Edit2, w.SETurn, w.SEVar, w.SEPlanet, w.EditNameP, w.EditSize, w.EditRes,
             w.EditPop, w.EditCOL, w.EditIND, w.EditCAP, w.Memo2, w.MemoNote, w.Memo1}) {
        ShowFocusRing(control);
    }
    return w;
}

}  // namespace kvorn
