#include "platform/single_instance.h"

#include <utility>

// The guard's rule over several places, the same on every system; the lock itself is in
// single_instance_posix.cpp or single_instance_win.cpp.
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

}  // namespace kvorn
