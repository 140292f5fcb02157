/*
 * Takes a shipment into a saved plan in a fixed order: load the plan, append the line to its
 * script memo, empty the other memo, calculate, save. Saving is the last step, so an error in
 * loading or calculating is thrown before SaveCalculation is reached.
 */
#include "cargo/cargo_use.h"

#include "comparison/variant_calculation.h"
#include "encoding/platform_error.h"
#include "planner/plan_inputs.h"
#include "variants/saved_calculation.h"

namespace kvorn {

std::string ShipmentLine(const Shipment& shipment) {
    PlanTarget target;
    target.What = PlanTarget::Kind::NewDelivery;
    target.Capital = shipment.Capital;
    target.Turn = shipment.Turn;
    return NewLineText(target, shipment.Amount);
}

void UseShipment(const CargoPlan& plan, const Shipment& shipment, MemoryPlatform& platform) {
    if (!plan.Inputs) {
        throw plan.Failure ? *plan.Failure : PlatformError("the plan cannot be read");
    }
    VariantCalculation calculation(platform);
    // The plan is loaded afresh from its directory under the ceiling it was read with; plan.Inputs
    // supplies only that ceiling here, not the script.
    if (calculation.Run(plan.Dir, plan.Inputs->Ceiling) == VariantCalculation::Outcome::NotLoaded) {
        throw *calculation.Failure();
    }
    MemoryForm& form = calculation.Form();
    form.Memo2().Add(ShipmentLine(shipment));
    form.Memo1().Clear();
    // The report assembled from this run, then the set saved as kvorn-calc --save saves it.
    Session& session = calculation.CalculationSession();
    if (!CalculateVariant(session, true)) {
        throw PlatformError("the calculation of the plan did not complete");
    }
    SaveCalculation(session, ReportPlace::HomeDirectory);
}

}  // namespace kvorn
