#include <windows.h>

#include <string>
#include <type_traits>
#include <utility>

#include "encoding/utf8.h"
#include "platform/single_instance.h"

// The Windows lock: a named mutex in the session's own namespace ("Local\"), which only the
// logged-in user's programs see. The system closes the handle when the copy ends, however it
// ends, and the name is gone with the last handle. The handle is not inherited by programs
// started from the window (a browser from the About box).
namespace kvorn {

// The member holds the HANDLE itself, as the header cannot name the type.
static_assert(std::is_same_v<HANDLE, void*>);

InstanceLock InstanceLock::TryAcquire(const std::string& guardName, const std::string& lockDir) {
    if (lockDir.empty() || guardName.empty()) return InstanceLock(GuardStatus::Failed, nullptr);
    // A mutex name may hold any character but "\\", which no file name holds.
    const std::wstring name = WideFromUtf8(lockDir + LockFileName(guardName));
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) return InstanceLock(GuardStatus::Failed, nullptr);
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return InstanceLock(GuardStatus::AlreadyRunning, nullptr);
    }
    return InstanceLock(GuardStatus::Acquired, mutex);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : status_(other.status_), mutex_(std::exchange(other.mutex_, nullptr)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        Release();
        status_ = other.status_;
        mutex_ = std::exchange(other.mutex_, nullptr);
    }
    return *this;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    if (mutex_ != nullptr) ::CloseHandle(mutex_);
    mutex_ = nullptr;
}

// The handle is left open: the system closes it, and so lets go of the name, when the
// process ends.
void InstanceLock::KeepForLifeOfProcess() { mutex_ = nullptr; }

std::vector<std::string> LockDirectories() { return {"Local\\"}; }

LockPlaceSearch FindLockDirectories() { return {LockDirectories(), {}}; }

std::string LockFileName(const std::string& guardName) { return "kvorn-instance-" + guardName; }

}  // namespace kvorn
