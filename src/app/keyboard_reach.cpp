/*
 * Event filters and a tree walk add keys that the widgets don't handle themselves. One filter sits
 * on the application and sees the key presses of every window; the others sit on a single window
 * or on a few fields and are owned by the window or the button they serve. A filter that returns
 * true ends the event there, while false lets it go on to the widget as usual. No filter holds
 * more than a guarded pointer, so a widget deleted earlier is noticed instead of used.
 */
#include "keyboard_reach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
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
    // QLineEdit keeps its cursorRect protected, so the rectangle is asked for through the input
    // method query, which answers in the widget's own coordinates.
    if (qobject_cast<QLineEdit*>(widget))
        return widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft();
    return widget->rect().center();
}

// The widget a context menu event goes to: a scroll area takes it on its viewport.
QWidget* MenuReceiver(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

// Climbs from the focused widget towards its window and moves the nearest enclosing splitter of
// the wanted orientation; splitters of the other orientation are passed over. False means none was
// found, and the key then stays with the widget.
bool MoveSplitter(QWidget* focus, Qt::Orientation orientation, int delta) {
    for (QWidget* child = focus; child && !child->isWindow(); child = child->parentWidget()) {
        auto* splitter = qobject_cast<QSplitter*>(child->parentWidget());
        if (!splitter || splitter->orientation() != orientation) continue;
        const int index = splitter->indexOf(child);
        QList<int> sizes = splitter->sizes();
        if (index < 0 || sizes.size() < 2) continue;
        // The bar after the focused area, or before it for the last one.
        const int first = index + 1 < sizes.size() ? index : index - 1;
        // One area gains what the other loses, so the sum stays the same and neither size goes
        // below zero: with sizes 200 and 6, a delta of 10 is cut to 6 and gives 206 and 0.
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
        // A key press that a widget ignores is offered to its parents and passes this filter again
        // each time; acting only on the focus widget handles it once.
        if (!widget || widget != QApplication::focusWidget()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Other flags, such as the keypad one that arrow keys can carry, are masked out, or the
        // exact comparisons below would fail.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
            if (widget->contextMenuPolicy() == Qt::NoContextMenu) return false;
            QWidget* receiver = MenuReceiver(widget);
            // MenuPlace answers in the widget's coordinates, but the event needs the receiver's,
            // and a viewport can be offset by a frame or headers.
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

class FocusReturn : public QObject {
  public:
    FocusReturn(QWidget* window, QWidget* opener) : QObject(window), opener_(opener) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Tested while the close event is still on its way, because a window already hidden would
        // no longer count as the active one.
        if (event->type() == QEvent::Close && opener_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isActiveWindow() && opener_->isVisible()) {
            opener_->raise();
            opener_->activateWindow();
        }
        return false;
    }

  private:
    QPointer<QWidget> opener_;
};

class DefaultButton : public QObject {
  public:
    DefaultButton(QAbstractButton* button, QObject* parent) : QObject(parent), button_(button) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !button_) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view()->isVisible())
            return false;  // Enter chooses in the open list
        // Typed text becomes the spin box's value before the click, so that whatever the button
        // starts reads the new number.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched)) spin->interpretText();
        if (button_->isEnabled()) button_->click();
        // Enter is consumed even when the button is disabled, so it doesn't travel on to the field
        // or its dialog.
        return true;
    }

  private:
    QPointer<QAbstractButton> button_;
};

}  // namespace

void ReturnFocusOnClose(QWidget* window, QWidget* opener) { new FocusReturn(window, opener); }

void EnterPresses(QAbstractButton* button, std::initializer_list<QWidget*> fields) {
    // One filter serves all the fields and is the button's child, so it goes away with the button
    // and Qt drops it from the fields.
    auto* filter = new DefaultButton(button, button);
    for (QWidget* field : fields) field->installEventFilter(filter);
}

void InstallKeyboardReach() {
    static KeyboardReach* reach = nullptr;
    // A call made before the application object exists installs nothing and leaves the pointer
    // null, so a later call can still succeed.
    if (reach || !qApp) return;
    reach = new KeyboardReach(qApp);
    qApp->installEventFilter(reach);
}

}  // namespace kvorn
