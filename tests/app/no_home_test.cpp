#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_home.h"
#include "program_copy.h"
#include "temp_dir.h"

// The program main of an installed window that has nowhere to keep its files; the rule that
// finds the place is tested in tests/platform.
namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// Every name below `root`.
std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        names.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A user id that the password database does not know.
uid_t UnknownUser() {
    uid_t uid = 54321;
    while (getpwuid(uid) != nullptr) ++uid;
    return uid;
}

// The installed window started with HOME unset by a user the password database does not know
// (a user namespace maps this user to such an id), from the installation's bin directory: it
// says that it has nowhere to keep its files and ends, writing nothing.
TEST(ProgramHome, InstalledWindowWithoutAnyHomeRefusesWithAMessage) {
    TempDir root;
    const HomeRules build = CurrentHomeRules();
    const fs::path bin = root.Path() / "prefix" / "bin";
    fs::create_directories(bin);
    fs::create_directories((bin / build.installedMarker).parent_path());
    WriteFileBytes(bin / build.installedMarker, "");
    const fs::path program = CopyProgram(bin, UniqueProgramName());
    const auto before = Listing(root.Path());
    const uid_t inner = UnknownUser();
    const uid_t outer = geteuid();
    const gid_t outerGroup = getegid();

    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(err[1], 2);
        close(err[0]);
        const auto write = [](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY);
            const bool ok =
                fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0) close(fd);
            return ok;
        };
        if (unshare(CLONE_NEWUSER) != 0 || !write("/proc/self/setgroups", "deny") ||
            !write("/proc/self/uid_map",
                   std::to_string(inner) + " " + std::to_string(outer) + " 1") ||
            !write("/proc/self/gid_map",
                   std::to_string(inner) + " " + std::to_string(outerGroup) + " 1") ||
            chdir(bin.c_str()) != 0) {
            std::perror("cannot become a user without a password entry");
            _exit(3);
        }
        const std::string path =
            std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "");
        const char* const env[] = {"QT_QPA_PLATFORM=offscreen", "KVORN_AUTOCLOSE_MESSAGES=1",
                                   "LC_ALL=C.UTF-8", path.c_str(), nullptr};
        const char* const args[] = {program.c_str(), nullptr};
        execve(program.c_str(), const_cast<char* const*>(args), const_cast<char* const*>(env));
        std::perror("cannot start the window");
        _exit(4);
    }
    close(err[1]);
    std::string messages;
    char buffer[4096];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) messages.append(buffer, n);
    close(err[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << messages;
    EXPECT_EQ(WEXITSTATUS(status), 0) << messages;
    EXPECT_NE(messages.find("message: Некуда сохранять файлы программы"), std::string::npos)
        << messages;
    EXPECT_EQ(Listing(root.Path()), before) << "nothing written, in the bin directory or anywhere";
}

}  // namespace
}  // namespace kvorn::test
