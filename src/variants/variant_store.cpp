#include "variants/variant_store.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "encoding/literal.h"
#include "encoding/platform_error.h"
#include "form/input_fields.h"
#include "form/session.h"
#include "paths/directories.h"
#include "paths/variant_dir_name.h"
#include "platform/file_set.h"
#include "platform/file_system.h"
#include "platform/temporary_files.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "text/str.h"

namespace kvorn {

namespace {

constexpr const char* ConstSection = "CONST";
constexpr const char* ConditionsSection = "CONDITIONS";
constexpr const char* DateLabelPrefix = "Date of Calculating=";

// A script to start from when a variant has none: two empty deliveries and the three
// switch lines, each explained to the player in Russian.
std::vector<std::string> DefaultScriptLines() {
    return {
        "ON 0 COL = 0",
        "ON 0 CAP = 0",
        Cp1251("ON 5 CAP = NOT; Означает, что на 5-м ходе не будет производства CAP"),
        Cp1251("ON 5 TerraForming = NOT; Означает, что на 5-м ходе не будет изучаться "
               "TerraForming"),
        Cp1251("ON 5 TF = NOT; Означает, что на 5-м ходе не будет изучаться TerraForming"),
    };
}

// The names of the variant's directory as the window's fields hold them now.
VariantNames NamesOfFields(MainForm& f) {
    VariantNames names;
    names.Game = f.Edit2().Text();
    names.PlanetNumber = f.SEPlanet().Value();
    names.PlanetText = f.SEPlanet().Text();
    names.PlanetName = f.EditNameP().Text();
    names.VariantText = f.SEVar().Text();
    return names;
}

// The first part of a load: the fields and switches from the settings file, read once. Only a
// missing file gives the defaults. One that is there but cannot be read (no permission, a
// directory, a pipe or a device in its place, too large) stops the load before anything is
// set, as a text file does: read as the defaults, it would show and calculate a variant that
// is not the stored one, and the next save would put those defaults over it.
void LoadSettings(MainForm& f, const std::filesystem::path& iniFile) {
    const IniContent ini(iniFile);
    if (ini.Status() != FileReadStatus::Read && ini.Status() != FileReadStatus::Missing) {
        throw PlatformError("Cannot open file ", iniFile);
    }

    for (const InputField& field : InputFields()) {
        switch (field.Kind) {
            case FieldKind::Text:
                field.Of(f).SetText(ini.ReadString(ConstSection, field.Key, field.DefaultText));
                break;
            case FieldKind::SpinNumber:
                field.SpinOf(f).SetValue(
                    ini.ReadInteger(ConstSection, field.Key, field.DefaultNumber));
                break;
            case FieldKind::TrimmedName: {
                const std::string name =
                    TrimmedCopy(ini.ReadString(ConstSection, field.Key, field.DefaultText));
                field.Of(f).SetText(name.empty() ? field.DefaultText : name);
                break;
            }
        }
    }

    // Setting CheckBox1 runs its click handler, which sets the column heading.
    f.CheckBox1().SetChecked(ini.ReadBool(ConditionsSection, "YesTerraforming", false));
    f.CheckBox2().SetChecked(ini.ReadBool(ConditionsSection, "YesSaveInfoInSubDir", false));

    f.LabelDateCalc().SetText(DateLabelPrefix + ini.ReadString(ConstSection, "DateOfCalc", "..."));
}

// The path less the blanks around its text.
std::filesystem::path TrimmedPath(const std::filesystem::path& path) {
    const PathString& text = path.native();
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == PathString::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

VariantNames NormaliseVariantFields(Session& s) {
    MainForm& f = s.Form;
    // The game field shows the player the name the directory really got; the planet name
    // field keeps the player's spelling, only its directory is renamed. The fields then hold
    // the normalised names, so these are the names of the fields as they are left.
    const VariantNames names = NormalisedVariantNames(NamesOfFields(f));
    f.EditNameP().SetText(names.PlanetName);
    f.Edit2().SetText(names.Game);
    for (SpinEdit* number : {&f.SEPlanet(), &f.SETurn(), &f.SEVar()}) {
        if (number->Text().empty()) number->SetValue(0);
    }
    return names;
}

std::filesystem::path MakeVariantDir(Session& s) {
    return VariantDirOf(s.State.HomeDir, NormaliseVariantFields(s));
}

std::filesystem::path VariantDirOfFields(Session& s) {
    return VariantDirOf(s.State.HomeDir, NormalisedVariantNames(NamesOfFields(s.Form)));
}

std::string ReportFileName(Session& s) { return ReportFileNameOf(NamesOfFields(s.Form)); }

namespace {

bool IsKept(const ProgramState& state, const std::filesystem::path& file) {
    return std::find(state.KeptFiles.begin(), state.KeptFiles.end(), file) != state.KeptFiles.end();
}

// The directory's name without its trailing separators, as the player reads it and as the
// directories are told apart.
std::filesystem::path DirectoryName(const std::filesystem::path& dir) {
    PathString text = dir.empty() ? std::filesystem::path(".").native() : dir.native();
    while (text.size() > 1 &&
           (text.back() == '/' || text.back() == std::filesystem::path::preferred_separator)) {
        text.pop_back();
    }
    return text;
}

// A directory that could not be locked is still read and saved; the player hears of it
// once a run for each directory.
void NoteLock(ProgramState& state, const DirectoryLock& lock, const std::filesystem::path& dir) {
    if (lock.Result() != DirectoryLock::Outcome::Unlocked) return;
    const std::filesystem::path name = DirectoryName(dir);
    std::vector<std::filesystem::path>& said = state.UnlockedDirs;
    if (std::find(said.begin(), said.end(), name) != said.end()) return;
    said.push_back(name);
    state.Warnings.emplace_back("", name, UnlockedDirectoryText());
}

}  // namespace

void LoadVariant(Session& s, const std::filesystem::path& dir) {
    MainForm& f = s.Form;
    // In the order of loading; a load that fails keeps the file that failed and the rest.
    const std::filesystem::path files[] = {dir / SettingsFileName, dir / NoteFileName,
                                           dir / ResultFileName, dir / ScriptFileName};
    std::vector<std::filesystem::path>& kept = s.State.KeptFiles;
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&files](const std::filesystem::path& file) {
                                  return std::find(std::begin(files), std::end(files), file) !=
                                         std::end(files);
                              }),
               kept.end());
    std::size_t reached = 0;
    try {
        // A save by another copy of the program is never seen half done.
        const DirectoryLock lock(dir, DirectoryLock::Kind::Shared, s.State.LockWait);
        NoteLock(s.State, lock, dir);
        LoadSettings(f, files[0]);

        // Without a stored note the window keeps the one it shows.
        reached = 1;
        if (FileExists(files[1])) LoadLinesFromFile(f.MemoNote(), files[1]);

        reached = 2;
        f.Memo1().Clear();
        if (FileExists(files[2])) LoadLinesFromFile(f.Memo1(), files[2]);

        reached = 3;
        f.Memo2().Clear();
        if (FileExists(files[3])) LoadLinesFromFile(f.Memo2(), files[3]);
    } catch (const PlatformError&) {
        kept.insert(kept.end(), std::begin(files) + reached, std::end(files));
        throw;
    }
    if (f.Memo2().Count() == 0) f.Memo2().SetLines(DefaultScriptLines());
    s.State.SeenStamps[AsDirectory(dir)] = VariantFilesStamp(dir);
}

std::string VariantFilesStamp(const std::filesystem::path& dir) {
    std::string stamp;
    for (const char* name : {SettingsFileName, NoteFileName, ResultFileName, ScriptFileName}) {
        std::error_code ec;
        const std::filesystem::path file = dir / name;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec) {
            stamp += "-;";
            continue;
        }
        const auto time = std::filesystem::last_write_time(file, ec);
        stamp += std::to_string(size) + "@" +
                 std::to_string(ec ? 0 : time.time_since_epoch().count()) + ";";
    }
    return stamp;
}

bool ChangedSinceSeen(const Session& s, const std::filesystem::path& dir) {
    const auto seen = s.State.SeenStamps.find(AsDirectory(dir));
    if (seen == s.State.SeenStamps.end()) return false;
    // A directory deleted meanwhile holds nobody's save: the window's variant goes back in.
    const std::string now = VariantFilesStamp(dir);
    return now != seen->second && now.rfind("-;", 0) != 0;
}

void SaveVariant(Session& s, const std::filesystem::path& dir) { SaveVariant(s, dir, {}); }

void SaveVariant(Session& s, const std::filesystem::path& dir, std::vector<IniEntry> entries,
                 const std::vector<SavedText>& extra) {
    MainForm& f = s.Form;
    for (const InputField& field : InputFields()) {
        entries.push_back({ConstSection, field.Key, field.Of(f).Text()});
    }
    entries.push_back({ConstSection, "DateOfCalc", s.Sys.NowText()});
    entries.push_back({ConditionsSection, "YesTerraforming", IniBool(f.CheckBox1().Checked())});
    entries.push_back({ConditionsSection, "YesSaveInfoInSubDir", IniBool(f.CheckBox2().Checked())});

    // The memos are written as they hold their lines: a long script is never copied into a
    // vector of lines for its file.
    std::vector<std::pair<std::filesystem::path, const LineList*>> texts = {
        {NoteFileName, &f.MemoNote()}, {ScriptFileName, &f.Memo2()}, {ResultFileName, &f.Memo1()}};
    for (const SavedText& file : extra) texts.emplace_back(file.Name, file.Lines);
    std::vector<std::filesystem::path> written = {SettingsFileName};
    for (const auto& text : texts) written.push_back(text.first);
    if (!DirectoryLock::FileName().empty()) written.push_back(DirectoryLock::FileName());

    // Two copies saving into one directory follow each other, so the files are always one
    // save's whole result; the settings file is read and replaced once for all its keys.
    const DirectoryLock lock(dir, DirectoryLock::Kind::Exclusive, s.State.LockWait);
    NoteLock(s.State, lock, dir);
    RemoveStaleTemporaryFiles(dir, written);
    FileSet set;
    const std::filesystem::path ini = dir / SettingsFileName;
    if (!IsKept(s.State, ini)) AddIniEntries(set, ini, entries);
    for (const auto& [name, lines] : texts) {
        const std::filesystem::path file = dir / name;
        if (!IsKept(s.State, file)) AddTextLines(set, file, *lines);
    }
    if (const std::optional<std::filesystem::path> failed = set.Commit()) {
        if (*failed == ini) throw PlatformError("Unable to write to ", ini);
        throw PlatformError("Cannot create file ", *failed);
    }
    // The label takes the clock afresh, after the settings file has been written.
    f.LabelDateCalc().SetText(DateLabelPrefix + s.Sys.NowText());
    s.State.SeenStamps[AsDirectory(dir)] = VariantFilesStamp(dir);
}

std::string UnlockedDirectoryText() {
    return " could not be locked (\"" + DirectoryLock::FileName().string() +
           "\" there is no lock file this program may use, or the file system keeps no "
           "locks): the variant there is read and saved without the lock, unguarded against "
           "another copy of the program saving there at the same time";
}

void RethrowWithKeptFilesNote(const PlatformError& error) {
    if (!error.File()) throw error;
    throw PlatformError(error.Before(), *error.File(), error.After() + KeptFilesNote);
}

std::string NoVariantMessage() {
    return Cp1251("В этой директории нет сохраненного варианта расчета (нет файла Kvorn_1.ini) !!!");
}

namespace {

// The directory the dialog's list stands in, as a directory (trailing separator); empty when
// nothing is chosen.
std::filesystem::path ChosenDirectory(const VariantDialog& dialog) {
    if (!dialog.HasHighlightedEntry()) return {};
    std::filesystem::path dir = dialog.CurrentDirectory();
    // Blanks around the list's text are no part of the name; a directory whose name really
    // begins or ends with one keeps them.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) dir = TrimmedPath(dir);
    // A list always has a current directory; should it ever report none, nothing was chosen.
    return dir.empty() ? dir : AsDirectory(dir);
}

// Opening a directory without a variant would load the defaults and at once save them over
// the home directory's variant: the dialog says so and stays open, as kvorn-calc refuses such
// a directory. The home directory is always opened (its reload saves nothing).
bool MayOpenFromDialog(Session& s, const VariantDialog& dialog) {
    const std::filesystem::path dir = ChosenDirectory(dialog);
    if (dir.empty() || dir.native() == s.State.HomeDir.native()) return true;
    if (FileExists(dir / SettingsFileName)) return true;
    s.Sys.ShowMessage(NoVariantMessage());
    return false;
}

}  // namespace

bool SelectVariantDir(Session& s) {
    VariantDialog& dialog = s.Form.DlgSelVar();
    dialog.SelectedDir.clear();
    dialog.OkCheck = [&s, &dialog] { return MayOpenFromDialog(s, dialog); };
    const bool confirmed = dialog.ShowModal();
    dialog.OkCheck = nullptr;
    if (!confirmed) return false;
    dialog.SelectedDir = ChosenDirectory(dialog);
    return !dialog.SelectedDir.empty();
}

void OpenVariantDir(Session& s, const std::filesystem::path& dir) {
    if (s.State.RunInProgress) return;
    ProgramState& state = s.State;
    state.VariantDir = dir;
    try {
        // The names compared exactly, as they are spelled.
        if (state.VariantDir.native() == state.HomeDir.native()) {
            state.VariantDir.clear();
            LoadVariant(s, state.HomeDir);
            return;
        }
        LoadVariant(s, state.VariantDir);
    } catch (const PlatformError& error) {
        RethrowWithKeptFilesNote(error);
    }
    // The home directory always holds the window's last state.
    SaveVariant(s, state.HomeDir);
}

void SpeedButton2Click(Session& s) {
    if (s.State.RunInProgress) return;
    if (!SelectVariantDir(s)) return;
    OpenVariantDir(s, s.Form.DlgSelVar().SelectedDir);
}

}  // namespace kvorn
