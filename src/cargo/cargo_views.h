#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cargo/cargo_plans.h"
#include "cargo/cargo_run.h"
#include "planner/plan_run.h"

// The cargo across a game: what the planets produce turn by turn, the ledger of every
// turn's loads and unloads, where a shipment gains most, and a cargo budget split over the
// planets. In a plan's script a positive amount is cargo unloaded onto the planet, a
// negative one cargo loaded off it. Amounts are the model's doubles; the callers write them
// with two decimals.
namespace kvorn {

// Every plan's run on past its end, in the order of `plans`; a plan not read has none.
struct GameCargo {
    std::vector<std::optional<CargoRun>> Runs;
    // The latest turn any plan's script names, and the latest own last row of any plan.
    std::int32_t LastNamedTurn = 0;
    std::int32_t LastEndTurn = 0;
    // The earliest start turn of the plans read.
    std::int32_t FirstStartTurn = 0;
};

// The runs go on to `lastTurn`, else to the latest turn any plan's script names.
GameCargo RunGameCargo(const std::vector<CargoPlan>& plans,
                       std::optional<std::int32_t> lastTurn = std::nullopt);

// One row of the supply: a planet's COL and CAP held on a turn before its deliveries and
// made over it (its change, deliveries left out); Planet 0 is the game's total.
struct SupplyRow {
    std::int32_t Turn = 0;
    std::int32_t Planet = 0;
    std::string Name;
    double ColHeld = 0, ColMade = 0, CapHeld = 0, CapMade = 0;
};

// From `from` (default: the earliest start turn + 1) to `to` (default: the later of the
// latest own last row and the latest turn a script names), each turn's planets in the order
// of `plans` and then their total. A planet is left out of the turns its run does not hold
// (before its start, after its fault).
std::vector<SupplyRow> GameSupply(const std::vector<CargoPlan>& plans,
                                  std::optional<std::int32_t> from, std::optional<std::int32_t> to);

struct FleetLoad {
    double Col = 0;
    double Cap = 0;
};

// One turn of the ledger. Loaded and unloaded are amounts of at least 0; the fleet's load
// after the turn is what it held at the start plus everything loaded minus everything
// unloaded so far.
struct LedgerRow {
    std::int32_t Turn = 0;
    double ColUnloaded = 0, ColLoaded = 0, CapUnloaded = 0, CapLoaded = 0;
    FleetLoad Fleet;
    std::string Planets;  // "17 CAP -50.00, 19 COL +10.00"
    std::vector<std::string> Warnings;
};

// Every turn on which a plan's script delivers, ascending. A delivery can no longer act
// when its turn is not after the plan's start turn, lies on or after the turn its run
// faults on, or lies more than CargoTurnLimit turns after its start: it is warned of and
// counts nowhere.
std::vector<LedgerRow> GameLedger(const std::vector<CargoPlan>& plans, FleetLoad fleet);

// A new line "ON Turn COL|CAP = Amount" for one planet.
struct Shipment {
    bool Capital = false;
    double Amount = 0;  // written with two decimals
    std::int32_t Turn = 0;
};

// The turn a run counts as ending on: its completion, else its start turn + 302.
std::int32_t CountedLastTurn(const PlanRunResult& run);

struct ShipRow {
    std::optional<std::int32_t> Rank;  // nothing for a planet where the line cannot act
    std::int32_t Planet = 0;
    std::string Name;
    std::int32_t LastBefore = 0, LastAfter = 0, TurnsGained = 0;
    double IndGain = 0, CapGain = 0;  // at the turn asked
    std::string Note;
    bool Failed = false;  // the plan could not be read or calculated
};

// Every plan run with and without the line, ranked by the turns of completion gained, then
// the IND gained at `at`, then the CAP gained at `at`, ties to the lower planet number; the
// planets where the line cannot act (or whose plan fails) last, by number, saying why.
std::vector<ShipRow> RankShipment(const std::vector<CargoPlan>& plans, const Shipment& shipment,
                                  std::int32_t at);

struct BudgetRequest {
    bool Capital = false;
    double Amount = 0;  // arriving on each turn
    std::int32_t FirstTurn = 0, LastTurn = 0;
    std::optional<double> Chunk;  // default: a tenth of Amount
};

// One plan's share of the budget: the lines added (one a turn, the chunks merged) and its
// counted last turn before and after them.
struct BudgetPlan {
    std::int32_t Planet = 0;
    std::string Name;
    std::vector<std::string> Lines;
    std::int32_t LastBefore = 0, LastAfter = 0;
    bool Failed = false;
    std::string Note;
};

struct BudgetSplit {
    std::vector<BudgetPlan> Plans;  // every plan, in the order of `plans`
    // The chunks that gain nowhere, as the lines they would have been.
    std::vector<std::string> Unplaced;
};

// Turn by turn from FirstTurn, chunk by chunk, each chunk goes where it gains most by the
// rule of RankShipment (at its turn + 10), the chunks placed before counted in; a greedy
// split, not proven best. Amounts are split in whole hundredths.
BudgetSplit SplitBudget(const std::vector<CargoPlan>& plans, const BudgetRequest& request);

// At most this many chunks a turn: each costs a run of every plan.
inline constexpr std::int64_t BudgetChunkLimit = 1000;

// Why the budget cannot be split (more than BudgetChunkLimit chunks a turn), in the
// program's words; nothing when it can.
std::optional<std::string> BudgetProblem(const BudgetRequest& request);

}  // namespace kvorn
