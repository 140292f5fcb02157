#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/clipboard.h"

namespace kvorn {

// One planet of a table that holds several, as the import would take it: its number and
// name (CP1251).
struct PlanetChoice {
    std::int32_t Number = 0;
    std::string Name;
    // Size, Res, Pop, COL, IND and CAP ("$") as the client's table gives them, to tell the
    // planets apart, in the order of the window's fields.
    std::string Size;
    std::string Res;
    std::string Pop;
    std::string Col;
    std::string Ind;
    std::string Cap;

    friend bool operator==(const PlanetChoice&, const PlanetChoice&) = default;
};

// The window's services that the rules need besides the controls: messages, the event loop,
// the clock, the user's number format, the clipboard, the planet choice, the browser and the
// program's home. The window gives them by the toolkit, tests and kvorn-calc in memory.
class WindowServices {
  public:
    virtual ~WindowServices() = default;
    // A plain modal message box with one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A modal OK/Cancel confirmation with a question mark; true when OK was pressed.
    virtual bool Confirm(const std::string& text) = 0;
    // Lets the window handle the events waiting now, then returns.
    virtual void ProcessPendingEvents() = 0;
    // The current local date-and-time text (see DateTimeText in form/date_time.h).
    virtual std::string NowText() = 0;
    // The user's decimal separator, for the locale-aware reading of starting values.
    virtual char DecimalSeparator() = 0;
    // The user's thousands separator as one CP1251 byte, 0 when it is none such. Only
    // whether it is "." matters: where it is not, a starting value may have "." as its
    // decimal point besides the user's own separator.
    virtual char GroupSeparator() = 0;
    virtual Clipboard& SystemClipboard() = 0;
    // Asks modally which of several planets to import; gives the index of the chosen one in
    // `planets`, or nothing when the player took none.
    virtual std::optional<std::size_t> ChoosePlanet(const std::vector<PlanetChoice>& planets) = 0;
    // Opens a web address in the user's browser; failures pass silently.
    virtual void OpenUrl(const std::string& url) = 0;
    // The directory where the program started from `executable` keeps its files (its home
    // directory). Here the executable's own directory (the working directory for a bare
    // file name); the window's platform keeps an installed copy's files elsewhere.
    virtual std::filesystem::path ProgramHome(const std::filesystem::path& executable) {
        const std::filesystem::path dir = std::filesystem::path(executable).remove_filename();
        return dir.empty() ? std::filesystem::path(".") : dir;
    }
};

}  // namespace kvorn
