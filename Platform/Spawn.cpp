#include "Platform/Spawn.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char **environ;

namespace kvt {

namespace {

int WaitFor(pid_t pid, int *pExitCode) {
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return errno;
    if (pExitCode != nullptr) {
        if (WIFEXITED(status)) {
            *pExitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            *pExitCode = 128 + WTERMSIG(status);
        } else {
            *pExitCode = -1;
        }
    }
    return 0;
}

}  // namespace

int SpawnProgram(const std::vector<std::string> &arrArgs, bool bWait, int *pExitCode) {
    if (arrArgs.empty() || arrArgs[0].empty()) return EINVAL;
    std::vector<char *> argv;
    argv.reserve(arrArgs.size() + 1);
    for (const std::string &arg : arrArgs) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) return err;
    if (bWait) return WaitFor(pid, pExitCode);
    std::thread([pid]() { WaitFor(pid, nullptr); }).detach();
    return 0;
}

}  // namespace kvt
