#pragma once
#include <string>

#include "form/session.h"

// Where variants live on disk and how they are saved, loaded and chosen.
namespace kvorn {

inline constexpr const char* NoteFileName = "NOTE.txt";
inline constexpr const char* ResultFileName = "Result.txt";
inline constexpr const char* ScriptFileName = "COL_CAP.txt";

// The variant directory for the window's game, planet and variant (trailing separator);
// normalises the game, planet name and empty number fields on the way.
std::string MakeVariantDir(Session& session);
// The directory MakeVariantDir would give for the window's fields as they are now, with
// the fields left untouched.
std::string VariantDirOfFields(Session& session);
void LoadVariant(Session& session, const std::string& dir);
void SaveVariant(Session& session, const std::string& dir);
bool SelectVariantDir(Session& session);
// Opens the variant stored in `dir` (ending in the separator) into the window as choosing
// it in the variant dialog does: the home directory is reloaded and nothing saved; any
// other is loaded and the home directory becomes a copy of it. Does nothing while a
// calculation runs.
void OpenVariantDir(Session& session, const std::string& dir);
void SpeedButton2Click(Session& session);

}  // namespace kvorn
