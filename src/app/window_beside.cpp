#include "window_beside.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace kvorn {

namespace {

// Between two windows, so that their frames are told apart.
constexpr int WindowGap = 4;

long long Covered(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// `place` moved as little as keeps it inside `available` (its top left in view at least).
QRect Inside(QRect place, const QRect& available) {
    place.moveLeft(
        std::max(available.left(), std::min(place.left(), available.right() + 1 - place.width())));
    place.moveTop(
        std::max(available.top(), std::min(place.top(), available.bottom() + 1 - place.height())));
    return place;
}

}  // namespace

QPoint PlaceBeside(QSize size, const QRect& owner, const std::vector<QRect>& others,
                   const QRect& available) {
    const QRect candidates[] = {
        QRect(QPoint(owner.right() + 1 + WindowGap, owner.top()), size),
        QRect(QPoint(owner.left() - WindowGap - size.width(), owner.top()), size),
        QRect(QPoint(owner.left(), owner.bottom() + 1 + WindowGap), size),
        QRect(QPoint(owner.left(), owner.top() - WindowGap - size.height()), size),
        // Beside the owner along its whole height, in the corners of the screen.
        QRect(QPoint(available.right() + 1 - size.width(), available.bottom() + 1 - size.height()),
              size),
        QRect(QPoint(available.left(), available.bottom() + 1 - size.height()), size),
    };
    QRect best;
    long long bestOwner = std::numeric_limits<long long>::max();
    long long bestOthers = std::numeric_limits<long long>::max();
    for (const QRect& wanted : candidates) {
        const QRect place = Inside(wanted, available);
        const long long ownerCovered = Covered(place, owner);
        long long othersCovered = 0;
        for (const QRect& other : others) othersCovered += Covered(place, other);
        if (ownerCovered == 0 && othersCovered == 0) return place.topLeft();
        if (ownerCovered < bestOwner || (ownerCovered == bestOwner && othersCovered < bestOthers)) {
            best = place;
            bestOwner = ownerCovered;
            bestOthers = othersCovered;
        }
    }
    return best.topLeft();
}

void MoveBeside(QWidget* window, const QWidget* owner, const std::vector<const QWidget*>& others) {
    if (!owner) return;
    QScreen* screen = owner->screen();
    if (!screen) return;
    window->setScreen(screen);
    // The frame's width is known once the window has been shown; before that, the
    // owner's is the best guess, as both have the same decorations.
    const QRect ownerFrame = owner->frameGeometry();
    const QSize decoration = ownerFrame.size() - owner->geometry().size();
    const QSize framed =
        window->isVisible() ? window->frameGeometry().size() : window->size() + decoration;
    std::vector<QRect> avoid;
    for (const QWidget* other : others) {
        if (other && other != window && other->isVisible()) avoid.push_back(other->frameGeometry());
    }
    const QPoint frameTopLeft = PlaceBeside(framed, ownerFrame, avoid, screen->availableGeometry());
    window->move(frameTopLeft);
}

}  // namespace kvorn
