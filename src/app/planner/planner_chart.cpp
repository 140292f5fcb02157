#include "planner_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kvorn {

PlannerChart::PlannerChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlannerChart"));
    setMinimumHeight(90);
}

void PlannerChart::SetPoints(std::vector<Point> points) {
    points_ = std::move(points);
    update();
}

void PlannerChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x9a, 0xa2, 0xaa));
    const QRectF area = QRectF(rect()).adjusted(36, 8, -36, -18);
    painter.drawRect(area);
    if (points_.size() < 2) return;
    auto [minX, maxX] = std::minmax_element(points_.begin(), points_.end(),
                                            [](auto& a, auto& b) { return a.Value < b.Value; });
    const double x0 = minX->Value;
    const double x1 = maxX->Value > x0 ? maxX->Value : x0 + 1;
    auto drawSeries = [&](auto valueOf, bool (*has)(const Point&), QColor colour, bool rightScale) {
        double lo = 0, hi = 0;
        bool any = false;
        for (const Point& p : points_) {
            if (!has(p)) continue;
            const double v = valueOf(p);
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        if (!any) return;
        if (hi <= lo) hi = lo + 1;
        QPainterPath path;
        bool started = false;
        for (const Point& p : points_) {
            if (!has(p)) continue;
            const QPointF at(area.left() + (p.Value - x0) / (x1 - x0) * area.width(),
                             area.bottom() - (valueOf(p) - lo) / (hi - lo) * area.height());
            started ? path.lineTo(at) : path.moveTo(at);
            started = true;
        }
        painter.setPen(QPen(colour, 1.5));
        painter.drawPath(path);
        const QRectF label =
            rightScale ? QRectF(area.right() + 2, 0, 34, height()) : QRectF(0, 0, 34, height());
        const int align = (rightScale ? Qt::AlignLeft : Qt::AlignRight);
        painter.drawText(QRectF(label.left(), area.top() - 6, label.width(), 12),
                         align | Qt::AlignVCenter, QString::number(hi, 'f', 0));
        painter.drawText(QRectF(label.left(), area.bottom() - 6, label.width(), 12),
                         align | Qt::AlignVCenter, QString::number(lo, 'f', 0));
    };
    painter.setRenderHint(QPainter::Antialiasing);
    drawSeries([](const Point& p) { return p.LastTurn; }, [](const Point&) { return true; },
               QColor(0x20, 0x30, 0x60), false);
    drawSeries([](const Point& p) { return p.Cap; }, [](const Point& p) { return p.HasCap; },
               QColor(0xc8, 0x20, 0x30), true);
    painter.setPen(QColor(0x40, 0x48, 0x50));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14),
                     Qt::AlignLeft | Qt::AlignTop, QString::number(x0, 'f', 2));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14),
                     Qt::AlignRight | Qt::AlignTop, QString::number(x1, 'f', 2));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14),
                     Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("value \u2192 last turn, CAP at T"));
}

}  // namespace kvorn
