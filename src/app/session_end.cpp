#include "session_end.h"

#include <QGuiApplication>
#include <QSessionManager>

#include "main_window.h"

namespace kvorn {

// The desktop's session manager asks the program to save before the session ends (the
// player may still cancel the logout): the exit save runs, the window stays. Qt for Windows
// asks the same on WM_QUERYENDSESSION, which the Windows part answers itself.
void ConnectSessionManager(MainWindow& window) {
#if !defined(QT_NO_SESSIONMANAGER) && !defined(_WIN32)
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.SaveForSessionEnd(); });
#else
    (void)window;
#endif
}

}  // namespace kvorn
