/*
 * Keeps a number as the line edit's own text, with no separate value stored. Button clicks and
 * plain arrow keys both end in StepBy, which parses the text, adds the step and writes the result
 * back. Two child buttons lie over the right edge and are placed again on each resize.
 */
#include "spin_edit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "encoding/cp1251.h"
#include "text/str.h"
#include "ui_text.h"

namespace kvorn {

namespace {
constexpr int StepButtonWidth = 13;
}

SpinEditWidget::SpinEditWidget(QWidget* parent) : QLineEdit(parent) {
    // [0-9], not \d: \d would let other scripts' digits in, which are no whole number here.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this));
    up_ = MakeStepButton(Qt::UpArrow, 1);
    down_ = MakeStepButton(Qt::DownArrow, -1);
    // Keeps typed text from running under the buttons, which cover the right edge.
    setTextMargins(0, 0, StepButtonWidth, 0);
}

QToolButton* SpinEditWidget::MakeStepButton(Qt::ArrowType arrow, int steps) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAccessibleName(arrow == Qt::UpArrow ? Ui("На 1 больше") : Ui("На 1 меньше"));
    // A click must leave the keyboard focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setCursor(Qt::ArrowCursor);
    button->setIconSize(QSize(7, 5));
    connect(button, &QToolButton::clicked, this, [this, steps] { StepBy(steps); });
    return button;
}

std::int32_t SpinEditWidget::Value() const { return StrToIntDefault(ToCp1251(text()), 0); }

void SpinEditWidget::SetValue(std::int32_t value) { setText(QString::number(value)); }

// The sum is made in 64 bits, so 2147483647 plus 1 is 2147483648 without overflow and is clamped
// back to 2147483647.
void SpinEditWidget::StepBy(int steps) {
    // No bounds, but no wrapping round either: stepping stops at the ends of the range.
    const std::int64_t next = std::clamp<std::int64_t>(std::int64_t{Value()} + steps,
                                                       std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    SetValue(static_cast<std::int32_t>(next));
}

void SpinEditWidget::keyPressEvent(QKeyEvent* event) {
    // Arrow keys of the numeric pad carry KeypadModifier; with Shift, Ctrl or Alt the arrows go to
    // QLineEdit.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Up) {
            StepBy(1);
            return;
        }
        if (event->key() == Qt::Key_Down) {
            StepBy(-1);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEditWidget::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = 1;
    const int inner = height() - 2 * frame;
    // An odd pixel goes to the lower button: height 22 gives 10 and 10, height 21 gives 9 and 10.
    const int upHeight = inner / 2;
    up_->setGeometry(width() - StepButtonWidth - frame, frame, StepButtonWidth, upHeight);
    down_->setGeometry(width() - StepButtonWidth - frame, frame + upHeight, StepButtonWidth,
                       inner - upHeight);
}

}  // namespace kvorn
