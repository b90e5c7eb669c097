/*
 * Answers path questions from the Linux process itself, with one mutex-guarded override that
 * replaces the executable's path but not a module's.
 */
#include "Platform/ProgramPath.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <mutex>

namespace kvt {

namespace {
std::mutex g_mutex;
std::string g_override;
}  // namespace

std::string GetProgramFilePath() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    char buf[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length n.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return std::string();
    return std::string(buf, static_cast<size_t>(n));
}

void SetProgramFilePath(const std::string &path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = path;
}

std::string GetModuleFilePath(const void *address) {
    Dl_info info;
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
    char buf[PATH_MAX];
    if (realpath(info.dli_fname, buf) != nullptr) return buf;
    // An unresolvable path is returned as the loader recorded it, possibly relative.
    return info.dli_fname;
}

}  // namespace kvt
