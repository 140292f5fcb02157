#pragma once
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace kvorn {

class GrowthChart;
class LineList;

// The growth chart's own window. While it is open it follows the result memo: every
// calculation, every loaded variant and every edit of the table shows in the chart, read
// from the memo's lines as the player sees them. Closing it only hides it.
class GrowthChartWindow : public QWidget {
    Q_OBJECT
  public:
    // `table` is Memo1's lines (CP1251), `tableEdit` its editor, whose changes are followed.
    GrowthChartWindow(const LineList& table, QPlainTextEdit* tableEdit, QWidget* parent);

    // Shows the window in front, reading the table first.
    void Open();
    // Reads the table now.
    void Refresh();

    GrowthChart* Chart() const { return chart_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void TableChanged();

    const LineList& table_;
    GrowthChart* chart_;
    QTimer refresh_;
    bool stale_ = true;
    bool placed_ = false;
};

}  // namespace kvorn
