#include "Platform/Spawn.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

extern char **environ;

// How the child is kept from inheriting descriptors above 2. With glibc 2.34 or
// later a spawn file action closes them inside the child, after the process is
// cloned and before the program is loaded: nothing in this process changes, and
// descriptors that other threads open at the same time are covered too. Older C
// libraries lack it; there every descriptor above 2 is marked close-on-exec just
// before the spawn (under a lock, so concurrent spawns do not interleave), which
// misses only a descriptor another thread opens without O_CLOEXEC between the
// marking and the spawn. Build with -DKVT_SPAWN_CLOSEFROM=0 to use that path.
#ifndef KVT_SPAWN_CLOSEFROM
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
#define KVT_SPAWN_CLOSEFROM 1
#else
#define KVT_SPAWN_CLOSEFROM 0
#endif
#endif

namespace kvt {

namespace {

constexpr int kFirstPrivateFd = 3;

int WaitFor(pid_t pid, int *pExitCode) {
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return kSpawnWaitFailed;
    int code;
    if (WIFEXITED(status)) {
        code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        code = 128 + WTERMSIG(status);
    } else {
        return kSpawnWaitFailed;
    }
    if (pExitCode != nullptr) *pExitCode = code;
    return 0;
}

#if !KVT_SPAWN_CLOSEFROM
// Marks every open descriptor above 2 close-on-exec. Result: 0 or errno.
int MarkPrivateFdsCloseOnExec() {
    DIR *dir = opendir("/proc/self/fd");
    if (dir == nullptr) {
        // No /proc: try every possible descriptor number.
        long max = sysconf(_SC_OPEN_MAX);
        if (max < 0) max = 1024;
        for (int fd = kFirstPrivateFd; fd < max; ++fd) {
            int flags = fcntl(fd, F_GETFD);
            if (flags >= 0 && (flags & FD_CLOEXEC) == 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
        return 0;
    }
    const int own = dirfd(dir);
    int err = 0;
    while (dirent *entry = readdir(dir)) {
        char *end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd < kFirstPrivateFd || fd == own) continue;
        int flags = fcntl(static_cast<int>(fd), F_GETFD);
        if (flags < 0 || (flags & FD_CLOEXEC) != 0) continue;
        if (fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC) != 0 && err == 0) err = errno;
    }
    closedir(dir);
    return err;
}
#endif

// Spawn attributes that start the child with an empty signal mask and every
// signal at its default action, whatever this process ignores or the calling
// thread blocks.
class CDefaultSignals {
  public:
    CDefaultSignals() {
        m_iErr = posix_spawnattr_init(&m_attr);
        if (m_iErr != 0) return;
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        m_iErr = posix_spawnattr_setsigmask(&m_attr, &none);
        if (m_iErr == 0) m_iErr = posix_spawnattr_setsigdefault(&m_attr, &all);
        if (m_iErr == 0) {
            m_iErr = posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        }
    }
    ~CDefaultSignals() {
        if (m_iErr == 0) posix_spawnattr_destroy(&m_attr);
    }
    CDefaultSignals(const CDefaultSignals &) = delete;
    CDefaultSignals &operator=(const CDefaultSignals &) = delete;

    int Error() const { return m_iErr; }
    const posix_spawnattr_t *Get() const { return &m_attr; }

  private:
    posix_spawnattr_t m_attr;
    int m_iErr;
};

// posix_spawnp with the descriptors above 2 kept from the child and the default
// signal state. Result: 0 or errno.
int Spawn(pid_t *pPid, char *const argv[]) {
    CDefaultSignals attr;
    if (attr.Error() != 0) return attr.Error();
#if KVT_SPAWN_CLOSEFROM
    posix_spawn_file_actions_t actions;
    int err = posix_spawn_file_actions_init(&actions);
    if (err != 0) return err;
    err = posix_spawn_file_actions_addclosefrom_np(&actions, kFirstPrivateFd);
    if (err == 0) err = posix_spawnp(pPid, argv[0], &actions, attr.Get(), argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return err;
#else
    static std::mutex s_mutex;
    std::lock_guard<std::mutex> lock(s_mutex);
    int err = MarkPrivateFdsCloseOnExec();
    if (err != 0) return err;
    return posix_spawnp(pPid, argv[0], nullptr, attr.Get(), argv, environ);
#endif
}

}  // namespace

int SpawnProgram(const std::vector<std::string> &arrArgs, bool bWait, int *pExitCode) {
    if (arrArgs.empty() || arrArgs[0].empty()) return EINVAL;
    std::vector<char *> argv;
    argv.reserve(arrArgs.size() + 1);
    for (const std::string &arg : arrArgs) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int err = Spawn(&pid, argv.data());
    if (err != 0) return err;
    if (bWait) return WaitFor(pid, pExitCode);
    try {
        std::thread([pid]() { WaitFor(pid, nullptr); }).detach();
    } catch (const std::system_error &) {
        // No thread can be had to reap it: the program runs all the same, and its
        // end is left for the system to collect when this process ends.
    }
    return 0;
}

}  // namespace kvt
