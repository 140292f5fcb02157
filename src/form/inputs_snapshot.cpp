/*
 * Copies the window's inputs into one value that can be compared with an earlier copy.
 */
#include "form/inputs_snapshot.h"

namespace kvorn {

InputsSnapshot TakeInputs(MainForm& f) {
    InputsSnapshot inputs;
    // Snapshots compare these texts by position, so the order must stay fixed. They compare as
    // text: "10" and "10.0" count as different inputs.
    for (const TextControl* field :
         {static_cast<TextControl*>(&f.Edit2()), static_cast<TextControl*>(&f.SETurn()),
          static_cast<TextControl*>(&f.SEVar()), static_cast<TextControl*>(&f.SEPlanet()),
          &f.EditNameP(), &f.EditSize(), &f.EditRes(), &f.EditPop(), &f.EditCOL(), &f.EditIND(),
          &f.EditCAP()}) {
        inputs.Fields.push_back(field->Text());
    }
    inputs.Terraforming = f.CheckBox1().Checked();
    inputs.Autosave = f.CheckBox2().Checked();
    inputs.Script = f.Memo2().Lines();
    inputs.Note = f.MemoNote().Lines();
    return inputs;
}

}  // namespace kvorn
