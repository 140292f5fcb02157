/*
 * Paints the label's text at an offset worked out anew from the memo's margin and scroll position
 * on every paint, so no stored position can go stale; the scroll bar's signals only request the
 * repaint.
 */
#include "table_heading.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace kvorn {

TableHeading::TableHeading(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    // Ignored keeps a long heading from forcing its width on the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TableHeading::FollowMemo(QPlainTextEdit* memo) {
    memo_ = memo;
    QScrollBar* bar = memo->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(bar, &QScrollBar::rangeChanged, this, qOverload<>(&QWidget::update));
    update();
}

int TableHeading::TextLeft() const {
    // memo_ turns null by itself when the memo is destroyed.
    if (!memo_) return contentsRect().left();
    // The memo's text starts one document margin inside its viewport, less what it has
    // been scrolled by (in pixels, sideways).
    const int left = static_cast<int>(memo_->document()->documentMargin()) -
                     memo_->horizontalScrollBar()->value();
    // Goes through the window because neither widget need contain the other. With margin 4 and
    // scroll 30, left is -26.
    const QPoint inWindow = memo_->viewport()->mapTo(window(), QPoint(left, 0));
    return mapFrom(window(), inWindow).x();
}

void TableHeading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect band(TextLeft(), 0, fontMetrics().horizontalAdvance(text()) + 1, height());
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace kvorn
