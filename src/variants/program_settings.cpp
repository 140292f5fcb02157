#include "variants/program_settings.h"

#include <exception>

#include "build_info.h"
#include "encoding/platform_error.h"
#include "form/form1_handlers.h"
#include "form/session.h"
#include "paths/directories.h"
#include "settings/files.h"
#include "text/str.h"
#include "variants/variant_store.h"

// A failed write at exit throws out of FormCloseQuery after the closing has been allowed:
// the window shows the error in its message box and, once the player has dismissed it,
// closes as asked. The player so learns that the last state was not (or not fully) saved,
// and is never trapped in a window that cannot be closed, say on a full or read-only disk.
namespace kvorn {

namespace {

constexpr double DefaultMaxSizePlanet = 2500.0;

}  // namespace

double ReadMaxSizePlanet(const std::filesystem::path& dir) {
    return IniReadFloat(dir / SettingsFileName, "COMMON", "MaxSizePlanet", DefaultMaxSizePlanet);
}

void FormCreate(Session& s, const std::filesystem::path& executablePath) {
    ProgramState& state = s.State;
    // Where the platform keeps this executable's files: beside it, or for an installed copy
    // in the user's data directory.
    state.HomeDir = AsDirectory(s.Sys.ProgramHome(executablePath));
    state.MaxSizePlanet = ReadMaxSizePlanet(state.HomeDir);
    // A home file that cannot be read still leaves a usable window behind: the dialog's
    // directory and the heading are set whatever the load did, then the error is shown,
    // telling the player that the files not read are kept as they are.
    std::exception_ptr loadError;
    try {
        LoadVariant(s, state.HomeDir);
    } catch (const PlatformError& error) {
        try {
            RethrowWithKeptFilesNote(error);
        } catch (...) {
            loadError = std::current_exception();
        }
    } catch (...) {
        loadError = std::current_exception();
    }
    s.Form.SD1().SetInitialDir(state.HomeDir);
    CheckBox1Click(s);
    if (loadError) std::rethrow_exception(loadError);
}

bool FormCloseQuery(Session& s) {
    ProgramState& state = s.State;
    // The program-wide sections go into the same one writing of the home settings file as
    // the variant, before its keys.
    SaveVariant(s, state.HomeDir,
                {
                    {"COMMON", "MaxSizePlanet", FloatToStrDec(state.MaxSizePlanet, 2)},
                    {"COMMON", "QuitFromPrg", s.Sys.NowText()},
                    {"VERSION", "NamePrg", build_info::ProgramName},
                    {"VERSION", "Version", build_info::VersionText},
                    {"VERSION", "CopyRight", build_info::CopyRight},
                    {"VERSION", "e-mail", build_info::EMail},
                    {"VERSION", "http", build_info::HomePages},
                    {"VERSION", "MyRaces", build_info::Races},
                });
    if (s.Form.CheckBox2().Checked() && !state.VariantDir.empty()) {
        // Also brings back a variant directory deleted while the program ran; its result
        // does not matter, a directory that could not be made fails the first write.
        if (ChangedSinceSeen(s, state.VariantDir)) {
            // Another program (an import of the game) saved the variant since: its files are
            // kept, and the window's state is in the home directory alone.
            s.State.Warnings.emplace_back(
                "", state.VariantDir,
                " was saved by another program since this window loaded or saved it: its files "
                "are kept as they are, and the window's variant is saved in the home directory "
                "only.");
        } else {
            ForceDirs(state.VariantDir);
            SaveVariant(s, state.VariantDir);
        }
    }
    return true;
}

}  // namespace kvorn
