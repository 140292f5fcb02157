#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include "main_window.h"
#include "session_end.h"

namespace kvorn {

void ConnectSessionManager(MainWindow& window);

namespace {

// Windows asks every top-level window whether the session may end (WM_QUERYENDSESSION), then
// tells it that it ends (WM_ENDSESSION): the process may be ended as soon as that message
// has been answered, so the window is closed, and its exit save done, before the answer.
class EndSessionFilter : public QAbstractNativeEventFilter {
  public:
    explicit EndSessionFilter(MainWindow& window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_QUERYENDSESSION && !queried_) {
            // Once for all the program's windows, which each get the message.
            queried_ = true;
            window_.SaveForSessionEnd();
        } else if (msg->message == WM_ENDSESSION) {
            queried_ = false;
            if (msg->wParam) window_.CloseForSessionEnd();
        }
        // Qt answers the messages as it does for every program.
        return false;
    }

  private:
    MainWindow& window_;
    bool queried_ = false;
};

}  // namespace

struct SessionEnd::Watcher {
    explicit Watcher(MainWindow& window) : filter(window) {}
    EndSessionFilter filter;
};

SessionEnd::SessionEnd(MainWindow& window)
    : watcher_(std::make_unique<Watcher>(window)) {
    ConnectSessionManager(window);
    QCoreApplication::instance()->installNativeEventFilter(&watcher_->filter);
}

SessionEnd::~SessionEnd() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(&watcher_->filter);
    }
}

}  // namespace kvorn
