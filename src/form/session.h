#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "form/main_form.h"
#include "form/planet_table_columns.h"
#include "form/window_services.h"

namespace kvorn {

// What the program keeps besides the controls, for the whole run.
struct ProgramState {
    // Directory of the executable, with a trailing separator; set once at start.
    std::filesystem::path HomeDir;
    // Directory of the current variant with a trailing separator, or empty.
    std::filesystem::path VariantDir;
    // Files of a variant that a load could not read (the one that failed and those it did
    // not reach): saves leave them as they are, so that nothing the player had is lost to
    // an empty memo. A later load of their directory that succeeds releases them.
    std::vector<std::filesystem::path> KeptFiles;
    // Size ceiling of terraforming.
    double MaxSizePlanet = 2500.0;
    PlanetTableColumns Columns;
    // A calculation is in progress: it lets the window handle events once per turn, and
    // commands that would interleave with it must not take effect meanwhile.
    bool RunInProgress = false;
    // How long a load or a save waits for a directory that another copy of the program is
    // saving into. A save is over in a fraction of a second; a directory held longer is
    // held by something else, and the load or save then fails with a message instead of
    // hanging.
    std::chrono::milliseconds LockWait{3000};
    // What the player is to be told that stopped no command (a directory read and saved
    // without its lock), in the order it came; the window and kvorn-calc show each once and
    // take it out.
    std::vector<PlatformError> Warnings;
    // The directories whose lock could not be had, each said once a run.
    std::vector<std::filesystem::path> UnlockedDirs;
    // Each directory's variant files as this window last loaded or saved them (their sizes
    // and times, VariantFilesStamp): the exit save never writes over a variant that another
    // program (an import of the game) has saved since.
    std::map<std::filesystem::path, std::string> SeenStamps;
};

// Everything a handler works on: the main window's controls, the platform services and
// the program state. Tests make fresh ones.
struct Session {
    Session(MainForm& form, WindowServices& platform) : Form(form), Sys(platform) {}
    MainForm& Form;
    WindowServices& Sys;
    ProgramState State;
};

// Binds the toolkit-free handlers that controls run by themselves (CheckBox1's
// state-changed handler). Call once after the form exists.
void BindHandlers(Session& session);

}  // namespace kvorn
