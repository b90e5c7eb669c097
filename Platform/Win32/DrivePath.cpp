// Drive paths on Windows: the drives are the real ones; only drive C: may be
// moved by KVT_DRIVE_C (tests point it at a temporary folder). The file system
// finds names without regard to case by itself.
#include "Platform/DrivePath.h"

#include <cstdlib>

#include "Platform/Ascii.h"

namespace kvt {

std::string HomeFolder() {
    for (const char *var : {"USERPROFILE", "HOME"}) {
        const char *home = std::getenv(var);
        if (home != nullptr && *home != '\0') {
            std::string p = home;
            for (char &c : p) {
                if (c == '\\') c = '/';
            }
            return p;
        }
    }
    return "C:/";
}

std::string MapDrivePath(const std::string &path) {
    std::string p = path;
    for (char &c : p) {
        if (c == '\\') c = '/';
    }
    if (p.size() >= 2 && p[1] == ':' && ToUpperA(p[0]) == 'C') {
        const char *env = std::getenv("KVT_DRIVE_C");
        if (env == nullptr || *env == '\0') return p;
        std::string root = env;
        for (char &c : root) {
            if (c == '\\') c = '/';
        }
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        std::string rest = p.substr(2);
        if (rest.empty()) return root;
        if (rest[0] != '/') rest.insert(rest.begin(), '/');
        return root + rest;
    }
    return p;
}

std::string NativePath(const std::string &path) {
    return MapDrivePath(path);
}

}  // namespace kvt
