#include <QCoreApplication>
#include <QFileInfo>

#include "message_boxes.h"
#include "single_instance.h"
#include "ui_text.h"

// The program main's side of the guard, the same on every system; the lock itself is in
// single_instance.cpp (or single_instance_win.cpp).
namespace kvorn {

bool IsSingleInstance(bool showMessages) {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    InstanceLock lock =
        InstanceLock::TryAcquire(name.toUtf8().toStdString(), LockDirectory());
    switch (lock.Status()) {
        case GuardStatus::Acquired:
            lock.KeepForLifeOfProcess();
            return true;
        case GuardStatus::AlreadyRunning:
            if (showMessages) {
                ShowMessageBox(nullptr,
                               Ui("Одна копия приложения : \"") + name + Ui("\" - уже работает"));
            }
            return false;
        case GuardStatus::Failed:
            break;
    }
    if (showMessages) ShowMessageBox(nullptr, Ui("Ошибка выделения памяти"));
    return false;
}

}  // namespace kvorn
