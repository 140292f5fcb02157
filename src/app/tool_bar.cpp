#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "accessibility.h"
#include "form1_layout.h"
#include "ui_text.h"

// The tool bar Panel4 above the result table and the status strip Panel1 at the bottom.
namespace kvorn {

namespace {

// A tool button shows only the picture of its command and never takes the keyboard focus:
// pressing one leaves the focus (and so Edit2Exit) where it was. The command gives it its
// hint and its enabled state, and is what a press triggers.
QToolButton* MakeToolButton(QWidget* parent, const char* name, QAction* command, QSize size) {
    auto* button = new CommandButton(parent);
    button->setDefaultAction(command);
    NameControl(button, name, command->toolTip());
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    // The button shows the picture alone; the command's text is its name for a screen reader.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(size);
    return button;
}

}  // namespace

QWidget* BuildToolBar(Form1Widgets& w) {
    auto* panel4 = new QFrame;
    panel4->setObjectName(QStringLiteral("Panel4"));
    panel4->setFixedHeight(26);
    const QSize size(23, 22);
    w.SpeedButton1 = MakeToolButton(panel4, "SpeedButton1", w.Calculate, size);
    w.SpeedButton2 = MakeToolButton(panel4, "SpeedButton2", w.OpenVariant, size);
    w.SpeedButton3 = MakeToolButton(panel4, "SpeedButton3", w.SaveReport, size);
    w.SpeedButton5 = MakeToolButton(panel4, "SpeedButton5", w.Guide, size);
    w.SpeedButton6 = MakeToolButton(panel4, "SpeedButton6", w.Chart, size);
    w.SpeedButton7 = MakeToolButton(panel4, "SpeedButton7", w.Compare, size);
    w.SpeedButtonNew = MakeToolButton(panel4, "SpeedButtonNew", w.NewVariant, size);
    w.SpeedButton8 = MakeToolButton(panel4, "SpeedButton8", w.Planner, size);
    w.SpeedButton9 = MakeToolButton(panel4, "SpeedButton9", w.Game, size);
    w.SpeedButton1->move(16, 2);
    w.SpeedButton2->move(56, 2);
    w.SpeedButton3->move(96, 2);
    // The comparison continues the row of the variant commands (open, save), where the design
    // width still has room; at x 600 the bar of a window of design size would cut it off.
    w.SpeedButton7->move(136, 2);
    // The new variant ends that row, just before the switches.
    w.SpeedButtonNew->move(163, 2);
    w.SpeedButton5->move(520, 2);
    // The chart and the planner close up after the guide, so that the planner still fits
    // into the bar of a window of design size.
    w.SpeedButton6->move(547, 2);
    w.SpeedButton8->move(574, 2);
    // The game, the last of the windows beside the main one.
    w.SpeedButton9->move(601, 2);

    w.CheckBox1 = new QCheckBox(Ui("Terraforming"), panel4);
    NameControl(w.CheckBox1, "CheckBox1", Ui("С учетом терраформинга (для Мирдоны)"));
    w.CheckBox1->setGeometry(192, 4, 300 - 192, 18);
    w.CheckBox2 = new QCheckBox(Ui("Autosave Result in SubDirectory"), panel4);
    NameControl(w.CheckBox2, "CheckBox2", Ui("Автосохранение результатов расчета на диск"));
    w.CheckBox2->setGeometry(304, 4, 516 - 304, 18);
    return panel4;
}

QWidget* BuildStatusStrip(Form1Widgets& w) {
    auto* panel1 = new QFrame;
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::StyledPanel);
    panel1->setFixedHeight(21);
    auto* layout = new QHBoxLayout(panel1);
    layout->setContentsMargins(1, 1, 4, 1);
    layout->setSpacing(4);
    w.SpeedButton4 = MakeToolButton(panel1, "SpeedButton4", w.About, QSize(19, 18));
    w.LabelDateCalc = new QLabel(QStringLiteral("..."), panel1);
    w.LabelDateCalc->setTextFormat(Qt::PlainText);
    NameControl(w.LabelDateCalc, "LabelDateCalc", Ui("Дата расчета"));
    w.LabelDateCalc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(w.SpeedButton4);
    layout->addStretch(1);
    layout->addWidget(w.LabelDateCalc);
    return panel1;
}

}  // namespace kvorn
