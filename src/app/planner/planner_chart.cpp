/*
 * Draws the results of a search as one or two lines over a shared horizontal axis of tried values,
 * and gives the same points as a table for a screen reader. SetPoints replaces the whole content
 * and asks for a repaint; nothing else changes the points. PlotArea and paintEvent both derive
 * their scales from the points through ScaleOf, so margins, labels and lines agree. The last turns
 * use the scale on the left and the CAP values the one on the right.
 */
#include "planner_chart.h"

#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>
#include <algorithm>

namespace kvorn {

PlannerChart::PlannerChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlannerChart"));
    InstallChartAccessibility();
    setAccessibleName(QString::fromUtf8("График подбора"));
    setMinimumHeight(90);
}

ChartTable PlannerChart::TableOfValues() const {
    ChartTable table;
    // The cap column is there when at least one point has a CAP. A point without one then gets a
    // blank cell, so that each row keeps as many cells as there are headings.
    const bool caps = std::any_of(points_.begin(), points_.end(), [](const Point& p) { return p.HasCap; });
    table.Columns << QStringLiteral("value") << QStringLiteral("last_turn");
    if (caps) table.Columns << QStringLiteral("cap");
    for (const Point& point : points_) {
        QStringList row{ValueLabel(point.Value), QString::number(point.LastTurn, 'f', 0)};
        if (caps) row << (point.HasCap ? QString::number(point.Cap, 'f', 2) : QString());
        table.Rows.push_back(row);
    }
    table.Summary = caption_;
    if (!points_.empty()) {
        table.Summary += QStringLiteral(": ") + QString::number(points_.size()) +
                         QStringLiteral(" values from ") + ValueLabel(points_.front().Value) +
                         QStringLiteral(" to ") + ValueLabel(points_.back().Value);
    }
    return table;
}

// The old points are replaced, not added to; an empty vector leaves just the frame. The repaint
// comes later, from the event loop, so several calls in a row cost one painting.
void PlannerChart::SetPoints(std::vector<Point> points, const QString& caption,
                             bool wholeValues) {
    points_ = std::move(points);
    caption_ = caption;
    wholeValues_ = wholeValues;
    update();
}

namespace {

// The least and the greatest value of a series, when it has any.
struct Scale {
    bool Any = false;
    double Lo = 0;
    double Hi = 0;
};

// Finds the range of one series, skipping the points for which `has` is false. The first value
// found sets both ends, so the zeros the struct starts with never widen the range. Without any
// value Any stays false, and the callers then draw no line and keep the narrowest margin.
template <class ValueOf, class Has>
Scale ScaleOf(const std::vector<PlannerChart::Point>& points, ValueOf valueOf, Has has) {
    Scale scale;
    for (const PlannerChart::Point& p : points) {
        if (!has(p)) continue;
        const double v = valueOf(p);
        scale.Lo = scale.Any ? std::min(scale.Lo, v) : v;
        scale.Hi = scale.Any ? std::max(scale.Hi, v) : v;
        scale.Any = true;
    }
    // A flat series gets a height of 1, as paintEvent divides by Hi - Lo. If each run ends on turn
    // 40 the scale is 40 to 41 and the line lies on the bottom edge.
    if (scale.Any && scale.Hi <= scale.Lo) scale.Hi = scale.Lo + 1;
    return scale;
}

QString ScaleText(double value) { return QString::number(value, 'f', 0); }

double LastTurnOf(const PlannerChart::Point& p) { return p.LastTurn; }
double CapOf(const PlannerChart::Point& p) { return p.Cap; }
bool HasCap(const PlannerChart::Point& p) { return p.HasCap; }

}  // namespace

QString PlannerChart::ValueLabel(double value) const {
    // Turns are whole numbers; amounts have the two decimals of the table.
    return QString::number(value, 'f', wholeValues_ ? 0 : 2);
}

QRectF PlannerChart::PlotArea() const {
    const Scale turns = ScaleOf(points_, LastTurnOf, [](const Point&) { return true; });
    const Scale caps = ScaleOf(points_, CapOf, HasCap);
    // Each side is as wide as its scale's labels, so that none is cut.
    const QFontMetrics metrics(font());
    // Both ends are measured, because the lower one can be the wider text: "-1000" against "5".
    // With fewer than two points no label is drawn, so the least width does.
    auto sideFor = [&](const Scale& scale) {
        if (!scale.Any || points_.size() < 2) return 36;
        return std::max({36, metrics.horizontalAdvance(ScaleText(scale.Hi)) + 6,
                         metrics.horizontalAdvance(ScaleText(scale.Lo)) + 6});
    };
    return QRectF(rect()).adjusted(sideFor(turns), 8, -sideFor(caps), -18);
}

void PlannerChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const auto lastTurn = LastTurnOf;
    const auto cap = CapOf;
    const Scale turns = ScaleOf(points_, lastTurn, [](const Point&) { return true; });
    const Scale caps = ScaleOf(points_, cap, HasCap);
    painter.setPen(QColor(0x6b, 0x75, 0x80));
    const QRectF area = PlotArea();
    const double left = area.left();
    // The width of the right margin, not a coordinate; the label boxes of the right scale use it.
    const double right = width() - area.right();
    painter.drawRect(area);
    // One point makes no line, so the frame stands alone, without labels or caption.
    if (points_.size() < 2) return;
    auto [minX, maxX] = std::minmax_element(points_.begin(), points_.end(),
                                            [](auto& a, auto& b) { return a.Value < b.Value; });
    const double x0 = minX->Value;
    // Equal values would make the division below one by zero, so the axis then spans 1.
    const double x1 = maxX->Value > x0 ? maxX->Value : x0 + 1;
    auto drawSeries = [&](const Scale& scale, auto valueOf, auto has, QColor colour,
                          bool rightScale) {
        if (!scale.Any) return;
        QPainterPath path;
        bool started = false;
        for (const Point& p : points_) {
            if (!has(p)) continue;
            // The values are placed by their size, not by their rank: on an axis from 0 to 200 the
            // value 50 stands a quarter of the way across. Widget coordinates grow downwards, so
            // the height is taken off the bottom edge.
            const QPointF at(
                area.left() + (p.Value - x0) / (x1 - x0) * area.width(),
                area.bottom() - (valueOf(p) - scale.Lo) / (scale.Hi - scale.Lo) * area.height());
            started ? path.lineTo(at) : path.moveTo(at);
            started = true;
        }
        painter.setPen(QPen(colour, 1.5));
        painter.drawPath(path);
        const QRectF label = rightScale ? QRectF(area.right() + 2, 0, right - 2, height())
                                        : QRectF(0, 0, left - 2, height());
        const int align = (rightScale ? Qt::AlignLeft : Qt::AlignRight);
        // A box of 12 pixels centred on the edge of the plot, so the number stands level with the
        // end of the scale it names.
        painter.drawText(QRectF(label.left(), area.top() - 6, label.width(), 12),
                         align | Qt::AlignVCenter, ScaleText(scale.Hi));
        painter.drawText(QRectF(label.left(), area.bottom() - 6, label.width(), 12),
                         align | Qt::AlignVCenter, ScaleText(scale.Lo));
    };
    painter.setRenderHint(QPainter::Antialiasing);
    drawSeries(turns, lastTurn, [](const Point&) { return true; }, QColor(0x20, 0x30, 0x60),
               false);
    drawSeries(caps, cap, HasCap, QColor(0xc8, 0x20, 0x30), true);
    painter.setPen(QColor(0x40, 0x48, 0x50));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14),
                     Qt::AlignLeft | Qt::AlignTop, ValueLabel(x0));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14),
                     Qt::AlignRight | Qt::AlignTop, ValueLabel(x1));
    painter.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14),
                     Qt::AlignHCenter | Qt::AlignTop, caption_);
}

}  // namespace kvorn
