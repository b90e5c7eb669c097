// The few POSIX calls of the test programs, on the Windows C runtime; included
// first in every test file of the Windows build.
#pragma once

#include <direct.h>
#include <io.h>
#include <process.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

inline int setenv(const char *name, const char *value, int overwrite) {
    if (!overwrite && std::getenv(name) != nullptr) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char *name) {
    return _putenv_s(name, "") == 0 ? 0 : -1;
}

// The trailing "XXXXXX" of tmpl becomes six random letters and digits of a folder
// made anew. Not _mktemp_s: it tries only 26 names per process id, and Wine hands
// the same ids to the many short test processes of a run.
inline char *mkdtemp(char *tmpl) {
    const std::size_t len = std::strlen(tmpl);
    if (len < 6 || std::strcmp(tmpl + len - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    static std::atomic<unsigned long long> s_calls{0};
    unsigned long long seed =
        static_cast<unsigned long long>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
        (static_cast<unsigned long long>(_getpid()) << 40) ^ (s_calls++ * 0x9E3779B97F4A7C15ull);
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        unsigned long long bits = seed >> 16;
        for (std::size_t i = len - 6; i < len; ++i, bits /= 36) tmpl[i] = kChars[bits % 36];
        if (_mkdir(tmpl) == 0) return tmpl;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
