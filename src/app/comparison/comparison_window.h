#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "comparison_worker.h"
#include "chart/growth_chart.h"
#include "table_export.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvorn {

struct Session;
class SideBySideWindow;

// The comparison of the planet's variants (SpeedButton7, F6): every "Var<N>" directory
// beside the current variant's, each calculated afresh from its stored inputs as
// kvorn-calc --summary does, saving nothing, with its end (last turn, note, Pop, IND, CAP)
// and the length of its script. The calculations run on a worker thread (ComparisonWorker):
// a first list fills row by row, a list read again stays as it was until the new one is
// complete, and the line under it tells how far it is. The list sorts by any column; it is
// read again after each command of the main window while the window is open; closing the
// window stops a comparison under way. A double click or Enter asks to open
// the variant into the main window; the ticked variants are the ones laid over the growth
// chart. Esc or closing only hides it.
class ComparisonWindow : public QWidget {
    Q_OBJECT
  public:
    // The columns of the list.
    enum Column {
        DirectoryColumn,
        VariantColumn,
        StartColumn,
        LastColumn,
        NoteColumn,
        TfColumn,
        SizeColumn,
        PopColumn,
        IndColumn,
        CapColumn,
        LinesColumn,
        ColumnCount
    };

    // `session` is the main window's: its variant directory (or, before there is one, the
    // directory its fields lead to), its size ceiling and its decimal separator. `parent` is
    // the main window, which it opens beside; it is no child of it.
    ComparisonWindow(Session& session, QWidget* parent);
    ~ComparisonWindow() override;
    // Windows it opens clear of the first time, when they are shown (the chart).
    std::vector<QPointer<QWidget>> KeepClearOf;

    // Shows the window in front, reading the list first.
    void Open();
    // Reads the directories and calculates every variant, off the window's thread; a
    // comparison still under way is dropped.
    void Refresh();
    // A comparison is under way, or one is about to start (after a command, see RefreshLater).
    bool Calculating() const { return worker_ != nullptr || refreshQueued_; }
    // The main window's state may have changed: read again soon if open, else when shown.
    // `highlightCurrent` (after a calculation) moves the highlight to the window's variant.
    void RefreshLater(bool highlightCurrent = false);

    QTreeWidget* List() const { return list_; }
    // The ticked variants' tables, in the order of the list.
    std::vector<ChartOverlay> ChosenTables() const;
    // The list as it is sorted: the column names, then a row a variant, the note last.
    TableCells ListCells() const;
    // "Side by side": the two ticked variants' tables turn by turn and their scripts; only
    // with two ticked. Null until first opened.
    void ShowSideBySide();
    SideBySideWindow* SideBySide() const { return sideBySide_; }

  signals:
    // A double click or Enter on a variant; `dir` ends in the separator.
    void OpenRequested(const std::filesystem::path& dir);
    // The ticked variants, or their tables, changed.
    void ChosenChanged();
    // A comparison is complete and listed.
    void Calculated();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void KeepTheNoteReadable();
    using Entry = ComparedVariant;

    // `final`: the comparison is complete; before, the list shows the variants done so far.
    void Fill(bool final);
    // The directory of the variant the main window holds: the one it calculated, else, before
    // its first calculation, that of its fields.
    std::filesystem::path OwnVariantDir();
    void StopWorker();
    void TakeProgress(int done, int count);
    void Finish();
    void ShowPlace(const QString& state);
    void UpdateSideBySideButton();
    void RequestOpen(QTreeWidgetItem* item);
    const Entry* EntryOf(const QTreeWidgetItem* item) const;

    Session& session_;
    QPointer<QWidget> owner_;
    QTreeWidget* list_;
    QLabel* place_;
    QPushButton* sideBySideButton_;
    SideBySideWindow* sideBySide_ = nullptr;
    std::vector<Entry> entries_;
    // The comparison under way, and what it has done while the list shows the last one.
    ComparisonWorker* worker_ = nullptr;
    std::vector<Entry> pending_;
    bool rowByRow_ = false;
    QElapsedTimer sinceShown_;
    std::filesystem::path planetDir_;
    bool stale_ = true;
    bool refreshQueued_ = false;
    bool filling_ = false;
    bool placed_ = false;
    bool highlightCurrent_ = false;
    std::filesystem::path filledOwn_;
};

}  // namespace kvorn
