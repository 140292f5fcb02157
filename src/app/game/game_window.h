#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_overview.h"
#include "game/plan_import.h"
#include "import/planet_table.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kvorn {

struct Session;
class BackgroundJob;
class CargoWindow;
class GamePicture;
class TableCopy;

// The game window (F8): every planet of the game with its plan, as kvorn-calc --game lists
// them, beside a picture of the game, and "Import the client's table": the clipboard's table
// of any number of planets, the player's race ticked, a plan written for each planet met for
// the first time and a turn update for each planet whose plan exists (game/plan_import.h).
// The overview and the import run away from the window's event handling; the import tells
// how far it is and can be cancelled between two planets, each planet's set whole or
// untouched. A double click on a row asks to open the planet's plan in the main window.
class GameWindow : public QWidget {
    Q_OBJECT
  public:
    enum Column {
        PlanetColumn,
        NameColumn,
        VariantColumn,
        StartColumn,
        SizeColumn,
        ResColumn,
        PopColumn,
        ColColumn,
        IndColumn,
        CapColumn,
        LastColumn,
        EndPopColumn,
        EndIndColumn,
        EndCapColumn,
        ColInColumn,
        ColOutColumn,
        CapInColumn,
        CapOutColumn,
        DriftPopColumn,
        DriftIndColumn,
        DriftCapColumn,
        NoteColumn,
        ColumnCount
    };

    // `session` is the main window's: its home directory, its game field, its turn and its
    // decimal separator. `parent` is the main window; the game window is no child of it.
    GameWindow(Session& session, QWidget* parent);
    ~GameWindow() override;

    // Shows the window in front, reading the game of the main window's game field.
    void Open();
    // The overview calculated afresh, off the window's thread.
    void Refresh();
    // The main window calculated or opened a variant: read again when shown.
    void RefreshLater();
    // The overview or an import is under way.
    bool Busy() const { return overviewJob_ != nullptr || importJob_ != nullptr; }

    // "Import the client's table": the clipboard's planets listed with their ticks.
    void ImportFromClipboard();
    // Writes the plans of the ticked planets.
    void WriteThePlans();
    // Stops the import before its next planet.
    void CancelImport();
    // "This is the plan": the main window's variant becomes its planet's plan in the game.
    void RecordWindowsPlan();
    // "Cargo": the cargo window of the game the field names.
    void OpenCargo();
    CargoWindow* Cargo() const;

    QTableWidget* Overview() const { return overview_; }
    GamePicture* Picture() const { return picture_; }
    QListWidget* PlanetList() const { return planets_; }
    QLabel* State() const { return state_; }

  signals:
    // A double click on a planet: its plan's directory, ending in the separator.
    void OpenRequested(const std::filesystem::path& dir);
    // The overview is listed.
    void Refreshed();
    // An import ended (done or cancelled); its summary is in State().
    void Imported();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    std::string GameName() const;
    std::filesystem::path GameDir() const;
    void Fill(const GameOverview& overview);
    void TickTheRace();
    void FinishImport();
    void UpdateButtons();

    Session& session_;
    QLineEdit* gameName_;
    QPushButton* importButton_;
    QPushButton* planButton_;
    QWidget* importPanel_;
    QListWidget* planets_;
    QSpinBox* turn_;
    QLineEdit* race_;
    QPushButton* writeButton_;
    QPushButton* cancelButton_;
    QTableWidget* overview_;
    GamePicture* picture_;
    QLabel* state_;
    TableCopy* copy_ = nullptr;
    QPointer<CargoWindow> cargo_;

    BackgroundJob* overviewJob_ = nullptr;
    std::shared_ptr<GameOverview> overviewResult_;
    std::shared_ptr<std::optional<std::string>> overviewFailure_;
    BackgroundJob* importJob_ = nullptr;
    std::shared_ptr<GameImportResult> importResult_;
    std::vector<PlanetLine> table_;
    // The game the list was read for.
    std::string listedGame_;
    bool stale_ = true;
    // What the last import wrote, shown until the next import.
    QString summary_;
};

}  // namespace kvorn
