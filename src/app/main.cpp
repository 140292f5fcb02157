#include <QApplication>

#include "build_info.h"
#include "encoding/path_string.h"
#include "main_window.h"
#include "settings/file_system.h"
#include "single_instance.h"

// The program takes no arguments. Only one copy runs per executable file name; the main
// window is created first (it loads the last variant), then the variant dialog and the
// About box, which stay hidden until their buttons show them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kvorn::build_info::AppId));
    if (!kvorn::IsSingleInstance(true)) return 0;

    // The executable's path as the system gives it; Qt's text of it only when it cannot.
    std::filesystem::path executable = kvorn::RunningExecutablePath();
    if (executable.empty()) {
        executable = kvorn::PathFromQString(QCoreApplication::applicationFilePath());
    }
    kvorn::MainWindow form1(executable);
    form1.CreateDialogs();
    form1.ShowAtStart();
    app.exec();
    return 0;
}
