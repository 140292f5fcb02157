#pragma once
#include <string>

#include "form/main_form.h"
#include "form/platform.h"
#include "import/planet_table_columns.h"

namespace kvorn {

// What the program keeps besides the controls, for the whole run.
struct ProgramState {
    // Directory of the executable, with a trailing separator; set once at start.
    std::string HomeDir;
    // Directory of the current variant with a trailing separator, or empty.
    std::string VariantDir;
    // Size ceiling of terraforming.
    double MaxSizePlanet = 2500.0;
    PlanetTableColumns Columns;
    // A calculation is in progress: it lets the window handle events once per turn, and
    // commands that would interleave with it must not take effect meanwhile.
    bool RunInProgress = false;
};

// Everything a handler works on: the main window's controls, the platform services and
// the program state. Tests make fresh ones.
struct Session {
    Session(MainForm& form, Platform& platform) : Form(form), Sys(platform) {}
    MainForm& Form;
    Platform& Sys;
    ProgramState State;
};

// Binds the toolkit-free handlers that controls run by themselves (CheckBox1's
// state-changed handler). Call once after the form exists.
void BindHandlers(Session& session);

}  // namespace kvorn
