#include <string>
#include <vector>

#include "cargo/cargo_views.h"
#include "cli/cargo_command.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"

namespace kvorn {

// kvorn-calc --ship col|cap AMOUNT@TURN [--at T] GAMEDIR: every plan run with and without the
// new line, ranked by what it gains; the planets where it cannot act last, saying so.
// ExitFailed when a plan could not be read or calculated (the others are ranked).
int RunShipMode(const ModeRun& run) {
    std::vector<CargoPlan> plans;
    bool anyFailed = false;
    if (const int status = LoadCargoPlans(run, plans, anyFailed); status != ExitDone) {
        return status;
    }
    const CargoOptions& o = run.Given.Cargo;
    const std::int32_t at = run.Given.Planner.AtTurn.value_or(o.Turn + 10);
    const std::string t = std::to_string(at);
    std::vector<std::vector<std::string>> rows = {
        {"rank", "planet", "name", "last_turn_before", "last_turn_after", "turns_gained",
         "ind_gain_at_" + t, "cap_gain_at_" + t, "note"}};
    for (const ShipRow& row : RankShipment(plans, {o.Capital, o.Amount, o.Turn}, at)) {
        if (row.Failed) anyFailed = true;
        const bool ranked = row.Rank.has_value();
        rows.push_back({ranked ? std::to_string(*row.Rank) : "", std::to_string(row.Planet),
                        row.Name, row.Failed ? "" : std::to_string(row.LastBefore),
                        ranked ? std::to_string(row.LastAfter) : "",
                        ranked ? std::to_string(row.TurnsGained) : "",
                        ranked ? CargoAmount(row.IndGain) : "",
                        ranked ? CargoAmount(row.CapGain) : "", row.Note});
    }
    PrintCargoTable(run, rows, {2, 8});
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
