#include <QCoreApplication>
#include <QFileInfo>
#include <filesystem>

#include "encoding/path_string.h"
#include "message_boxes.h"
#include "settings/file_system.h"
#include "single_instance.h"
#include "ui_text.h"

// The program main's side of the guard, the same on every system; the lock itself is in
// single_instance.cpp (or single_instance_win.cpp).
namespace kvorn {

InstanceLocks AcquireInstanceLocks(const std::string& guardName,
                                   const std::vector<std::string>& lockDirs) {
    InstanceLocks locks;
    for (const std::string& dir : lockDirs) {
        InstanceLock lock = InstanceLock::TryAcquire(guardName, dir);
        switch (lock.Status()) {
            case GuardStatus::Acquired:
                locks.Held.push_back(std::move(lock));
                break;
            case GuardStatus::AlreadyRunning:
                // The locks taken so far go with the object.
                return {GuardStatus::AlreadyRunning, {}};
            case GuardStatus::Failed:
                break;
        }
    }
    locks.Status = locks.Held.empty() ? GuardStatus::Failed : GuardStatus::Acquired;
    return locks;
}

bool IsSingleInstance(bool showMessages) {
    // The file name as the system spells it: Qt's text of a path that is not UTF-8 (a folder
    // named in CP1251) names no file, and Qt then gives no path at all.
    const std::filesystem::path executable = RunningExecutablePath();
    std::string guardName;
    QString shownName;
    if (!executable.empty()) {
        const std::u8string bytes = executable.filename().u8string();
        guardName.assign(bytes.begin(), bytes.end());
        shownName = PathToQString(executable.filename());
    } else {
        shownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        guardName = shownName.toUtf8().toStdString();
    }
    InstanceLocks locks = AcquireInstanceLocks(guardName, LockDirectories());
    switch (locks.Status) {
        case GuardStatus::Acquired:
            for (InstanceLock& lock : locks.Held) lock.KeepForLifeOfProcess();
            return true;
        case GuardStatus::AlreadyRunning:
            if (showMessages) {
                ShowMessageBox(nullptr, Ui("Одна копия приложения : \"") + shownName +
                                            Ui("\" - уже работает"));
            }
            return false;
        case GuardStatus::Failed:
            break;
    }
    if (showMessages) ShowMessageBox(nullptr, Ui("Ошибка выделения памяти"));
    return false;
}

}  // namespace kvorn
