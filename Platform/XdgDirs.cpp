/*
 * Finds the per-user base folders from environment variables, with a fixed folder below the home
 * folder as fallback.
 */
#include "Platform/XdgDirs.h"

#include <cstdlib>

#include "Platform/DrivePath.h"

namespace kvt {

namespace {

// An empty or relative value counts as unset; "/data//" gives "/data", while "/" stays whole.
std::string FromEnv(const char *name, const char *fallback) {
    const char *value = std::getenv(name);
    if (value != nullptr && value[0] == '/') {
        std::string dir = value;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    return HomeFolder() + fallback;
}

}  // namespace

std::string XdgConfigHome() {
    return FromEnv("XDG_CONFIG_HOME", "/.config");
}

std::string XdgDataHome() {
    return FromEnv("XDG_DATA_HOME", "/.local/share");
}

}  // namespace kvt
