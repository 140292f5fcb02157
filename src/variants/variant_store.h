#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "form/session_fwd.h"
#include "paths/variant_dir_name.h"
#include "settings/files.h"
#include "text/line_list.h"

// Where variants live on disk and how they are saved, loaded and chosen.
namespace kvorn {

inline constexpr const char* NoteFileName = "NOTE.txt";
inline constexpr const char* ResultFileName = "Result.txt";
inline constexpr const char* ScriptFileName = "COL_CAP.txt";

// The variant directory for the window's game, planet and variant (trailing separator);
// normalises the game, planet name and empty number fields on the way.
// Only the CP1251 names of the game, the planet and the variant are converted, when they
// are joined onto the home directory.
std::filesystem::path MakeVariantDir(Session& session);
// The same normalising of the fields, giving the names the directory is made of (read from
// the fields once): a save names the directory and the report file from them.
VariantNames NormaliseVariantFields(Session& session);
// The directory MakeVariantDir would give for the window's fields as they are now, with
// the fields left untouched.
std::filesystem::path VariantDirOfFields(Session& session);
// The report file name inside the variant directory, "#N(game).txt" or "NAME(game).txt",
// of the fields as they are now (as MakeVariantDir leaves them after a calculation).
std::string ReportFileName(Session& session);
// Throws PlatformError "Cannot open file <name>" for a file that exists but cannot be read
// (or is larger than the read ceiling); that file and the ones not yet read are then kept
// (ProgramState::KeptFiles): no save writes over them. A directory that another copy holds
// too long (see SaveVariant) fails the load before anything is read: all four files are
// then kept.
void LoadVariant(Session& session, const std::filesystem::path& dir);
// A text file saved with a variant, beside its four files (the report).
struct SavedText {
    std::filesystem::path Name;  // the bare file name
    const LineList* Lines = nullptr;
};
// Saves under the directory's lock, and first removes the temporary files that killed
// saves of these files left there. The settings file is read and replaced once, with
// `entries` written before the variant's own keys; `extra` files are saved with the four.
// All files are one set: each is written in full before any takes its place, so a save that
// fails leaves the old files as they were, all of them. Kept files are not written. Throws
// PlatformError "<dir> is being saved by another program" when another copy holds the
// directory too long. A directory that cannot be locked (DirectoryLock::Outcome::Unlocked)
// is loaded and saved all the same, and ProgramState::Warnings says so once a run.
// The size and time of each of the four files of the variant in `dir`: a change by any
// program shows in it.
std::string VariantFilesStamp(const std::filesystem::path& dir);
// `dir`'s files changed on disk since this window last loaded or saved them there, and its
// settings file is still there (a deleted directory is nobody's save).
bool ChangedSinceSeen(const Session& session, const std::filesystem::path& dir);
void SaveVariant(Session& session, const std::filesystem::path& dir);
void SaveVariant(Session& session, const std::filesystem::path& dir, std::vector<IniEntry> entries,
                 const std::vector<SavedText>& extra = {});
// Shows the variant dialog; true when the player chose a directory (in its SelectedDir). The
// dialog stays open, saying NoVariantMessage(), on an OK for a directory other than the home
// directory that holds no variant.
bool SelectVariantDir(Session& session);
std::string NoVariantMessage();
// Opens the variant stored in `dir` (ending in the separator) into the window as choosing
// it in the variant dialog does: the home directory is reloaded and nothing saved; any
// other is loaded and the home directory becomes a copy of it. Does nothing while a
// calculation runs. A load that fails says that the files it did not read are kept.
void OpenVariantDir(Session& session, const std::filesystem::path& dir);

// The warning, said once a run for each directory, that `dir` is read and saved without its
// lock (DirectoryLock::Outcome::Unlocked).
std::string UnlockedDirectoryText();

// Said after the error of a load in the window: the player learns that the files are safe.
inline constexpr const char* KeptFilesNote =
    "\nThis file and the files of the variant not read after it are kept as they are: the "
    "program does not save over them.";
// Throws `error` again with KeptFilesNote after its text.
[[noreturn]] void RethrowWithKeptFilesNote(const PlatformError& error);
void SpeedButton2Click(Session& session);

}  // namespace kvorn
