#pragma once
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "unprivileged.h"

namespace kvorn::test {

// A small file system of its own on a directory, for the failures a temporary directory
// cannot show when the tests run as root: a full disk and a read-only file system. It is
// mounted in a mount namespace private to the test process, so nothing outside sees it; an
// ordinary user gets that namespace inside a user namespace of its own, in which the process
// keeps its user and group and only the capability to mount. Where the system allows neither,
// Mount() gives false and says why.
class ScratchMount {
  public:
    ScratchMount() = default;
    ~ScratchMount() {
        if (!dir_.empty()) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mount(const std::string& dir, const char* options, std::string& why) {
        static const int privateNamespace = [] {
            if (::geteuid() == 0) {
                if (::unshare(CLONE_NEWNS) != 0) return errno;
            } else if (const int error = UnshareAsUser(); error != 0) {
                return error;
            }
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
            return 0;
        }();
        if (privateNamespace != 0) {
            why = std::string("no private mount namespace: ") + std::strerror(privateNamespace);
            return false;
        }
        if (::mount("kvorn-test", dir.c_str(), "tmpfs", 0, options) != 0) {
            why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return false;
        }
        dir_ = dir;
        return true;
    }

    bool MakeReadOnly() {
        return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    // A user and a mount namespace, the user and group mapped to themselves. The namespace
    // lends every capability; all but the one to mount are given up at once, so that the
    // permission bits of files still bite.
    static int UnshareAsUser() {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return errno;
        const auto write = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            out << text;
            out.close();
            return !out.fail();
        };
        if (!write("/proc/self/setgroups", "deny") ||
            !write("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !write("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            return EPERM;
        }
        return KeepOnlyCapability(CAP_SYS_ADMIN) ? 0 : errno;
    }

    std::string dir_;
};

}  // namespace kvorn::test
