#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

namespace kvorn::test {

// Answers the modal boxes and dialogs that the window opens while a test acts on it, so
// that no test waits for a player. A message box is recorded and answered with the next
// queued answer (OK when none is queued); any other modal dialog is recorded by its class
// name and where it stood (its frame), and handled by the next queued dialog action, or
// cancelled when none is queued.
class ModalCloser : public QObject {
  public:
    ModalCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

    std::vector<QString> Messages;
    // Where each message box stood (its frame), in the order of Messages.
    std::vector<QRect> MessageFrames;
    // The face of each message box's text and of each dialog, as they were drawn.
    std::vector<QFont> MessageFonts;
    std::vector<QString> Dialogs;
    std::vector<QRect> DialogFrames;
    std::vector<QFont> DialogFonts;
    std::deque<QMessageBox::StandardButton> Answers;
    // Each answers one message box otherwise than by a button (Esc, its close box), before
    // any queued answer; it must close the box.
    std::deque<std::function<void(QMessageBox*)>> BoxActions;
    // Each acts on one dialog as the player would, and must close it.
    std::deque<std::function<void(QDialog*)>> DialogActions;

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Messages.push_back(box->text());
            MessageFrames.push_back(box->frameGeometry());
            MessageFonts.push_back(box->font());
            if (!BoxActions.empty()) {
                const std::function<void(QMessageBox*)> action = BoxActions.front();
                BoxActions.pop_front();
                action(box);
                return;
            }
            QMessageBox::StandardButton answer = QMessageBox::Ok;
            if (!Answers.empty()) {
                answer = Answers.front();
                Answers.pop_front();
            }
            if (QAbstractButton* button = box->button(answer)) {
                button->click();
            } else {
                box->reject();
            }
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            Dialogs.push_back(QString::fromLatin1(dialog->metaObject()->className()));
            DialogFrames.push_back(dialog->frameGeometry());
            DialogFonts.push_back(dialog->font());
            if (DialogActions.empty()) {
                dialog->reject();
                return;
            }
            const std::function<void(QDialog*)> action = DialogActions.front();
            DialogActions.pop_front();
            action(dialog);
        }
    }

    QTimer timer_;
};

}  // namespace kvorn::test
