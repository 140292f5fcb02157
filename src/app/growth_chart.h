#pragma once
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "chart_scale.h"
#include "simulation/result_table_reader.h"

namespace kvorn {

// One line of the chart: a column of the result table against the turn.
struct ChartSeries {
    QString Name;  // "Pop", "IND", "CAP", "Size": the column's heading
    QColor Color;
    // Size is drawn as a wide, light band behind the others: on a full planet the
    // population's line runs inside it.
    double Width = 2;
    // (turn, value) of every row; a value that is no number ("NAN", "INF") is left out.
    std::vector<QPointF> Points;
};

// A turn whose row carries a note: the ceiling passed, the resources exhausted, the end.
struct ChartMarker {
    double Turn = 0;
    QString Note;
};

// The growth of the planet drawn from a result table: Pop, IND and CAP (and Size with the
// terraforming layout) against the turn, the turns of the notes as vertical markers. A table
// without rows gives an empty chart with a short notice instead.
class GrowthChart : public QWidget {
    Q_OBJECT
  public:
    explicit GrowthChart(QWidget* parent = nullptr);

    void SetTable(ResultTable table);

    const std::vector<ChartSeries>& Series() const { return series_; }
    const std::vector<ChartMarker>& Markers() const { return markers_; }
    // Shown instead of the lines; empty when the table has rows.
    const QString& Notice() const { return notice_; }
    // The game, planet and variant from the table's heading block.
    const QString& Caption() const { return caption_; }

    // The tooltip at a point of the widget: the turn nearest to it with its values as the
    // table shows them and its note; empty outside the plot.
    QString TipAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // Where things go at the widget's present size.
    struct Frame {
        QRectF Plot;
        AxisScale X;
        AxisScale Y;
        double LegendTop = 0;
        double XOf(double turn) const;
        double YOf(double value) const;
    };
    Frame Layout() const;
    void DrawAxes(QPainter& painter, const Frame& frame) const;
    void DrawMarkerLines(QPainter& painter, const Frame& frame) const;
    void DrawMarkerLabels(QPainter& painter, const Frame& frame) const;
    void DrawSeries(QPainter& painter, const Frame& frame) const;
    void DrawLegend(QPainter& painter, const Frame& frame) const;
    int NearestRow(const Frame& frame, double x) const;

    ResultTable table_;
    std::vector<ChartSeries> series_;
    std::vector<ChartMarker> markers_;
    QString notice_;
    QString caption_;
    double firstTurn_ = 0;
    double lastTurn_ = 1;
    double lowValue_ = 0;
    double highValue_ = 1;
};

}  // namespace kvorn
