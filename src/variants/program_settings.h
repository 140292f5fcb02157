#pragma once
#include <filesystem>
#include <string>

#include "form/session_fwd.h"

// The program-wide settings read at start and written at exit.
namespace kvorn {

// The largest size a planet may grow to, as the settings file in `dir` keeps it; 2500 when
// it keeps none. `dir` ends with the separator.
double ReadMaxSizePlanet(const std::filesystem::path& dir);

// `executablePath` is the full path of the running program; the platform tells from it the
// home directory (WindowServices::ProgramHome).
void FormCreate(Session& session, const std::filesystem::path& executablePath);
// Always answers that the window may close; then writes the settings and saves the
// variant. Throws PlatformError when a write fails (the later steps do not run): the window
// then shows the error like any other and closes once the player has dismissed it.
bool FormCloseQuery(Session& session);

}  // namespace kvorn
