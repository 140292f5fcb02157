/*
 * Checks the cargo views against results reached by another route: literal rows for the ledger,
 * the turn function run by hand for the supply, and full calculations of rewritten plan files for
 * the shipment ranking and the budget. A CargoGame provides a game directory whose plans start on
 * turn 10, ReadCargoPlans loads them into memory, and the views take those plans. CalculateWith
 * changes a script on disk and puts it back, so the runs that follow start from the same scripts.
 */
#include "cargo/cargo_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cargo/cargo_plans.h"
#include "cargo_fixture.h"
#include "comparison/variant_summary.h"
#include "simulation/command_script.h"
#include "simulation/planet_model.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {
namespace {

using test::CargoGame;

// Expected ledger rows and delivery lines are written with two decimals, so -10 becomes "-10.00".
// Differences finer than that vanish from comparisons made through this text.
std::string Amount(double value) { return FloatToStrDec(value, 2); }

// The amount of a delivery line, its last word.
double LineAmount(const std::string& line) {
    // Stays 0 unless the parser sets it. The check below is an EXPECT, so an unreadable amount is
    // reported together with its line and the caller goes on summing.
    double value = 0;
    // The text after the last space is parsed: "ON 11 COL = 10.00" gives 10. In a line without a
    // space rfind returns npos, npos + 1 wraps to 0, and the whole line is tried as a number.
    EXPECT_TRUE(ParseReal(line.substr(line.rfind(' ') + 1), value)) << line;
    return value;
}

TEST(CargoPlans, EveryPlanOfTheGameWithItsInputs) {
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    // ASSERT rather than EXPECT, because the plans are indexed up to 2 below.
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_EQ(plans[0].Name, "Forge");
    EXPECT_EQ(plans[2].Name, "Outpost");
    for (const CargoPlan& plan : plans) {
        // Inputs is optional, as a plan that could not be read has none, so it must be tested
        // before it is dereferenced.
        ASSERT_TRUE(plan.Inputs) << plan.Planet;
        EXPECT_EQ(plan.Inputs->StartTurn, 10);
    }
    EXPECT_EQ(plans[1].Inputs->Script, (std::vector<std::string>{"* plan", "ON 14 CAP = 50"}));
}

// The ledger's rows as text: turn, the four totals, the fleet, the planets, the warnings.
std::vector<std::string> LedgerText(const std::vector<LedgerRow>& rows) {
    std::vector<std::string> text;
    for (const LedgerRow& row : rows) {
        // The totals come in the order COL unloaded, COL loaded, CAP unloaded, CAP loaded,
        // followed by the fleet's COL and CAP after the turn.
        std::string line = std::to_string(row.Turn) + " " + Amount(row.ColUnloaded) + " " +
                           Amount(row.ColLoaded) + " " + Amount(row.CapUnloaded) + " " +
                           Amount(row.CapLoaded) + " " + Amount(row.Fleet.Col) + " " +
                           Amount(row.Fleet.Cap) + " | " + row.Planets + " |";
        // Each warning brings its own leading space and closing semicolon, so a row without
        // warnings ends in the bare "|".
        for (const std::string& warning : row.Warnings) line += " " + warning + ";";
        text.push_back(line);
    }
    return text;
}

TEST(CargoLedger, TheGamesLoadsAndUnloadsTurnByTurnWithOneWarning) {
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    // The fleet starts empty. Planet 1 loads 50 CAP on turn 12, which takes the fleet to 50.
    // Planet 3 unloads 10 COL on turn 13, which takes it to -10 and is warned of. On turn 14
    // planet 2 takes the 50 CAP; COL is still -10, but the shortage is not told a second time.
    EXPECT_EQ(LedgerText(GameLedger(plans, {})),
              (std::vector<std::string>{
                  "12 0.00 0.00 0.00 50.00 0.00 50.00 | 1 CAP -50.00 |",
                  "13 10.00 0.00 0.00 0.00 -10.00 50.00 | 3 COL +10.00 | the fleet unloads "
                  "10.00 COL more than it holds;",
                  "14 0.00 0.00 50.00 0.00 -10.00 0.00 | 2 CAP +50.00 |",
              }));
    // With 10 COL aboard from the start the fleet holds what it unloads.
    EXPECT_EQ(LedgerText(GameLedger(plans, {10, 5})),
              (std::vector<std::string>{
                  "12 0.00 0.00 0.00 50.00 10.00 55.00 | 1 CAP -50.00 |",
                  "13 10.00 0.00 0.00 0.00 0.00 55.00 | 3 COL +10.00 |",
                  "14 0.00 0.00 50.00 0.00 0.00 5.00 | 2 CAP +50.00 |",
              }));
}

// One game of a single planet whose last delivery must draw exactly one warning.
struct WarningCase {
    // Becomes the end of the test's name, see the instantiation below.
    const char* name;
    std::string table;   // the planet's line
    // Every command must end in CR LF and the last one must start with "ON ", since the test cuts
    // the warned turn out of this text by those marks.
    std::string script;  // after "* plan"
    std::string warning;
};

class CargoLedgerWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(CargoLedgerWarning, SaysWhatIsWrongInWords) {
    const WarningCase& c = GetParam();
    // The table holds the header and one planet, and the script goes behind the "* plan" line that
    // the fixture's own scripts begin with too.
    CargoGame g({test::FixtureHeader, c.table}, {"* plan\r\n" + c.script});
    const std::vector<LedgerRow> rows = GameLedger(ReadCargoPlans(g.GameDir(), g.platform), {});
    // The warned turn is the script's last; a turn before it warns of nothing else.
    ASSERT_FALSE(rows.empty());
    // The whole list is compared, so a second warning on the last row fails too. In the cases
    // where a delivery can no longer act, the empty fleet is therefore not blamed for lacking the
    // 5 units that are never unloaded.
    EXPECT_EQ(rows.back().Warnings, std::vector<std::string>{c.warning});
    // The expected turn is taken from the script itself: for "ON 20 COL = 1E308" followed by "ON
    // 60 CAP = 5" the last "ON " starts the second command, and its turn is 60.
    std::string last = c.script.substr(c.script.rfind("ON "));
    last.resize(last.size() - 2);  // its CR LF
    EXPECT_EQ(rows.back().Turn, DiagnoseScriptLine(last).Turn);
}

// The first two cases load more than the planet holds, and the warned excess is loads minus holds:
// 500 - 100 = 400 and 2.5 - 0 = 2.50. The other four deliver on turns that the run does not reach:
// before the start, on the start turn itself, beyond the turn limit, and after a fault has ended
// the run.
const WarningCase warningCases[] = {
    // Growing, so its capital is not built upon: it holds its 100 when the 500 are loaded.
    {"OverLoadOfCapital",
     "1\tMine\t1000.00\t500.00\t0.00\t10.00\tCapital\t100.0\t0.0\t0.00\t100\tHumans",
     "ON 11 CAP = -500\r\n", "planet 1 is over-loaded by 400.00 CAP (holds 100.00, loads 500.00)"},
    {"OverLoadOfColonists",
     "1\tMine\t1000.00\t500.00\t0.00\t10.00\tCapital\t0.0\t0.0\t0.00\t100\tHumans",
     "ON 11 COL = -2.5\r\n", "planet 1 is over-loaded by 2.50 COL (holds 0.00, loads 2.50)"},
    {"DeliveryBeforeTheStart",
     "1\tMine\t1000.00\t500.00\t0.00\t10.00\tCapital\t0.0\t0.0\t0.00\t100\tHumans",
     "ON 9 CAP = 5\r\n",
     "planet 1's delivery on turn 9 can no longer act (the plan starts on turn 10)"},
    {"DeliveryOnTheStartTurn",
     "1\tMine\t1000.00\t500.00\t0.00\t10.00\tCapital\t0.0\t0.0\t0.00\t100\tHumans",
     "ON 10 COL = 5\r\n",
     "planet 1's delivery on turn 10 can no longer act (the plan starts on turn 10)"},
    // The cargo views run a plan on 3000 turns past its start at most.
    {"DeliveryFarBeyond",
     "1\tMine\t1000.00\t500.00\t0.00\t10.00\tCapital\t0.0\t0.0\t0.00\t100\tHumans",
     "ON 2000000000 CAP = 5\r\n",
     "planet 1's delivery on turn 2000000000 can no longer act (it lies more than 3000 turns "
     "after the plan's start)"},
    // Colonists unloaded on turn 20 grow beyond the range of reals on turn 21.
    {"DeliveryAfterTheFault",
     "1\tMine\t1000.00\t500.00\t0.00\t10.00\tCapital\t0.0\t0.0\t0.00\t100\tHumans",
     "ON 20 COL = 1E308\r\nON 60 CAP = 5\r\n",
     "planet 1's delivery on turn 60 can no longer act (the plan faults on turn 21)"},
};
// GoogleTest appends this name to the test's, so names must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CargoLedgerWarning, ::testing::ValuesIn(warningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The supply of a planet run on past its end is the turn function itself, run on by hand
// from the plan's inputs: held is what the delivery query sees, made is held minus the
// turn before's end.
TEST(CargoSupply, PastThePlansEndIsTheTurnFunctionRunOn) {
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    // Without a first turn the supply begins on turn 11, the one after the plans' start, so asking
    // up to 40 gives 30 turns.
    const std::vector<SupplyRow> rows = GameSupply(plans, std::nullopt, 40);
    for (const CargoPlan& plan : plans) {
        const PlanInputs& in = *plan.Inputs;
        PlanetState s = StartPlanet(in.Size, in.Res, in.Pop, in.Col, in.Ind, in.Cap, in.StartTurn,
                                    in.Terraforming);
        // The query below reads this map with operator[], which yields a value-initialized
        // Deliveries for a turn that has no entry, so turns without a delivery need no special
        // case.
        std::map<std::int32_t, Deliveries> delivered;
        for (const TurnDeliveries& d : DeliveriesOfEachTurn(in.Script)) {
            delivered[d.Turn] = d.Delivered;
        }
        std::vector<SupplyRow> expected;
        for (int turn = 11; turn <= 40; ++turn) {
            // Copied before AdvanceTurn changes the state: these are the amounts at the end of the
            // turn before, including what was delivered then.
            const double col = s.Col, cap = s.Cap;
            SupplyRow row;
            row.Turn = turn;
            row.Planet = plan.Planet;
            // The turn function asks for the deliveries in the middle of the turn. What the lambda
            // reads from s cannot yet contain them, since they are its return value, so this is
            // the one moment at which the held amounts can be seen.
            AdvanceTurn(
                s, true, true,
                [&](std::int32_t asked) {
                    row.ColHeld = s.Col;
                    row.CapHeld = s.Cap;
                    return delivered[asked];
                },
                in.Ceiling);
            // A delivery enters the state after the query, so it does not count as made. The 50
            // CAP unloaded on turn 14 are already part of cap when turn 15 is measured, and the
            // subtraction takes them out.
            row.ColMade = row.ColHeld - col;
            row.CapMade = row.CapHeld - cap;
            expected.push_back(row);
        }
        // Picking by planet number keeps the turn order and drops the totals, which carry planet
        // 0.
        std::vector<SupplyRow> shown;
        for (const SupplyRow& row : rows) {
            if (row.Planet == plan.Planet) shown.push_back(row);
        }
        // Both lists are indexed with the same i below, so unequal lengths must stop the test
        // here.
        ASSERT_EQ(shown.size(), expected.size()) << plan.Planet;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].Turn, expected[i].Turn);
            // Doubles are compared exactly, with no tolerance: the view has to do the same
            // arithmetic in the same order as the hand-run turns.
            EXPECT_EQ(shown[i].ColHeld, expected[i].ColHeld) << plan.Planet << " " << shown[i].Turn;
            EXPECT_EQ(shown[i].CapHeld, expected[i].CapHeld) << plan.Planet << " " << shown[i].Turn;
            EXPECT_EQ(shown[i].ColMade, expected[i].ColMade) << plan.Planet << " " << shown[i].Turn;
            EXPECT_EQ(shown[i].CapMade, expected[i].CapMade) << plan.Planet << " " << shown[i].Turn;
        }
    }
    // Each turn's planets, then their total as planet 0.
    ASSERT_EQ(rows.size(), 30u * 4);
    // A group is three planets and their total, hence the step of 4 and the total at i + 3. The
    // sums are added in planet order because the comparison with the total is exact and another
    // order could round differently.
    for (std::size_t i = 0; i < rows.size(); i += 4) {
        const SupplyRow& total = rows[i + 3];
        EXPECT_EQ(total.Planet, 0);
        EXPECT_EQ(total.CapHeld, rows[i].CapHeld + rows[i + 1].CapHeld + rows[i + 2].CapHeld);
        EXPECT_EQ(total.ColMade, rows[i].ColMade + rows[i + 1].ColMade + rows[i + 2].ColMade);
    }
    // The complete planet goes on storing capital: Size / (5 + 1/Res) a turn.
    EXPECT_EQ(Amount(rows[4 * 8].CapMade), Amount(1000 / 5.1));
}

TEST(CargoSupply, EndsWhereTheRunsEndHoweverLateTheLastTurnAsked) {
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    // The largest 32-bit turn is asked for, so the view must stop at the runs' own limit and must
    // not count past the end of the integer range.
    const std::vector<SupplyRow> rows = GameSupply(plans, std::nullopt, INT32_MAX);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().Turn, 10 + CargoTurnLimit);
    // A first turn beyond the last one run gives no rows, not even totals, and is no error.
    EXPECT_TRUE(GameSupply(plans, 2000000000, INT32_MAX).empty());
}

TEST(CargoSupply, FromAndToChooseTheTurnsAndTheDefaultEndsWithTheLastPlan) {
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    const std::vector<SupplyRow> some = GameSupply(plans, 13, 14);
    // Both bounds are inclusive: turns 13 and 14 with four rows each, three planets and a total,
    // make 8.
    ASSERT_EQ(some.size(), 8u);
    EXPECT_EQ(some.front().Turn, 13);
    EXPECT_EQ(some.back().Turn, 14);
    const std::vector<SupplyRow> all = GameSupply(plans, std::nullopt, std::nullopt);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().Turn, 11);
    // The default end is the latest last turn among the plans, so planets finished earlier are run
    // on up to it.
    std::int32_t lastEnd = 0;
    for (const CargoPlan& plan : plans)
        lastEnd = std::max(lastEnd, RunPlan(*plan.Inputs).LastTurn());
    EXPECT_EQ(all.back().Turn, lastEnd);
}

// A full calculation of a plan as kvorn-calc calculates it, with `extra` lines added to its
// script for the run and taken out again: the counted last turn and the row of a turn.
struct FullRun {
    // The turn on which the plan ended, or 312 for a run that did not end, see CalculateWith.
    std::int32_t Counted = 0;
    ResultTable Table;
    double IndAt(std::int32_t turn) const { return RowAt(turn).Ind.Value; }
    double CapAt(std::int32_t turn) const { return RowAt(turn).Cap.Value; }
    // Finds the last row whose turn is not after the one asked, relying on rows in ascending turn
    // order. With rows 11 to 14, turn 13 gives its own row and turn 20 gives row 14, so a finished
    // plan keeps its final values. A turn before the first row gives the first row. The table must
    // not be empty, and the reference lives as long as this FullRun.
    const ResultRow& RowAt(std::int32_t turn) const {
        const ResultRow* found = &Table.Rows.front();
        for (const ResultRow& row : Table.Rows) {
            if (row.Turn.Value > turn) break;
            found = &row;
        }
        return *found;
    }
};

// Measures a plan through its files: the script with the extra lines is written to the planet's
// directory, summarized from there, and replaced by the plain script again. The script must end in
// a line break, or the first extra line would run into its last command.
FullRun CalculateWith(const CargoGame& g, int planet, const std::string& script,
                      const std::vector<std::string>& extra) {
    std::string text = script;
    for (const std::string& line : extra) text += line + "\r\n";
    g.WriteScript(planet, text);
    MemoryPlatform platform;
    const VariantSummary summary = SummarizeVariant(g.PlanDir(planet), std::nullopt, platform);
    // Put back before returning, so that the next calculation of this planet does not inherit the
    // extra lines.
    g.WriteScript(planet, script);
    FullRun run;
    run.Table = summary.Table;
    const ResultRow& last = summary.Table.Rows.back();
    // A prefix test: the note of the last row has to begin with "The End". Otherwise the run
    // counts as ending on turn 312, so that a plan without an end can still be compared and
    // ranked.
    run.Counted = last.TurnNote.rfind("The End", 0) == 0
                      ? static_cast<std::int32_t>(last.Turn.Value)
                      : 10 + 302;
    return run;
}

// A shipment and the turn on which the planets' gains from it are compared.
struct ShipCase {
    const char* name;
    Shipment shipment;
    std::int32_t at;
};

class CargoShipment : public ::testing::TestWithParam<ShipCase> {};

TEST_P(CargoShipment, RanksAsFullRunsOfEachPlanWithTheLineRankThem) {
    const ShipCase& c = GetParam();
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    // Ranked from the plans in memory before any script on disk is touched.
    const std::vector<ShipRow> rows = RankShipment(plans, c.shipment, c.at);

    // The shipment as a script command: {true, 30, 11} becomes "ON 11 CAP = 30.00".
    const std::string line = std::string("ON ") + std::to_string(c.shipment.Turn) +
                             (c.shipment.Capital ? " CAP = " : " COL = ") +
                             Amount(c.shipment.Amount);
    struct Expected {
        std::int32_t planet, before, after;
        double ind, cap;
    };
    std::vector<Expected> expected;
    for (int planet = 1; planet <= 3; ++planet) {
        // Planets are numbered from 1 and the scripts from 0.
        const std::string& script = test::CargoScripts[static_cast<std::size_t>(planet - 1)];
        const FullRun before = CalculateWith(g, planet, script, {});
        const FullRun after = CalculateWith(g, planet, script, {line});
        expected.push_back({planet, before.Counted, after.Counted,
                            after.IndAt(c.at) - before.IndAt(c.at),
                            after.CapAt(c.at) - before.CapAt(c.at)});
    }
    // The plans start on turn 10, so a delivery on that turn or earlier has no effect. The
    // expected rows then stay unsorted, in planet order.
    const bool acts = c.shipment.Turn > 10;
    if (acts) {
        std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
            // Ascending keys put the best planet first: after - before is the negated number of
            // turns gained, so gaining 2 turns (-2) precedes gaining 1 (-1). Ties go to the larger
            // IND gain, then the larger CAP gain, both negated for the same reason, and finally to
            // the lower planet number.
            return std::make_tuple(a.after - a.before, -a.ind, -a.cap, a.planet) <
                   std::make_tuple(b.after - b.before, -b.ind, -b.cap, b.planet);
        });
    }
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShipRow& row = rows[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.Planet, e.planet) << i;
        EXPECT_EQ(row.LastBefore, e.before) << row.Planet;
        // A line that cannot act leaves the rank empty and says so in the note; the gains are not
        // compared in that case.
        if (!acts) {
            EXPECT_FALSE(row.Rank) << row.Planet;
            EXPECT_EQ(row.Note.rfind("the line cannot act", 0), 0u) << row.Note;
            continue;
        }
        EXPECT_EQ(row.Rank, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(row.LastAfter, e.after) << row.Planet;
        EXPECT_EQ(row.TurnsGained, e.before - e.after) << row.Planet;
        // The table shows two decimals: a difference of two of its values is within 0.01.
        EXPECT_NEAR(row.IndGain, e.ind, 0.0101) << row.Planet;
        // The 0.0001 above 0.01 keeps inexact binary subtraction from failing a difference that
        // lies right on the limit.
        EXPECT_NEAR(row.CapGain, e.cap, 0.0101) << row.Planet;
    }
}

// In {true, 30, 11}, 21 the shipment is 30 CAP on turn 11 and the gains are read on turn 21.
const ShipCase shipCases[] = {
    {"CapitalEarly", {true, 30, 11}, 21},
    {"MuchCapitalLater", {true, 400, 13}, 30},
    {"ColonistsEarly", {false, 10, 11}, 21},
    {"ColonistsAtTheTurnAsked", {false, 5, 15}, 15},
    // The turns first: the planet gaining two turns before the one gaining more IND.
    {"TurnsBeforeIndustry", {false, 5, 12}, 15},
    // The IND before the CAP: the CAP gained ranks the other way round.
    {"IndustryBeforeCapital", {true, 200, 12}, 15},
    {"CapitalWhereOnlyTheCompletePlanetStoresIt", {true, 100, 11}, 13},
    {"OnTheStartTurnActsNowhere", {true, 50, 10}, 20},
};
INSTANTIATE_TEST_SUITE_P(Cases, CargoShipment, ::testing::ValuesIn(shipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CargoBudget, ItsLinesAddedByHandGiveTheLastTurnsItPrinted) {
    CargoGame g;
    const std::vector<CargoPlan> plans = ReadCargoPlans(g.GameDir(), g.platform);
    BudgetRequest request;
    request.Capital = true;
    request.Amount = 100;
    request.FirstTurn = 11;
    request.LastTurn = 13;
    request.Chunk = 30;
    // Each of the turns 11 to 13 has 100 CAP to give, cut into 30 + 30 + 30 + 10. That is four
    // chunks a turn and twelve in all, the number the last check compares with.
    const BudgetSplit split = SplitBudget(plans, request);
    ASSERT_EQ(split.Plans.size(), 3u);
    double placed = 0;
    for (const BudgetPlan& plan : split.Plans) {
        const std::string& script = test::CargoScripts[static_cast<std::size_t>(plan.Planet - 1)];
        EXPECT_EQ(plan.LastBefore, CalculateWith(g, plan.Planet, script, {}).Counted);
        // All lines of the plan are added together, since the printed last turn must hold for the
        // whole share and not for one delivery alone.
        EXPECT_EQ(plan.LastAfter, CalculateWith(g, plan.Planet, script, plan.Lines).Counted)
            << plan.Planet;
        // Chunks given to one planet on one turn must be merged into a single line; insert reports
        // false in second when the turn is already there.
        std::set<std::int32_t> turns;
        for (const std::string& line : plan.Lines) {
            const ScriptLineDiagnosis d = DiagnoseScriptLine(line);
            EXPECT_EQ(d.Kind, ScriptLineKind::Delivery) << line;
            EXPECT_TRUE(turns.insert(d.Turn).second) << "two lines for turn " << d.Turn;
            placed += LineAmount(line);
        }
    }
    // What no plan received is counted as well, so that placed and unplaced together make up the
    // budget: 3 turns of 100 are 300.
    for (const std::string& line : split.Unplaced) {
        placed += LineAmount(line);
    }
    EXPECT_DOUBLE_EQ(placed, 300);
    EXPECT_EQ(BudgetProblem(request), std::nullopt);
    request.Chunk = 0.09;  // 1112 chunks of a turn's 100
    EXPECT_EQ(BudgetProblem(request), "the chunk makes more than 1000 chunks a turn");
    // Something gains: the budget is not all left unplaced.
    EXPECT_LT(split.Unplaced.size(), 12u);
}

}  // namespace
}  // namespace kvorn
