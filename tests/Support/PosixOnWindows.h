// The few POSIX calls of the test programs, on the Windows C runtime; included
// first in every test file of the Windows build.
#pragma once

#include <direct.h>
#include <io.h>

#include <cstdlib>
#include <cstring>

inline int setenv(const char *name, const char *value, int overwrite) {
    if (!overwrite && std::getenv(name) != nullptr) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char *name) {
    return _putenv_s(name, "") == 0 ? 0 : -1;
}

inline char *mkdtemp(char *tmpl) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[1024];
        std::strncpy(name, tmpl, sizeof name - 1);
        name[sizeof name - 1] = '\0';
        if (_mktemp_s(name, std::strlen(name) + 1) != 0) return nullptr;
        if (_mkdir(name) == 0) {
            std::strcpy(tmpl, name);
            return tmpl;
        }
    }
    return nullptr;
}
