#include "cargo/cargo_use.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cargo_fixture.h"
#include "comparison/variant_summary.h"
#include "settings/text_file.h"
#include "simulation/result_table_reader.h"

namespace kvorn {
namespace {

using test::CargoGame;

TEST(CargoUse, TheLineGoesIntoThePlanWhichIsCalculatedAndSaved) {
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    const Shipment shipment{false, 10, 11};
    const std::vector<ShipRow> ranked = RankShipment(plans, shipment, 21);
    const ShipRow& best = ranked.front();
    ASSERT_EQ(best.Planet, 3);
    ASSERT_GT(best.TurnsGained, 0);

    UseShipment(plans[2], shipment, g.platform);
    EXPECT_EQ(ReadTextLines(g.PlanDir(3) / "COL_CAP.txt"),
              (std::vector<std::string>{"* plan", "ON 13 COL = 10", "ON 11 COL = 10.00"}));
    // The saved table is the new run's: it ends on the turn the ranking promised, and the
    // summary of the plan says so too.
    const ResultTable table = ReadResultTable(ReadTextLines(g.PlanDir(3) / "Result.txt"));
    ASSERT_FALSE(table.Rows.empty());
    EXPECT_EQ(table.Rows.back().Turn.Value, best.LastAfter);
    MemoryPlatform platform;
    const VariantSummary summary = SummarizeVariant(g.PlanDir(3), std::nullopt, platform);
    EXPECT_EQ(summary.Line.LastTurn, std::to_string(best.LastAfter));
    // Read again, the plan runs with the line: the same shipment now gains less there.
    const std::vector<CargoPlan> again = ReadCargoPlans(g.GameDir(), g.platform);
    for (const ShipRow& row : RankShipment(again, shipment, 21)) {
        if (row.Planet == 3) {
            EXPECT_EQ(row.LastBefore, best.LastAfter);
        }
    }
}

TEST(CargoUse, APlanThatCannotBeReadIsLeftAsItWas) {
    CargoGame g;
    std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    plans[0].Inputs.reset();
    plans[0].Failure = PlatformError("Cannot open file x");
    EXPECT_THROW(UseShipment(plans[0], {true, 5, 12}, g.platform), PlatformError);
    EXPECT_EQ(ReadTextLines(g.PlanDir(1) / "COL_CAP.txt"),
              (std::vector<std::string>{"* plan", "ON 12 CAP = -50"}));
}

}  // namespace
}  // namespace kvorn
