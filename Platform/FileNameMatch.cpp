// The wildcard match of file names (MatchFileName of Platform/FileSystem.h), the
// same on every system.
#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"

namespace kvt {

namespace {

bool MatchFrom(const char *p, const char *n) {
    // Iterative matcher with one backtrack point for the last '*'.
    const char *star = nullptr;
    const char *starName = nullptr;
    while (*n != '\0') {
        if (*p == '*') {
            star = p++;
            starName = n;
        } else if (*p != '\0' && (*p == '?' || ToLowerA(*p) == ToLowerA(*n))) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

}  // namespace

bool MatchFileName(const std::string &pattern, const std::string &name) {
    if (pattern.empty() || pattern == "*.*") return true;
    return MatchFrom(pattern.c_str(), name.c_str());
}

}  // namespace kvt
