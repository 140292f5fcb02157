/*
 * Carries values between the window's form and the planner. Reading gathers fields and script into
 * one set of inputs; writing goes the other way, choosing by the target's kind between a starting
 * field, an existing script line and a new last line.
 */
#include "calculation/window_plan.h"

#include <algorithm>
#include <string>

#include "calculation/starting_values.h"
#include "form/session.h"

namespace kvorn {

PlanInputs ReadPlanInputs(Session& s) {
    MainForm& f = s.Form;
    PlanInputs inputs;
    // Assigns only the StartingValues part of `inputs`; the members after it are filled one by
    // one.
    static_cast<StartingValues&>(inputs) = ConvertStartingValues(s);
    inputs.StartTurn = f.SETurn().Value();
    inputs.Terraforming = f.CheckBox1().Checked();
    inputs.Ceiling = s.State.MaxSizePlanet;
    inputs.Script = f.Memo2().Lines();
    return inputs;
}

bool WriteAnswer(Session& s, const PlanTarget& target, double value) {
    MainForm& f = s.Form;
    const std::string text = TargetValueText(target, value);
    switch (target.What) {
        case PlanTarget::Kind::Start: {
            std::string field = text;
            std::replace(field.begin(), field.end(), '.', s.Sys.DecimalSeparator());
            // Must stand in the order of the target's Value enumeration, whose number is the index
            // below.
            TextControl* controls[] = {&f.EditSize(), &f.EditRes(), &f.EditPop(),
                                       &f.EditCOL(),  &f.EditIND(), &f.EditCAP()};
            controls[static_cast<int>(target.Value)]->SetText(field);
            return true;
        }
        case PlanTarget::Kind::LineAmount:
        case PlanTarget::Kind::LineTurn: {
            Memo& script = f.Memo2();
            PlanInputs now;
            now.Script = script.Lines();
            // Checked against the script as it is now, before the line is fetched by its index.
            if (TargetProblem(now, target)) return false;
            const std::string& line = script.Line(target.Line);
            script.SetLine(target.Line, target.What == PlanTarget::Kind::LineAmount
                                            ? LineWithAmount(line, text)
                                            : LineWithTurn(line, text));
            return true;
        }
        case PlanTarget::Kind::NewDelivery:
        case PlanTarget::Kind::NewSwitch:
            f.Memo2().Add(NewLineText(target, value));
            return true;
    }
    return false;
}

}  // namespace kvorn
