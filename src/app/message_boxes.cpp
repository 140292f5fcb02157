#include "message_boxes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "dialogs/screen_centre.h"
#include "encoding/cp1251.h"
#include "encoding/path_string.h"
#include "fonts.h"

namespace kvorn {

QString ErrorMessageText(const PlatformError& error) {
    if (!error.File()) return FromCp1251(error.what());
    return FromCp1251(error.Before()) + PathToQString(*error.File()) + FromCp1251(error.After());
}

namespace {

bool AutoCloseRequested() { return qEnvironmentVariable("KVORN_AUTOCLOSE_MESSAGES") == u"1"; }

// Title of the boxes, as the desktop knows the program: the executable's name.
QString BoxTitle() { return QCoreApplication::applicationName(); }

// Keeps a box of no window in the middle of the screen, as the dialogs stand, whenever it
// takes a size from its text and face (the desktop's own placement may be a pixel off).
class KeepCentred : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            CentreOnScreen(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

int Run(QMessageBox& box) {
    KeepCentred centred;
    if (!box.parentWidget()) box.installEventFilter(&centred);
    if (AutoCloseRequested()) {
        std::fprintf(stderr, "message: %s\n", box.text().toUtf8().constData());
        std::fflush(stderr);
        QTimer::singleShot(0, &box, [&box] {
            QAbstractButton* answer = box.button(QMessageBox::Ok);
            if (!answer) answer = box.escapeButton();
            if (answer) answer->click();
        });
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
    box.setFont(WindowFont());
    box.setTextFormat(Qt::PlainText);
    return Run(box);
}

}  // namespace

QMessageBox::StandardButton ShowChoiceBox(
    QWidget* parent, const QString& text,
    const std::vector<std::pair<QMessageBox::StandardButton, QString>>& buttons,
    QMessageBox::StandardButton escape) {
    if (parent && !parent->window()->isVisible()) parent = nullptr;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton,
                    parent);
    box.setFont(WindowFont());
    box.setTextFormat(Qt::PlainText);
    for (const auto& [button, caption] : buttons) {
        box.addButton(button)->setText(caption);
    }
    if (!buttons.empty()) box.setDefaultButton(buttons.front().first);
    box.setEscapeButton(escape);
    const int answer = Run(box);
    // A box closed otherwise than by one of its buttons counts as its escape button.
    for (const auto& [button, caption] : buttons) {
        if (answer == button) return button;
    }
    return escape;
}

void ShowMessageBox(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::NoIcon, BoxTitle(), text, QMessageBox::Ok);
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Critical, BoxTitle(), text, QMessageBox::Ok);
}

void ShowWarningBox(QWidget* parent, const QString& title, const QString& text) {
    ShowBox(parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool ShowConfirmBox(QWidget* parent, const QString& text) {
    return ShowBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace kvorn
