/*
 * Builds a game by two imports, at turns 10 and 12, and compares its overview with summaries made
 * directly from the stored plans. Both sides must give the same texts. The script of one planet is
 * edited between the imports, so the delivery totals can be checked against the start turn that
 * the second import moves to 12.
 */
#include "game/game_overview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comparison/variant_summary.h"
#include "game/game_file.h"
#include "game_fixture.h"
#include "settings/text_file.h"

namespace kvorn {
namespace {

using test::FixtureRequest;
using test::TempDir;

TEST(GameOverview, EachPlanEndsAsItsSummaryAndTellsWhatTheTableLacked) {
    TempDir home;
    test::FixturePlatform platform;
    ImportGameTable(FixtureRequest(home.Dir(), test::FixtureTurn10(), 10), platform);
    const std::filesystem::path earth = PlanDirOf(home.Dir(), test::FixtureGame, 17, 1);
    test::WriteFileBytes(earth / "COL_CAP.txt",
                         "* plan\r\nON 11 COL = 5\r\nON 12 COL = -2\r\nON 14 CAP = 2.5\r\n"
                         "ON 9 CAP = 100\r\n");
    ImportGameTable(FixtureRequest(home.Dir(), test::FixtureTurn12(), 12), platform);

    const GameOverview overview =
        ReadGameOverview(GameDirOf(home.Dir(), test::FixtureGame), platform);
    EXPECT_EQ(overview.Race, "Humans");
    EXPECT_EQ(overview.LastTurn, 12);
    ASSERT_EQ(overview.Rows.size(), 4u);
    for (const OverviewRow& row : overview.Rows) {
        // The summary is worked out from the plan's own directory, so the overview cannot drift
        // from what a comparison of variants shows.
        const VariantSummary summary = SummarizeVariant(
            PlanDirOf(home.Dir(), test::FixtureGame, row.Planet, row.Variant), std::nullopt,
            platform);
        EXPECT_EQ(row.EndPop, summary.Line.Pop) << row.Planet;
        EXPECT_EQ(row.EndInd, summary.Line.Ind) << row.Planet;
        EXPECT_EQ(row.EndCap, summary.Line.Cap) << row.Planet;
        EXPECT_EQ(row.LastTurn, summary.Line.LastTurn) << row.Planet;
        EXPECT_EQ(row.Note, summary.Line.Note) << row.Planet;
        EXPECT_EQ(row.Name, summary.Line.Name) << row.Planet;
        // Two empty texts would also be equal; this makes sure a result was really calculated.
        EXPECT_FALSE(row.EndPop.empty()) << row.Planet;
    }
    const OverviewRow& first = overview.Rows[0];
    EXPECT_EQ(first.Planet, 17);
    EXPECT_EQ(first.StartTurn, "12");
    EXPECT_EQ(first.Pop, "1000.00");
    // The delivery of turn 11 was played before the start and that of turn 9 long before.
    EXPECT_EQ(first.ColUnloaded, "0.00");
    // The load of 2 falls on turn 12, the start turn itself, and is left out too. Only turn 14
    // lies after the start.
    EXPECT_EQ(first.ColLoaded, "0.00");
    EXPECT_EQ(first.CapUnloaded, "2.50");
    EXPECT_EQ(first.DeliveryTurns, std::vector<std::int32_t>{14});
    EXPECT_FALSE(first.DriftPop.empty());
    EXPECT_EQ(first.DriftTurn, "12");
    EXPECT_FALSE(first.NotInLastTable);
    const OverviewRow& mars = overview.Rows[2];
    EXPECT_EQ(mars.Planet, 19);
    // Mars was in the first table only, so its plan keeps start turn 10 and has no drift.
    EXPECT_TRUE(mars.NotInLastTable);
    EXPECT_EQ(mars.StartTurn, "10");
    EXPECT_TRUE(mars.DriftTurn.empty());
}

}  // namespace
}  // namespace kvorn
