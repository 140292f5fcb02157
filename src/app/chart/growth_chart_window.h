#pragma once
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace kvorn {

class GrowthChart;
class LineList;

// The growth chart's own window. While it is open it follows the result memo: every
// calculation, every loaded variant and every edit of the table shows in the chart, read
// from the memo's lines as the player sees them, with the deliveries of the script. Its
// context menu saves the chart as a picture (PNG or SVG, Ctrl+S), copies it to the
// clipboard (Ctrl+C) and shows or hides each column. Closing it only hides it.
//
// A window of its own, owned by no other: it opens beside the main window and never stays
// above it.
class GrowthChartWindow : public QWidget {
    Q_OBJECT
  public:
    // `table` is Memo1's lines (CP1251), `tableEdit` its editor, whose changes are followed;
    // `script` and `scriptEdit` the same of Memo2. `owner` is the main window.
    GrowthChartWindow(const LineList& table, QPlainTextEdit* tableEdit, const LineList& script,
                      QPlainTextEdit* scriptEdit, QWidget* owner);
    // The name the save dialog proposes, with its directory.
    std::function<QString()> DefaultName;
    // Windows it opens clear of, when they are shown (the comparison).
    std::vector<QPointer<QWidget>> KeepClearOf;

    // Shows the window in front, reading the table first.
    void Open();
    // Shows the window without taking the focus from where the player works.
    void ShowBeside();
    // Reads the table now.
    void Refresh();

    // Saves the chart as it is drawn now into `path`: SVG for a name ending in ".svg", PNG
    // for ".png" (letter case aside). Returns false for any other name, which is never given
    // a picture of another kind, and when the file could not be written; a file that was
    // there before is then left as it was.
    bool SaveImage(const QString& path) const;
    // Ctrl+S: asks for a file name and saves; a name without a suffix gets ".png", one with
    // another suffix is refused; a failure is told in a message box.
    void SaveAs();
    // Ctrl+C: the picture to the clipboard.
    void CopyPicture() const;

    GrowthChart* Chart() const { return chart_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void TableChanged();
    void PlaceBesideOwner();
    void ReadDeliveries();

    const LineList& table_;
    const LineList& script_;
    QPointer<QWidget> owner_;
    GrowthChart* chart_;
    QTimer refresh_;

    bool stale_ = true;
    bool placed_ = false;
    QString lastSaveDir_;
};

}  // namespace kvorn
