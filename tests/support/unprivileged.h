#pragma once
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

namespace kvorn::test {

// Keeps the one capability `keep` (or none, for -1) and gives up every other one for good.
inline bool KeepOnlyCapability(int keep) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (keep >= 0) {
        data[keep / 32].effective = data[keep / 32].permitted = 1u << (keep % 32);
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Runs `body` in a child process that has no privilege over files, so that permission bits
// bite as they do for a player: run as root (as in CI), the child becomes "nobody", and `dir`
// with all it holds is handed to that user first; an ordinary user's child gives up what a
// user namespace may have lent it. The child's failures are reported by the child's own gtest;
// the parent fails the test when the child does.
inline void RunUnprivileged(const std::filesystem::path& dir, const std::function<void()>& body) {
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << "cannot start the unprivileged child";
    if (pid == 0) {
        bool dropped = true;
        if (::geteuid() == 0) {
            std::error_code ec;
            ::lchown(dir.c_str(), uid, gid);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
                ::lchown(entry.path().c_str(), uid, gid);
            }
            dropped = ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        } else {
            dropped = KeepOnlyCapability(-1);
        }
        if (!dropped) {
            ADD_FAILURE() << "cannot give up the privileges";
        } else if (::access(dir.c_str(), F_OK) != 0) {
            ADD_FAILURE() << "the unprivileged user cannot reach " << dir
                          << " (is TMPDIR open to every user?)";
        } else {
            body();
        }
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged part failed (its report is above)";
}

}  // namespace kvorn::test
