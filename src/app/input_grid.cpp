/*
 * Builds the controls of one panel at fixed pixel positions and hands the fields and a button back
 * through the Form1Widgets it is given. The fields are created first, because each label then
 * takes its field as buddy. The button comes last and copies its text and tooltip from the
 * FromClipboard action, so that action must exist before the call. The widgets are children of the
 * panel, which deletes them; the pointers stored in the struct do not own them.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form1_layout.h"
#include "spin_edit.h"
#include "ui_text.h"

// The input grid Panel3: five rows, each field with its label to its left. Fields of the
// left column start at x 73, those of the right column at x 232.
namespace kvorn {

namespace {

constexpr int LeftX = 73;
constexpr int RightX = 232;
constexpr int FieldWidth = 81;
constexpr int FieldHeight = 21;
constexpr int RowTop = 6;
// Must stay above FieldHeight, or rows overlap: 24 - 21 leaves a gap of 3 pixels.
constexpr int RowStep = 24;

// Rows count from 1, so row 1 is at y 6 and row 5 at 6 + 24 * 4 = 102.
int RowY(int row) { return RowTop + RowStep * (row - 1); }

// A label ending just before its field, right-aligned so that its text meets the field.
void PlaceLabel(QWidget* panel, const char* name, const QString& text, int left, int fieldX,
                int row, QWidget* field) {
    auto* label = new QLabel(text, panel);
    label->setTextFormat(Qt::PlainText);
    NameControl(label, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label stops 2 pixels short of the field. With left 4 and fieldX 73 it is 67 wide and
    // ends at 71, so `left` must be less than fieldX - 2.
    label->setGeometry(left, RowY(row), fieldX - 2 - left, FieldHeight);
    label->setBuddy(field);
}

// Works for any widget type that can be built from a parent and has setText and setGeometry, which
// lets line edits and spin edits share one path. The hint goes to NameControl, while the text is
// the field's starting value.
template <class Field>
Field* PlaceField(QWidget* panel, const char* name, const QString& hint, const QString& text, int x,
                  int row, int width = FieldWidth) {
    auto* field = new Field(panel);
    NameControl(field, name, hint);
    MakeSilver(field);
    field->setText(text);
    field->setGeometry(x, RowY(row), width, FieldHeight);
    return field;
}

}  // namespace

void BuildInputGrid(QWidget* panel3, Form1Widgets& w) {
    // Wider than the usual 81, this field ends at 73 + 114 = 187. The label of SETurn starts from
    // the same 114, so the two must change together.
    w.Edit2 = PlaceField<QLineEdit>(panel3, "Edit2", Ui("Партия"), QStringLiteral("game1"), LeftX,
                                    1, 114);
    w.SETurn = PlaceField<SpinEditWidget>(panel3, "SETurn", Ui("Номер хода"), QStringLiteral("0"),
                                          RightX, 1);
    // Row 1 holds a third field: SETurn ends at 232 + 81 = 313, which leaves room for a label
    // before x 384.
    w.SEVar = PlaceField<SpinEditWidget>(panel3, "SEVar", Ui("N варианта расчета"),
                                         QStringLiteral("1"), 384, 1, 46);
    w.SEPlanet = PlaceField<SpinEditWidget>(panel3, "SEPlanet", Ui("Номер планеты"),
                                            QStringLiteral("0"), LeftX, 2);
    // The width takes this field to 232 + 198 = 430, level with the right edge of SEVar above it
    // (384 + 46).
    w.EditNameP = PlaceField<QLineEdit>(panel3, "EditNameP", Ui("Имя планеты"),
                                        QStringLiteral("None"), RightX, 2, 198);
    w.EditSize = PlaceField<QLineEdit>(panel3, "EditSize", Ui("Размер планеты (на начало расчета)"),
                                       QStringLiteral("1000"), LeftX, 3);
    w.EditRes = PlaceField<QLineEdit>(panel3, "EditRes", Ui("Ресурсы планеты (на начало расчета)"),
                                      QStringLiteral("10"), RightX, 3);
    w.EditPop =
        PlaceField<QLineEdit>(panel3, "EditPop", Ui("Население планеты (на начало расчета)"),
                              QStringLiteral("1000"), LeftX, 4);
    w.EditCOL =
        PlaceField<QLineEdit>(panel3, "EditCOL", Ui("Колонисты на планете (на начало расчета)"),
                              QStringLiteral("0"), RightX, 4);
    w.EditIND =
        PlaceField<QLineEdit>(panel3, "EditIND", Ui("Промышленность планеты (на начало расчета)"),
                              QStringLiteral("0"), LeftX, 5);
    w.EditCAP = PlaceField<QLineEdit>(panel3, "EditCAP",
                                      Ui("Накопленная промышленность планеты (на начало расчета)"),
                                      QStringLiteral("0"), RightX, 5);

    constexpr int labelLeft = 4;
    // Right column labels begin 2 pixels after a left field of normal width: 73 + 81 + 2 = 156.
    constexpr int rightLabelLeft = LeftX + FieldWidth + 2;
    PlaceLabel(panel3, "LabelGame", Ui("Game : "), labelLeft, LeftX, 1, w.Edit2);
    PlaceLabel(panel3, "LabelTurn", Ui("Turn="), LeftX + 114 + 2, RightX, 1, w.SETurn);
    PlaceLabel(panel3, "LabelVariant", Ui("Variant N ="), RightX + FieldWidth + 2, 384, 1, w.SEVar);
    PlaceLabel(panel3, "LabelPlanet", Ui("Planet N ="), labelLeft, LeftX, 2, w.SEPlanet);
    PlaceLabel(panel3, "LabelName", Ui("Name :"), rightLabelLeft, RightX, 2, w.EditNameP);
    PlaceLabel(panel3, "LabelSize", Ui("Size = "), labelLeft, LeftX, 3, w.EditSize);
    PlaceLabel(panel3, "LabelRes", Ui("Res = "), rightLabelLeft, RightX, 3, w.EditRes);
    PlaceLabel(panel3, "LabelPop", Ui("Pop = "), labelLeft, LeftX, 4, w.EditPop);
    PlaceLabel(panel3, "LabelCOL", Ui("COL = "), rightLabelLeft, RightX, 4, w.EditCOL);
    PlaceLabel(panel3, "LabelIND", Ui("IND = "), labelLeft, LeftX, 5, w.EditIND);
    PlaceLabel(panel3, "LabelCAP", Ui("CAP = "), rightLabelLeft, RightX, 5, w.EditCAP);

    w.BitBtn1 = new QPushButton(w.FromClipboard->text(), panel3);
    NameControl(w.BitBtn1, "BitBtn1", w.FromClipboard->toolTip());
    FollowCommand(w.BitBtn1, w.FromClipboard);
    w.BitBtn1->setAutoDefault(false);
    // Beside EditRes, which ends at x 313. Being 4 pixels taller than a field, the button starts 2
    // higher to stay centred on row 3: it spans y 52 to 77, between EditNameP, which ends at 51,
    // and row 4 at 78.
    w.BitBtn1->setGeometry(320, RowY(3) - 2, 113, 25);

    // The grid's own size: as much room below the last row as above the first.
    panel3->setMinimumSize(440, RowY(5) + FieldHeight + RowTop);
}

}  // namespace kvorn
