#include "qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include "dialogs/qt_clipboard.h"
#include "encoding/cp1251.h"
#include "form/date_time.h"
#include "message_boxes.h"

namespace kvorn {

QtPlatform::QtPlatform(QWidget* window)
    : window_(window), clipboard_(std::make_unique<QtClipboard>()) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::ShowMessage(const std::string& text) { ShowMessageBox(window_, FromCp1251(text)); }

bool QtPlatform::Confirm(const std::string& text) {
    return ShowConfirmBox(window_, FromCp1251(text));
}

void QtPlatform::ProcessPendingEvents() {
    if (BeforeEvents) BeforeEvents();
    QCoreApplication::processEvents();
    if (AfterEvents) AfterEvents();
}

std::string QtPlatform::NowText() { return CurrentDateTimeText(); }

char QtPlatform::DecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1) {
        const std::string byte = ToCp1251(point);
        // A separator outside code page 1251 cannot be typed into the fields as such.
        if (byte.size() == 1 && byte != "?") return byte[0];
    }
    return '.';
}

Clipboard& QtPlatform::SystemClipboard() { return *clipboard_; }

void QtPlatform::OpenUrl(const std::string& url) {
    // A browser that does not start passes silently.
    QDesktopServices::openUrl(QUrl(FromCp1251(url)));
}

}  // namespace kvorn
