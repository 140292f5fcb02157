#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "message_boxes.h"
#include "ui_text.h"

namespace kvorn {

namespace {

// A directory the user alone may write to, and that no other user can swap under us.
bool IsPrivateDirectory(const std::string& dir) {
    struct stat info {};
    if (lstat(dir.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

InstanceLock InstanceLock::TryAcquire(const std::string& guardName, const std::string& lockDir) {
    if (lockDir.empty() || guardName.empty()) return InstanceLock(GuardStatus::Failed, -1);
    const std::string path = lockDir + LockFileName(guardName);
    // O_CLOEXEC: a browser started from the About box must not inherit the lock and keep
    // it after the program has ended.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return InstanceLock(GuardStatus::Failed, -1);
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(GuardStatus::Acquired, fd);
    const int error = errno;
    close(fd);
    return InstanceLock(error == EWOULDBLOCK ? GuardStatus::AlreadyRunning : GuardStatus::Failed,
                        -1);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        status_ = other.status_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

void InstanceLock::KeepForLifeOfProcess() { fd_ = -1; }

std::string LockDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        const std::string dir = WithSlash(runtime);
        if (IsPrivateDirectory(dir) && access(dir.c_str(), W_OK | X_OK) == 0) return dir;
    }
    const std::string dir = "/tmp/kvorn-" + std::to_string(getuid()) + "/";
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return IsPrivateDirectory(dir) ? dir : std::string();
}

std::string LockFileName(const std::string& guardName) {
    return "kvorn-instance-" + guardName + ".lock";
}

bool IsSingleInstance(bool showMessages) {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    InstanceLock lock =
        InstanceLock::TryAcquire(QFile::encodeName(name).toStdString(), LockDirectory());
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
