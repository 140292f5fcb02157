#pragma once
#include <QWidget>
#include <vector>

#include "chart/chart_table.h"

// The planner's small chart: for each value tried, the last turn of its run (a dark line),
// and where known the CAP of the named turn (a red line on a scale of its own).
namespace kvorn {

class PlannerChart : public QWidget, public ChartTableSource {
  public:
    struct Point {
        double Value = 0;
        double LastTurn = 0;
        bool HasCap = false;
        double Cap = 0;
    };
    explicit PlannerChart(QWidget* parent);
    // The points with the caption under them; `wholeValues` when the values are turns.
    void SetPoints(std::vector<Point> points, const QString& caption, bool wholeValues);
    const std::vector<Point>& Points() const { return points_; }
    const QString& Caption() const { return caption_; }
    // The text of a value on the axis under the chart.
    QString ValueLabel(double value) const;
    // Where the lines are drawn: the widget less the room of the scales' labels either side
    // (at least 36 pixels, more for wider labels) and of the axis text below.
    QRectF PlotArea() const;
    QSize sizeHint() const override { return QSize(360, 120); }
    // The points as a table for a screen reader, with the caption as its summary.
    ChartTable TableOfValues() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Point> points_;
    QString caption_;
    bool wholeValues_ = false;
};

}  // namespace kvorn
