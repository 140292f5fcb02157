#include <QCoreApplication>
#include <QFileInfo>
#include <filesystem>

#include "encoding/path_string.h"
#include "message_boxes.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "single_instance_prompt.h"
#include "ui_text.h"

// The program main's side of the guard, the same on every system; the locks themselves are
// in platform/single_instance*.cpp.
namespace kvorn {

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
    const LockPlaceSearch places = FindLockDirectories();
    InstanceLocks locks = AcquireInstanceLocks(guardName, places.Places);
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
    if (showMessages) ShowMessageBox(nullptr, GuardFailedText(places.Unsafe));
    return false;
}

QString GuardFailedText(const std::string& unsafeDirectory) {
    QString text = Ui("Ошибка выделения памяти");
    if (!unsafeDirectory.empty()) {
        text += QStringLiteral("\n\n") + PathToQString(std::filesystem::path(unsafeDirectory)) +
                QStringLiteral(
                    ": another user may write there, so the program keeps no lock "
                    "of its single-instance guard in it");
    }
    return text;
}

}  // namespace kvorn
