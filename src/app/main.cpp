#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "build_info.h"
#include "encoding/path_string.h"
#include "main_window.h"
#include "message_boxes.h"
#include "platform/process.h"
#include "platform/program_home.h"
#include "raise_request.h"
#include "session_end.h"
#include "single_instance_prompt.h"
#include "ui_text.h"
#include "window_placement.h"

// The program takes no arguments. Only one copy runs per executable file name; the main
// window is created first (it loads the last variant), then the variant dialog and the
// About box, which stay hidden until their buttons show them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kvorn::build_info::AppId));
    // Qt's own texts (the buttons of its boxes, its dialogs) in the user's language: the ones
    // shipped beside the program (Windows), else the system's translations.
    QTranslator qtTexts;
    for (const QString& dir :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
            QCoreApplication::installTranslator(&qtTexts);
            break;
        }
    }

    // The executable's path as the system gives it; Qt's text of it only when it cannot.
    std::filesystem::path executable = kvorn::RunningExecutablePath();
    if (executable.empty()) {
        executable = kvorn::PathFromQString(QCoreApplication::applicationFilePath());
    }
    // An installed copy with no home to keep its files in (HOME unset and no password entry,
    // as in a bare container) would keep them in whatever the working directory is. It only
    // looks here: nothing is touched before the guard.
    if (kvorn::ChooseProgramHome(executable, kvorn::CurrentHomeRules()).empty()) {
        kvorn::ShowMessageBox(nullptr,
                              kvorn::Ui("Некуда сохранять файлы программы: не задан HOME, и у "
                                        "пользователя нет домашнего каталога в базе "
                                        "пользователей"));
        return 0;
    }
    if (!kvorn::IsSingleInstance(true)) {
        // After the message: the running copy comes to the front.
        kvorn::RequestRaise(kvorn::RaiseSocketName());
        return 0;
    }
#ifdef _WIN32
    // A copy that keeps its files beside itself keeps its window layout there too, so that
    // two unpacked copies do not share one.
    const kvorn::HomeRules rules = kvorn::CurrentHomeRules();
    const std::filesystem::path home = kvorn::ChooseProgramHome(executable, rules);
    if (home != kvorn::UserDataHome(rules)) {
        kvorn::UseLayoutFile(kvorn::PathToQString(home / "Kvorn_2.ini"));
    }
#endif

    kvorn::MainWindow form1(executable);
    form1.CreateDialogs();
    form1.ShowAtStart();
    // From here on a signal or the session's end closes the window with its exit save.
    const kvorn::SessionEnd sessionEnd(form1);
    kvorn::RaiseServer raise(kvorn::RaiseSocketName());
    QObject::connect(&raise, &kvorn::RaiseServer::RaiseRequested, &form1,
                     &kvorn::MainWindow::BringToFront);
    app.exec();
    return 0;
}
