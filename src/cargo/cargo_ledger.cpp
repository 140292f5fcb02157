/*
 * Builds a game's cargo ledger, one row for a turn with deliveries. Each plan is run, and its
 * script lines and played turns are gathered by turn number across the planets; a second pass then
 * goes through the turns in order, carrying the fleet's load forward. The planets' warnings arise
 * in the first pass, the fleet's in the second, since only there are all planets' amounts for a
 * turn known.
 */
#include <algorithm>
#include <map>

#include "cargo/cargo_views.h"
#include "simulation/command_script.h"
#include "text/str.h"

namespace kvorn {

namespace {

std::string Amount(double value) { return FloatToStrDec(value, 2); }

std::string Signed(double value) { return (value > 0 ? "+" : "") + Amount(value); }

// What one turn gathers before it becomes a row.
struct LedgerTurn {
    LedgerRow Row;
    std::vector<std::string> Planets;
};

// Positive amounts are unloaded onto the planet, negative ones loaded from it: -30 adds 30 to
// `loaded`, and zero changes neither.
void Count(double amount, double& unloaded, double& loaded) {
    if (amount > 0) unloaded += amount;
    if (amount < 0) loaded -= amount;
}

}  // namespace

std::vector<LedgerRow> GameLedger(const std::vector<CargoPlan>& plans, FleetLoad fleet) {
    const GameCargo cargo = RunGameCargo(plans);
    // Ordered by turn number, which the running fleet balance below relies on.
    std::map<std::int32_t, LedgerTurn> turns;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::optional<CargoRun>& run = cargo.Runs[i];
        if (!run) continue;
        const std::string planet = std::to_string(plans[i].Planet);
        // The delivery lines of turns the run does not play, once a turn.
        std::vector<std::int32_t> idle;
        for (const std::string& line : plans[i].Inputs->Script) {
            const ScriptLineDiagnosis d = DiagnoseScriptLine(line);
            // TurnAt gives null for a turn the run did not play; such a line moves no cargo but
            // still gets a row for its warning.
            if (d.Kind != ScriptLineKind::Delivery || run->TurnAt(d.Turn)) continue;
            if (std::find(idle.begin(), idle.end(), d.Turn) != idle.end()) continue;
            idle.push_back(d.Turn);
            LedgerTurn& turn = turns[d.Turn];
            turn.Row.Turn = d.Turn;
            // The start turn itself is not played: with a start on turn 10 the first delivery can
            // act on turn 11.
            const std::string why =
                d.Turn <= run->StartTurn
                    ? "the plan starts on turn " + std::to_string(run->StartTurn)
                : run->Failed ? "the plan faults on turn " + std::to_string(run->FaultTurn)
                              : "it lies more than " + std::to_string(CargoTurnLimit) +
                                    " turns after the plan's start";
            turn.Row.Warnings.push_back("planet " + planet + "'s delivery on turn " +
                                        std::to_string(d.Turn) + " can no longer act (" + why +
                                        ")");
        }
        for (const CargoTurn& played : run->Turns) {
            const Deliveries& d = played.Delivered;
            if (d.ColDelivery == 0 && d.CapDelivery == 0) continue;
            LedgerTurn& turn = turns[played.Turn];
            LedgerRow& row = turn.Row;
            row.Turn = played.Turn;
            std::string text = planet;
            if (d.ColDelivery != 0) text += " COL " + Signed(d.ColDelivery);
            if (d.CapDelivery != 0) text += " CAP " + Signed(d.CapDelivery);
            turn.Planets.push_back(text);
            Count(d.ColDelivery, row.ColUnloaded, row.ColLoaded);
            Count(d.CapDelivery, row.CapUnloaded, row.CapLoaded);
            const struct {
                double amount, held;
                const char* cargo;
            } loads[] = {{d.ColDelivery, played.ColHeld, "COL"},
                         {d.CapDelivery, played.CapHeld, "CAP"}};
            for (const auto& load : loads) {
                // `held` is the stock before the turn's deliveries: holding 50 and loading 80 is
                // over-loaded by 30.
                if (load.amount < 0 && -load.amount > load.held) {
                    row.Warnings.push_back("planet " + planet + " is over-loaded by " +
                                           Amount(-load.amount - load.held) + " " + load.cargo +
                                           " (holds " + Amount(load.held) + ", loads " +
                                           Amount(-load.amount) + ")");
                }
            }
        }
    }
    std::vector<LedgerRow> rows;
    for (auto& [number, turn] : turns) {
        LedgerRow& row = turn.Row;
        for (const std::string& text : turn.Planets) {
            row.Planets += (row.Planets.empty() ? "" : ", ") + text;
        }
        // Loads and unloads of one turn are netted, whatever order the planets come in; the
        // balance may go below zero and is carried on like that.
        fleet.Col += row.ColLoaded - row.ColUnloaded;
        fleet.Cap += row.CapLoaded - row.CapUnloaded;
        row.Fleet = fleet;
        const struct {
            double unloaded, after;
            const char* cargo;
        } holds[] = {{row.ColUnloaded, fleet.Col, "COL"}, {row.CapUnloaded, fleet.Cap, "CAP"}};
        std::vector<std::string> fleetWarnings;
        for (const auto& hold : holds) {
            // Names only this turn's share of a shortage: 10 aboard and 30 unloaded warns of 20; a
            // further 5 on the next row leaves -25 and warns of 5, not 25.
            if (hold.unloaded > 0 && hold.after < 0) {
                fleetWarnings.push_back("the fleet unloads " +
                                        Amount(std::min(hold.unloaded, -hold.after)) + " " +
                                        hold.cargo + " more than it holds");
            }
        }
        row.Warnings.insert(row.Warnings.begin(), fleetWarnings.begin(), fleetWarnings.end());
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace kvorn
