#include "dialogs/screen_centre.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace kvorn {

namespace {

// The frame that the desktop puts round a window: known once the window has been shown.
QMargins FrameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

}  // namespace

void CentreOnScreen(QWidget* window) {
    QWidget* parent = window->parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Before its first showing a window knows no frame yet; it will get one like its
    // parent's, and it is the framed window that is to stand in the middle.
    QMargins frame = FrameOf(window);
    if (frame.isNull() && parent) frame = FrameOf(parent->window());
    QRect framed = window->geometry().marginsAdded(frame);
    framed.moveCenter(screen->availableGeometry().center());
    window->move(framed.topLeft());
}

}  // namespace kvorn
