#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>

#include "main_window.h"
#include "session_end.h"

namespace kvorn {

void ConnectSessionManager(MainWindow& window);

namespace {

constexpr std::array<int, 3> EndingSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe the handler tells the event loop through; -1 when none.
volatile sig_atomic_t signalPipe = -1;

// Only what is safe in a signal handler: one byte into the pipe, errno kept.
extern "C" void OnEndingSignal(int signalNumber) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (signalPipe >= 0) {
        [[maybe_unused]] const ssize_t written = write(signalPipe, &byte, 1);
    }
    errno = saved;
}

bool MakePipe(int fds[2]) {
    if (pipe(fds) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        fcntl(fds[i], F_SETFD, FD_CLOEXEC);
        fcntl(fds[i], F_SETFL, fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    }
    return true;
}

}  // namespace

struct SessionEnd::Watcher {
    int fds[2] = {-1, -1};
    QSocketNotifier* notifier = nullptr;
    std::array<struct sigaction, EndingSignals.size()> previous{};
    bool installed = false;
};

SessionEnd::SessionEnd(MainWindow& window)
    : watcher_(std::make_unique<Watcher>()) {
    ConnectSessionManager(window);
    Watcher& w = *watcher_;
    // Without the pipe the signals keep their default: the program ends at once, as before.
    if (!MakePipe(w.fds)) return;
    signalPipe = w.fds[1];
    w.notifier = new QSocketNotifier(w.fds[0], QSocketNotifier::Read, this);
    connect(w.notifier, &QSocketNotifier::activated, &window, [this, &window] {
        unsigned char byte = 0;
        while (read(watcher_->fds[0], &byte, 1) > 0) {
        }
        window.CloseForSessionEnd();
    });
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        sigaction(EndingSignals[i], &action, &w.previous[i]);
    }
    w.installed = true;
}

SessionEnd::~SessionEnd() {
    Watcher& w = *watcher_;
    if (w.installed) {
        for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
            sigaction(EndingSignals[i], &w.previous[i], nullptr);
        }
    }
    signalPipe = -1;
    delete w.notifier;
    for (int fd : w.fds) {
        if (fd >= 0) close(fd);
    }
}

}  // namespace kvorn
