/*
 * Lists a game's plans in a sortable table with a picture below it, and writes plans from the
 * planet table on the clipboard. Refresh starts a background job that reads the overview, and Fill
 * shows what it found. An import goes from ImportFromClipboard over TickTheRace to WriteThePlans,
 * whose own job ends in FinishImport and a new Refresh. Each job writes into a shared result that
 * is read on the window's thread after Finished, and overviewJob_ or importJob_ is non-null just
 * while its job is under way.
 */
#include "game/game_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

#include "background_job.h"
#include "encoding/cp1251.h"
#include "encoding/native_name.h"
#include "encoding/platform_error.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "game/game_file.h"
#include "game/cargo_window.h"
#include "game/game_picture.h"
#include "table_copy.h"
#include "text/clipboard_reader.h"
#include "user_locale/user_locale.h"

namespace kvorn {

namespace {

// The calculations of the window's game with the window's decimal separator and the user's
// clock, as the window's own Calculate takes them.
class WindowClockPlatform final : public MemoryPlatform {
  public:
    // The separator comes in as a value that the window read from its session beforehand, so the
    // worker does not reach into the session for it.
    explicit WindowClockPlatform(char decimalSeparator) {
        FixedDecimalSeparator = decimalSeparator;
    }
    std::string NowText() override { return UserNowText(); }
};

// The order must match GameWindow::Column and the texts in Fill. A heading too few would still
// compile and leave a null pointer at the end, from which the copy's std::string cannot be built.
const char* const GameHeadings[GameWindow::ColumnCount] = {
    "Planet", "Name",    "Variant", "Start",    "Size",     "Res",      "Pop",   "COL",
    "IND",    "CAP",     "Last",    "Pop end",  "IND end",  "CAP end",  "COL in", "COL out",
    "CAP in", "CAP out", "Pop drift", "IND drift", "CAP drift", "Note"};

// A cell that sorts as a number where it holds one.
class GameNumberItem : public QTableWidgetItem {
  public:
    explicit GameNumberItem(const QString& text) : QTableWidgetItem(text) {}
    // Two numbers compare by value, so "9" comes before "10"; a number comes before a cell that
    // holds none, such as an empty one; two such cells compare as text.
    bool operator<(const QTableWidgetItem& other) const override {
        bool mine = false;
        bool theirs = false;
        const double a = text().toDouble(&mine);
        const double b = other.text().toDouble(&theirs);
        if (mine && theirs) return a < b;
        if (mine != theirs) return mine;
        return text() < other.text();
    }
};

QString GameText(const std::string& cp1251) { return FromCp1251(cp1251); }

// The row's note: what the last table said of the planet, its drift's note, the run's note.
QString GameNoteOf(const OverviewRow& row) {
    // Empty parts are left out, so a row without remarks gets an empty note and no stray
    // separator.
    QStringList parts;
    if (row.NotInLastTable) parts << QString::fromLatin1(NotInTheLastTable);
    if (!row.DriftNote.empty()) parts << GameText(row.DriftNote);
    if (!row.Note.empty()) parts << GameText(row.Note);
    return parts.join(QStringLiteral("; "));
}

// The race most of the table's planets have: the player's, as a rule.
std::string LikeliestRace(const std::vector<PlanetLine>& table) {
    // The map runs through the names in sorted order and only a strictly higher count replaces the
    // leader, so of two races with 3 planets each the one that sorts first wins. A table with
    // unowned planets alone gives an empty name.
    std::map<std::string, int> count;
    for (const PlanetLine& planet : table) {
        if (!planet.Unowned && !planet.Race.empty()) ++count[planet.Race];
    }
    std::string race;
    int most = 0;
    for (const auto& [name, n] : count) {
        if (n > most) {
            most = n;
            race = name;
        }
    }
    return race;
}

}  // namespace

// Qt::Window makes this a window of its own, while the parent still owns and deletes it. The
// session is kept by reference and has to outlive the window.
GameWindow::GameWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("GameWindow"));
    setWindowTitle(QStringLiteral("Game"));
    resize(980, 560);

    auto* top = new QHBoxLayout;
    auto* gameLabel = new QLabel(QStringLiteral("Game:"));
    gameName_ = new QLineEdit;
    gameName_->setObjectName(QStringLiteral("GameName"));
    gameName_->setAccessibleName(QStringLiteral("Game"));
    gameLabel->setBuddy(gameName_);
    importButton_ = new QPushButton(QStringLiteral("Import the client's table"));
    importButton_->setObjectName(QStringLiteral("ImportTable"));
    top->addWidget(gameLabel);
    top->addWidget(gameName_, 1);
    planButton_ = new QPushButton(QStringLiteral("This is the plan"));
    planButton_->setObjectName(QStringLiteral("ThisIsThePlan"));
    planButton_->setToolTip(
        QStringLiteral("The variant of the main window becomes its planet's plan in the game"));
    top->addWidget(importButton_);
    top->addWidget(planButton_);
    auto* cargoButton = new QPushButton(QStringLiteral("Cargo"));
    cargoButton->setObjectName(QStringLiteral("OpenCargo"));
    cargoButton->setToolTip(QStringLiteral(
        "What the planets produce, the ledger of loads and unloads, where a shipment gains most"));
    top->addWidget(cargoButton);

    importPanel_ = new QWidget;
    importPanel_->setObjectName(QStringLiteral("ImportPanel"));
    auto* panel = new QVBoxLayout(importPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    planets_ = new QListWidget;
    planets_->setObjectName(QStringLiteral("PlanetList"));
    planets_->setAccessibleName(QStringLiteral("Planets of the table"));
    auto* settings = new QHBoxLayout;
    auto* turnLabel = new QLabel(QStringLiteral("Turn:"));
    turn_ = new QSpinBox;
    turn_->setObjectName(QStringLiteral("ImportTurn"));
    // A spin box holds 0 to 99 unless told otherwise and would clamp the turn that
    // ImportFromClipboard sets.
    turn_->setRange(-1000000, 1000000);
    turn_->setAccessibleName(QStringLiteral("Turn"));
    turnLabel->setBuddy(turn_);
    auto* raceLabel = new QLabel(QStringLiteral("Race:"));
    race_ = new QLineEdit;
    race_->setObjectName(QStringLiteral("ImportRace"));
    race_->setAccessibleName(QStringLiteral("Race"));
    raceLabel->setBuddy(race_);
    writeButton_ = new QPushButton(QStringLiteral("Write the plans"));
    writeButton_->setObjectName(QStringLiteral("WritePlans"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"));
    cancelButton_->setObjectName(QStringLiteral("CancelImport"));
    settings->addWidget(turnLabel);
    settings->addWidget(turn_);
    settings->addWidget(raceLabel);
    settings->addWidget(race_, 1);
    settings->addWidget(writeButton_);
    settings->addWidget(cancelButton_);
    panel->addWidget(planets_);
    panel->addLayout(settings);
    importPanel_->hide();

    overview_ = new QTableWidget(0, ColumnCount);
    overview_->setObjectName(QStringLiteral("GameOverview"));
    overview_->setAccessibleName(QStringLiteral("Overview of the game"));
    QStringList headings;
    for (const char* heading : GameHeadings) headings << QString::fromLatin1(heading);
    overview_->setHorizontalHeaderLabels(headings);
    overview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    overview_->verticalHeader()->hide();
    overview_->horizontalHeader()->setStretchLastSection(true);
    overview_->setSortingEnabled(true);
    overview_->sortByColumn(PlanetColumn, Qt::AscendingOrder);

    picture_ = new GamePicture;
    auto* pictureArea = new QScrollArea;
    pictureArea->setObjectName(QStringLiteral("GamePictureArea"));
    pictureArea->setWidget(picture_);
    // The picture follows the width of the area; the minimum height that SetGame gives it is what
    // makes the area scroll.
    pictureArea->setWidgetResizable(true);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("GameSplitter"));
    splitter->setAccessibleName(Ui("Граница обзора и картины игры"));
    splitter->addWidget(overview_);
    splitter->addWidget(pictureArea);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    state_ = new QLabel;
    state_->setObjectName(QStringLiteral("GameState"));
    state_->setWordWrap(true);
    // The line shows planet names and error texts. With the label's default format, one that looks
    // like markup would be rendered as rich text.
    state_->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(importPanel_, 1);
    layout->addWidget(splitter, 3);
    layout->addWidget(state_);

    // The first function builds the cells when asked, heading first and rows in the order now
    // shown; the second works out the path at each call, so it follows the game field.
    copy_ = new TableCopy(
        overview_,
        [this](bool whole) {
            TableCells cells;
            std::vector<std::string> heading;
            for (const char* text : GameHeadings) heading.emplace_back(text);
            cells.push_back(heading);
            for (int r = 0; r < overview_->rowCount(); ++r) {
                // Rows are selected whole, so the first cell speaks for its row. With nothing
                // selected the rows are all taken, even when `whole` is false.
                const bool selected = overview_->item(r, 0) && overview_->item(r, 0)->isSelected();
                if (!whole && !overview_->selectedItems().isEmpty() && !selected) continue;
                std::vector<std::string> row;
                for (int c = 0; c < ColumnCount; ++c) {
                    const QTableWidgetItem* item = overview_->item(r, c);
                    // A cell without an item still adds an empty string, or the later columns
                    // would slip to the left.
                    row.push_back(item ? ToCp1251(item->text()) : std::string());
                }
                cells.push_back(row);
            }
            return cells;
        },
        [this] {
            return QString::fromStdString(
                (GameDir() / "Overview.csv").string());
        });

    connect(importButton_, &QPushButton::clicked, this, &GameWindow::ImportFromClipboard);
    connect(writeButton_, &QPushButton::clicked, this, &GameWindow::WriteThePlans);
    connect(cancelButton_, &QPushButton::clicked, this, &GameWindow::CancelImport);
    connect(planButton_, &QPushButton::clicked, this, &GameWindow::RecordWindowsPlan);
    connect(cargoButton, &QPushButton::clicked, this, &GameWindow::OpenCargo);
    // textEdited comes from typing alone, not from setText. ImportFromClipboard sets the race
    // before it has rebuilt the list and calls TickTheRace itself once list and table match.
    connect(race_, &QLineEdit::textEdited, this, &GameWindow::TickTheRace);
    // editingFinished also comes when the field merely loses the focus; the comparison spares a
    // calculation when the name is still the one listed.
    connect(gameName_, &QLineEdit::editingFinished, this, [this] {
        if (GameName() != listedGame_) Refresh();
    });
    // The row is a position after sorting, so planet and variant come from the data Fill stored in
    // the item, not from an index into the overview.
    connect(overview_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QTableWidgetItem* item = overview_->item(row, PlanetColumn);
        if (!item) return;
        emit OpenRequested(PlanDirOf(session_.State.HomeDir, GameName(),
                                     item->data(Qt::UserRole).toInt(),
                                     item->data(Qt::UserRole + 1).toInt()));
    });
    UpdateButtons();
}

GameWindow::~GameWindow() {
    // The fields still lose their focus as the window goes: nothing of this window may run then.
    gameName_->disconnect(this);
    race_->disconnect(this);
    // The jobs have the window as parent. Left to QWidget's destructor, they would go only after
    // this class's members, which their handlers use.
    delete overviewJob_;
    delete importJob_;
}

// Read from the field at each call, so the answer changes as soon as the user types. Work that
// outlasts the call, as in Refresh and WriteThePlans, takes a copy.
std::string GameWindow::GameName() const { return ToCp1251(gameName_->text()); }

std::filesystem::path GameWindow::GameDir() const {
    return GameDirOf(session_.State.HomeDir, GameName());
}

void GameWindow::Open() {
    // Only an empty field is filled, so a game chosen here earlier stays when the window is opened
    // again.
    if (gameName_->text().isEmpty()) gameName_->setText(GameText(session_.Form.Edit2().Text()));
    stale_ = true;
    show();
    raise();
    activateWindow();
    // An already visible window gets no show event from show(), so the reading cannot be left to
    // showEvent.
    if (stale_) Refresh();
}

void GameWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The zero timer lets the show event finish before Refresh starts.
    if (stale_ && !overviewJob_) QTimer::singleShot(0, this, &GameWindow::Refresh);
}

void GameWindow::closeEvent(QCloseEvent* event) {
    // An import goes on to its end (or the player's cancel); the overview is dropped.
    delete overviewJob_;
    // Busy, showEvent and the next Refresh look at this pointer; left dangling, it would be
    // deleted a second time.
    overviewJob_ = nullptr;
    QWidget::closeEvent(event);
}

// A hidden window just notes that it is out of date and showEvent starts the reading later. A
// visible one refreshes when control is back in the event loop, after the caller is done.
void GameWindow::RefreshLater() {
    stale_ = true;
    if (isVisible() && !overviewJob_) QTimer::singleShot(0, this, &GameWindow::Refresh);
}

// Drops an overview still being calculated and starts a new one. Result and failure are held by
// both the worker's function and the Finished handler, so they last as long as either needs them.
// The worker gets its directory and separator as copies and touches no widget.
void GameWindow::Refresh() {
    stale_ = false;
    delete overviewJob_;
    overviewJob_ = nullptr;
    listedGame_ = GameName();
    const std::filesystem::path gameDir = GameDir();
    auto result = std::make_shared<GameOverview>();
    auto failure = std::make_shared<std::optional<std::string>>();
    const char separator = session_.Sys.DecimalSeparator();
    overviewJob_ = new BackgroundJob(this);
    connect(overviewJob_, &BackgroundJob::Finished, this, [this, result, failure] {
        // The job is still emitting the signal that called this, so it may not be deleted on the
        // spot.
        overviewJob_->deleteLater();
        overviewJob_ = nullptr;
        // Fill can write the status line too; the failure comes after it so that it is what stays
        // to be read.
        Fill(*result);
        if (*failure) state_->setText(GameText(**failure));
        emit Refreshed();
    });
    overviewJob_->Start([gameDir, result, failure, separator] {
        WindowClockPlatform platform(separator);
        std::error_code ec;
        // A game without its file is no failure: the result stays empty and Fill lists no rows.
        // The error code keeps exists from throwing, and a path that cannot be examined counts as
        // absent.
        if (!std::filesystem::exists(gameDir / GameFileName, ec)) return;
        try {
            *result = ReadGameOverview(gameDir, platform);
        } catch (const PlatformError& e) {
            *failure = e.what();
        }
    });
    // While an import runs, the status line belongs to its progress.
    if (!importJob_) state_->setText(QStringLiteral("Calculating the plans..."));
}

void GameWindow::Fill(const GameOverview& overview) {
    // With sorting on, setting a cell of the sorted column could move the row at once, and the
    // remaining cells would land in another one.
    overview_->setSortingEnabled(false);
    overview_->setRowCount(static_cast<int>(overview.Rows.size()));
    int r = 0;
    for (const OverviewRow& row : overview.Rows) {
        // One text for each column in the order of Column. The "in" columns take what was unloaded
        // and the "out" columns what was loaded; the last stays empty because GameNoteOf builds
        // the note.
        const std::string texts[ColumnCount] = {
            std::to_string(row.Planet), row.Name,     std::to_string(row.Variant),
            row.StartTurn,  row.Size,   row.Res,      row.Pop,
            row.Col,        row.Ind,    row.Cap,      row.LastTurn,
            row.EndPop,     row.EndInd, row.EndCap,   row.ColUnloaded,
            row.ColLoaded,  row.CapUnloaded, row.CapLoaded, row.DriftPop,
            row.DriftInd,   row.DriftCap, {}};
        for (int c = 0; c < ColumnCount; ++c) {
            const QString text = c == NoteColumn ? GameNoteOf(row) : GameText(texts[c]);
            QTableWidgetItem* item = c == NameColumn || c == NoteColumn
                                         ? new QTableWidgetItem(text)
                                         : new GameNumberItem(text);
            if (c != NameColumn && c != NoteColumn) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (c == PlanetColumn) {
                item->setData(Qt::UserRole, row.Planet);
                item->setData(Qt::UserRole + 1, row.Variant);
            }
            // The table takes ownership of the item and deletes the one it replaces.
            overview_->setItem(r, c, item);
        }
        ++r;
    }
    // Switching it on sorts at once, by the column and order the header shows, so the user's
    // choice survives a refresh.
    overview_->setSortingEnabled(true);
    overview_->resizeColumnsToContents();
    // The last imported turn if the game has one, otherwise the turn in the main window.
    const std::int32_t current = overview.LastTurn.value_or(session_.Form.SETurn().Value());
    picture_->SetGame(overview.Rows, current);
    if (!importJob_ && summary_.isEmpty()) {
        state_->setText(overview.Rows.empty()
                            ? QStringLiteral("No planet of this game has a plan yet: import the "
                                             "client's table.")
                            : QStringLiteral("%1 planets; race %2; last imported turn %3")
                                  .arg(overview.Rows.size())
                                  .arg(GameText(overview.Race))
                                  .arg(current));
    }
}

// Prepares an import by listing the planets, proposing turn and race and opening the panel; the
// plans themselves are written by WriteThePlans.
void GameWindow::ImportFromClipboard() {
    std::optional<std::vector<std::string>> lines;
    try {
        lines = PeekClipboardLines(session_.Sys.SystemClipboard());
    } catch (const std::exception& e) {
        state_->setText(QString::fromLocal8Bit(e.what()));
        return;
    }
    const std::optional<std::vector<PlanetLine>> table =
        lines ? ReadPlanetTable(*lines) : std::nullopt;
    // No text, a text that is no planet table and a table without planets end here alike, with the
    // earlier list left as it was.
    if (!table || table->empty()) {
        state_->setText(QStringLiteral("The clipboard holds no planet table of the client."));
        return;
    }
    table_ = *table;
    summary_.clear();
    GameFile game;
    try {
        game = ReadGameFile(GameDir());
    } catch (const PlatformError& e) {
        state_->setText(GameText(e.what()));
        return;
    }
    // After an import of turn 41 this offers 42; a game without one starts from the main window's
    // turn.
    turn_->setValue(game.LastTurn ? *game.LastTurn + 1 : session_.Form.SETurn().Value());
    // The race is asked once per game: once kept, it is the game's.
    race_->setText(GameText(game.Race.empty() ? LikeliestRace(table_) : game.Race));
    race_->setReadOnly(!game.Race.empty());
    planets_->clear();
    // Item i of the list stands for table_[i]. TickTheRace and WriteThePlans rely on this, so the
    // list must not be sorted or filtered on its own.
    for (const PlanetLine& planet : table_) {
        auto* item = new QListWidgetItem(
            QStringLiteral("#%1  %2  (%3)")
                .arg(planet.Number)
                .arg(GameText(planet.Name), GameText(planet.Unowned ? std::string("unowned") : planet.Race)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        planets_->addItem(item);
    }
    // A list item shows its tick box only once it has a check state, which this call sets.
    TickTheRace();
    importPanel_->show();
    state_->setText(QStringLiteral("%1 planets in the table: tick those to plan.").arg(table_.size()));
    UpdateButtons();
}

// Sets the ticks anew from the race field, so ticks made by hand are lost when the race is edited.
// The name must match in full: while "Hum" is typed, planets of "Human" are unticked. Unowned
// planets are not ticked here, whatever the field says.
void GameWindow::TickTheRace() {
    const std::string race = ToCp1251(race_->text());
    for (int i = 0; i < planets_->count() && i < static_cast<int>(table_.size()); ++i) {
        const PlanetLine& planet = table_[static_cast<std::size_t>(i)];
        planets_->item(i)->setCheckState(!planet.Unowned && planet.Race == race ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
}

// Starts the import with a copy of the fields, the table and the ticks, so later changes in the
// window do not reach a running job. A second call during an import does nothing.
void GameWindow::WriteThePlans() {
    if (importJob_) return;
    GameImportRequest request;
    request.HomeDir = session_.State.HomeDir;
    request.Game = GameName();
    request.Turn = turn_->value();
    request.Table = table_;
    request.Race = ToCp1251(race_->text());
    for (int i = 0; i < planets_->count(); ++i) {
        if (planets_->item(i)->checkState() == Qt::Checked) {
            // Chosen holds positions in Table, not planet numbers: ticks on the first and third
            // item give 0 and 2.
            request.Chosen.push_back(static_cast<std::size_t>(i));
        }
    }
    auto result = std::make_shared<GameImportResult>();
    // Kept in the window as well, because FinishImport is a plain slot and gets no result passed
    // to it.
    importResult_ = result;
    const char separator = session_.Sys.DecimalSeparator();
    importJob_ = new BackgroundJob(this);
    connect(importJob_, &BackgroundJob::ProgressChanged, this, [this](int done, int total) {
        state_->setText(QStringLiteral("Writing the plans: %1 of %2 planets done").arg(done).arg(total));
    });
    connect(importJob_, &BackgroundJob::Finished, this, &GameWindow::FinishImport);
    // The worker takes its own copy of the job's pointer, since importJob_ is changed on the
    // window's thread.
    importJob_->Start([job = importJob_, request, result, separator] {
        WindowClockPlatform platform(separator);
        *result = ImportGameTable(request, platform, [job](std::size_t done, std::size_t total) {
            return job->ReportProgress(done, total);
        });
    });
    state_->setText(QStringLiteral("Writing the plans..."));
    UpdateButtons();
}

// Has two uses: during an import it asks the job to stop, and FinishImport does the rest once the
// job has ended; otherwise it closes the panel.
void GameWindow::CancelImport() {
    if (importJob_) {
        importJob_->Cancel();
        return;
    }
    importPanel_->hide();
    UpdateButtons();
}

// Takes planet and variant from the main window's fields. If recording fails, the reason is shown
// and the overview stays as it is; otherwise it is calculated again, as the planet's plan may have
// changed.
void GameWindow::RecordWindowsPlan() {
    MainForm& form = session_.Form;
    try {
        RecordPlan(session_.State.HomeDir, GameName(), form.SEPlanet().Value(),
                   form.SEVar().Value());
    } catch (const PlatformError& e) {
        state_->setText(GameText(e.what()));
        return;
    }
    summary_ = QStringLiteral("Variant %1 is the plan of planet %2 now.")
                   .arg(form.SEVar().Value())
                   .arg(form.SEPlanet().Value());
    state_->setText(summary_);
    Refresh();
}

void GameWindow::FinishImport() {
    importJob_->deleteLater();
    // Has to be null before UpdateButtons and Refresh, which both take a set pointer for a running
    // import.
    importJob_ = nullptr;
    const GameImportResult& result = *importResult_;
    int made = 0, updated = 0, failed = 0, missing = 0;
    QStringList failures;
    for (const PlanetImport& planet : result.Planets) {
        switch (planet.Outcome) {
            case PlanetImportOutcome::New:
                ++made;
                break;
            case PlanetImportOutcome::Updated:
                ++updated;
                break;
            case PlanetImportOutcome::NotInTable:
                ++missing;
                break;
            case PlanetImportOutcome::Failed:
                ++failed;
                if (planet.Failure) {
                    failures << QStringLiteral("#%1: %2").arg(planet.Planet).arg(GameText(planet.Failure->what()));
                }
                break;
        }
    }
    // A failure of the import as a whole replaces the counts, which otherwise read like "Done: 3
    // new plans, 12 updated, 1 failed, 0 not in the table". Planets that failed follow with their
    // reasons, one to a line.
    QString summary = result.Failure
                          ? GameText(result.Failure->what())
                          : QStringLiteral("%1: %2 new plans, %3 updated, %4 failed, %5 not in the table")
                                .arg(result.Cancelled ? QStringLiteral("Cancelled") : QStringLiteral("Done"))
                                .arg(made)
                                .arg(updated)
                                .arg(failed)
                                .arg(missing);
    if (!failures.isEmpty()) summary += QStringLiteral("\n") + failures.join(QStringLiteral("\n"));
    // After a cancel or a failure of the whole import the panel stays with its turn and ticks for
    // another try. Single failed planets do not keep it open.
    if (!result.Cancelled && !result.Failure) importPanel_->hide();
    summary_ = summary;
    UpdateButtons();
    Refresh();
    // Refresh has just put its own message in the status line, so the summary must come after it.
    state_->setText(summary);
    emit Imported();
}

void GameWindow::UpdateButtons() {
    const bool importing = importJob_ != nullptr;
    importButton_->setEnabled(!importing);
    // isVisibleTo asks whether the panel would show if the window did. Plain isVisible would be
    // false for a window that is closed while its import ends, and the button would stay disabled.
    writeButton_->setEnabled(!importing && importPanel_->isVisibleTo(this));
    planets_->setEnabled(!importing);
    cancelButton_->setEnabled(true);
}

}  // namespace kvorn

namespace kvorn {

// Null before the first OpenCargo and again after the cargo window is gone, because a QPointer
// clears itself when its object is deleted.
CargoWindow* GameWindow::Cargo() const { return cargo_; }

void GameWindow::OpenCargo() {
    // A window for the game the field names now.
    if (cargo_) cargo_->close();
    cargo_ = new CargoWindow(session_, GameDir(), this);
    // Closing the window also frees it, so OpenCargo makes a new one each time and does not show
    // an old one again.
    cargo_->setAttribute(Qt::WA_DeleteOnClose);
    cargo_->show();
    cargo_->Refresh();
}

}  // namespace kvorn
