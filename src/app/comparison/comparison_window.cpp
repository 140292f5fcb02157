#include "comparison_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTimer>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "dialogs/icons.h"
#include "dialogs/screen_centre.h"
#include "encoding/cp1251.h"
#include "encoding/path_string.h"
#include "fonts.h"
#include "form/session.h"
#include "message_boxes.h"
#include "side_by_side_window.h"
#include "table_copy.h"
#include "keyboard_reach.h"
#include "palette_colours.h"
#include "ui_text.h"
#include "variants/variant_store.h"
#include "window_beside.h"
#include "window_placement.h"

namespace kvorn {

namespace {

const QString SortColumnKey = QStringLiteral("sortColumn");
const QString SortOrderKey = QStringLiteral("sortOrder");

// The value a numeric column sorts by; none for a text or an empty cell.
constexpr int SortRole = Qt::UserRole;
// The index of the row's variant in the window's entries.
constexpr int EntryRole = Qt::UserRole + 1;

// Sorts numbers by their value (turn 100 after turn 99), a cell without a number before
// every number, and texts alphabetically.
class ComparisonItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, SortRole);
        const QVariant theirs = other.data(column, SortRole);
        if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
        if (mine.isValid() != theirs.isValid()) return theirs.isValid();
        return text(column).localeAwareCompare(other.text(column)) < 0;
    }
};

void SetNumber(QTreeWidgetItem& item, int column, const std::string& cp1251) {
    const QString text = FromCp1251(cp1251);
    item.setText(column, text);
    item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok) item.setData(column, SortRole, value);
}

}  // namespace

ComparisonWindow::ComparisonWindow(Session& session, QWidget* parent)
    // A window of its own beside the main window, like the growth chart: owned by no other,
    // so that it never stays above the main window. The main window closes and deletes it.
    : QWidget(nullptr, Qt::Window),
      session_(session),
      owner_(parent),
      list_(new QTreeWidget(this)),
      place_(new QLabel(this)),
      sideBySideButton_(new QPushButton(QStringLiteral("Side by side"), this)) {
    setObjectName(QStringLiteral("ComparisonWindow"));
    setFont(WindowFont());
    setWindowTitle(Ui("Сравнить варианты"));
    setWindowIcon(ToolIcon(QStringLiteral("compare")));

    list_->setObjectName(QStringLiteral("VariantList"));
    list_->setAccessibleName(Ui("Варианты планеты"));
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({QStringLiteral("Directory"), QStringLiteral("Variant"),
                            QStringLiteral("Start"), QStringLiteral("Last"), QStringLiteral("Note"),
                            QStringLiteral("TF"), QStringLiteral("Size"), QStringLiteral("Pop"),
                            QStringLiteral("IND"), QStringLiteral("CAP"), QStringLiteral("Lines")});
    list_->headerItem()->setToolTip(DirectoryColumn,
                                    Ui("Отмеченные варианты показываются на графике роста"));
    list_->headerItem()->setToolTip(LinesColumn, Ui("Строк в командах"));
    list_->headerItem()->setToolTip(TfColumn, Ui("С учетом терраформинга"));
    list_->headerItem()->setToolTip(SizeColumn, Ui("Размер планеты в конце расчета"));
    for (int column : {VariantColumn, StartColumn, LastColumn, SizeColumn, PopColumn, IndColumn,
                       CapColumn, LinesColumn}) {
        list_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(true);
    // The order the player last sorted by, kept with the windows' places.
    {
        const std::unique_ptr<QSettings> settings = UserLayoutSettings();
        settings->beginGroup(objectName());
        const int column = settings->value(SortColumnKey, int(DirectoryColumn)).toInt();
        const int order = settings->value(SortOrderKey, int(Qt::AscendingOrder)).toInt();
        list_->sortByColumn(
            column >= 0 && column < ColumnCount ? column : int(DirectoryColumn),
            order == int(Qt::DescendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    connect(list_->header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                const std::unique_ptr<QSettings> settings = UserLayoutSettings();
                settings->beginGroup(objectName());
                settings->setValue(SortColumnKey, column);
                settings->setValue(SortOrderKey, int(order));
            });
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(NoteColumn, QHeaderView::Stretch);
    list_->installEventFilter(this);

    place_->setObjectName(QStringLiteral("PlanetDirLabel"));
    place_->setTextFormat(Qt::PlainText);
    place_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(list_, 1);
    auto* strip = new QHBoxLayout;
    strip->addWidget(place_, 1);
    sideBySideButton_->setObjectName(QStringLiteral("SideBySideButton"));
    sideBySideButton_->setToolTip(Ui("Два отмеченных варианта ход за ходом, с разницей"));
    sideBySideButton_->setEnabled(false);
    strip->addWidget(sideBySideButton_, 0, Qt::AlignTop);
    layout->addLayout(strip);
    connect(sideBySideButton_, &QPushButton::clicked, this, &ComparisonWindow::ShowSideBySide);
    connect(this, &ComparisonWindow::ChosenChanged, this,
            &ComparisonWindow::UpdateSideBySideButton);
    resize(780, 300);

    // The whole list, as it is sorted, to a spreadsheet; the note last, as in every table.
    new TableCopy(
        list_, [this](bool) { return ListCells(); },
        [this] {
            return planetDir_.empty() ? QString() : PathToQString(planetDir_ / "variants.csv");
        });

    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { RequestOpen(item); });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (!filling_ && column == DirectoryColumn) emit ChosenChanged();
    });
}

void ComparisonWindow::Open() {
    // Closed, it followed nothing: the fields may lead to another planet by now, and variants
    // may have been stored meanwhile.
    if (stale_ || !isVisible()) Refresh();
    if (!placed_) {
        placed_ = true;
        // Where the user left it; the first time beside the main window.
        if (!KeepWindowPlacement(this)) {
            std::vector<const QWidget*> others;
            for (const QPointer<QWidget>& other : KeepClearOf) others.push_back(other);
            MoveBeside(this, owner_, others);
        }
    }
    show();
    raise();
    activateWindow();
    list_->setFocus();
}

void ComparisonWindow::RefreshLater(bool highlightCurrent) {
    stale_ = true;
    highlightCurrent_ = highlightCurrent_ || highlightCurrent;
    if (!isVisible() || refreshQueued_) return;
    // Not inside the command that changed things: it may be running from this very list.
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        if (stale_ && isVisible()) Refresh();
    });
}

void ComparisonWindow::Refresh() {
    stale_ = false;
    StopWorker();
    const ProgramState& state = session_.State;
    ComparisonRequest request;
    request.Current = OwnVariantDir();
    request.MaxSizePlanet = state.MaxSizePlanet;
    request.DecimalSeparator = session_.Sys.DecimalSeparator();
    request.GroupSeparator = session_.Sys.GroupSeparator();
    const std::filesystem::path planetDir = PlanetDirOf(request.Current);
    // Another planet's rows would stand for this one's meanwhile: the list starts empty and
    // fills as the variants come. The same planet's stay until the new ones are complete.
    rowByRow_ = planetDir != planetDir_ || list_->topLevelItemCount() == 0;
    planetDir_ = planetDir;
    if (rowByRow_) {
        entries_.clear();
        Fill(false);
    }
    sinceShown_.invalidate();
    worker_ = new ComparisonWorker(std::move(request), this);
    connect(worker_, &ComparisonWorker::Progressed, this, &ComparisonWindow::TakeProgress);
    connect(worker_, &ComparisonWorker::Listed, this,
            [this](int count) { TakeProgress(0, count); });
    connect(worker_, &ComparisonWorker::Finished, this, &ComparisonWindow::Finish);
    ShowPlace(Ui("  —  расчет вариантов…"));
}

std::filesystem::path ComparisonWindow::OwnVariantDir() {
    const std::filesystem::path& calculated = session_.State.VariantDir;
    return calculated.empty() ? VariantDirOfFields(session_) : calculated;
}

void ComparisonWindow::StopWorker() {
    if (!worker_) return;
    // It deletes itself once its thread has seen the request.
    worker_->Abandon();
    worker_ = nullptr;
    pending_.clear();
}

void ComparisonWindow::TakeProgress(int done, int count) {
    std::vector<Entry> taken = worker_->TakeDone();
    std::vector<Entry>& into = rowByRow_ ? entries_ : pending_;
    for (Entry& entry : taken) into.push_back(std::move(entry));
    // Variants that come quickly are shown together: the list is built anew each time, and
    // the line under it is laid out anew.
    if (sinceShown_.isValid() && sinceShown_.elapsed() < 100) return;
    sinceShown_.start();
    if (rowByRow_ && !taken.empty()) Fill(false);
    ShowPlace(Ui("  —  расчет вариантов: %1 из %2…").arg(done).arg(count));
}

void ComparisonWindow::Finish() {
    // Every variant done was handed over before this.
    if (!rowByRow_) entries_ = std::exchange(pending_, {});
    worker_->deleteLater();
    worker_ = nullptr;
    Fill(true);
    ShowPlace(QString());
    emit ChosenChanged();
    emit Calculated();
}

void ComparisonWindow::ShowPlace(const QString& state) {
    const QString dir = PathToQString(planetDir_);
    if (!state.isEmpty()) {
        place_->setText(dir + state);
    } else {
        place_->setText(entries_.empty()
                            ? Ui("Нет сохраненных вариантов в ") + dir
                            : dir + Ui("  —  двойной щелчок или Enter открывает вариант, "
                                       "отмеченные видны на графике"));
    }
}

void ComparisonWindow::Fill(bool final) {
    // The ticks and the highlighted row stay with their directories.
    QSet<QString> ticked;
    QString currentName;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->checkState(DirectoryColumn) == Qt::Checked) {
            ticked.insert(item->text(DirectoryColumn));
        }
    }
    if (list_->currentItem()) currentName = list_->currentItem()->text(DirectoryColumn);
    const std::filesystem::path own = OwnVariantDir();
    // After a calculation, and whenever the window holds another variant than before, the
    // highlight goes to the window's variant, so that Enter opens the one shown in bold.
    // Rows still coming leave that to the complete list.
    const bool toOwn = highlightCurrent_ || own != filledOwn_;
    if (final) {
        highlightCurrent_ = false;
        filledOwn_ = own;
    }
    QTreeWidgetItem* ownItem = nullptr;

    filling_ = true;
    list_->setSortingEnabled(false);
    list_->clear();
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const SummaryLine& line = entry.Summary.Line;
        auto* item = new ComparisonItem(list_);
        const QString name = FromCp1251(entry.Variant.Name);
        item->setText(DirectoryColumn, name);
        item->setData(DirectoryColumn, SortRole, entry.Variant.Number);
        item->setData(DirectoryColumn, EntryRole, static_cast<qulonglong>(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(DirectoryColumn, ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(DirectoryColumn, PathToQString(entry.Variant.Dir));
        SetNumber(*item, VariantColumn, line.Variant);
        SetNumber(*item, StartColumn, line.StartTurn);
        SetNumber(*item, LastColumn, line.LastTurn);
        // An error that names a file shows its real name.
        const std::optional<PlatformError>& failure = entry.Summary.Failure;
        item->setText(NoteColumn, failure && failure->File() ? ErrorMessageText(*failure)
                                                             : FromCp1251(line.Note));
        const bool terraforming = entry.Summary.Table.Layout == ResultTableLayout::WithSizeAndRes;
        if (!line.Variant.empty()) {
            item->setText(TfColumn, terraforming ? QStringLiteral("yes") : QStringLiteral("no"));
        }
        SetNumber(*item, SizeColumn, entry.EndSize);
        SetNumber(*item, PopColumn, line.Pop);
        SetNumber(*item, IndColumn, line.Ind);
        SetNumber(*item, CapColumn, line.Cap);
        // A variant that could not be loaded has no script to count.
        SetNumber(*item, LinesColumn,
                  entry.Summary.Line.Variant.empty() ? std::string()
                                                     : std::to_string(entry.Summary.ScriptLines));
        if (entry.Summary.Failed) item->setForeground(NoteColumn, FailedNoteText(list_->palette()));
        if (entry.Variant.Dir == own) {
            // The variant the main window holds.
            QFont bold = item->font(DirectoryColumn);
            bold.setBold(true);
            for (int column = 0; column < ColumnCount; ++column) item->setFont(column, bold);
        }
        if (entry.Variant.Dir == own) ownItem = item;
        if (name == currentName) current = item;
    }
    if (ownItem && (toOwn || !current)) current = ownItem;
    list_->setSortingEnabled(true);
    if (final && !current && list_->topLevelItemCount() > 0) current = list_->topLevelItem(0);
    if (current) list_->setCurrentItem(current);
    KeepTheNoteReadable();
    filling_ = false;
}

void ComparisonWindow::KeepTheNoteReadable() {
    // The other columns take what their contents need; the note keeps room for a note such
    // as "The End.  CAP=POP" at any font size, so that a remembered small window never cuts
    // it down to a letter (the window grows to fit instead).
    int others = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        if (column != NoteColumn && !list_->isColumnHidden(column))
            others += list_->header()->sectionSize(column);
    }
    const int note = list_->fontMetrics().horizontalAdvance(QStringLiteral("The End.  CAP=POP")) +
                     2 * list_->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    list_->setMinimumWidth(others + note + list_->verticalScrollBar()->sizeHint().width() +
                           2 * list_->frameWidth());
}

ComparisonWindow::~ComparisonWindow() {
    // Each worker still running waits for its thread here, before the list goes.
    for (ComparisonWorker* worker : findChildren<ComparisonWorker*>(Qt::FindDirectChildrenOnly)) {
        delete worker;
    }
    delete sideBySide_;
}

void ComparisonWindow::UpdateSideBySideButton() {
    int ticked = 0;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (list_->topLevelItem(i)->checkState(DirectoryColumn) == Qt::Checked) ++ticked;
    }
    sideBySideButton_->setEnabled(ticked == 2);
}

void ComparisonWindow::ShowSideBySide() {
    std::vector<SideBySideWindow::Side> sides;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->checkState(DirectoryColumn) != Qt::Checked) continue;
        if (const Entry* entry = EntryOf(item)) {
            sides.push_back(
                {FromCp1251(entry->Variant.Name), entry->Summary.Table, entry->Variant.Dir});
        }
    }
    if (sides.size() != 2) return;
    // The lower number on the left, whatever the list's order.
    const auto number = [this](const SideBySideWindow::Side& side) {
        for (const Entry& entry : entries_) {
            if (entry.Variant.Dir == side.Dir) return entry.Variant.Number;
        }
        return 0;
    };
    if (number(sides[1]) < number(sides[0])) std::swap(sides[0], sides[1]);
    const bool first = !sideBySide_;
    if (first) {
        sideBySide_ = new SideBySideWindow;
        ReturnFocusOnClose(sideBySide_, this);
    }
    sideBySide_->Show(sides[0], sides[1]);
    if (first && !KeepWindowPlacement(sideBySide_)) MoveBeside(sideBySide_, this, {owner_});
    sideBySide_->show();
    sideBySide_->raise();
    sideBySide_->activateWindow();
}

TableCells ComparisonWindow::ListCells() const {
    TableCells cells;
    if (list_->topLevelItemCount() == 0) return cells;
    std::vector<int> columns;
    for (int column = 0; column < list_->columnCount(); ++column) {
        if (column != NoteColumn) columns.push_back(column);
    }
    columns.push_back(NoteColumn);
    std::vector<std::string> names;
    for (int column : columns) {
        names.push_back(column == NoteColumn ? std::string("note")
                                             : list_->headerItem()->text(column).toStdString());
    }
    cells.push_back(std::move(names));
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        std::vector<std::string> row;
        for (int column : columns) row.push_back(item->text(column).toStdString());
        cells.push_back(std::move(row));
    }
    return cells;
}

const ComparisonWindow::Entry* ComparisonWindow::EntryOf(const QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    const qulonglong index = item->data(DirectoryColumn, EntryRole).toULongLong();
    return index < entries_.size() ? &entries_[index] : nullptr;
}

std::vector<ChartOverlay> ComparisonWindow::ChosenTables() const {
    std::vector<ChartOverlay> chosen;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->checkState(DirectoryColumn) != Qt::Checked) continue;
        if (const Entry* entry = EntryOf(item)) {
            chosen.push_back({FromCp1251(entry->Variant.Name), entry->Summary.Table});
        }
    }
    return chosen;
}

void ComparisonWindow::RequestOpen(QTreeWidgetItem* item) {
    if (const Entry* entry = EntryOf(item)) emit OpenRequested(entry->Variant.Dir);
}

void ComparisonWindow::showEvent(QShowEvent* event) {
    // Calculations made while the window was hidden are read before it is seen.
    if (stale_) Refresh();
    QWidget::showEvent(event);
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
    // Nobody is looking: the comparison stops, and the next opening reads the planet anew.
    if (worker_) {
        StopWorker();
        stale_ = true;
    }
    QWidget::closeEvent(event);
}

void ComparisonWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ComparisonWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RequestOpen(list_->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kvorn
