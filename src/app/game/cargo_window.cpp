/*
 * Shows cargo tables worked out from the plans of a game directory and can add a ranked shipment
 * to one of those plans. Refresh, Rank and Split read the fields on the window's thread, then pass
 * Run two functions: one computes a table from freshly read plans on a background job, the other
 * shows it once the job has finished. Run lets one job through at a time and keeps the plans it
 * read in plans_. UseIt works from what the last ranking left behind, ranked_ and the rows on
 * screen, so it needs a Rank that succeeded.
 */
#include "game/cargo_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "background_job.h"
#include "cargo/cargo_use.h"
#include "encoding/cp1251.h"
#include "encoding/platform_error.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "paths/directories.h"
#include "text/real_number.h"
#include "user_locale/user_locale.h"

namespace kvorn {

namespace {

// The calculations with the window's decimal separator and the user's clock.
class CargoPlatform final : public MemoryPlatform {
  public:
    // Takes the separator as a value, so that a job can make its own platform on its thread
    // without reaching into the session.
    explicit CargoPlatform(char decimalSeparator) { FixedDecimalSeparator = decimalSeparator; }
    std::string NowText() override { return UserNowText(); }
};

// One whole row can be selected and none edited: UseIt takes the current row of the ranking and
// reads its cells back as data.
QTableWidget* NewTable(const char* name) {
    auto* table = new QTableWidget;
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    return table;
}

// The rows of a cargo table, its first row the header.
void Show(QTableWidget* table, const CargoTable& rows) {
    // Drops the old headings and items first, so nothing of a larger earlier table remains. The
    // header row is not counted: four rows of three cells give a table of 3 by 3, and no rows at
    // all give an empty one.
    table->clear();
    table->setRowCount(rows.empty() ? 0 : static_cast<int>(rows.size() - 1));
    // The header alone sets the number of columns, so no row may be longer than it.
    table->setColumnCount(rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    if (rows.empty()) return;
    QStringList headings;
    for (const std::string& heading : rows.front()) headings << FromCp1251(heading);
    table->setHorizontalHeaderLabels(headings);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Row 1 of the data goes to row 0 of the table, which takes ownership of the item.
            table->setItem(static_cast<int>(r - 1), static_cast<int>(c),
                           new QTableWidgetItem(FromCp1251(rows[r][c])));
        }
    }
    table->resizeColumnsToContents();
}

QSpinBox* NewTurn(const char* name, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(name));
    // The range must come before the value: a new spin box stops at 99, and turn 120 would be cut
    // down to that.
    box->setRange(-1000000, 1000000);
    box->setValue(value);
    return box;
}

}  // namespace

// Builds the controls but calculates nothing; the supply and ledger stay empty until Refresh is
// called. The session is kept by reference and has to outlive the window.
CargoWindow::CargoWindow(Session& session, std::filesystem::path gameDir, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), gameDir_(AsDirectory(gameDir)) {
    setObjectName(QStringLiteral("CargoWindow"));
    setWindowTitle(QStringLiteral("Cargo"));
    resize(900, 520);
    tabs_ = new QTabWidget;
    supply_ = NewTable("Supply");
    ledger_ = NewTable("Ledger");
    tabs_->addTab(supply_, QStringLiteral("What the game produces"));
    tabs_->addTab(ledger_, QStringLiteral("Ledger"));

    auto* shipTab = new QWidget;
    auto* shipLayout = new QVBoxLayout(shipTab);
    auto* fields = new QHBoxLayout;
    cargo_ = new QComboBox;
    cargo_->setObjectName(QStringLiteral("Cargo"));
    cargo_->setAccessibleName(QStringLiteral("Cargo"));
    // The order matters: FieldsShipment takes index 1 to mean capital.
    cargo_->addItems({QStringLiteral("COL"), QStringLiteral("CAP")});
    amount_ = new QLineEdit(QStringLiteral("10"));
    amount_->setObjectName(QStringLiteral("Amount"));
    amount_->setAccessibleName(QStringLiteral("Amount"));
    // With the main window at turn 20 the shipment starts at turn 21, its gains are looked at in
    // turn 31, and the budget covers turn 21 alone.
    turn_ = NewTurn("Turn", session.Form.SETurn().Value() + 1);
    at_ = NewTurn("AtTurn", session.Form.SETurn().Value() + 11);
    lastTurn_ = NewTurn("LastTurn", session.Form.SETurn().Value() + 1);
    chunk_ = new QLineEdit;
    chunk_->setObjectName(QStringLiteral("Chunk"));
    chunk_->setAccessibleName(QStringLiteral("Chunk"));
    chunk_->setPlaceholderText(QStringLiteral("a tenth"));
    auto* rank = new QPushButton(QStringLiteral("Rank"));
    rank->setObjectName(QStringLiteral("Rank"));
    auto* split = new QPushButton(QStringLiteral("Split over the turns"));
    split->setObjectName(QStringLiteral("Split"));
    useIt_ = new QPushButton(QStringLiteral("Use it"));
    useIt_->setObjectName(QStringLiteral("UseIt"));
    const std::pair<const char*, QWidget*> labelled[] = {
        {"Cargo:", cargo_}, {"Amount:", amount_},      {"Turn:", turn_},
        {"Gains at:", at_}, {"Budget to:", lastTurn_}, {"Chunk:", chunk_}};
    for (const auto& [text, field] : labelled) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setBuddy(field);
        fields->addWidget(label);
        fields->addWidget(field);
    }
    fields->addWidget(rank);
    fields->addWidget(useIt_);
    fields->addWidget(split);
    shipLayout->addLayout(fields);
    ranking_ = NewTable("Ranking");
    budget_ = NewTable("Budget");
    shipLayout->addWidget(ranking_, 1);
    shipLayout->addWidget(budget_, 1);
    tabs_->addTab(shipTab, QStringLiteral("Where a shipment gains most"));

    state_ = new QLabel;
    state_->setObjectName(QStringLiteral("CargoState"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(state_);

    connect(rank, &QPushButton::clicked, this, &CargoWindow::Rank);
    connect(split, &QPushButton::clicked, this, &CargoWindow::Split);
    connect(useIt_, &QPushButton::clicked, this, &CargoWindow::UseIt);
    // There is no ranked shipment to use yet; Rank enables the button.
    useIt_->setEnabled(false);
}

CargoWindow::~CargoWindow() = default;

// `work` runs on the job's thread and may touch only what it has captured; `show` runs on the
// window's thread and may use the widgets. They pass their result through shared pointers, which
// keep it alive until both are done with it. If the plans cannot be read or `work` throws a
// PlatformError, `show` is skipped and the message goes to the state line; Done is emitted either
// way.
void CargoWindow::Run(std::function<void(const std::vector<CargoPlan>&)> work,
                      std::function<void()> show) {
    // A request made during a job is dropped, not queued, and brings no Done of its own.
    if (job_) return;
    auto plans = std::make_shared<std::vector<CargoPlan>>();
    auto failure = std::make_shared<std::optional<std::string>>();
    const std::filesystem::path gameDir = gameDir_;
    const char separator = session_.Sys.DecimalSeparator();
    job_ = new BackgroundJob(this);
    connect(job_, &BackgroundJob::Finished, this, [this, plans, failure, show] {
        // This runs inside the job's own signal, so the job is deleted later, not here. job_ is
        // cleared before Done, so that a listener finds the window no longer busy and can start
        // the next run.
        job_->deleteLater();
        job_ = nullptr;
        // Taken over after a failure too. If the reading itself failed the list is empty, and
        // UseIt then finds no plan and does nothing.
        plans_ = *plans;
        if (*failure) {
            state_->setText(FromCp1251(**failure));
        } else {
            // Cleared before show(), which may put a text of its own here, as Split does.
            state_->clear();
            show();
        }
        emit Done();
    });
    // Started after Finished has been connected, so that even a very short job cannot end
    // unnoticed. The directory and separator are copies, which spares the thread from reading the
    // window's members.
    job_->Start([gameDir, separator, plans, failure, work] {
        CargoPlatform platform(separator);
        try {
            *plans = ReadCargoPlans(gameDir, platform);
            work(*plans);
        } catch (const PlatformError& e) {
            *failure = e.what();
        }
    });
    state_->setText(QStringLiteral("Calculating the plans..."));
}

// Both tables come from one reading of the plans, so they agree with each other even if the files
// change in between.
void CargoWindow::Refresh() {
    auto supply = std::make_shared<CargoTable>();
    auto ledger = std::make_shared<CargoTable>();
    Run(
        [supply, ledger](const std::vector<CargoPlan>& plans) {
            *supply = SupplyTable(GameSupply(plans, std::nullopt, std::nullopt));
            *ledger = LedgerTable(GameLedger(plans, {}));
        },
        [this, supply, ledger] {
            Show(supply_, *supply);
            Show(ledger_, *ledger);
        });
}

std::optional<Shipment> CargoWindow::FieldsShipment() const {
    Shipment shipment;
    shipment.Capital = cargo_->currentIndex() == 1;
    shipment.Turn = turn_->value();
    const std::string text = amount_->text().trimmed().toStdString();
    // Text that cannot be read with the session's decimal separator gets a second try with
    // ParseReal's default one.
    if (!ParseReal(text, shipment.Amount, session_.Sys.DecimalSeparator()) &&
        !ParseReal(text, shipment.Amount)) {
        return std::nullopt;
    }
    // Written as a negation so that a NaN is refused as well, since any comparison with it is
    // false.
    if (!(shipment.Amount >= 0.005)) return std::nullopt;
    return shipment;
}

void CargoWindow::Rank() {
    const std::optional<Shipment> shipment = FieldsShipment();
    if (!shipment) {
        state_->setText(QStringLiteral("The amount must be a positive number."));
        return;
    }
    // Read now, because the work must not touch the fields from its own thread.
    const std::int32_t at = at_->value();
    auto table = std::make_shared<CargoTable>();
    Run(
        [table, shipment, at](const std::vector<CargoPlan>& plans) {
            *table = ShipTable(RankShipment(plans, *shipment, at), at);
        },
        [this, table, shipment] {
            Show(ranking_, *table);
            // Set together with the table it belongs to. If the amount is changed from 10 to 20
            // after ranking, UseIt still adds the 10 that was ranked; a run that fails leaves the
            // old ranking and its shipment in place.
            ranked_ = shipment;
            useIt_->setEnabled(true);
        });
}

void CargoWindow::Split() {
    const std::optional<Shipment> shipment = FieldsShipment();
    if (!shipment || lastTurn_->value() < turn_->value()) {
        state_->setText(QStringLiteral(
            "The amount must be a positive number and the budget's last turn not before its "
            "first."));
        return;
    }
    BudgetRequest request;
    request.Capital = shipment->Capital;
    request.Amount = shipment->Amount;
    request.FirstTurn = shipment->Turn;
    request.LastTurn = lastTurn_->value();
    double chunk = 0;
    const std::string chunkText = chunk_->text().trimmed().toStdString();
    // A chunk that is blank, unreadable or below 0.005 is no error: the request keeps its default.
    if (!chunkText.empty() && ParseReal(chunkText, chunk) && chunk >= 0.005) request.Chunk = chunk;
    // Asked before Run, so that a request that cannot work is refused at once, without reading the
    // plans.
    if (const std::optional<std::string> problem = BudgetProblem(request)) {
        state_->setText(FromCp1251("The budget cannot be split: " + *problem + "."));
        return;
    }
    auto table = std::make_shared<CargoTable>();
    Run(
        [table, request](const std::vector<CargoPlan>& plans) {
            *table = BudgetTable(SplitBudget(plans, request));
        },
        [this, table] {
            Show(budget_, *table);
            state_->setText(QString::fromLatin1(GreedySplit));
        });
}

void CargoWindow::UseIt() {
    const int row = ranking_->currentRow();
    // While a job runs, plans_ and the ranking may be about to be replaced, so nothing is taken
    // from them.
    if (!ranked_ || row < 0 || job_) return;
    // The cells are read by position: column 0 holds the rank and column 1 the planet's number, so
    // this depends on the column order of ShipTable.
    const QTableWidgetItem* item = ranking_->item(row, 1);
    if (!item) return;
    const int planet = item->text().toInt();
    // A planet without a rank: the line cannot act there, or its plan fails.
    const QTableWidgetItem* rank = ranking_->item(row, 0);
    if (!rank || rank->text().isEmpty()) {
        state_->setText(
            QStringLiteral("The line cannot act on planet %1: nothing was added.").arg(planet));
        return;
    }
    // Points into plans_, which stays unchanged for the rest of this method. If several plans name
    // the same planet, the last one is taken.
    const CargoPlan* plan = nullptr;
    for (const CargoPlan& p : plans_) {
        if (p.Planet == planet) plan = &p;
    }
    if (!plan) return;
    const std::string line = ShipmentLine(*ranked_);
    // The main window holds that plan: the line goes into its script, unsaved.
    if (!session_.State.VariantDir.empty() &&
        AsDirectory(session_.State.VariantDir) == AsDirectory(plan->Dir)) {
        session_.Form.Memo2().Add(line);
        state_->setText(QStringLiteral("%1 added to the main window's script (not saved).")
                            .arg(FromCp1251(line)));
        return;
    }
    try {
        CargoPlatform platform(session_.Sys.DecimalSeparator());
        // Unlike the other work this runs on the window's thread, and the window waits for it. On
        // failure the button stays enabled, so the user can try again.
        UseShipment(*plan, *ranked_, platform);
    } catch (const PlatformError& e) {
        state_->setText(FromCp1251(e.what()));
        return;
    }
    // The plan now differs from the one that was ranked, so another shipment needs a new ranking
    // first.
    useIt_->setEnabled(false);
    state_->setText(QStringLiteral("%1 added to the plan of planet %2, calculated and saved.")
                        .arg(FromCp1251(line))
                        .arg(planet));
}

}  // namespace kvorn
