/*
 * Draws result tables as lines over the turns and answers questions about the values by tooltip,
 * by key and as a table. The setters store their input; Rebuild then derives the series, markers,
 * notice and ranges from the tables, while anything that depends on the widget's size is worked
 * out by Layout each time it is needed. Painting and hit testing both go through the Frame that
 * Layout returns, so they agree on where a turn lies. The hovered turn is the state that mouse and
 * keys share, NaN while there is none.
 */
#include "growth_chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "encoding/cp1251.h"
#include "fonts.h"
#include "ui_text.h"

namespace kvorn {

namespace {

// The chart is a picture of its own, light in a light and a dark palette alike: its texts,
// lines and marks are chosen against these two backgrounds, never the palette's text colour.
const QColor ChartBackground(0xF4, 0xF4, 0xF4);
const QColor ChartText(0x20, 0x20, 0x20);
const QColor PlotBackground(0xFF, 0xFF, 0xFF);
const QColor GridColor(0xE2, 0xE2, 0xE2);
const QColor AxisColor(0x30, 0x30, 0x30);
const QColor MarkerColor(0x70, 0x70, 0x70);
const QColor NoticeColor(0x60, 0x60, 0x60);

constexpr double TickLength = 4;
constexpr double Gap = 6;
// Roughly how far apart ticks may come, in pixels.
constexpr double XTickSpacing = 70;
// Layout divides the plot's height by this to get the number of intervals: a plot 300 pixels high
// asks for at most 6.
constexpr double YTickSpacing = 45;
// Points are drawn as dots only when they stand this far apart.
constexpr double DotSpacing = 9;
// The last tick stands this far inside the plot's top and right edges, so that a line at
// the highest value or the last turn does not run along the frame.
constexpr double DataInset = 8;
// The line of a legend entry.
constexpr double LegendSample = 22;

// A column of a row, by the series it belongs to.
struct Column {
    // Also the key under which SetColumnVisible hides the column.
    const char* Name;
    // A pointer to member, so that one loop in Rebuild can read each column of a row.
    ResultCell ResultRow::*Cell;
    QColor Color;
    // A width above 2 marks the Size band: Rebuild, Legend, DrawSeries and DrawHover tell it from
    // the lines by this alone, so no line may be wider than 2.
    double Width;
    Qt::PenStyle Style;
};

// With variants over each other, the pen style tells the column; within one variant the style
// and the colour both do. The colours stay apart for red-green colour blindness too (blue,
// green, brown, wine and a yellow band), and every line keeps 3:1 against the white plot.
const std::vector<Column>& Columns() {
    // The order counts: the legend lists the columns this way, and DrawSeries paints them in
    // reverse, which leaves Pop on top.
    static const std::vector<Column> columns = {
        {"Pop", &ResultRow::Pop, QColor(0x1A, 0x85, 0xFF), 2, Qt::SolidLine},
        {"COL", &ResultRow::Col, QColor(0x00, 0x9E, 0x73), 2, Qt::DashDotLine},
        {"IND", &ResultRow::Ind, QColor(0x8C, 0x51, 0x0A), 2, Qt::DashLine},
        {"CAP", &ResultRow::Cap, QColor(0x88, 0x22, 0x55), 2, Qt::DotLine},
    };
    return columns;
}
// Kept apart from Columns because only tables with the Size layout have it. It is wide and
// translucent, a band behind the lines.
const Column SizeColumn{"Size", &ResultRow::Size, QColor(0xFF, 0xC2, 0x0A, 0x90), 7, Qt::SolidLine};

// One colour per variant when variants are laid over each other, chosen by its number: Var1
// takes the first, Var11 the first again. The window's own table, when it is no ticked
// variant, is near-black, a colour no variant has.
const QColor TableColors[] = {QColor(0x1F, 0x6F, 0xD0), QColor(0xC8, 0x20, 0x30),
                              QColor(0x2E, 0x9A, 0x3C), QColor(0xE0, 0x7B, 0x10),
                              QColor(0x80, 0x40, 0xC0), QColor(0x00, 0x8C, 0x8C),
                              QColor(0x8C, 0x5A, 0x28), QColor(0xC0, 0x40, 0xA0),
                              QColor(0x20, 0x30, 0x80), QColor(0x80, 0x80, 0x00)};
// The shapes that tell overlaid variants apart beside their colours.
constexpr std::size_t MarkerShapeCount = 5;
// Draws with the painter's current pen and brush, which the caller sets. Shapes 0 to 3 are closed
// and take the fill; any other number gives the cross.
void DrawMarkerShape(QPainter& painter, int shape, const QPointF& at) {
    constexpr double r = 3.5;
    switch (shape) {
        case 0:
            painter.drawEllipse(at, r, r);
            break;
        case 1:
            painter.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
            break;
        case 2:
            painter.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - r - 0.5),
                                           QPointF(at.x() + r, at.y() + r),
                                           QPointF(at.x() - r, at.y() + r)}));
            break;
        case 3:
            painter.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - r - 0.5),
                                           QPointF(at.x() + r + 0.5, at.y()),
                                           QPointF(at.x(), at.y() + r + 0.5),
                                           QPointF(at.x() - r - 0.5, at.y())}));
            break;
        default:
            painter.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
            painter.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
            break;
    }
}

const QColor OwnTableColor(0x20, 0x20, 0x20);

// Switched-off turns are shaded across the plot (hatched, so that the shading is never taken
// for a line) and strips under the turn axis repeat them.
const QColor CapOffColor(0xB0, 0x30, 0x30);
const QColor TfOffColor(0x30, 0x80, 0x50);
constexpr int SwitchBandAlpha = 0x50;
// The strips of the turn marks along the bottom of the plot, and the row of delivery marks.
constexpr double MarkStrip = 6;
constexpr double DeliveryRow = 9;
const QColor DeliveryColor(0x30, 0x30, 0x30);

// The window's own table in the legend when variants are laid over it.
const char* const OwnTableName = "Текущий";

// The rows show the same values, as the table shows them.
bool SameRows(const ResultTable& a, const ResultTable& b) {
    auto same = [](const ResultRow& x, const ResultRow& y) {
        return x.Turn.Text == y.Turn.Text && x.Size.Text == y.Size.Text &&
               x.Pop.Text == y.Pop.Text && x.Col.Text == y.Col.Text && x.Ind.Text == y.Ind.Text &&
               x.Cap.Text == y.Cap.Text;
    };
    return a.Rows.size() == b.Rows.size() &&
           std::equal(a.Rows.begin(), a.Rows.end(), b.Rows.begin(), same);
}

// With 2 decimals, anything nearer to zero than 0.005 prints as 0.00, so -0.004 does not become
// -0.00.
QString Number(double value, int decimals) {
    // Labels of large values stay short: 1.2e+07 rather than eight digits and more.
    if (std::abs(value) >= 1e7) return QString::number(value, 'g', 3);
    // No "-0" for a tick that is zero up to rounding.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    return QString::number(value, 'f', decimals);
}

QFont ChartFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    return font;
}

// A delivery under the turn axis: an upward triangle for colonists, a diamond for capital.
void DrawDeliveryMark(QPainter& painter, const QPointF& at, bool colonists) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(DeliveryColor, 1));
    painter.setBrush(colonists ? QColor(0x2E, 0x9A, 0x3C) : QColor(0xE0, 0xB0, 0x20));
    // Half of the 9 pixel row less half a pixel is 4: the mark is 8 pixels high and stays inside
    // its row.
    const double r = DeliveryRow / 2 - 0.5;
    if (colonists) {
        const QPointF triangle[] = {at + QPointF(0, -r), at + QPointF(r, r), at + QPointF(-r, r)};
        painter.drawPolygon(triangle, 3);
    } else {
        const QPointF diamond[] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r),
                                   at + QPointF(-r, 0)};
        painter.drawPolygon(diamond, 4);
    }
    painter.restore();
}

}  // namespace

// Needs X.High above X.Low, which NiceScale sees to. In a plot 608 wide with turns 0 to 10, a turn
// takes 600 / 10 = 60 pixels, and turn 10 stands 8 pixels left of the right edge.
double GrowthChart::Frame::XOf(double turn) const {
    return Plot.left() + (turn - X.Low) / (X.High - X.Low) * (Plot.width() - DataInset);
}

// Pixels grow downwards, so the value is taken off the bottom edge; Y.Low lies on the edge itself.
double GrowthChart::Frame::YOf(double value) const {
    return Plot.bottom() - (value - Y.Low) / (Y.High - Y.Low) * (Plot.height() - DataInset);
}

namespace {

// The place of a variant in a cycle of `count` (its colour, its marker): by its number, Var1
// the first and Var11 the first again, or for another name by its hash.
int PlaceInCycle(const QString& variant, int count) {
    static const QRegularExpression numbered(QStringLiteral("^Var(-?\\d+)$"));
    const QRegularExpressionMatch match = numbered.match(variant);
    // The remainder is taken on the unsigned hash, so the place cannot be negative. Names outside
    // the Var pattern may share a place.
    if (!match.hasMatch()) return static_cast<int>(qHash(variant) % static_cast<std::size_t>(count));
    const long long number = match.captured(1).toLongLong();
    // The remainder of a negative number is negative in C++, hence the added count and the second
    // remainder: with 10 places Var0 gives (-1 + 10) % 10 = 9 and Var12 gives (1 + 10) % 10 = 1.
    return static_cast<int>(((number - 1) % count + count) % count);
}

}  // namespace

// Five shapes run against ten colours: Var1 and Var6 share a shape but differ in colour, and Var11
// repeats Var1 in both.
int GrowthChart::VariantMarker(const QString& variant) {
    return PlaceInCycle(variant, static_cast<int>(MarkerShapeCount));
}

QColor GrowthChart::VariantColor(const QString& variant) {
    if (variant == Ui(OwnTableName)) return OwnTableColor;
    return TableColors[PlaceInCycle(variant, static_cast<int>(std::size(TableColors)))];
}

GrowthChart::GrowthChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GrowthChart"));
    setFont(ChartFont(WindowFont()));
    // A promise to Qt that paintEvent covers the whole widget, so nothing is erased beforehand;
    // the fill at the start of paintEvent keeps it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and the hover line would not
    // follow the mouse.
    setMouseTracking(true);
    // The arrow keys move the hover line turn by turn, as the mouse does.
    setFocusPolicy(Qt::StrongFocus);
    InstallChartAccessibility();
    setAccessibleName(Ui("График роста"));
    // Runs Rebuild once, so the notice, the caption and the ranges are set before the first paint.
    SetTable({});
}

void GrowthChart::SetTable(ResultTable table) {
    table_ = std::move(table);
    Rebuild();
}

// A list that is not empty switches the whole chart to variant colours, markers and named lines;
// an empty one goes back to the window's table alone.
void GrowthChart::SetOverlays(std::vector<ChartOverlay> overlays) {
    overlays_ = std::move(overlays);
    Rebuild();
}

void GrowthChart::SetDeliveries(std::vector<ChartDelivery> deliveries) {
    deliveries_ = std::move(deliveries);
    // No Rebuild: the series and ranges do not depend on deliveries, and Layout and Legend read
    // them anew at each paint.
    update();
}

// The name is remembered apart from the tables, so a hidden column stays hidden when other tables
// are set.
void GrowthChart::SetColumnVisible(const QString& column, bool visible) {
    if (visible) {
        hidden_.remove(column);
    } else {
        hidden_.insert(column);
    }
    Rebuild();
}

QStringList GrowthChart::ColumnNames() const {
    QStringList names;
    for (const Column& column : Columns()) names << QString::fromLatin1(column.Name);
    const std::vector<Drawn> drawn = DrawnTables();
    if (std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) {
            return d.Table->Layout == ResultTableLayout::WithSizeAndRes;
        })) {
        names << QString::fromLatin1(SizeColumn.Name);
    }
    return names;
}

// The tables are handed out as pointers into table_ and overlays_, so a result must not be kept
// across SetTable or SetOverlays.
std::vector<GrowthChart::Drawn> GrowthChart::DrawnTables() const {
    // The empty name tells TipAt and TableOfValues that the table stands alone and needs no name
    // beside its values.
    if (overlays_.empty()) return {{QString(), &table_}};
    std::vector<Drawn> drawn;
    // The window's table is most often that of a ticked variant; it is drawn once, as that
    // variant.
    const bool ownIsTicked = std::any_of(
        overlays_.begin(), overlays_.end(),
        [this](const ChartOverlay& overlay) { return SameRows(overlay.Table, table_); });
    if (!table_.Rows.empty() && !ownIsTicked) drawn.push_back({Ui(OwnTableName), &table_});
    for (const ChartOverlay& overlay : overlays_) drawn.push_back({overlay.Name, &overlay.Table});
    return drawn;
}

// Derives what does not depend on the widget's size. It must run after each change of the tables,
// the overlays or the hidden columns, since series_ holds copies of the values.
void GrowthChart::Rebuild() {
    series_.clear();
    markers_.clear();
    turnMarks_.clear();
    caption_ = FromCp1251(table_.GameLine);
    if (!table_.VariantLine.empty()) {
        if (!caption_.isEmpty()) caption_ += QStringLiteral("    ");
        caption_ += FromCp1251(table_.VariantLine);
    }
    const std::vector<Drawn> drawn = DrawnTables();
    const bool anyRows = std::any_of(drawn.begin(), drawn.end(),
                                     [](const Drawn& d) { return !d.Table->Rows.empty(); });
    // The notice doubles as the sign that there is nothing to plot: paintEvent, TipAt,
    // mouseMoveEvent and keyPressEvent hold back while it is set.
    if (anyRows) {
        notice_.clear();
    } else if (table_.Layout == ResultTableLayout::Unknown) {
        notice_ = Ui("Нет таблицы расчета для графика");
    } else {
        notice_ = Ui("В таблице расчета нет строк");
    }

    // Start values that the first turn replaces, whatever it is; the values below start at 0
    // instead, which so stays in range.
    firstTurn_ = std::numeric_limits<double>::infinity();
    lastTurn_ = -firstTurn_;
    // The value axis always shows 0, the level of an empty planet.
    lowValue_ = 0;
    highValue_ = 0;
    const bool overlaid = !overlays_.empty();
    for (std::size_t t = 0; t < drawn.size(); ++t) {
        const ResultTable& table = *drawn[t].Table;
        std::vector<Column> columns = Columns();
        // Size is a column of the terraforming layout only.
        if (table.Layout == ResultTableLayout::WithSizeAndRes) columns.push_back(SizeColumn);
        const QColor tableColor = VariantColor(drawn[t].Name);
        for (const Column& column : columns) {
            if (hidden_.contains(QString::fromLatin1(column.Name))) continue;
            ChartSeries series{QString::fromLatin1(column.Name),
                               drawn[t].Name,
                               column.Color,
                               column.Width,
                               // The style tells the column beside its colour.
                               column.Style,
                               {}};
            if (overlaid) {
                series.Color = tableColor;
                series.Style = column.Style;
                // The band stays light, so that the lines of every table show through it.
                if (series.Width > 2) series.Color.setAlpha(0x40);
            }
            series.Points.reserve(table.Rows.size());
            for (const ResultRow& row : table.Rows) {
                const double value = (row.*column.Cell).Value;
                // A value that is no finite number is left out, and the line then joins its
                // neighbours directly. Left in, an infinite one would stretch the range without
                // end.
                if (!std::isfinite(value)) continue;
                series.Points.emplace_back(row.Turn.Value, value);
                lowValue_ = std::min(lowValue_, value);
                highValue_ = std::max(highValue_, value);
            }
            // Pushed even without points, so the legend still names the column.
            series_.push_back(std::move(series));
        }
        for (const ResultRow& row : table.Rows) {
            // Turns are counted from each row, whichever columns are hidden, so hiding a column
            // can change the value axis but not the turn axis.
            firstTurn_ = std::min(firstTurn_, row.Turn.Value);
            lastTurn_ = std::max(lastTurn_, row.Turn.Value);
        }
    }
    // The notes and switches are those of the window's own table.
    for (const ResultRow& row : table_.Rows) {
        if (!row.TurnNote.empty()) markers_.push_back({row.Turn.Value, FromCp1251(row.TurnNote)});
        if (row.CapOff || row.TfOff) turnMarks_.push_back({row.Turn.Value, row.CapOff, row.TfOff});
    }
    // Without rows the turns are still infinite; 0 to 10 gives Layout a finite axis to work with.
    if (!anyRows) {
        firstTurn_ = 0;
        lastTurn_ = 10;
    }
    // The range includes 0 from the start, so this happens only when each value shown is 0 or
    // there is none; the axis then runs from 0 to 1.
    if (highValue_ <= lowValue_) highValue_ = lowValue_ + 1;
    update();
}

// Built from the current state on each call. Layout and DrawLegend both call it and match entries
// by position, so for the same state the order must not change.
std::vector<GrowthChart::LegendEntry> GrowthChart::Legend() const {
    std::vector<LegendEntry> entries;
    if (overlays_.empty()) {
        for (const ChartSeries& series : series_) {
            entries.push_back(
                {series.Name, QPen(series.Color, series.Width, series.Style, Qt::FlatCap)});
        }
    } else {
        // The columns by their style, then the tables by their colour.
        const QColor neutral = ChartText;
        for (const Column& column : Columns()) {
            if (hidden_.contains(QString::fromLatin1(column.Name))) continue;
            entries.push_back(
                {QString::fromLatin1(column.Name), QPen(neutral, 2, column.Style, Qt::FlatCap)});
        }
        // Found by its width, so Size is listed only if a drawn table has it and it is not hidden.
        const bool size = std::any_of(series_.begin(), series_.end(),
                                      [](const ChartSeries& s) { return s.Width > 2; });
        if (size) {
            QColor band = neutral;
            band.setAlpha(0x40);
            entries.push_back({QString::fromLatin1(SizeColumn.Name),
                               QPen(band, SizeColumn.Width, Qt::SolidLine, Qt::FlatCap)});
        }
        QString last;
        for (const ChartSeries& series : series_) {
            // Rebuild pushes the series of one table next to each other, so comparing with the
            // last name is enough to list the table once.
            if (series.Variant == last) continue;
            last = series.Variant;
            entries.push_back({series.Variant, QPen(series.Color, 4, Qt::SolidLine, Qt::FlatCap)});
        }
    }
    const bool capOff = std::any_of(turnMarks_.begin(), turnMarks_.end(),
                                    [](const ChartTurnMark& m) { return m.CapOff; });
    const bool tfOff = std::any_of(turnMarks_.begin(), turnMarks_.end(),
                                   [](const ChartTurnMark& m) { return m.TfOff; });
    // For blocks and deliveries DrawLegend draws no line: a block takes just the colour of this
    // pen, and a delivery has a mark of its own.
    if (capOff) {
        entries.push_back({QStringLiteral("CAP=not"), QPen(CapOffColor), LegendKind::CapOffBlock});
    }
    if (tfOff) {
        entries.push_back({QStringLiteral("TF=not"), QPen(TfOffColor), LegendKind::TfOffBlock});
    }
    const bool col = std::any_of(deliveries_.begin(), deliveries_.end(),
                                 [](const ChartDelivery& d) { return d.Col != 0; });
    const bool cap = std::any_of(deliveries_.begin(), deliveries_.end(),
                                 [](const ChartDelivery& d) { return d.Cap != 0; });
    if (col) {
        entries.push_back(
            {QStringLiteral("COL delivery"), QPen(DeliveryColor), LegendKind::ColDelivery});
    }
    if (cap) {
        entries.push_back(
            {QStringLiteral("CAP delivery"), QPen(DeliveryColor), LegendKind::CapDelivery});
    }
    return entries;
}

QStringList GrowthChart::LegendTexts() const {
    QStringList texts;
    for (const LegendEntry& entry : Legend()) texts << entry.Text;
    return texts;
}

QSize GrowthChart::sizeHint() const { return {760, 460}; }

QSize GrowthChart::minimumSizeHint() const { return {320, 220}; }

// Each step needs the one before it: the lines of the legend fix the top, the height of the plot
// fixes the value ticks, the widest value label fixes the left edge, and the width left over fixes
// the turn ticks.
GrowthChart::Frame GrowthChart::Layout() const {
    const QFontMetricsF fm(font());
    Frame frame;
    double top = Gap;
    if (!caption_.isEmpty()) top += fm.height() + Gap / 2;
    // The legend flows over as many lines as the width needs.
    const double legendLeft = Gap + fm.horizontalAdvance(QStringLiteral("00000")) + TickLength;
    // The legend begins after a guess of five digits, as the real width of the value labels is
    // known only once the legend's height is.
    double x = legendLeft;
    for (const LegendEntry& entry : Legend()) {
        const double width = LegendSample + 4 + fm.horizontalAdvance(entry.Text);
        // An entry that begins a line stays there even when it is wider than the widget; breaking
        // again would only add an empty line.
        if (x > legendLeft && x + width > this->width() - Gap) {
            x = legendLeft;
            top += fm.height() + 2;
        }
        frame.LegendAt.emplace_back(x, top);
        x += width + 16;
    }
    top += fm.height() + Gap;

    // The turn marks have a band of their own under the turn axis, above the tick labels.
    frame.MarkBand =
        (turnMarks_.empty() ? 0 : 2 * MarkStrip + 2) + (deliveries_.empty() ? 0 : DeliveryRow + 2);
    // Below the plot come the ticks, the band of marks, a line of tick labels and the line with
    // the title. Switch marks take 2 * 6 + 2 = 14 pixels of the band and deliveries 9 + 2 = 11, so
    // both together take 25.
    const double bottom = height() - Gap - 2 * fm.height() - TickLength - frame.MarkBand - Gap / 2;
    // In a very small window the difference can be negative; the floor of 10 pixels keeps the plot
    // from turning inside out.
    const double plotHeight = std::max(10.0, bottom - top);
    frame.Y = NiceScale(lowValue_, highValue_,
                        std::max(2, static_cast<int>(plotHeight / YTickSpacing)), false);
    double labelWidth = 0;
    for (double tick : frame.Y.Ticks()) {
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(Number(tick, frame.Y.Decimals)));
    }
    const double left = Gap + labelWidth + TickLength + Gap / 2;
    // Half of a four-digit label is kept free, as the label of the last turn is centred under its
    // tick and may reach past the plot.
    const double right = width() - Gap - fm.horizontalAdvance(QStringLiteral("0000")) / 2;
    const double plotWidth = std::max(10.0, right - left);
    // Turns take whole steps only. At 70 pixels a tick, a plot 500 wide asks for at most 7
    // intervals.
    frame.X = NiceScale(firstTurn_, lastTurn_,
                        std::max(2, static_cast<int>(plotWidth / XTickSpacing)), true);
    frame.Plot = QRectF(left, top, plotWidth, plotHeight);
    return frame;
}

// The order is the stacking: hatched bands, grid and axes at the bottom, then marker lines and
// series, then marks, labels and the hover line over them. All of it uses one Frame, so the parts
// line up.
void GrowthChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ChartBackground);
    const Frame frame = Layout();
    painter.fillRect(frame.Plot, PlotBackground);
    const QFontMetricsF fm(font());
    if (!caption_.isEmpty()) {
        painter.setPen(ChartText);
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
    DrawSwitchBands(painter, frame);
    DrawAxes(painter, frame);
    // Switched on only here, so the straight lines of the grid and the axes stay unblurred.
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawMarkerLines(painter, frame);
    DrawSeries(painter, frame);
    DrawTurnMarks(painter, frame);
    DrawDeliveries(painter, frame);
    DrawMarkerLabels(painter, frame);
    DrawHover(painter, frame);
    DrawLegend(painter, frame);
}

void GrowthChart::DrawAxes(QPainter& painter, const Frame& frame) const {
    const QFontMetricsF fm(font());
    const QRectF& plot = frame.Plot;
    painter.setPen(QPen(GridColor, 1));
    const std::vector<double> yTicks = frame.Y.Ticks();
    const std::vector<double> xTicks = frame.X.Ticks();
    // The grid is drawn whole before the axes, or its lines would paint over them at the first
    // tick.
    for (double tick : yTicks)
        painter.drawLine(QPointF(plot.left(), frame.YOf(tick)),
                         QPointF(plot.right(), frame.YOf(tick)));
    for (double tick : xTicks)
        painter.drawLine(QPointF(frame.XOf(tick), plot.top()),
                         QPointF(frame.XOf(tick), plot.bottom()));

    painter.setPen(QPen(AxisColor, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const QColor text = ChartText;
    for (double tick : yTicks) {
        const double y = frame.YOf(tick);
        painter.setPen(AxisColor);
        painter.drawLine(QPointF(plot.left() - TickLength, y), QPointF(plot.left(), y));
        painter.setPen(text);
        const QRectF label(0, y - fm.height() / 2, plot.left() - TickLength - Gap / 2, fm.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, Number(tick, frame.Y.Decimals));
    }
    for (double tick : xTicks) {
        const double x = frame.XOf(tick);
        painter.setPen(AxisColor);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + TickLength));
        painter.setPen(text);
        // Centred on the tick and pushed down by MarkBand, which keeps the numbers clear of the
        // switch strips and delivery marks.
        const QRectF label(x - XTickSpacing / 2, plot.bottom() + TickLength + frame.MarkBand,
                           XTickSpacing, fm.height());
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, Number(tick, 0));
    }
    const QRectF title(plot.left(), plot.bottom() + TickLength + frame.MarkBand + fm.height(),
                       plot.width(), fm.height());
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Turn"));
}

void GrowthChart::DrawMarkerLines(QPainter& painter, const Frame& frame) const {
    painter.setPen(QPen(MarkerColor, 1, Qt::DashLine));
    for (const ChartMarker& marker : markers_) {
        const double x = frame.XOf(marker.Turn);
        painter.drawLine(QPointF(x, frame.Plot.top()), QPointF(x, frame.Plot.bottom()));
    }
}

// Turns a series into pixels with the same mapping as DrawSeries, so a label tested against this
// line is tested against what is painted.
chart::DrawnLine GrowthChart::DrawnLineOf(const Frame& frame, const ChartSeries& series) {
    chart::DrawnLine line;
    line.Width = series.Width;
    line.Points.reserve(series.Points.size());
    for (const QPointF& point : series.Points) {
        line.Points.push_back({frame.XOf(point.x()), frame.YOf(point.y())});
    }
    return line;
}

std::vector<QRectF> GrowthChart::PlaceLabels(const Frame& frame) const {
    const QFontMetricsF fm(font());
    // A label stands beside its line, as high in the plot as it can without covering a line
    // or an earlier label: the end of a run, where every line ends, is where it must not
    // stand.
    std::vector<chart::MarkerLabel> labels;
    for (const ChartMarker& marker : markers_) {
        // Three pixels of room on either side of the text and one above and below. Labels go in
        // the order of markers_, because DrawMarkerLabels pairs rectangles and markers by index.
        labels.push_back(
            {frame.XOf(marker.Turn), fm.horizontalAdvance(marker.Note) + 6, fm.height() + 2});
    }
    std::vector<chart::DrawnLine> lines;
    for (const ChartSeries& series : series_) lines.push_back(DrawnLineOf(frame, series));
    const QRectF& plot = frame.Plot;
    std::vector<QRectF> placed;
    for (const chart::Box& box : chart::PlaceLabels(
             {plot.left(), plot.top(), plot.width(), plot.height()}, labels, lines)) {
        placed.emplace_back(box.Left, box.Top, box.Width, box.Height);
    }
    return placed;
}

std::vector<QRectF> GrowthChart::MarkerLabelRects() const { return PlaceLabels(Layout()); }

bool GrowthChart::CoversLine(const QRectF& rect) const { return !SeriesUnder(rect).empty(); }

// The rect is in widget coordinates. The pointers lead into series_ and are good only until the
// next Rebuild.
std::vector<const ChartSeries*> GrowthChart::SeriesUnder(const QRectF& rect) const {
    const Frame frame = Layout();
    const chart::Box box{rect.left(), rect.top(), rect.width(), rect.height()};
    std::vector<const ChartSeries*> covered;
    for (const ChartSeries& series : series_) {
        if (chart::Covers(DrawnLineOf(frame, series), box)) covered.push_back(&series);
    }
    return covered;
}

void GrowthChart::DrawMarkerLabels(QPainter& painter, const Frame& frame) const {
    const std::vector<QRectF> labels = PlaceLabels(frame);
    for (std::size_t i = 0; i < markers_.size() && i < labels.size(); ++i) {
        const ChartMarker& marker = markers_[i];
        const QRectF& label = labels[i];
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
    // Three pixels wider than the plot on each side, so a dot of radius 2.5 on an edge is not cut
    // in half.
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
        // A series may have no finite value at all, and front() needs one point.
        if (series.Points.empty()) continue;
        QPainterPath path;
        path.moveTo(frame.XOf(series.Points.front().x()), frame.YOf(series.Points.front().y()));
        for (std::size_t i = 1; i < series.Points.size(); ++i) {
            path.lineTo(frame.XOf(series.Points[i].x()), frame.YOf(series.Points[i].y()));
        }
        // Flat caps for the broken styles: a round cap would lengthen each dash by the pen's width
        // and close the gaps.
        painter.setPen(QPen(series.Color, series.Width, series.Style,
                            series.Style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap,
                            Qt::RoundJoin));
        painter.drawPath(path);
        // Pixels per turn, which decides on dots and markers. In a plot 700 wide, 50 turns give 14
        // and dots are drawn; 100 turns give 7, under the 9 needed.
        const double spacing = frame.Plot.width() / std::max(1.0, frame.X.High - frame.X.Low);
        // Dots would hide the dashes that tell the columns apart.
        const bool dots = series.Width <= 2 && series.Style == Qt::SolidLine &&
                          (spacing >= DotSpacing || series.Points.size() == 1);
        // A single point has no line to show, so in a solid style it gets its dot at any spacing.
        if (dots) {
            painter.setBrush(series.Color);
            painter.setPen(Qt::NoPen);
            for (const QPointF& p : series.Points) {
                painter.drawEllipse(QPointF(frame.XOf(p.x()), frame.YOf(p.y())), 2.5, 2.5);
            }
            painter.setBrush(Qt::NoBrush);
        }
        // Laid over each other, the variants differ by a marker as well as by colour: a shape
        // of their own every few turns along each of their lines.
        if (!overlays_.empty() && series.Width <= 2) {
            // About 28 pixels between markers: at 14 pixels a turn that is every second point, at
            // 10 every third. The floor of 0.1 bounds the division, and the outer 1 keeps the loop
            // below moving.
            const int every = std::max(1, static_cast<int>(std::ceil(28 / std::max(spacing, 0.1))));
            painter.setPen(QPen(series.Color, 1.2));
            painter.setBrush(Qt::white);
            const int shape = VariantMarker(series.Variant);
            for (std::size_t i = 0; i < series.Points.size(); i += static_cast<std::size_t>(every)) {
                DrawMarkerShape(painter, shape,
                                QPointF(frame.XOf(series.Points[i].x()),
                                        frame.YOf(series.Points[i].y())));
            }
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.restore();
}

void GrowthChart::DrawLegend(QPainter& painter, const Frame& frame) const {
    const QFontMetricsF fm(font());
    const std::vector<LegendEntry> entries = Legend();
    for (std::size_t i = 0; i < entries.size() && i < frame.LegendAt.size(); ++i) {
        const LegendEntry& entry = entries[i];
        const QPointF at = frame.LegendAt[i];
        const double y = at.y() + fm.height() / 2;
        if (entry.Kind == LegendKind::CapOffBlock || entry.Kind == LegendKind::TfOffBlock) {
            // A small copy of what the plot shows: the hatch of the band with its strip along the
            // bottom, in the same colour and slant.
            const QRectF block(at.x(), at.y() + 1, LegendSample, fm.height() - 2);
            QColor shade = entry.Pen.color();
            shade.setAlpha(SwitchBandAlpha);
            painter.fillRect(
                block, QBrush(shade, entry.Kind == LegendKind::CapOffBlock ? Qt::BDiagPattern
                                                                           : Qt::FDiagPattern));
            painter.fillRect(
                QRectF(at.x(), block.bottom() - MarkStrip / 2, LegendSample, MarkStrip / 2),
                entry.Pen.color());
        } else if (entry.Kind == LegendKind::ColDelivery || entry.Kind == LegendKind::CapDelivery) {
            DrawDeliveryMark(painter, QPointF(at.x() + LegendSample / 2, y),
                             entry.Kind == LegendKind::ColDelivery);
        } else {
            painter.setPen(entry.Pen);
            painter.drawLine(QPointF(at.x(), y), QPointF(at.x() + LegendSample, y));
        }
        painter.setPen(ChartText);
        const double textLeft = at.x() + LegendSample + 4;
        painter.drawText(
            QRectF(textLeft, at.y(), fm.horizontalAdvance(entry.Text) + 2, fm.height()),
            Qt::AlignLeft | Qt::AlignVCenter, entry.Text);
    }
}

void GrowthChart::DrawSwitchBands(QPainter& painter, const Frame& frame) const {
    // The turn that leads from row n to row n + 1, across the plot: where the chart's lines
    // bend because a switch was off.
    const double turnWidth =
        (frame.Plot.width() - DataInset) / std::max(1.0, frame.X.High - frame.X.Low);
    painter.save();
    // A mark on the last turn of the axis would reach a whole turn beyond it, over the right
    // margin.
    painter.setClipRect(frame.Plot);
    for (const ChartTurnMark& mark : turnMarks_) {
        const double x = frame.XOf(mark.Turn);
        if (mark.CapOff) {
            QColor shade = CapOffColor;
            shade.setAlpha(SwitchBandAlpha);
            painter.fillRect(QRectF(x, frame.Plot.top(), turnWidth, frame.Plot.height()),
                             QBrush(shade, Qt::BDiagPattern));
        }
        if (mark.TfOff) {
            // The two hatches lean opposite ways, so a turn with both switches off shows both.
            QColor shade = TfOffColor;
            shade.setAlpha(SwitchBandAlpha);
            painter.fillRect(QRectF(x, frame.Plot.top(), turnWidth, frame.Plot.height()),
                             QBrush(shade, Qt::FDiagPattern));
        }
    }
    painter.restore();
}

// The row sits under the strips if there are turn marks, else right under the axis: its centre is
// 1 + 14 + 4.5 + 1 = 20.5 pixels below the plot, or 6.5 without strips. MarkBand in Layout must
// leave room for the same sum.
void GrowthChart::DrawDeliveries(QPainter& painter, const Frame& frame) const {
    if (deliveries_.empty()) return;
    // Under the turn axis, below the switch strips.
    const double y = frame.Plot.bottom() + 1 + (turnMarks_.empty() ? 0 : 2 * MarkStrip + 2) +
                     DeliveryRow / 2 + 1;
    for (const ChartDelivery& delivery : deliveries_) {
        // Deliveries are set apart from the tables and may name turns off the axis.
        if (delivery.Turn < frame.X.Low || delivery.Turn > frame.X.High) continue;
        const double x = frame.XOf(delivery.Turn);
        // Both on one turn: side by side.
        if (delivery.Col != 0 && delivery.Cap != 0) {
            DrawDeliveryMark(painter, QPointF(x - 4, y), true);
            DrawDeliveryMark(painter, QPointF(x + 4, y), false);
        } else {
            DrawDeliveryMark(painter, QPointF(x, y), delivery.Col != 0);
        }
    }
}

// Besides the line, each visible series gets a dot where it has a point on the hovered turn, the
// Size band none.
void GrowthChart::DrawHover(QPainter& painter, const Frame& frame) const {
    if (std::isnan(hoverTurn_)) return;
    const double x = frame.XOf(hoverTurn_);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40, 0xA0), 1));
    painter.drawLine(QPointF(x, frame.Plot.top()), QPointF(x, frame.Plot.bottom()));
    painter.setPen(QPen(Qt::white, 1.5));
    for (const ChartSeries& series : series_) {
        if (series.Width > 2) continue;
        for (const QPointF& p : series.Points) {
            // Exact comparison works here, since the hovered turn is a copy of a row's own turn
            // and not computed from pixels.
            if (p.x() != hoverTurn_) continue;
            painter.setBrush(series.Color);
            painter.drawEllipse(QPointF(x, frame.YOf(p.y())), 3.5, 3.5);
        }
    }
    painter.setBrush(Qt::NoBrush);
}

// The CAP strip lies 1 to 7 pixels under the axis and the TF strip 8 to 14, inside the 14 that
// Layout keeps for them.
void GrowthChart::DrawTurnMarks(QPainter& painter, const Frame& frame) const {
    if (turnMarks_.empty()) return;
    // One turn wide, at least two pixels: a run of switched-off turns shows as one bar.
    const double turnWidth =
        std::max(2.0, (frame.Plot.width() - DataInset) / std::max(1.0, frame.X.High - frame.X.Low));
    // Under the axis, where no line can cover them: CAP first, TF below it.
    const double top = frame.Plot.bottom() + 1;
    painter.save();
    // Without antialiasing, neighbouring turns meet with no pale seam between them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ChartTurnMark& mark : turnMarks_) {
        const double x = frame.XOf(mark.Turn);
        if (mark.CapOff) painter.fillRect(QRectF(x, top, turnWidth, MarkStrip), CapOffColor);
        if (mark.TfOff) {
            painter.fillRect(QRectF(x, top + MarkStrip + 1, turnWidth, MarkStrip), TfOffColor);
        }
    }
    painter.restore();
}

// Gives the turn itself and not a position, because callers look rows up by equal turn. NaN means
// that no drawn table has a row; of two turns equally near, the one met first wins.
double GrowthChart::NearestTurn(const Frame& frame, double x) const {
    double nearest = std::numeric_limits<double>::quiet_NaN();
    double best = std::numeric_limits<double>::infinity();
    for (const Drawn& drawn : DrawnTables()) {
        for (const ResultRow& row : drawn.Table->Rows) {
            const double distance = std::abs(frame.XOf(row.Turn.Value) - x);
            if (distance < best) {
                best = distance;
                nearest = row.Turn.Value;
            }
        }
    }
    return nearest;
}

// The turn must match exactly. With 12.5 and -3 the line reads "Delivered: COL +12.50  CAP -3.00":
// a minus comes from the number, a plus is added by hand, and an amount of 0 is left out.
QString GrowthChart::DeliveredAt(double turn) const {
    const auto delivery =
        std::find_if(deliveries_.begin(), deliveries_.end(),
                     [turn](const ChartDelivery& d) { return d.Turn == turn; });
    if (delivery == deliveries_.end()) return {};
    auto amount = [](const char* cargo, double value) {
        const QString sign = value > 0 ? QStringLiteral(" +") : QStringLiteral(" ");
        return QString::fromLatin1(cargo) + sign + QString::number(value, 'f', 2);
    };
    QStringList parts;
    if (delivery->Col != 0) parts << amount("COL", delivery->Col);
    if (delivery->Cap != 0) parts << amount("CAP", delivery->Cap);
    if (parts.isEmpty()) return {};
    return QStringLiteral("Delivered: ") + parts.join(QStringLiteral("  "));
}

// The turn follows from the horizontal position alone, so the mouse need not be on a line. An
// empty text means nothing to show, and callers then show no tip.
QString GrowthChart::TipAt(const QPoint& pos) const {
    if (!notice_.isEmpty()) return {};
    const Frame frame = Layout();
    if (!frame.Plot.adjusted(-4, -4, 4, 4).contains(pos)) return {};
    const double turn = NearestTurn(frame, pos.x());
    if (std::isnan(turn)) return {};
    QStringList lines;
    bool first = true;
    for (const Drawn& drawn : DrawnTables()) {
        const auto& rows = drawn.Table->Rows;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [turn](const ResultRow& r) { return r.Turn.Value == turn; });
        // Tables may cover different turns; one without this turn is passed over, and the heading
        // comes from the first that has it.
        if (row == rows.end()) continue;
        if (first) {
            lines << QStringLiteral("Turn ") + FromCp1251(row->Turn.Text);
            const QString delivered = DeliveredAt(turn);
            if (!delivered.isEmpty()) lines << delivered;
        }
        first = false;
        QStringList values;
        if (drawn.Table->Layout == ResultTableLayout::WithSizeAndRes) {
            values << QStringLiteral("Size ") + FromCp1251(row->Size.Text)
                   << QStringLiteral("Res ") + FromCp1251(row->Res.Text);
        }
        values << QStringLiteral("Pop ") + FromCp1251(row->Pop.Text)
               << QStringLiteral("COL ") + FromCp1251(row->Col.Text)
               << QStringLiteral("L ") + FromCp1251(row->L.Text)
               << QStringLiteral("IND ") + FromCp1251(row->Ind.Text)
               << QStringLiteral("CAP ") + FromCp1251(row->Cap.Text);
        if (drawn.Name.isEmpty()) {
            lines << values;
        } else {
            // One line a table: its name, then its values.
            lines << drawn.Name + QStringLiteral(": ") + values.join(QStringLiteral("  "));
        }
        if (!row->Note.empty()) lines << FromCp1251(row->Note);
    }
    return lines.join(QLatin1Char('\n'));
}

// The columns are settled for all tables together before any row is built: 7 at least, 2 more when
// a table has Size and Res, 1 more for the name. The rows must add cells under the same conditions
// and in the same order, since the accessible cells index them by column.
ChartTable GrowthChart::TableOfValues() const {
    ChartTable out;
    const std::vector<Drawn> drawn = DrawnTables();
    const bool named = drawn.size() > 1 || (!drawn.empty() && !drawn.front().Name.isEmpty());
    const bool sizes = std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) {
        return d.Table->Layout == ResultTableLayout::WithSizeAndRes;
    });
    if (named) out.Columns << QStringLiteral("Variant");
    out.Columns << QStringLiteral("Turn");
    if (sizes) out.Columns << QStringLiteral("Size") << QStringLiteral("Res");
    out.Columns << QStringLiteral("Pop") << QStringLiteral("COL") << QStringLiteral("L")
                << QStringLiteral("IND") << QStringLiteral("CAP") << QStringLiteral("Note");
    QStringList summary;
    for (const Drawn& table : drawn) {
        for (const ResultRow& row : table.Table->Rows) {
            QStringList cells;
            if (named) cells << table.Name;
            cells << FromCp1251(row.Turn.Text);
            if (sizes) cells << FromCp1251(row.Size.Text) << FromCp1251(row.Res.Text);
            cells << FromCp1251(row.Pop.Text) << FromCp1251(row.Col.Text) << FromCp1251(row.L.Text)
                  << FromCp1251(row.Ind.Text) << FromCp1251(row.Cap.Text)
                  << FromCp1251(row.Note);
            out.Rows.push_back(cells);
        }
        // back() needs a row; a table without any adds nothing to the summary.
        if (table.Table->Rows.empty()) continue;
        const ResultRow& last = table.Table->Rows.back();
        QString line = (table.Name.isEmpty() ? QString() : table.Name + QStringLiteral(": ")) +
                       QStringLiteral("last turn ") + FromCp1251(last.Turn.Text);
        if (!last.TurnNote.empty()) line += QStringLiteral(" ") + FromCp1251(last.TurnNote);
        line += QStringLiteral(", Pop ") + FromCp1251(last.Pop.Text) + QStringLiteral(", COL ") +
                FromCp1251(last.Col.Text) + QStringLiteral(", IND ") + FromCp1251(last.Ind.Text) +
                QStringLiteral(", CAP ") + FromCp1251(last.Cap.Text);
        if (table.Table->Layout == ResultTableLayout::WithSizeAndRes)
            line += QStringLiteral(", Size ") + FromCp1251(last.Size.Text);
        summary << line;
    }
    // With no rows anywhere the notice stands in, so the chart still has something to say.
    out.Summary = summary.isEmpty() ? notice_ : summary.join(QStringLiteral("; "));
    return out;
}

void GrowthChart::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    double turn = std::numeric_limits<double>::quiet_NaN();
    if (notice_.isEmpty()) {
        const Frame frame = Layout();
        if (frame.Plot.adjusted(-4, -4, 4, 4).contains(pos)) turn = NearestTurn(frame, pos.x());
    }
    // NaN never equals NaN, so going from no turn to no turn needs its own test; without it each
    // move outside the plot would repaint.
    const bool moved = !(turn == hoverTurn_) && !(std::isnan(turn) && std::isnan(hoverTurn_));
    hoverTurn_ = turn;
    if (moved) {
        update();
        // The values follow the line at once, also while the chart's window is not the
        // active one (the player works in the main window beside it).
        const QString tip = TipAt(pos);
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(event->globalPosition().toPoint(), tip, this);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void GrowthChart::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home && key != Qt::Key_End) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The turns of the drawn tables, in order.
    std::vector<double> turns;
    for (const Drawn& drawn : DrawnTables())
        for (const ResultRow& row : drawn.Table->Rows) turns.push_back(row.Turn.Value);
    std::sort(turns.begin(), turns.end());
    // Overlaid tables repeat turns; without this a step could land on the same turn again.
    turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
    if (turns.empty() || !notice_.isEmpty()) return;
    // NaN compares false with everything, so without a hovered turn this is begin(). The branches
    // below do not use it then, and the first key press goes to the first turn, or with End to the
    // last.
    auto at = std::lower_bound(turns.begin(), turns.end(), hoverTurn_);
    double turn = turns.front();
    if (key == Qt::Key_End) {
        turn = turns.back();
    } else if (key == Qt::Key_Left && !std::isnan(hoverTurn_)) {
        // The iterator points to the first turn not below the hovered one, so the one before it is
        // the step back; at the first turn it stays.
        turn = at == turns.begin() ? turns.front() : *std::prev(at);
    } else if (key == Qt::Key_Right && !std::isnan(hoverTurn_)) {
        // With turns 1, 2 and 5, Right goes from 2 to 5 and stays at 5. From a turn that is not in
        // the list, say 3, the iterator already points to 5, the next one, and that is taken.
        turn = (at != turns.end() && *at == hoverTurn_) ? (std::next(at) == turns.end() ? *at : *std::next(at))
                                                         : (at == turns.end() ? turns.back() : *at);
    }
    hoverTurn_ = turn;
    update();
    const Frame frame = Layout();
    // Any height inside the plot would do, as TipAt goes by the horizontal position; the middle is
    // sure to be inside.
    const QPoint pos(static_cast<int>(frame.XOf(turn)), static_cast<int>(frame.Plot.center().y()));
    const QString tip = TipAt(pos);
    // The values of the turn are shown, and told to a screen reader, as the mouse's tooltip.
    if (!tip.isEmpty()) QToolTip::showText(mapToGlobal(pos), tip, this);
    // ChartInterface appends this to the chart's summary, so it must be set before the event below
    // makes a screen reader ask for it.
    setAccessibleDescription(tip);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

double GrowthChart::HoverTurn() const { return hoverTurn_; }

// No hover line is left behind when the mouse goes; this also drops a turn chosen by key.
void GrowthChart::leaveEvent(QEvent* event) {
    hoverTurn_ = std::numeric_limits<double>::quiet_NaN();
    update();
    QWidget::leaveEvent(event);
}

bool GrowthChart::event(QEvent* event) {
    // Qt's own tooltip request, sent when the mouse rests, is answered from the values under it
    // and goes no further to QWidget.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipAt(help->pos());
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
