/*
 * Plots a calculation's result table as curves over its turns, or a notice where there is nothing
 * to plot. SetTable turns the table into series, markers, a caption and the ranges of turns and
 * values, and the rest reads that state. Layout derives a Frame from it and the widget's size: the
 * plot's rectangle and both scales, through which the drawing steps and the tooltip map turns and
 * values to pixels. The Frame is not stored; painting and TipAt each work it out and agree as long
 * as size, font and table are the same.
 */
#include "growth_chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>

#include "encoding/cp1251.h"
#include "ui_text.h"

namespace kvorn {

namespace {

// The plot keeps these colours whatever the palette is, while the caption, the legend's names and
// the axis labels around it take the palette's text colour.
const QColor PlotBackground(0xFF, 0xFF, 0xFF);
const QColor GridColor(0xE2, 0xE2, 0xE2);
const QColor AxisColor(0x30, 0x30, 0x30);
const QColor MarkerColor(0x70, 0x70, 0x70);
const QColor NoticeColor(0x60, 0x60, 0x60);

constexpr double TickLength = 4;
constexpr double Gap = 6;
// Roughly how far apart ticks may come, in pixels.
constexpr double XTickSpacing = 70;
constexpr double YTickSpacing = 45;
// Points are drawn as dots only when they stand this far apart.
constexpr double DotSpacing = 9;
// The last tick stands this far inside the plot's top and right edges, so that a line at
// the highest value or the last turn does not run along the frame.
constexpr double DataInset = 8;

// A column of a row, by the series it belongs to.
struct Column {
    const char* Name;
    // A pointer to the member lets SetTable read each column by the same loop.
    ResultCell ResultRow::*Cell;
    QColor Color;
    double Width;
};

const Column PopColumn{"Pop", &ResultRow::Pop, QColor(0x1F, 0x6F, 0xD0), 2};
const Column IndColumn{"IND", &ResultRow::Ind, QColor(0xE0, 0x7B, 0x10), 2};
const Column CapColumn{"CAP", &ResultRow::Cap, QColor(0xC8, 0x20, 0x30), 2};
// The width also steers DrawSeries: a series wider than 2 is drawn beneath the others and without
// dots. The colour is partly transparent, so the grid shows through the band.
const Column SizeColumn{"Size", &ResultRow::Size, QColor(0x9B, 0x7B, 0xD0, 0x90), 7};

// With 2 decimals -0.004 lies within 0.005 of zero and prints as "0.00"; 12500000 prints as
// "1.25e+07".
QString Number(double value, int decimals) {
    // Labels of large values stay short: 1.2e+07 rather than eight digits and more.
    if (std::abs(value) >= 1e7) return QString::number(value, 'g', 3);
    // No "-0" for a tick that is zero up to rounding.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    return QString::number(value, 'f', decimals);
}

QFont ChartFont(const QFont& base) {
    QFont font = base;
    // Set in pixels, because the gaps and tick spacings it has to fit are in pixels too.
    font.setPixelSize(12);
    return font;
}

}  // namespace

// With turns 0 to 50 and a plot that starts at 60 and is 508 wide, turn 25 lies at 60 + 0.5 * 500
// = 310. Needs High above Low.
double GrowthChart::Frame::XOf(double turn) const {
    return Plot.left() + (turn - X.Low) / (X.High - X.Low) * (Plot.width() - DataInset);
}

// Pixels grow downwards, so the height is taken off the bottom: with values 0 to 200, bottom 400
// and height 308, 50 lies at 400 - 0.25 * 300 = 325.
double GrowthChart::Frame::YOf(double value) const {
    return Plot.bottom() - (value - Y.Low) / (Y.High - Y.Low) * (Plot.height() - DataInset);
}

GrowthChart::GrowthChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GrowthChart"));
    setFont(ChartFont(font()));
    // Qt then does not clear the widget before a paint, so paintEvent has to begin by filling the
    // whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Gives the chart a notice and valid ranges from the start, so it can be painted before a
    // table arrives.
    SetTable({});
}

void GrowthChart::SetTable(ResultTable table) {
    // The whole table is kept, not just the points, because TipAt shows the texts of its rows.
    table_ = std::move(table);
    series_.clear();
    markers_.clear();
    caption_ = FromCp1251(table_.GameLine);
    if (!table_.VariantLine.empty()) {
        if (!caption_.isEmpty()) caption_ += QStringLiteral("    ");
        caption_ += FromCp1251(table_.VariantLine);
    }
    // A non-empty notice doubles as the sign that nothing can be plotted: paintEvent stops after
    // showing it and TipAt gives no tip.
    if (table_.Layout == ResultTableLayout::Unknown) {
        notice_ = Ui("Нет таблицы расчета для графика");
    } else if (table_.Rows.empty()) {
        notice_ = Ui("В таблице расчета нет строк");
    } else {
        notice_.clear();
    }

    // This order is the legend's, and DrawSeries goes through it backwards to leave the first
    // series on top.
    std::vector<Column> columns = {PopColumn, IndColumn, CapColumn};
    if (table_.Layout == ResultTableLayout::WithSizeAndRes) columns.push_back(SizeColumn);
    // Starting from the infinities, the first row sets both ends of the range.
    firstTurn_ = std::numeric_limits<double>::infinity();
    lastTurn_ = -firstTurn_;
    // The value axis always shows 0, the level of an empty planet.
    lowValue_ = 0;
    highValue_ = 0;
    for (const Column& column : columns) {
        ChartSeries series{QString::fromLatin1(column.Name), column.Color, column.Width, {}};
        series.Points.reserve(table_.Rows.size());
        for (const ResultRow& row : table_.Rows) {
            const double value = (row.*column.Cell).Value;
            // A value that is not finite would spoil the range and the path. Its point is left
            // out, and the line joins the neighbours across the gap.
            if (!std::isfinite(value)) continue;
            series.Points.emplace_back(row.Turn.Value, value);
            lowValue_ = std::min(lowValue_, value);
            highValue_ = std::max(highValue_, value);
        }
        series_.push_back(std::move(series));
    }
    // The turns come from the rows and not from the points, so a row whose values were left out
    // still counts for the axis and can carry a marker.
    for (const ResultRow& row : table_.Rows) {
        firstTurn_ = std::min(firstTurn_, row.Turn.Value);
        lastTurn_ = std::max(lastTurn_, row.Turn.Value);
        if (!row.TurnNote.empty()) markers_.push_back({row.Turn.Value, FromCp1251(row.TurnNote)});
    }
    // Without rows the ends are still infinite and would give no usable scale.
    if (table_.Rows.empty()) {
        firstTurn_ = 0;
        lastTurn_ = 10;
    }
    // Both ends start at 0, so they meet only when no plotted value differs from it; the scale
    // needs some height even then.
    if (highValue_ <= lowValue_) highValue_ = lowValue_ + 1;
    update();
}

QSize GrowthChart::sizeHint() const { return {760, 460}; }

QSize GrowthChart::minimumSizeHint() const { return {320, 220}; }

// Stacks the caption, the legend, the plot, the tick labels and the axis title from top to bottom.
// The value scale comes first: its widest label decides where the plot begins on the left, and so
// how much width is left for the turns.
GrowthChart::Frame GrowthChart::Layout() const {
    const QFontMetricsF fm(font());
    Frame frame;
    double top = Gap;
    if (!caption_.isEmpty()) top += fm.height() + Gap / 2;
    frame.LegendTop = top;
    top += fm.height() + Gap;

    // Leaves room below the plot for the ticks and two lines of text, the turn numbers and the
    // axis title.
    const double bottom = height() - Gap - 2 * fm.height() - TickLength - Gap / 2;
    // In a very small widget the room can come out negative; a plot of 10 pixels keeps the
    // divisions in Frame meaningful.
    const double plotHeight = std::max(10.0, bottom - top);
    // A plot 360 pixels high asks for 360 / 45 = 8 ticks, and a low one still for 2.
    frame.Y = NiceScale(lowValue_, highValue_,
                        std::max(2, static_cast<int>(plotHeight / YTickSpacing)), false);
    double labelWidth = 0;
    for (double tick : frame.Y.Ticks()) {
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(Number(tick, frame.Y.Decimals)));
    }
    const double left = Gap + labelWidth + TickLength + Gap / 2;
    // Turn numbers are centred under their ticks, so half of the last one may reach past the plot;
    // half the width of four digits is kept free for it.
    const double right = width() - Gap - fm.horizontalAdvance(QStringLiteral("0000")) / 2;
    const double plotWidth = std::max(10.0, right - left);
    frame.X = NiceScale(firstTurn_, lastTurn_,
                        std::max(2, static_cast<int>(plotWidth / XTickSpacing)), true);
    frame.Plot = QRectF(left, top, plotWidth, plotHeight);
    return frame;
}

void GrowthChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const Frame frame = Layout();
    painter.fillRect(frame.Plot, PlotBackground);
    const QFontMetricsF fm(font());
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(Gap, Gap, width() - 2 * Gap, fm.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fm.elidedText(caption_, Qt::ElideRight, width() - 2 * Gap));
    }
    if (!notice_.isEmpty()) {
        // No scales without values: the empty plot and the notice.
        painter.setPen(QPen(GridColor, 1));
        painter.drawRect(frame.Plot);
        painter.setPen(NoticeColor);
        painter.drawText(frame.Plot, Qt::AlignCenter | Qt::TextWordWrap, notice_);
        return;
    }
    // Each step paints over the ones before, so the curves cover the grid and the marker lines,
    // and the marker labels cover the curves. The axes come before antialiasing is switched on,
    // which keeps their one-pixel lines sharp.
    DrawAxes(painter, frame);
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawMarkerLines(painter, frame);
    DrawSeries(painter, frame);
    DrawMarkerLabels(painter, frame);
    DrawLegend(painter, frame);
}

void GrowthChart::DrawAxes(QPainter& painter, const Frame& frame) const {
    const QFontMetricsF fm(font());
    const QRectF& plot = frame.Plot;
    painter.setPen(QPen(GridColor, 1));
    const std::vector<double> yTicks = frame.Y.Ticks();
    const std::vector<double> xTicks = frame.X.Ticks();
    // The grid goes first so that the two axis lines are drawn over it.
    for (double tick : yTicks)
        painter.drawLine(QPointF(plot.left(), frame.YOf(tick)),
                         QPointF(plot.right(), frame.YOf(tick)));
    for (double tick : xTicks)
        painter.drawLine(QPointF(frame.XOf(tick), plot.top()),
                         QPointF(frame.XOf(tick), plot.bottom()));

    painter.setPen(QPen(AxisColor, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const QColor text = palette().color(QPalette::WindowText);
    for (double tick : yTicks) {
        const double y = frame.YOf(tick);
        painter.setPen(AxisColor);
        painter.drawLine(QPointF(plot.left() - TickLength, y), QPointF(plot.left(), y));
        painter.setPen(text);
        // The text ends 4 + 3 pixels left of the axis, the same distance Layout added to the
        // widest label; the two must change together.
        const QRectF label(0, y - fm.height() / 2, plot.left() - TickLength - Gap / 2, fm.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, Number(tick, frame.Y.Decimals));
    }
    for (double tick : xTicks) {
        const double x = frame.XOf(tick);
        painter.setPen(AxisColor);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + TickLength));
        painter.setPen(text);
        // The box is as wide as the intended tick spacing and centred on its tick.
        const QRectF label(x - XTickSpacing / 2, plot.bottom() + TickLength, XTickSpacing,
                           fm.height());
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, Number(tick, 0));
    }
    const QRectF title(plot.left(), plot.bottom() + TickLength + fm.height(), plot.width(),
                       fm.height());
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Turn"));
}

void GrowthChart::DrawMarkerLines(QPainter& painter, const Frame& frame) const {
    painter.setPen(QPen(MarkerColor, 1, Qt::DashLine));
    for (const ChartMarker& marker : markers_) {
        const double x = frame.XOf(marker.Turn);
        painter.drawLine(QPointF(x, frame.Plot.top()), QPointF(x, frame.Plot.bottom()));
    }
}

void GrowthChart::DrawMarkerLabels(QPainter& painter, const Frame& frame) const {
    const QFontMetricsF fm(font());
    const QRectF& plot = frame.Plot;
    // Labels stand at the top of the plot beside their line, one row lower wherever they
    // would cover an earlier label; over the lines, so that they stay readable.
    std::vector<QRectF> placed;
    for (const ChartMarker& marker : markers_) {
        const double x = frame.XOf(marker.Turn);
        const double width = fm.horizontalAdvance(marker.Note) + 6;
        double left = x + 3;
        // A label that would run over the right edge goes to the left of its line: with the edge
        // at 700, x at 680 and a width of 40, it starts at 637 instead of 683. It does not start
        // left of the plot.
        if (left + width > plot.right()) left = std::max(plot.left(), x - 3 - width);
        QRectF label(left, plot.top() + 2, width, fm.height() + 2);
        // A move can bring the label onto another one, so the search repeats until a pass moves
        // nothing. It ends because a label only goes down and does not meet again one it has
        // passed.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& other : placed) {
                if (label.intersects(other)) {
                    label.moveTop(other.bottom() + 2);
                    moved = true;
                }
            }
        }
        placed.push_back(label);
        painter.setPen(QPen(MarkerColor, 1));
        painter.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xE8));
        painter.drawRoundedRect(label, 2, 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(AxisColor);
        painter.drawText(label, Qt::AlignCenter, marker.Note);
    }
}

void GrowthChart::DrawSeries(QPainter& painter, const Frame& frame) const {
    painter.save();
    // The 3 extra pixels let dots of radius 2.5 and thick lines show whole at the edge. The clip
    // has to be undone by restore at the end, or the legend above the plot would be cut off.
    painter.setClipRect(frame.Plot.adjusted(-3, -3, 3, 3));
    // The Size band first, then back to front, so that Pop lies on top where lines meet.
    std::vector<const ChartSeries*> order;
    for (const ChartSeries& series : series_) {
        if (series.Width > 2) order.push_back(&series);
    }
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        if (it->Width <= 2) order.push_back(&*it);
    }
    for (const ChartSeries* drawn : order) {
        const ChartSeries& series = *drawn;
        if (series.Points.empty()) continue;
        QPainterPath path;
        path.moveTo(frame.XOf(series.Points.front().x()), frame.YOf(series.Points.front().y()));
        for (std::size_t i = 1; i < series.Points.size(); ++i) {
            path.lineTo(frame.XOf(series.Points[i].x()), frame.YOf(series.Points[i].y()));
        }
        painter.setPen(
            QPen(series.Color, series.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        // Pixels per turn: 600 over 50 turns give 12 and dots are drawn, over 100 turns they give
        // 6 and the line stands alone. A single point gets its dot in any case, as a path of one
        // point draws nothing.
        const double spacing = frame.Plot.width() / std::max(1.0, frame.X.High - frame.X.Low);
        const bool dots = series.Width <= 2 && (spacing >= DotSpacing || series.Points.size() == 1);
        if (dots) {
            painter.setBrush(series.Color);
            painter.setPen(Qt::NoPen);
            for (const QPointF& p : series.Points) {
                painter.drawEllipse(QPointF(frame.XOf(p.x()), frame.YOf(p.y())), 2.5, 2.5);
            }
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.restore();
}

void GrowthChart::DrawLegend(QPainter& painter, const Frame& frame) const {
    const QFontMetricsF fm(font());
    double x = frame.Plot.left();
    const double y = frame.LegendTop + fm.height() / 2;
    for (const ChartSeries& series : series_) {
        // Flat ends keep each sample at exactly 22 pixels; round ones would lengthen the wide Size
        // sample by 3.5 at either end, towards its name.
        painter.setPen(QPen(series.Color, series.Width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, y), QPointF(x + 22, y));
        x += 22 + 4;
        painter.setPen(palette().color(QPalette::WindowText));
        const double width = fm.horizontalAdvance(series.Name);
        painter.drawText(QRectF(x, frame.LegendTop, width + 2, fm.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, series.Name);
        // The next entry starts 16 pixels after this name. Entries stay in one row, the one that
        // Layout reserved.
        x += width + 16;
    }
}

// Compares distances in pixels and returns -1 for a table without rows. Of two rows equally far
// away the earlier one wins.
int GrowthChart::NearestRow(const Frame& frame, double x) const {
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < table_.Rows.size(); ++i) {
        const double distance = std::abs(frame.XOf(table_.Rows[i].Turn.Value) - x);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

// Only the horizontal position picks the row, so pointing anywhere above a turn gives its values.
// They are the table's own texts, not numbers formatted anew from the plotted points. An empty
// string means no tip.
QString GrowthChart::TipAt(const QPoint& pos) const {
    if (!notice_.isEmpty()) return {};
    const Frame frame = Layout();
    // Four pixels of slack let the first turn be reached, which lies right on the plot's left
    // edge.
    if (!frame.Plot.adjusted(-4, -4, 4, 4).contains(pos)) return {};
    const int index = NearestRow(frame, pos.x());
    if (index < 0) return {};
    const ResultRow& row = table_.Rows[static_cast<std::size_t>(index)];
    QStringList lines;
    lines << QStringLiteral("Turn ") + FromCp1251(row.Turn.Text);
    if (table_.Layout == ResultTableLayout::WithSizeAndRes) {
        lines << QStringLiteral("Size ") + FromCp1251(row.Size.Text);
    }
    lines << QStringLiteral("Pop ") + FromCp1251(row.Pop.Text)
          << QStringLiteral("IND ") + FromCp1251(row.Ind.Text)
          << QStringLiteral("CAP ") + FromCp1251(row.Cap.Text);
    if (!row.Note.empty()) lines << FromCp1251(row.Note);
    return lines.join(QLatin1Char('\n'));
}

bool GrowthChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipAt(help->pos());
        // Off the plot an earlier tip is taken away, and the ignored event may go on to the parent
        // widget.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kvorn
