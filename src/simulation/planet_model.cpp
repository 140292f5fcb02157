#include "simulation/planet_model.h"

#include "simulation/extended_arithmetic.h"
#include "text/str.h"

namespace kvorn {

using fpu::Divide;
using fpu::Ext;
using fpu::Store;

namespace {

// Every named quantity of a turn (including the helpers gain, use and cost) is a double: each
// assignment below rounds its formula's extended result once. Within a formula the constants
// 0.1, 0.3 and 0.08 are the extended ones; 0.25, 0.75, 5 and 8 are exact anyway.
double Production(double pop, double ind) { return Store(0.25L * pop + 0.75L * ind); }

// Turn numbers wrap at the ends of the 32-bit range instead of overflowing, like the rest of
// the program's whole-number arithmetic.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Surplus population beyond the size is packed into colonists, 8 population each.
void PackSurplus(PlanetState& s) {
    if (s.Pop > s.Size) {
        s.Col = Store((static_cast<Ext>(s.Pop) - s.Size) / 8);
        s.Pop = s.Size;
    } else {
        s.Col = 0;
    }
}

void Terraform(PlanetState& s) {
    const double gain = Store(0.1L * s.L);
    const double use = Store(Divide(0.3L * s.Res * s.L, s.Size));
    s.Size = Store(static_cast<Ext>(s.Size) + gain);
    s.Res = Store(static_cast<Ext>(s.Res) - use);
}

void BuildIndustry(PlanetState& s) {
    const double cost = Store(Divide(1, s.Res) + 5);
    // Only Res = -0.2 (to the last bit) could bring the cost to 0.
    if (cost == 0) return;
    s.Ind = Store(static_cast<Ext>(s.Ind) + Divide(s.L, cost));
    if (s.Ind > s.Pop) {
        s.Cap = Store(static_cast<Ext>(s.Cap) + (static_cast<Ext>(s.Ind) - s.Pop));
        s.Ind = s.Pop;
    }
}

void UnloadColonists(PlanetState& s, double delivered) {
    s.Col = Store(static_cast<Ext>(s.Col) + delivered);
    // On a full planet the colonists wait in the hold for the next turn's growth step.
    if (s.Pop < s.Size) {
        s.Pop = Store(static_cast<Ext>(s.Pop) + 8.0L * s.Col);
        PackSurplus(s);
    }
}

void UnloadCapital(PlanetState& s, double delivered) {
    s.Cap = Store(static_cast<Ext>(s.Cap) + delivered);
    // The whole capital held, not only the delivery, fills industry up to the population.
    if (s.Ind < s.Pop) {
        s.Ind = Store(static_cast<Ext>(s.Ind) + s.Cap);
        if (s.Ind > s.Pop) {
            s.Cap = Store(static_cast<Ext>(s.Ind) - s.Pop);
            s.Ind = s.Pop;
        } else {
            s.Cap = 0;
        }
    }
}

}  // namespace

PlanetState StartPlanet(double size, double res, double pop, double col, double ind, double cap,
                        std::int32_t startTurn, bool terraforming) {
    PlanetState s;
    s.Size = size;
    s.Res = res;
    s.Pop = pop;
    s.Col = col;
    s.Ind = ind;
    s.Cap = cap;
    s.L = Production(pop, ind);
    s.Turn = startTurn;
    s.StartTurn = startTurn;
    s.TurnsDone = 0;
    s.TerraformingActive = terraforming;
    return s;
}

TurnResult AdvanceTurn(PlanetState& s, bool capAllowed, bool tfAllowed,
                       const DeliveryQuery& deliveries, double ceiling) {
    s.Turn = WrappingAdd(s.Turn, 1);
    s.TurnsDone = WrappingSub(s.Turn, s.StartTurn);

    s.L = Production(s.Pop, s.Ind);

    if (s.TerraformingActive && tfAllowed) Terraform(s);

    // The growth is taken from the population before the colonists are added.
    s.Pop = Store(static_cast<Ext>(s.Pop) + 0.08L * s.Pop + 8.0L * s.Col);
    PackSurplus(s);

    // Under terraforming the production goes into the planet, never into industry.
    if (!s.TerraformingActive && capAllowed) BuildIndustry(s);

    TurnResult result;
    result.ColBeforeDeliveries = s.Col;
    result.CapBeforeDeliveries = s.Cap;

    const Deliveries delivered = deliveries ? deliveries(s.Turn) : Deliveries{};
    UnloadColonists(s, delivered.ColDelivery);
    UnloadCapital(s, delivered.CapDelivery);

    s.L = Production(s.Pop, s.Ind);

    if (s.TerraformingActive) {
        if (s.Size > ceiling) {
            s.Size = ceiling;
            if (s.Pop > s.Size) s.Pop = s.Size;  // Col and L stay as they are
            s.TerraformingActive = false;
            result.TurnNote = "Size>" + FloatToStrDec(ceiling, 2);
        }
        if (!(s.Res > 0)) {
            s.Res = 0;
            s.TerraformingActive = false;
            result.TurnNote = "Res<0";
        }
        // Leaving terraforming never ends the run by itself: the planet goes on to build
        // industry from the next turn.
    } else if (s.Pop == s.Size && s.Ind == s.Pop) {
        result.RunGoesOn = false;
        result.TurnNote = "The End.  CAP=POP";
    }
    if (s.TurnsDone > TurnLimit) {
        result.RunGoesOn = false;
        result.TurnNote = "OutOfRange. Turns>300";
    }
    return result;
}

}  // namespace kvorn
