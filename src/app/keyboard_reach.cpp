#include "keyboard_reach.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextEdit>
#include <algorithm>

namespace kvorn {

namespace {

constexpr int SplitterStep = 10;

// Where a context menu opened from the keyboard stands: at the text cursor of a text field,
// else in the middle of the control.
QPoint MenuPlace(QWidget* widget) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return edit->viewport()->mapTo(widget, edit->cursorRect().bottomLeft());
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->viewport()->mapTo(widget, edit->cursorRect().bottomLeft());
    if (qobject_cast<QLineEdit*>(widget))
        return widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft();
    return widget->rect().center();
}

// The widget a context menu event goes to: a scroll area takes it on its viewport.
QWidget* MenuReceiver(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

bool MoveSplitter(QWidget* focus, Qt::Orientation orientation, int delta) {
    for (QWidget* child = focus; child && !child->isWindow(); child = child->parentWidget()) {
        auto* splitter = qobject_cast<QSplitter*>(child->parentWidget());
        if (!splitter || splitter->orientation() != orientation) continue;
        const int index = splitter->indexOf(child);
        QList<int> sizes = splitter->sizes();
        if (index < 0 || sizes.size() < 2) continue;
        // The bar after the focused area, or before it for the last one.
        const int first = index + 1 < sizes.size() ? index : index - 1;
        const int moved = std::clamp(delta, -sizes[first], sizes[first + 1]);
        sizes[first] += moved;
        sizes[first + 1] -= moved;
        splitter->setSizes(sizes);
        return true;
    }
    return false;
}

class KeyboardReach : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != QApplication::focusWidget()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
            if (widget->contextMenuPolicy() == Qt::NoContextMenu) return false;
            QWidget* receiver = MenuReceiver(widget);
            const QPoint place = receiver->mapFrom(widget, MenuPlace(widget));
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, place,
                                   receiver->mapToGlobal(place));
            QCoreApplication::sendEvent(receiver, &menu);
            return true;
        }
        if (modifiers == (Qt::AltModifier | Qt::ShiftModifier)) {
            switch (key->key()) {
                case Qt::Key_Up:
                    return MoveSplitter(widget, Qt::Vertical, -SplitterStep);
                case Qt::Key_Down:
                    return MoveSplitter(widget, Qt::Vertical, SplitterStep);
                case Qt::Key_Left:
                    return MoveSplitter(widget, Qt::Horizontal, -SplitterStep);
                case Qt::Key_Right:
                    return MoveSplitter(widget, Qt::Horizontal, SplitterStep);
                default:
                    break;
            }
        }
        return false;
    }
};

}  // namespace

void InstallKeyboardReach() {
    static KeyboardReach* reach = nullptr;
    if (reach || !qApp) return;
    reach = new KeyboardReach(qApp);
    qApp->installEventFilter(reach);
}

}  // namespace kvorn
