#pragma once
#include <QMessageBox>
#include <QString>
#include <utility>
#include <vector>

#include "encoding/platform_error.h"

class QWidget;

// The program's plain message boxes, in the window's face (WindowFont).
//
// Test hook: with the environment variable KVORN_AUTOCLOSE_MESSAGES=1 every box is written
// to stderr (UTF-8, one line "message: <text>") and answered at once with OK, so that a
// copy of the program started by the tests on the offscreen platform never waits for a
// player. It is meant for the tests only; the program itself reads no other variable.
namespace kvorn {

// A plain modal message box with one OK button.
void ShowMessageBox(QWidget* parent, const QString& text);
// An error's text for the window: the file it names shown by its real name.
QString ErrorMessageText(const PlatformError& error);
// The general error report: the error's text in a modal box with one OK button.
void ShowErrorBox(QWidget* parent, const QString& text);
// A warning under the window's own title, with one OK button.
void ShowWarningBox(QWidget* parent, const QString& title, const QString& text);
// A modal OK/Cancel box with a question mark; true when OK was pressed.
bool ShowConfirmBox(QWidget* parent, const QString& text);
// A modal question with a question mark and the given buttons, each with its caption; the
// first is the default, `escape` the one that Esc and the title bar's closing button press.
// Gives the button pressed. Answered by the test hook with `escape`.
QMessageBox::StandardButton ShowChoiceBox(
    QWidget* parent, const QString& text,
    const std::vector<std::pair<QMessageBox::StandardButton, QString>>& buttons,
    QMessageBox::StandardButton escape);

}  // namespace kvorn
