#include <QApplication>

#include "main_window.h"
#include "single_instance.h"

// The program takes no arguments. Only one copy runs per executable file name; the main
// window is created first (it loads the last variant), then the variant dialog and the
// About box, which stay hidden until their buttons show them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!kvorn::IsSingleInstance(true)) return 0;

    kvorn::MainWindow form1(QCoreApplication::applicationFilePath());
    form1.CreateDialogs();
    form1.showMaximized();
    app.exec();
    return 0;
}
