/*
 * Reads the desktop's clipboard afresh at each call, so its content may change between HasText()
 * and Text().
 */
#include "dialogs/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "encoding/cp1251.h"

namespace kvorn {

bool QtClipboard::HasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data != nullptr && data->hasText();
}

std::string QtClipboard::Text() {
    return ToCp1251(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void QtClipboard::Empty() {
    // The clipboard takes ownership of the new QMimeData, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(new QMimeData, QClipboard::Clipboard);
}

}  // namespace kvorn
