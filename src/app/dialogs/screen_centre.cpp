#include "dialogs/screen_centre.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kvorn {

namespace {

// The frame that the desktop puts round a window: known once the window has been shown.
QMargins FrameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QScreen* ScreenOf(const QWidget* window) {
    const QWidget* parent = window->parentWidget();
    return parent ? parent->screen() : QGuiApplication::primaryScreen();
}

// The window with the frame it has or, before its first showing, the frame it will get: one
// like its parent's. Its layout is settled first: a window grows to its layout's minimum size
// when it is shown, and it is the size shown that is placed (with a wide font a dialog needs
// more than the size it asked for).
QRect FramedGeometry(QWidget* window) {
    if (QLayout* layout = window->layout()) layout->activate();
    QMargins frame = FrameOf(window);
    // A window never shown may also report a frame narrower than none.
    const bool unknown = frame.isNull() || frame.left() < 0 || frame.top() < 0 ||
                         frame.right() < 0 || frame.bottom() < 0;
    if (unknown && window->parentWidget()) frame = FrameOf(window->parentWidget()->window());
    return window->geometry().marginsAdded(frame);
}

}  // namespace

void CentreOnScreen(QWidget* window) {
    QScreen* screen = ScreenOf(window);
    if (!screen) return;
    // It is the framed window that is to stand in the middle.
    QRect framed = FramedGeometry(window);
    framed.moveCenter(screen->availableGeometry().center());
    window->move(framed.topLeft());
}

void MoveOnScreen(QWidget* window, QPoint topLeft) {
    QScreen* screen = ScreenOf(window);
    if (!screen) {
        window->move(topLeft);
        return;
    }
    const QRect area = screen->availableGeometry();
    QSize framed = FramedGeometry(window).size();
    // A window larger than the screen (a large scale factor) is made smaller, so that its far
    // edge, its columns and its close button stay in reach.
    const QSize excess = (framed - area.size()).expandedTo(QSize(0, 0));
    if (!excess.isNull()) {
        window->resize(window->size() - excess);
        framed = FramedGeometry(window).size();
    }
    // Right and bottom first, so that a window larger than the screen keeps its top left
    // corner (its title bar) in view.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - framed.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - framed.height()));
    window->move(x, y);
}

}  // namespace kvorn
