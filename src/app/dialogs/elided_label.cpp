/*
 * The shortened text is never stored: painting and the tooltip check each derive it from the full
 * text, the current font and the width, so only the tooltip needs refreshing when one of these
 * changes.
 */
#include "dialogs/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace kvorn {

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent) {
    // Ignored lets the layout set the width whatever the size hint, so a long text cannot widen
    // the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    text_ = text;
    // A screen reader reads the whole text, however little of it the label shows.
    setAccessibleName(text);
    UpdateToolTip();
    updateGeometry();
    update();
}

QString ElidedLabel::DisplayedText() const {
    return fontMetrics().elidedText(text_, Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text_), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, DisplayedText());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateToolTip();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font can change what fits without any resize, and the line height with it.
    if (event->type() == QEvent::FontChange) {
        UpdateToolTip();
        updateGeometry();
    }
}

// Elision returns a text that fits unchanged, so equality means nothing is hidden.
void ElidedLabel::UpdateToolTip() { setToolTip(DisplayedText() == text_ ? QString() : text_); }

}  // namespace kvorn
