/*
 * Paints a panel's frame from the outside in: each bevel drawn shrinks the shared rectangle, so
 * the inner one lands just within the outer.
 */
#include "dialogs/bevel_panel.h"

#include <QPainter>

namespace kvorn {
namespace {

void DrawBevel(QPainter& painter, QRect& rect, BevelPanel::Bevel bevel, const QPalette& palette) {
    if (bevel == BevelPanel::Bevel::None) return;
    const bool raised = bevel == BevelPanel::Bevel::Raised;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    painter.setPen(raised ? light : dark);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so this colour also takes the top-right and bottom-left corner pixels.
    painter.setPen(raised ? dark : light);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    // Both edges move in: columns 0 to 328 become 1 to 327. A None bevel returns earlier and takes
    // no space.
    rect.adjust(1, 1, -1, -1);
}

}  // namespace

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent)
    : QWidget(parent), outer_(outer), inner_(inner) {
    setAutoFillBackground(true);
}

int BevelPanel::BorderWidth() const {
    // Must agree with DrawBevel's shrinking: Lowered with Raised gives 2, Raised with None gives
    // 1.
    return (outer_ == Bevel::None ? 0 : 1) + (inner_ == Bevel::None ? 0 : 1);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect frame = rect();
    DrawBevel(painter, frame, outer_, palette());
    DrawBevel(painter, frame, inner_, palette());
}

}  // namespace kvorn
