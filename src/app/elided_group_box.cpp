#include "elided_group_box.h"

#include <QFontMetrics>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace kvorn {

ElidedGroupBox::ElidedGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QString ElidedGroupBox::DisplayedTitle() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // The caption keeps the style's indent on the right as well as on the left.
    const int room = width() - 2 * label.left();
    return fontMetrics().elidedText(title(), Qt::ElideRight, room);
}

QSize ElidedGroupBox::minimumSizeHint() const {
    QSize hint = QGroupBox::minimumSizeHint();
    hint.setWidth(QWidget::minimumSizeHint().width());
    return hint;
}

void ElidedGroupBox::paintEvent(QPaintEvent*) {
    // As QGroupBox paints itself, with the caption that fits.
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.text = DisplayedTitle();
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

void ElidedGroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    UpdateToolTip();
}

void ElidedGroupBox::UpdateToolTip() {
    setToolTip(DisplayedTitle() == title() ? QString() : title());
}

}  // namespace kvorn
