#pragma once
#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>
#include <limits>
#include <vector>

#include "chart_scale.h"
#include "chart_table.h"
#include "label_placement.h"
#include "simulation/result_table_reader.h"

namespace kvorn {

// One line of the chart: a column of a result table against the turn.
struct ChartSeries {
    QString Name;  // "Pop", "COL", "IND", "CAP", "Size": the column's heading
    // Whose table: empty for the window's own table when no variant is laid over it, else
    // the name of the table in the legend.
    QString Variant;
    QColor Color;
    // Size is drawn as a wide, light band behind the others: on a full planet the
    // population's line runs inside it.
    double Width = 2;
    // With variants laid over each other, the colour tells the variant and the style the
    // column.
    Qt::PenStyle Style = Qt::SolidLine;
    // (turn, value) of every row; a value that is no number ("NAN", "INF") is left out.
    std::vector<QPointF> Points;
};

// A turn whose row carries a note: the ceiling passed, the resources exhausted, the end.
struct ChartMarker {
    double Turn = 0;
    QString Note;
};

// A turn whose row carries the marker "CAP=not" or "TF=not": the switch was off in the turn
// that led from this row to the next.
struct ChartTurnMark {
    double Turn = 0;
    bool CapOff = false;
    bool TfOff = false;
};

// A turn with deliveries of the script: colonists, capital or both.
struct ChartDelivery {
    double Turn = 0;
    double Col = 0;
    double Cap = 0;
};

// Another variant's table, drawn over the window's own.
struct ChartOverlay {
    QString Name;  // "Var2"
    ResultTable Table;
};

// The growth of the planet drawn from a result table: Pop, COL, IND and CAP (and Size with
// the terraforming layout) against the turn, the turns of the notes as vertical markers and
// the turns of "CAP=not" and "TF=not" along the turn axis. Other variants' tables can be
// laid over it on the same turn axis, one colour per table. Without rows to draw the chart
// is empty with a short notice instead.
class GrowthChart : public QWidget, public ChartTableSource {
    Q_OBJECT
  public:
    explicit GrowthChart(QWidget* parent = nullptr);

    // The window's own table.
    void SetTable(ResultTable table);
    // The variants drawn over it; none gives the chart of the table alone.
    void SetOverlays(std::vector<ChartOverlay> overlays);
    // The deliveries of the window's own script, marked under the turn axis.
    void SetDeliveries(std::vector<ChartDelivery> deliveries);
    // Shows or hides a column ("Pop", "COL", "IND", "CAP", "Size") in every table.
    void SetColumnVisible(const QString& column, bool visible);
    bool ColumnVisible(const QString& column) const { return !hidden_.contains(column); }
    // The columns the tables have, shown or not.
    QStringList ColumnNames() const;

    // The colour of a variant's lines when variants are laid over each other: taken from
    // its name ("Var3"), so that it stays the same whatever else is ticked, and in which
    // order.
    static QColor VariantColor(const QString& variant);
    // The marker shape of a variant's lines when variants are laid over each other (0 to 4:
    // circle, square, triangle, diamond, cross), taken from its name as its colour is.
    static int VariantMarker(const QString& variant);

    const std::vector<ChartSeries>& Series() const { return series_; }
    const std::vector<ChartMarker>& Markers() const { return markers_; }
    const std::vector<ChartTurnMark>& TurnMarks() const { return turnMarks_; }
    const std::vector<ChartOverlay>& Overlays() const { return overlays_; }
    const std::vector<ChartDelivery>& DeliveryMarks() const { return deliveries_; }
    // The texts of the legend, in their order.
    QStringList LegendTexts() const;
    // Where the notes' labels stand at the widget's present size, in the order of Markers().
    std::vector<QRectF> MarkerLabelRects() const;
    // Whether `rect` (widget pixels) covers a part of a drawn line at the present size.
    bool CoversLine(const QRectF& rect) const;
    // The drawn lines that pass through `rect`.
    std::vector<const ChartSeries*> SeriesUnder(const QRectF& rect) const;
    // Shown instead of the lines; empty when there are rows to draw.
    const QString& Notice() const { return notice_; }
    // The game, planet and variant from the table's heading block.
    const QString& Caption() const { return caption_; }

    // The tooltip at a point of the widget: the turn nearest to it with each table's values
    // as the table shows them and the row's note; empty outside the plot.
    QString TipAt(const QPoint& pos) const;
    // The line of the tip that lists the deliveries of the window's own script at `turn`
    // ("Delivered: COL +1.00  CAP -2.00"); empty for a turn without one.
    QString DeliveredAt(double turn) const;

    // The values drawn, as the tables show them, for a screen reader: one row a turn (and a
    // table, when variants are laid over each other), and the last turn of each table with its
    // note and last values as the summary.
    ChartTable TableOfValues() const override;
    // The turn of the hover line (NaN when there is none).
    double HoverTurn() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // One entry of the legend: a line in its pen, a block of switched-off turns, or the
    // mark of a delivery.
    enum class LegendKind { Line, CapOffBlock, TfOffBlock, ColDelivery, CapDelivery };
    struct LegendEntry {
        QString Text;
        QPen Pen;
        LegendKind Kind = LegendKind::Line;
    };
    // Where things go at the widget's present size.
    struct Frame {
        QRectF Plot;
        AxisScale X;
        AxisScale Y;
        std::vector<QPointF> LegendAt;  // the top left of each legend entry
        double MarkBand = 0;            // the height of the turn marks under the axis
        double XOf(double turn) const;
        double YOf(double value) const;
    };
    // A table drawn, with the name it has in the legend and the tooltip.
    struct Drawn {
        QString Name;
        const ResultTable* Table;
    };

    void Rebuild();
    std::vector<Drawn> DrawnTables() const;
    std::vector<LegendEntry> Legend() const;
    Frame Layout() const;
    void DrawAxes(QPainter& painter, const Frame& frame) const;
    void DrawTurnMarks(QPainter& painter, const Frame& frame) const;
    void DrawMarkerLines(QPainter& painter, const Frame& frame) const;
    void DrawMarkerLabels(QPainter& painter, const Frame& frame) const;
    void DrawSeries(QPainter& painter, const Frame& frame) const;
    void DrawLegend(QPainter& painter, const Frame& frame) const;
    void DrawSwitchBands(QPainter& painter, const Frame& frame) const;
    void DrawDeliveries(QPainter& painter, const Frame& frame) const;
    void DrawHover(QPainter& painter, const Frame& frame) const;
    // Where the notes' labels stand (label_placement.h), in the order of the markers.
    std::vector<QRectF> PlaceLabels(const Frame& frame) const;
    // The series as drawn, in the widget's pixels.
    static chart::DrawnLine DrawnLineOf(const Frame& frame, const ChartSeries& series);
    double NearestTurn(const Frame& frame, double x) const;

    ResultTable table_;
    std::vector<ChartOverlay> overlays_;
    std::vector<ChartSeries> series_;
    std::vector<ChartMarker> markers_;
    std::vector<ChartTurnMark> turnMarks_;
    std::vector<ChartDelivery> deliveries_;
    QSet<QString> hidden_;
    double hoverTurn_ = std::numeric_limits<double>::quiet_NaN();
    QString notice_;
    QString caption_;
    double firstTurn_ = 0;
    double lastTurn_ = 1;
    double lowValue_ = 0;
    double highValue_ = 1;
};

}  // namespace kvorn
