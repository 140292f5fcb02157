#include "focus_scroll_area.h"

#include <QApplication>

namespace kvorn {

namespace {
// Room left between the control in focus and the edge of the area.
constexpr int Margin = 3;
}  // namespace

FocusScrollArea::FocusScrollArea(QWidget* parent) : QScrollArea(parent) {
    // Only the controls inside take the focus.
    setFocusPolicy(Qt::NoFocus);
    focusChanged_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && widget() && widget()->isAncestorOf(now)) ShowWhole(now);
        });
}

// The fields inside give up the focus while they are destroyed, after this part of the
// area has gone: the area no longer follows the focus by then.
FocusScrollArea::~FocusScrollArea() { disconnect(focusChanged_); }

void FocusScrollArea::ShowWhole(QWidget* child) {
    const QRect area(child->mapTo(widget(), QPoint(0, 0)), child->size());
    ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + Margin,
                  area.height() / 2 + Margin);
}

bool FocusScrollArea::focusNextPrevChild(bool next) {
    // QScrollArea would bring only the text cursor into view, and with a wide margin that
    // centres it in a low view, cutting the field itself; the focus change shows it whole.
    return QWidget::focusNextPrevChild(next);
}

}  // namespace kvorn
