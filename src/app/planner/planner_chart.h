#pragma once
#include <QWidget>
#include <vector>

// The planner's small chart: for each value tried, the last turn of its run (a dark line),
// and where known the CAP of the named turn (a red line on a scale of its own).
namespace kvorn {

class PlannerChart : public QWidget {
  public:
    struct Point {
        double Value = 0;
        double LastTurn = 0;
        bool HasCap = false;
        double Cap = 0;
    };
    explicit PlannerChart(QWidget* parent);
    void SetPoints(std::vector<Point> points);
    const std::vector<Point>& Points() const { return points_; }
    QSize sizeHint() const override { return QSize(360, 120); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Point> points_;
};

}  // namespace kvorn
