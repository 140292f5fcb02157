#pragma once
#include <string>
#include <vector>

#include "form/main_form.h"

namespace kvorn {

// What the player types into the window: the fields, the two switches, the script and the
// note. The window keeps the inputs as they were last loaded or calculated, so that it can
// tell whether opening another variant would throw typed work away.
struct InputsSnapshot {
    std::vector<std::string> Fields;
    bool Terraforming = false;
    bool Autosave = false;
    std::vector<std::string> Script;
    std::vector<std::string> Note;

    bool operator==(const InputsSnapshot&) const = default;
};

InputsSnapshot TakeInputs(MainForm& form);

}  // namespace kvorn
