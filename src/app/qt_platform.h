#pragma once
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "form/window_services.h"

class QWidget;

namespace kvorn {

class QtClipboard;

// The platform services of the window: message boxes over the main window, the event
// loop, the locale, the system clipboard, the desktop's browser and the home directory.
class QtPlatform : public WindowServices {
  public:
    // `window` is the parent of the message boxes.
    explicit QtPlatform(QWidget* window);
    ~QtPlatform() override;

    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    void ProcessPendingEvents() override;
    std::string NowText() override;
    char DecimalSeparator() override;
    char GroupSeparator() override;
    Clipboard& SystemClipboard() override;
    std::optional<std::size_t> ChoosePlanet(const std::vector<PlanetChoice>& planets) override;
    void OpenUrl(const std::string& url) override;
    // Beside the executable for a copy of its own, else the user's data directory (see
    // program_home.h); that one is created on the first start.
    std::filesystem::path ProgramHome(const std::filesystem::path& executable) override;

    // The next call of ProcessPendingEvents handles the events, however soon it comes; a
    // run calls this before its first turn.
    void StartRun();

    // Run just before and after the events of ProcessPendingEvents are handled.
    std::function<void()> BeforeEvents;
    std::function<void()> AfterEvents;

  private:
    QWidget* window_;
    QElapsedTimer sinceEvents_;
    std::unique_ptr<QtClipboard> clipboard_;
};

}  // namespace kvorn
