#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "table_export.h"

class QAbstractScrollArea;
class QMenu;
class QWidget;

namespace kvorn {

// Takes a table view to a spreadsheet: Ctrl+C and the context menu's "Копировать как
// таблицу" put its rows on the clipboard with tabs between the cells, "Сохранить как CSV..."
// writes the same cells as a CSV file. The view says which cells it holds (all, or those selected).
class TableCopy : public QObject {
    Q_OBJECT
  public:
    // The cells to copy: those selected, or all when `whole` (or nothing is selected). No
    // cells, or only the column names, leave the clipboard to the view's own copy.
    using CellsOf = std::function<TableCells(bool whole)>;
    // The file name the CSV dialog proposes, with its directory.
    using NameOf = std::function<QString()>;

    // `menuOf` gives the view's own context menu to add to (null for none).
    TableCopy(QAbstractScrollArea* view, CellsOf cells, NameOf csvName,
              std::function<QMenu*()> menuOf = {});

    // Ctrl+C: true when the table was copied.
    bool CopyAsTable();
    // Asks for a file name and writes the whole table as CSV; a failure is told in a box.
    void SaveAsCsv();
    // Writes the whole table as CSV into `path`, whole or not at all.
    bool WriteCsv(const QString& path) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowMenu(const QPoint& pos);

    QAbstractScrollArea* view_;
    CellsOf cells_;
    NameOf csvName_;
    std::function<QMenu*()> menuOf_;
};

}  // namespace kvorn
