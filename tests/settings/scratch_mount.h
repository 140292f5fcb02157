#pragma once
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kvorn::test {

// A small file system of its own on a directory, for the failures a temporary directory
// cannot show when the tests run as root: a full disk and a read-only file system. It is
// mounted in a mount namespace private to the test process, so nothing outside sees it.
// Where the system does not allow that, Mount() gives false and says why.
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
            if (::unshare(CLONE_NEWNS) != 0) return errno;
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
    std::string dir_;
};

}  // namespace kvorn::test
