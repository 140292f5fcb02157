#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cargo/cargo_plans.h"
#include "cargo/cargo_tables.h"
#include "cargo/cargo_views.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace kvorn {

struct Session;
class BackgroundJob;

// The cargo of the game (from the game window): what the planets produce, the ledger of
// every turn's loads and unloads, and where a shipment gains most with a budget split over
// the planets, each tab the rows kvorn-calc --supply, --ledger, --ship and --budget print
// (cargo/cargo_tables.h). The work runs off the window's thread. "Use it" adds the chosen
// planet's line to its plan on disk, calculated and saved, or into the main window's script,
// unsaved, when the main window holds that plan.
class CargoWindow : public QWidget {
    Q_OBJECT
  public:
    CargoWindow(Session& session, std::filesystem::path gameDir, QWidget* parent);
    ~CargoWindow() override;

    // Reads the plans again and fills the supply and the ledger.
    void Refresh();
    // Ranks the shipment of the fields.
    void Rank();
    // Splits the budget of the fields.
    void Split();
    // Takes the shipment into the plan of the chosen row of the ranking.
    void UseIt();
    bool Busy() const { return job_ != nullptr; }

    QTabWidget* Tabs() const { return tabs_; }
    QTableWidget* Supply() const { return supply_; }
    QTableWidget* Ledger() const { return ledger_; }
    QTableWidget* Ranking() const { return ranking_; }
    QTableWidget* Budget() const { return budget_; }
    QLabel* State() const { return state_; }

  signals:
    // The work asked for is shown.
    void Done();

  private:
    void Run(std::function<void(const std::vector<CargoPlan>&)> work, std::function<void()> show);
    std::optional<Shipment> FieldsShipment() const;

    Session& session_;
    std::filesystem::path gameDir_;
    QTabWidget* tabs_;
    QTableWidget* supply_;
    QTableWidget* ledger_;
    QComboBox* cargo_;
    QLineEdit* amount_;
    QSpinBox* turn_;
    QSpinBox* lastTurn_;
    QSpinBox* at_;
    QLineEdit* chunk_;
    QTableWidget* ranking_;
    QTableWidget* budget_;
    QPushButton* useIt_;
    QLabel* state_;
    BackgroundJob* job_ = nullptr;
    // The plans as the last work read them, and the shipment the ranking is for.
    std::vector<CargoPlan> plans_;
    std::optional<Shipment> ranked_;
};

}  // namespace kvorn
