#pragma once
#include <QObject>
#include <memory>

namespace kvorn {

class MainWindow;

// The system ending the program closes the main window as its close box does: the exit save
// runs and nothing asks. On POSIX systems SIGTERM (kill, the end of a desktop session),
// SIGHUP (the terminal it was started from closes) and SIGINT; on the desktop the session
// manager's request to save, on Windows the end of the session. While it lives, the signals
// no longer end the process at once.
class SessionEnd : public QObject {
  public:
    explicit SessionEnd(MainWindow& window);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

  private:
    // The system's part: the signals, or Windows' messages.
    struct Watcher;
    std::unique_ptr<Watcher> watcher_;
};

}  // namespace kvorn
