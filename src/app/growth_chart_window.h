#pragma once
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace kvorn {

class GrowthChart;
class LineList;

// The growth chart's own window. While it is open it follows the result memo: every
// calculation, every loaded variant and every edit of the table shows in the chart, read
// from the memo's lines as the player sees them. Ctrl+S saves the chart as a picture (PNG or
// SVG). Closing it only hides it.
class GrowthChartWindow : public QWidget {
    Q_OBJECT
  public:
    // `table` is Memo1's lines (CP1251), `tableEdit` its editor, whose changes are followed.
    GrowthChartWindow(const LineList& table, QPlainTextEdit* tableEdit, QWidget* parent);

    // Shows the window in front, reading the table first.
    void Open();
    // Shows the window without taking the focus from where the player works.
    void ShowBeside();
    // Reads the table now.
    void Refresh();

    // Saves the chart as it is drawn now into `path`: SVG when the name ends in ".svg"
    // (letter case aside), else PNG. Returns false when the file could not be written; a
    // file that was there before is then left as it was.
    bool SaveImage(const QString& path) const;
    // Ctrl+S: asks for a file name and saves; a failure is told in a message box.
    void SaveAs();

    GrowthChart* Chart() const { return chart_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void TableChanged();

    const LineList& table_;
    GrowthChart* chart_;
    QTimer refresh_;
    void PlaceOverOwner();

    bool stale_ = true;
    bool placed_ = false;
    QString lastSaveDir_;
};

}  // namespace kvorn
