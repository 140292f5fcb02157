#include "message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kvorn {

namespace {

bool AutoCloseRequested() { return qEnvironmentVariable("KVORN_AUTOCLOSE_MESSAGES") == u"1"; }

// Title of the boxes, as the desktop knows the program: the executable's name.
QString BoxTitle() { return QCoreApplication::applicationName(); }

int Run(QMessageBox& box) {
    if (AutoCloseRequested()) {
        std::fprintf(stderr, "message: %s\n", box.text().toUtf8().constData());
        std::fflush(stderr);
        QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
    }
    return box.exec();
}

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons) {
    // A box over a window that has not appeared yet (a file that could not be read at start)
    // would stand where that window is yet to come; without it, it stands in the middle of
    // the screen.
    if (parent && !parent->window()->isVisible()) parent = nullptr;
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return Run(box);
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::NoIcon, BoxTitle(), text, QMessageBox::Ok);
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Critical, BoxTitle(), text, QMessageBox::Ok);
}

bool ShowConfirmBox(QWidget* parent, const QString& text) {
    return ShowBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace kvorn
