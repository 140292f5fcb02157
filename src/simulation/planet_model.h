#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The planet growth model: the values of one planet during one calculation, advanced one
// game turn at a time. It knows nothing of windows, texts or files.
namespace kvorn {

struct PlanetState {
    double Size = 0;
    double Res = 0;
    double Pop = 0;
    double Col = 0;
    double L = 0;  // production: 0.25 * Pop + 0.75 * Ind
    double Ind = 0;
    double Cap = 0;
    std::int32_t Turn = 0;
    std::int32_t StartTurn = 0;
    std::int32_t TurnsDone = 0;
    bool TerraformingActive = false;
};

// Cargo unloaded on the planet with one turn, summed over the script.
struct Deliveries {
    double ColDelivery = 0;
    double CapDelivery = 0;
};

// Asked once per turn, after the industry step, for the new turn number.
using DeliveryQuery = std::function<Deliveries(std::int32_t turn)>;

struct TurnResult {
    bool RunGoesOn = true;
    std::string TurnNote;  // empty when there is nothing to note
    // What the planet holds once the turn's growth and building are done, before its
    // deliveries: the cargo a ship can load from it on that turn.
    double ColBeforeDeliveries = 0;
    double CapBeforeDeliveries = 0;
};

inline constexpr std::int32_t TurnLimit = 300;

PlanetState StartPlanet(double size, double res, double pop, double col, double ind, double cap,
                        std::int32_t startTurn, bool terraforming);

// Advances the state in place by one turn. Throws PlatformError with the text of a
// floating-point fault ("Floating point division by zero", "Invalid floating point
// operation", "Floating point overflow"); the state then keeps the steps already done.
TurnResult AdvanceTurn(PlanetState& state, bool capAllowed, bool tfAllowed,
                       const DeliveryQuery& deliveries, double ceiling);

}  // namespace kvorn
