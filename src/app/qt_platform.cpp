#include "qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "dialogs/planet_choice_dialog.h"
#include "dialogs/qt_clipboard.h"
#include "encoding/cp1251.h"
#include "message_boxes.h"
#include "platform/program_home.h"
#include "user_locale/user_locale.h"

namespace kvorn {

QtPlatform::QtPlatform(QWidget* window)
    : window_(window), clipboard_(std::make_unique<QtClipboard>()) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::ShowMessage(const std::string& text) { ShowMessageBox(window_, FromCp1251(text)); }

bool QtPlatform::Confirm(const std::string& text) {
    return ShowConfirmBox(window_, FromCp1251(text));
}

namespace {
// A run asks for its events once a turn, and a turn takes some microseconds: asking the
// event loop every time costs more than the turn (under Wine a round trip to its server
// for every call), while events handled every few milliseconds look to the player the same
// as events handled every turn.
constexpr qint64 EventSliceMilliseconds = 8;
}  // namespace

void QtPlatform::ProcessPendingEvents() {
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < EventSliceMilliseconds) return;
    if (BeforeEvents) BeforeEvents();
    QCoreApplication::processEvents();
    if (AfterEvents) AfterEvents();
    // Counted from the end of the pass: a slow pass (a frame of the table drawn) leaves
    // the next turns their time all the same.
    sinceEvents_.start();
}

void QtPlatform::StartRun() { sinceEvents_.invalidate(); }

std::string QtPlatform::NowText() { return UserNowText(); }

char QtPlatform::DecimalSeparator() { return UserDecimalSeparator(); }
char QtPlatform::GroupSeparator() { return UserGroupSeparator(); }

Clipboard& QtPlatform::SystemClipboard() { return *clipboard_; }

std::optional<std::size_t> QtPlatform::ChoosePlanet(const std::vector<PlanetChoice>& planets) {
    std::vector<PlanetChoiceDialog::Planet> list;
    for (const PlanetChoice& planet : planets) {
        list.push_back({planet.Number, FromCp1251(planet.Name), FromCp1251(planet.Size),
                        FromCp1251(planet.Res), FromCp1251(planet.Pop), FromCp1251(planet.Col),
                        FromCp1251(planet.Ind), FromCp1251(planet.Cap)});
    }
    PlanetChoiceDialog dialog(list, window_);
    return dialog.Choose();
}

void QtPlatform::OpenUrl(const std::string& url) {
    // A browser that does not start passes silently.
    QDesktopServices::openUrl(QUrl(FromCp1251(url)));
}

std::filesystem::path QtPlatform::ProgramHome(const std::filesystem::path& executable) {
    return kvorn::ProgramHome(executable);
}

}  // namespace kvorn
