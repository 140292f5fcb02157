/*
 * Copies the player's inputs out of the controls into plain values; the fields are matched by
 * position, in the table's order.
 */
#include "form/inputs_snapshot.h"

#include "form/input_fields.h"

namespace kvorn {

InputsSnapshot TakeInputs(MainForm& f) {
    InputsSnapshot inputs;
    for (const InputField& field : InputFields()) inputs.Fields.push_back(field.Of(f).Text());
    inputs.Terraforming = f.CheckBox1().Checked();
    inputs.Autosave = f.CheckBox2().Checked();
    inputs.Script = f.Memo2().Lines();
    inputs.Note = f.MemoNote().Lines();
    return inputs;
}

}  // namespace kvorn
