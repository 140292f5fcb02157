#include "variants/variant_store.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "form/form1_handlers.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "text/literal.h"
#include "text/str.h"
#include "variants/path_names.h"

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

// The variant directory of a game name already made a directory name, the planet number
// (its value and its text), the planet name and the variant number's text.
std::string ComposeVariantDir(const std::string& homeDir, const std::string& game,
                              std::int32_t planetNumber, const std::string& planetText,
                              const std::string& planetName, const std::string& variantText) {
    // The number fields are spin edits that hold digits; should one hold free text, it gets
    // the same treatment as the names so that it cannot lead the path out of the game's
    // directory.
    const std::string sep(1, PathSeparator);
    std::string path = homeDir + "!" + game + sep;
    path += planetNumber > 0 ? "#" + DirectoryNameCopy(planetText) : DirectoryNameCopy(planetName);
    path += sep + "Var" + DirectoryNameCopy(variantText) + sep;
    return path;
}

}  // namespace

std::string MakeVariantDir(Session& s) {
    MainForm& f = s.Form;

    TrimToFallback(f.EditNameP(), "None");
    TrimToFallback(f.Edit2(), "EmptyGame");
    ZeroIfEmpty(f.SEPlanet());
    ZeroIfEmpty(f.SETurn());
    ZeroIfEmpty(f.SEVar());

    // The game field shows the player the name the directory really got; the planet name
    // field keeps the player's spelling, only its directory is renamed.
    const std::string game = DirectoryNameCopy(f.Edit2().Text());
    f.Edit2().SetText(game);
    return ComposeVariantDir(s.State.HomeDir, game, f.SEPlanet().Value(), f.SEPlanet().Text(),
                             f.EditNameP().Text(), f.SEVar().Text());
}

std::string VariantDirOfFields(Session& s) {
    MainForm& f = s.Form;
    auto trimmedOr = [](const std::string& text, const char* fallback) {
        std::string trimmed = TrimmedCopy(text);
        return trimmed.empty() ? std::string(fallback) : trimmed;
    };
    auto zeroIfEmpty = [](const std::string& text) { return text.empty() ? "0" : text; };
    const std::string planet = zeroIfEmpty(f.SEPlanet().Text());
    return ComposeVariantDir(
        s.State.HomeDir, DirectoryNameCopy(trimmedOr(f.Edit2().Text(), "EmptyGame")),
        StrToIntDefault(planet, 0), planet, trimmedOr(f.EditNameP().Text(), "None"),
        zeroIfEmpty(f.SEVar().Text()));
}

void LoadVariant(Session& s, const std::string& dir) {
    MainForm& f = s.Form;
    const std::string ini = dir + SettingsFileName;

    f.Edit2().SetText(IniReadString(ini, ConstSection, "GAME", "EmptyGame"));
    f.SETurn().SetValue(IniReadInteger(ini, ConstSection, "TURN", 0));
    f.SEPlanet().SetValue(IniReadInteger(ini, ConstSection, "PLANET", 0));
    std::string planetName = TrimmedCopy(IniReadString(ini, ConstSection, "PLANET_NAME", "None"));
    f.EditNameP().SetText(planetName.empty() ? "None" : planetName);
    f.SEVar().SetValue(IniReadInteger(ini, ConstSection, "VARIANT", 1));

    f.EditSize().SetText(IniReadString(ini, ConstSection, "SIZE", "1000"));
    f.EditRes().SetText(IniReadString(ini, ConstSection, "RES", "10"));
    // A missing Pop is 0, not the 1000 the window starts with.
    f.EditPop().SetText(IniReadString(ini, ConstSection, "POP", "0"));
    f.EditCOL().SetText(IniReadString(ini, ConstSection, "COL", "0"));
    f.EditIND().SetText(IniReadString(ini, ConstSection, "IND", "0"));
    f.EditCAP().SetText(IniReadString(ini, ConstSection, "CAP", "0"));

    // Setting CheckBox1 runs its click handler, which sets the column heading.
    f.CheckBox1().SetChecked(IniReadBool(ini, ConditionsSection, "YesTerraforming", false));
    f.CheckBox2().SetChecked(IniReadBool(ini, ConditionsSection, "YesSaveInfoInSubDir", false));

    f.LabelDateCalc().SetText(DateLabelPrefix +
                              IniReadString(ini, ConstSection, "DateOfCalc", "..."));

    // Without a stored note the window keeps the one it shows.
    const std::string noteFile = dir + NoteFileName;
    if (FileExists(noteFile)) LoadLinesFromFile(f.MemoNote(), noteFile);

    f.Memo1().Clear();
    const std::string resultFile = dir + ResultFileName;
    if (FileExists(resultFile)) LoadLinesFromFile(f.Memo1(), resultFile);

    f.Memo2().Clear();
    const std::string scriptFile = dir + ScriptFileName;
    if (FileExists(scriptFile)) LoadLinesFromFile(f.Memo2(), scriptFile);
    if (f.Memo2().Count() == 0) f.Memo2().SetLines(DefaultScriptLines());
}

void SaveVariant(Session& s, const std::string& dir) {
    MainForm& f = s.Form;
    const std::string ini = dir + SettingsFileName;

    const std::pair<const char*, TextControl*> fields[] = {
        {"GAME", &f.Edit2()},      {"TURN", &f.SETurn()},
        {"PLANET", &f.SEPlanet()}, {"PLANET_NAME", &f.EditNameP()},
        {"VARIANT", &f.SEVar()},   {"SIZE", &f.EditSize()},
        {"RES", &f.EditRes()},     {"POP", &f.EditPop()},
        {"COL", &f.EditCOL()},     {"IND", &f.EditIND()},
        {"CAP", &f.EditCAP()},
    };
    for (const auto& [key, field] : fields) IniWriteString(ini, ConstSection, key, field->Text());
    IniWriteString(ini, ConstSection, "DateOfCalc", s.Sys.NowText());

    IniWriteBool(ini, ConditionsSection, "YesTerraforming", f.CheckBox1().Checked());
    IniWriteBool(ini, ConditionsSection, "YesSaveInfoInSubDir", f.CheckBox2().Checked());

    // The label takes the clock afresh, after the settings file has been written.
    f.LabelDateCalc().SetText(DateLabelPrefix + s.Sys.NowText());

    SaveLinesToFile(f.MemoNote(), dir + NoteFileName);
    SaveLinesToFile(f.Memo2(), dir + ScriptFileName);
    SaveLinesToFile(f.Memo1(), dir + ResultFileName);
}

bool SelectVariantDir(Session& s) {
    VariantDialog& dialog = s.Form.DlgSelVar();
    dialog.SelectedDir.clear();
    if (!dialog.ShowModal() || !dialog.HasHighlightedEntry()) return false;
    std::string dir = TrimmedCopy(dialog.CurrentDirectory());
    // A list always has a current directory; should it ever report none, nothing was chosen.
    if (dir.empty()) return false;
    if (dir.back() != PathSeparator) dir += PathSeparator;
    dialog.SelectedDir = dir;
    return true;
}

void OpenVariantDir(Session& s, const std::string& dir) {
    if (s.State.RunInProgress) return;
    ProgramState& state = s.State;
    state.VariantDir = dir;
    if (state.VariantDir == state.HomeDir) {
        state.VariantDir.clear();
        LoadVariant(s, state.HomeDir);
        return;
    }
    LoadVariant(s, state.VariantDir);
    // The home directory always holds the window's last state.
    SaveVariant(s, state.HomeDir);
}

void SpeedButton2Click(Session& s) {
    if (s.State.RunInProgress) return;
    if (!SelectVariantDir(s)) return;
    OpenVariantDir(s, s.Form.DlgSelVar().SelectedDir);
}

}  // namespace kvorn
