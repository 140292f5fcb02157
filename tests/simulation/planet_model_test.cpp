/*
 * Tests the planet model: StartPlanet builds a PlanetState, and AdvanceTurn moves it one turn on
 * in place and returns a TurnResult saying whether the run goes on and with which note. Inside a
 * turn, growth, packing and building come first, then the delivery query is called once with the
 * new turn number, then the cargo is applied. Three parameterized suites run tables of cases
 * through this path: ordinary turns, amounts held before deliveries, and turns stopped by a
 * PlatformError. Single tests add the call order, turn wrap-around, the turn limit and digits that
 * depend on extended precision. Most expected values are compared as two-decimal text, so rounding
 * is part of what is tested.
 */
#include "simulation/planet_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "simulation/extended_arithmetic.h"
#include "text/str.h"

namespace kvorn {
namespace {

// A value as the table shows it.
std::string Shown(double value) { return FloatToStrDec(value, 2); }

// Answers every turn with value-initialized Deliveries, for tests where cargo must not influence
// the result.
DeliveryQuery NoDeliveries() {
    return [](std::int32_t) { return Deliveries{}; };
}

// Captures by value because the returned query outlives this call and its parameters. A turn other
// than the given one gets empty Deliveries, so a model that asked with the old turn number would
// receive nothing and fail the delivery rows.
DeliveryQuery DeliveriesOn(std::int32_t turn, double col, double cap) {
    return [=](std::int32_t asked) { return asked == turn ? Deliveries{col, cap} : Deliveries{}; };
}

TEST(ExtendedArithmetic, LongDoubleIsTheX87Format) {
    // Every digit of the table rests on this; another format would print other digits.
    EXPECT_TRUE(fpu::ExtendedIsX87);
}

// The arguments are all different numbers, so two of them swapped on the way into the state would
// show up. Whole numbers in this range are exact in a double, which allows EXPECT_EQ without a
// tolerance.
TEST(StartPlanet, HoldsTheStartingValuesAndDerivesProduction) {
    const PlanetState s = StartPlanet(1000, 10, 600, 3, 200, 7, 12, true);
    EXPECT_EQ(s.Size, 1000);
    EXPECT_EQ(s.Res, 10);
    EXPECT_EQ(s.Pop, 600);
    EXPECT_EQ(s.Col, 3);
    EXPECT_EQ(s.Ind, 200);
    EXPECT_EQ(s.Cap, 7);
    EXPECT_EQ(s.L, 300);  // 0.25 * 600 + 0.75 * 200
    EXPECT_EQ(s.Turn, 12);
    EXPECT_EQ(s.StartTurn, 12);
    EXPECT_EQ(s.TurnsDone, 0);
    EXPECT_TRUE(s.TerraformingActive);
}

// One turn from a given state, with its switches and cargo and the row expected afterwards. The
// text fields have no default and must be given in each row: a missing one would be a null
// pointer, and comparing a std::string with that is undefined.
struct TurnCase {
    const char* name;
    PlanetState start;
    bool capAllowed = true;
    bool tfAllowed = true;
    // Size is cut to this value only when it ends up above it. From Size 2490 and L 622.5, Size
    // grows by 62.25 to 2552.25 and is then cut to 2500.
    double ceiling = 2500;
    // The rows start at turn 0 unless AfterTurns moved them, so the turn played is 1 and cargo
    // meant to arrive needs 1 here. The default 0 names the turn already past.
    std::int32_t deliveryTurn = 0;
    double colDelivery = 0;
    double capDelivery = 0;
    // Expected after the turn, as shown with 2 decimals.
    const char* size;
    // Terraforming uses 3 * L / Size: 10 - 3 * 250 / 1000 = 9.25. With Ind 5000 the L of 4000
    // would use 12 of the 10, and the result is held at 0.
    const char* res;
    // Population grows by 8 percent and each unpacked colonist adds 8: 500 becomes 540, and 10
    // colonists make it 620. It is then limited by Size.
    const char* pop;
    // Population above Size is packed at 8 to one colonist: 1080 on a Size of 1000 gives 80 / 8 =
    // 10. The Size already grown by terraforming counts, so 1080 on 1025 gives 6.875, shown as
    // 6.88.
    const char* col;
    // Recomputed from the new Pop and Ind after deliveries but before the ceiling cut. That is why
    // a Pop cut from 2552.25 to 2500 still shows 0.25 * 2552.25 = 638.06.
    const char* l;
    // Building spends the L from the start of the turn at a cost of 1 / Res + 5 each: 250 / 5.1 =
    // 49.02. Ind stops at Pop.
    const char* ind;
    // Holds what Ind could not take. From Ind 990 and L 992.5, 992.5 / 5.1 = 194.61 is produced,
    // 10 of it fills Ind up to 1000 and 184.61 stays here.
    const char* cap;
    bool terraforming;
    // False when Ind has reached Pop or when more than 300 turns are done. A planet that becomes
    // complete in the very turn that ends terraforming still goes on.
    bool goesOn;
    // Only one note survives a turn. The turn limit wins over everything else, and exhausted
    // resources win over the ceiling.
    const char* note;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TurnCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class OneTurn : public ::testing::TestWithParam<TurnCase> {};

// Works on a copy, since AdvanceTurn changes the state in place and the untouched start is needed
// for the turn checks at the end.
TEST_P(OneTurn, GivesTheValuesTheRulesDescribe) {
    const TurnCase& c = GetParam();
    PlanetState s = c.start;
    const TurnResult r =
        AdvanceTurn(s, c.capAllowed, c.tfAllowed,
                    DeliveriesOn(c.deliveryTurn, c.colDelivery, c.capDelivery), c.ceiling);
    EXPECT_EQ(Shown(s.Size), c.size);
    EXPECT_EQ(Shown(s.Res), c.res);
    EXPECT_EQ(Shown(s.Pop), c.pop);
    EXPECT_EQ(Shown(s.Col), c.col);
    EXPECT_EQ(Shown(s.L), c.l);
    EXPECT_EQ(Shown(s.Ind), c.ind);
    EXPECT_EQ(Shown(s.Cap), c.cap);
    EXPECT_EQ(s.TerraformingActive, c.terraforming);
    EXPECT_EQ(r.RunGoesOn, c.goesOn);
    EXPECT_EQ(r.TurnNote, c.note);
    EXPECT_EQ(s.Turn, c.start.Turn + 1);
    EXPECT_EQ(s.TurnsDone, s.Turn - s.StartTurn);
}

// Takes terraforming before the start turn, while StartPlanet wants them the other way round. Both
// convert to each other silently, so a swap here would still compile.
PlanetState Planet(double size, double res, double pop, double col, double ind, double cap,
                   bool terraforming, std::int32_t startTurn = 0) {
    return StartPlanet(size, res, pop, col, ind, cap, startTurn, terraforming);
}

// Moves Turn and TurnsDone together, because TurnsDone must equal Turn - StartTurn after the next
// turn too. With 300 done, the next turn is number 301 and passes the limit.
PlanetState AfterTurns(PlanetState s, std::int32_t turnsDone) {
    s.Turn = s.StartTurn + turnsDone;
    s.TurnsDone = turnsDone;
    return s;
}

// Fields left out of a row keep the defaults of TurnCase: both switches on, ceiling 2500, no
// cargo. Designated initializers must follow the order in which the struct declares its fields.
const TurnCase turnCases[] = {
    {.name = "SurplusPopulationIsPackedAndIndustryBuilt",
     .start = Planet(1000, 10, 1000, 0, 0, 0, false),
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "10.00",
     .l = "286.76",
     .ind = "49.02",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    {.name = "ColonistsOnAPlanetWithRoomAreUnpackedOnce",
     .start = Planet(1000, 10, 500, 10, 0, 0, false),
     .size = "1000.00",
     .res = "10.00",
     .pop = "620.00",
     .col = "0.00",
     .l = "173.38",
     .ind = "24.51",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    {.name = "TerraformingGrowsSizeAndUsesResources",
     .start = Planet(1000, 10, 1000, 0, 0, 0, true),
     .size = "1025.00",
     .res = "9.25",
     .pop = "1025.00",
     .col = "6.88",
     .l = "256.25",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = true,
     .goesOn = true,
     .note = ""},
    {.name = "TerraformingSwitchedOffBuildsNothingAtAll",
     .start = Planet(1000, 10, 1000, 0, 0, 0, true),
     .tfAllowed = false,
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "10.00",
     .l = "250.00",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = true,
     .goesOn = true,
     .note = ""},
    {.name = "CapProductionSwitchedOffStillTurnsDeliveredCapitalIntoIndustry",
     .start = Planet(1000, 10, 1000, 0, 0, 0, false),
     .capAllowed = false,
     .deliveryTurn = 1,
     .capDelivery = 100,
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "10.00",
     .l = "325.00",
     .ind = "100.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    {.name = "WholeCapitalHeldFillsIndustryUpToThePopulation",
     .start = Planet(1000, 10, 1000, 0, 900, 150, false),
     .capAllowed = false,
     .deliveryTurn = 1,
     .capDelivery = 20,
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "10.00",
     .l = "1000.00",
     .ind = "1000.00",
     .cap = "70.00",
     .terraforming = false,
     .goesOn = false,
     .note = "The End.  CAP=POP"},
    // Colonists first: they raise Pop to 148, so the 50 capital fill Ind up to 148 (not to
    // the 108 of before the delivery) and leave 2 in store.
    {.name = "ColonistsAreUnloadedBeforeCapital",
     .start = Planet(1000, 10, 100, 0, 100, 0, false),
     .capAllowed = false,
     .deliveryTurn = 1,
     .colDelivery = 5,
     .capDelivery = 50,
     .size = "1000.00",
     .res = "10.00",
     .pop = "148.00",
     .col = "0.00",
     .l = "148.00",
     .ind = "148.00",
     .cap = "2.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    // Ind equals Pop, so capital is not turned into industry: the negative delivery only
    // lowers the capital held.
    {.name = "CapitalTakenAwayFromACompletePlanetLeavesIndustryAlone",
     .start = Planet(1000, 10, 1000, 0, 1000, 30, false),
     .capAllowed = false,
     .deliveryTurn = 1,
     .capDelivery = -50,
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "10.00",
     .l = "1000.00",
     .ind = "1000.00",
     .cap = "-20.00",
     .terraforming = false,
     .goesOn = false,
     .note = "The End.  CAP=POP"},
    {.name = "ColonistsDeliveredToAFullPlanetStayInTheHold",
     .start = Planet(1000, 10, 1000, 0, 0, 0, false),
     .capAllowed = false,
     .deliveryTurn = 1,
     .colDelivery = 5,
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "15.00",
     .l = "250.00",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    {.name = "ColonistsDeliveredToAPlanetWithRoomAreUnpackedAtOnce",
     .start = Planet(1000, 10, 100, 0, 0, 0, false),
     .capAllowed = false,
     .deliveryTurn = 1,
     .colDelivery = 5,
     .size = "1000.00",
     .res = "10.00",
     .pop = "148.00",
     .col = "0.00",
     .l = "37.00",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    {.name = "DeliveryForAnotherTurnIsNotApplied",
     .start = Planet(1000, 10, 100, 0, 0, 0, false),
     .capAllowed = false,
     .deliveryTurn = 0,
     .colDelivery = 5,
     .capDelivery = 5,
     .size = "1000.00",
     .res = "10.00",
     .pop = "108.00",
     .col = "0.00",
     .l = "27.00",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    {.name = "NegativeDeliveryMakesColonistsNegative",
     .start = Planet(1000, 10, 1000, 0, 0, 0, false),
     .capAllowed = false,
     .deliveryTurn = 1,
     .colDelivery = -13,
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "-3.00",
     .l = "250.00",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = ""},
    {.name = "PassingTheCeilingCutsSizeAndPopButNotColOrL",
     .start = Planet(2490, 10, 2490, 0, 0, 0, true),
     .size = "2500.00",
     .res = "9.25",
     .pop = "2500.00",
     .col = "17.12",
     .l = "638.06",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = "Size>2500.00"},
    // Size 1000 + 25 is exactly the ceiling, which is not above it: terraforming goes on.
    {.name = "SizeReachingTheCeilingExactlyDoesNotPassIt",
     .start = Planet(1000, 10, 1000, 0, 0, 0, true),
     .ceiling = 1025,
     .size = "1025.00",
     .res = "9.25",
     .pop = "1025.00",
     .col = "6.88",
     .l = "256.25",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = true,
     .goesOn = true,
     .note = ""},
    {.name = "CeilingIsTheProgramSetting",
     .start = Planet(1000, 10, 1000, 0, 0, 0, true),
     .ceiling = 1010.5,
     .size = "1010.50",
     .res = "9.25",
     .pop = "1010.50",
     .col = "6.88",
     .l = "256.25",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = "Size>1010.50"},
    {.name = "ResourcesExhaustedInTheSameTurnWinsOverTheCeiling",
     .start = Planet(1000, 10, 1000, 0, 5000, 0, true),
     .ceiling = 1200,
     .size = "1200.00",
     .res = "0.00",
     .pop = "1080.00",
     .col = "0.00",
     .l = "4020.00",
     .ind = "5000.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = "Res<0"},
    {.name = "ResourcesOfZeroEndTerraformingWithoutEndingTheRun",
     .start = Planet(1000, 0, 1000, 0, 0, 0, true),
     .size = "1025.00",
     .res = "0.00",
     .pop = "1025.00",
     .col = "6.88",
     .l = "256.25",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = "Res<0"},
    {.name = "CompletePlanetEndsTheRun",
     .start = Planet(1000, 10, 1000, 0, 990, 0, false),
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "10.00",
     .l = "1000.00",
     .ind = "1000.00",
     .cap = "184.61",
     .terraforming = false,
     .goesOn = false,
     .note = "The End.  CAP=POP"},
    {.name = "CompleteInTheTurnThatEndsTerraformingGoesOn",
     .start = Planet(2490, 10, 2490, 0, 2500, 0, true),
     .size = "2500.00",
     .res = "6.99",
     .pop = "2500.00",
     .col = "0.00",
     .l = "2547.30",
     .ind = "2500.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = true,
     .note = "Size>2500.00"},
    {.name = "TurnLimitEndsTheRun",
     .start = AfterTurns(Planet(1000, 10, 10, 0, 0, 0, false), 300),
     .capAllowed = false,
     .size = "1000.00",
     .res = "10.00",
     .pop = "10.80",
     .col = "0.00",
     .l = "2.70",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = false,
     .note = "OutOfRange. Turns>300"},
    {.name = "TurnLimitNoteWinsOverTheEnd",
     .start = AfterTurns(Planet(1000, 10, 1000, 0, 990, 0, false), 300),
     .size = "1000.00",
     .res = "10.00",
     .pop = "1000.00",
     .col = "10.00",
     .l = "1000.00",
     .ind = "1000.00",
     .cap = "184.61",
     .terraforming = false,
     .goesOn = false,
     .note = "OutOfRange. Turns>300"},
    {.name = "TurnLimitNoteWinsOverTerraformingNotes",
     .start = AfterTurns(Planet(1000, 0, 1000, 0, 0, 0, true), 300),
     .size = "1025.00",
     .res = "0.00",
     .pop = "1025.00",
     .col = "6.88",
     .l = "256.25",
     .ind = "0.00",
     .cap = "0.00",
     .terraforming = false,
     .goesOn = false,
     .note = "OutOfRange. Turns>300"},
    {.name = "InconsistentStartingValuesAreCutBack",
     .start = Planet(500, 10, 800, 0, 900, 0, false),
     .size = "500.00",
     .res = "10.00",
     .pop = "500.00",
     .col = "45.50",
     .l = "500.00",
     .ind = "500.00",
     .cap = "571.57",
     .terraforming = false,
     .goesOn = false,
     .note = "The End.  CAP=POP"},
};

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, OneTurn, ::testing::ValuesIn(turnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting at turn 41 makes the new number, 42, distinct from the old one. Comparing the whole
// vector checks the number of calls as well as the argument. The query reads the state by
// reference, so it sees the turn half done.
TEST(AdvanceTurn, AsksForTheDeliveriesOnceWithTheNewTurnAfterIndustryIsBuilt) {
    PlanetState s = Planet(1000, 10, 1000, 0, 0, 0, false, 41);
    std::vector<std::int32_t> asked;
    std::string indWhenAsked;
    std::string colWhenAsked;
    AdvanceTurn(
        s, true, true,
        [&](std::int32_t turn) {
            asked.push_back(turn);
            indWhenAsked = Shown(s.Ind);
            colWhenAsked = Shown(s.Col);
            return Deliveries{2, 0};
        },
        2500);
    EXPECT_EQ(asked, std::vector<std::int32_t>{42});
    EXPECT_EQ(indWhenAsked, "49.02");  // the industry of this turn is built
    EXPECT_EQ(colWhenAsked, "10.00");  // delivery not yet added
    EXPECT_EQ(Shown(s.Col), "12.00");
}

// What a turn reports as held before its deliveries is what the delivery query sees: after
// growth and building, before the cargo is unloaded or loaded.
struct HeldCase {
    const char* name;
    double size, res, pop, col, ind, cap;
    bool capAllowed;
    Deliveries delivered;
};

// The fixture is empty and only ties the suite to its parameter type.
class HeldBeforeDeliveries : public ::testing::TestWithParam<HeldCase> {};

// Compares doubles exactly, since both sides should be the same stored value and not a
// recomputation.
TEST_P(HeldBeforeDeliveries, IsWhatTheDeliveryQuerySees) {
    const HeldCase& c = GetParam();
    PlanetState s = Planet(c.size, c.res, c.pop, c.col, c.ind, c.cap, false);
    // No case holds -1 before its deliveries, so a query that was never called cannot pass
    // unnoticed.
    double colSeen = -1, capSeen = -1;
    const TurnResult r = AdvanceTurn(
        s, c.capAllowed, true,
        [&](std::int32_t) {
            colSeen = s.Col;
            capSeen = s.Cap;
            return c.delivered;
        },
        2500);
    EXPECT_EQ(r.ColBeforeDeliveries, colSeen);
    EXPECT_EQ(r.CapBeforeDeliveries, capSeen);
}

// The cargo is nonzero in each row, so amounts reported after the deliveries would differ. In the
// first row Cap is 100 + 1000 / 5.1 = 296.08 when asked, and 50 less afterwards. The last row
// loads more than is held, which must not change the amounts reported before it.
const HeldCase heldCases[] = {
    {"CompleteStoresCapitalThenLoadsSome", 1000, 10, 1000, 0, 1000, 100, true, {0, -50}},
    {"FullPacksColonistsThenUnloadsCapital", 1000, 10, 1000, 4, 200, 0, false, {0, 50}},
    {"GrowingPlanetLoadsColonists", 1000, 10, 500, 2, 100, 5, true, {-1, 0}},
    {"OverLoadTakesMoreThanItHolds", 1000, 10, 1000, 0, 1000, 100, true, {-10, -500}},
};
INSTANTIATE_TEST_SUITE_P(Cases, HeldBeforeDeliveries, ::testing::ValuesIn(heldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter steps from the largest 32-bit value to the smallest, and TurnsDone must still be 1.
// The smallest value is written as a subtraction because 2147483648 does not fit an int.
TEST(AdvanceTurn, TurnNumbersWrapAtTheEndOfTheRange) {
    PlanetState s = Planet(1000, 10, 10, 0, 0, 0, false, 2147483647);
    std::int32_t asked = 0;
    AdvanceTurn(
        s, false, false,
        [&](std::int32_t turn) {
            asked = turn;
            return Deliveries{};
        },
        2500);
    EXPECT_EQ(s.Turn, -2147483647 - 1);
    EXPECT_EQ(asked, -2147483647 - 1);
    EXPECT_EQ(s.TurnsDone, 1);
}

// With capital production off Ind stays 0 and never reaches Pop, so only the turn limit can end
// the run. Turn 300 still goes on; 301 is the first above the limit.
TEST(AdvanceTurn, NeverCompletingRunStopsWithTurn301) {
    PlanetState s = Planet(1000, 10, 1000, 0, 0, 0, false);
    TurnResult r;
    int turns = 0;
    do {
        // The bound of 1000 turns in the loop condition makes a limit that never fires a failed
        // expectation and not an endless test.
        r = AdvanceTurn(s, false, true, NoDeliveries(), 2500);
        ++turns;
    } while (r.RunGoesOn && turns < 1000);
    EXPECT_EQ(turns, 301);
    EXPECT_EQ(s.Turn, 301);
    EXPECT_EQ(r.TurnNote, "OutOfRange. Turns>300");
}

TEST(AdvanceTurn, LeftoverResourcesOfZeroFaultTheNextTurnThatBuildsIndustry) {
    PlanetState s = Planet(1000, 0, 1000, 0, 0, 0, true);
    EXPECT_EQ(AdvanceTurn(s, true, true, NoDeliveries(), 2500).TurnNote, "Res<0");
    // Copied before the faulting call, because a fault leaves the state partly advanced. Without
    // capital production the cost 1 / Res is not needed, so the same planet passes the turn.
    PlanetState withoutCap = s;
    EXPECT_NO_THROW(AdvanceTurn(withoutCap, false, true, NoDeliveries(), 2500));
    try {
        AdvanceTurn(s, true, true, NoDeliveries(), 2500);
        FAIL() << "no fault";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

// Ind and Cap are not compared. L is the starting value in each row, since these faults strike
// before it is recomputed: 0.25 * 1.7e308 = 4.25e307, for example.
struct TurnFaultCase {
    const char* name;
    PlanetState start;
    const char* message;
    // The state after the fault: the steps done before it stay done.
    const char* size;
    const char* res;
    const char* pop;
    const char* col;
    const char* l;
};

void PrintTo(const TurnFaultCase& c, std::ostream* os) { *os << c.name; }

// Values beyond the fixed-point range of a row are compared in scientific form.
std::string ShownOrScientific(double value) {
    // Takes the magnitude, so large negative values go the scientific way as well. Three
    // significant digits are kept: 1.7e308 becomes 1.7e+308.
    if (std::abs(value) < 1e20) return Shown(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return buffer;
}

class Fault : public ::testing::TestWithParam<TurnFaultCase> {};

// FAIL returns from the test, so a missing fault is reported once, without the state checks below.
// An exception of another type passes the handler and GoogleTest reports it as a failure.
TEST_P(Fault, EndsTheTurnWithTheFaultsTextAndKeepsTheStepsDone) {
    const TurnFaultCase& c = GetParam();
    PlanetState s = c.start;
    bool asked = false;
    try {
        AdvanceTurn(
            s, true, true,
            [&](std::int32_t) {
                asked = true;
                return Deliveries{};
            },
            2500);
        FAIL() << "no fault";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    // The turn number is already raised when the fault strikes, and it is not taken back.
    EXPECT_EQ(s.Turn, c.start.Turn + 1);
    EXPECT_EQ(ShownOrScientific(s.Size), c.size);
    EXPECT_EQ(ShownOrScientific(s.Res), c.res);
    EXPECT_EQ(ShownOrScientific(s.Pop), c.pop);
    EXPECT_EQ(ShownOrScientific(s.Col), c.col);
    EXPECT_EQ(ShownOrScientific(s.L), c.l);
    EXPECT_FALSE(asked);  // every fault here comes before the delivery step
}

// The column of packed colonists tells how far each turn came. The rows with Res 0 show 10.00, so
// growth and packing were done before building failed; the terraforming rows still show their
// starting Pop. The states are built during static initialization, where an exception would end
// the program, so each start itself must be computable.
const TurnFaultCase turnFaultCases[] = {
    {"ResourcesOfZeroWhenBuildingIndustry", Planet(1000, 0, 1000, 0, 0, 0, false),
     "Floating point division by zero", "1000.00", "0.00", "1000.00", "10.00", "250.00"},
    {"NegativeZeroResourcesAsWell", Planet(1000, -0.0, 1000, 0, 0, 0, false),
     "Floating point division by zero", "1000.00", "-0.00", "1000.00", "10.00", "250.00"},
    {"SizeOfZeroUnderTerraforming", Planet(0, 10, 100, 0, 0, 0, true),
     "Floating point division by zero", "0.00", "10.00", "100.00", "0.00", "25.00"},
    {"NothingOverNothingUnderTerraforming", Planet(0, 10, 0, 0, 0, 0, true),
     "Invalid floating point operation", "0.00", "10.00", "0.00", "0.00", "0.00"},
    {"PopulationBeyondTheRangeOfReals", Planet(1e308, 10, 1.7e308, 0, 0, 0, false),
     "Floating point overflow", "1e+308", "10.00", "1.7e+308", "0.00", "4.25e+307"},
    // The quotient fits the extended range; storing it overflows.
    {"IndustryBeyondTheRangeOfReals", Planet(1e308, -0.2, 1e308, 0, 0, 0, false),
     "Floating point overflow", "1e+308", "-0.20", "1e+308", "1e+306", "2.5e+307"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Fault, ::testing::ValuesIn(turnFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The model's digits come from extended-precision formulas. These cases print differently
// when the same formulas are evaluated in double only.
TEST(ExtendedArithmetic, PackedColonistsOfATieShowTheExtendedDigit) {
    // Pop grows to 480.96; in double arithmetic the packed colonists are 7.7450000000000045
    // and show 7.75, in extended they are 7.7449999999999974 and show 7.74.
    PlanetState s = Planet(419, 14, 112, 45, 37, 13, false);
    // Pop is 112 * 1.08 + 45 * 8 = 480.96, and the 61.96 above Size 419 is packed at 8 to one.
    AdvanceTurn(s, true, true, NoDeliveries(), 2500);
    EXPECT_EQ(Shown(s.Col), "7.74");
    EXPECT_EQ(Shown(s.Pop), "419.00");
}

TEST(ExtendedArithmetic, ProductionOfATieShowsTheExtendedDigit) {
    // 0.25 * 671.86 + 0.75 * 408.44 is 474.295: extended gives 474.30, double 474.29.
    const PlanetState s = Planet(1325.19, 0.58, 671.86, 49.95, 408.44, 46.52, false);
    EXPECT_EQ(Shown(s.L), "474.30");
}

TEST(ExtendedArithmetic, CostOfResourcesMinusOneFifthIsNotZero) {
    // 1 / -0.2 + 5 is 0 in double arithmetic (nothing built, the run goes on to turn 301);
    // in extended it is 2.8e-16, the industry fills up at once and the run ends in turn 1.
    PlanetState s = Planet(1000, -0.2, 1000, 0, 0, 0, false);
    // The double nearest to -0.2 is slightly larger in magnitude than one fifth, so its reciprocal
    // falls just short of -5. Extended precision keeps that difference, and 250 divided by 2.8e-16
    // is about 9e17, hence the bound on Cap.
    const TurnResult r = AdvanceTurn(s, true, true, NoDeliveries(), 2500);
    EXPECT_FALSE(r.RunGoesOn);
    EXPECT_EQ(r.TurnNote, "The End.  CAP=POP");
    EXPECT_EQ(s.Ind, 1000);
    EXPECT_GT(s.Cap, 1e17);
}

}  // namespace
}  // namespace kvorn
