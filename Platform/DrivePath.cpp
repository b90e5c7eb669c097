/*
 * Turns a path into one that opens on a case-sensitive file system. MapDrivePath first swaps
 * separators and replaces a drive by its root folder; NativePath then checks the result on disk
 * and, if it is absent, rebuilds it component by component, looking up names without regard to
 * case. Both read the environment or the disk afresh on each call, so results follow changes
 * there.
 */
#include "Platform/DrivePath.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "Platform/Ascii.h"

namespace kvt {

namespace {

bool Exists(const std::string &path) {
    // lstat does not follow links, so a symbolic link with a missing target counts as existing and
    // keeps its name.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of folder dir whose name equals name without regard to case; the
// smallest such name, so the choice does not depend on directory order.
bool FindNoCaseEntry(const std::string &dir, const std::string &name, std::string *found) {
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return false;
    bool ok = false;
    while (struct dirent *e = readdir(d)) {
        if (CompareNoCaseA(e->d_name, name.c_str()) != 0) continue;
        if (!ok || *found > e->d_name) *found = e->d_name;
        ok = true;
    }
    closedir(d);
    return ok;
}

}  // namespace

// An empty HOME counts as unset.
std::string HomeFolder() {
    const char *home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    if (struct passwd *pw = getpwuid(getuid())) {
        if (pw->pw_dir != nullptr && *pw->pw_dir != '\0') return pw->pw_dir;
    }
    return "/tmp";
}

// With KVT_DRIVE_C set to "/srv/kvt/", "c:\Data\x" becomes "/srv/kvt/Data/x": the letter is
// upper-cased for the variable's name and the root loses its trailing slash. "C:x" has no current
// folder to refer to and is taken as "C:/x".
std::string MapDrivePath(const std::string &path) {
    std::string p = path;
    for (char &c : p) {
        if (c == '\\') c = '/';
    }
    if (p.size() >= 2 && p[1] == ':' && IsAlphaA(p[0])) {
        char letter = ToUpperA(p[0]);
        std::string var = std::string("KVT_DRIVE_") + letter;
        std::string root;
        const char *env = std::getenv(var.c_str());
        if (env != nullptr && *env != '\0') {
            root = env;
        } else if (letter == 'C') {
            root = HomeFolder();
        } else {
            root = HomeFolder() + "/" + letter;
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
    std::string p = MapDrivePath(path);
    if (p.empty() || Exists(p)) return p;

    // Walk the components; once one matches nothing, the rest is kept as given.
    std::string out;
    size_t pos = 0;
    if (p[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool resolving = true;
    while (pos <= p.size()) {
        size_t slash = p.find('/', pos);
        if (slash == std::string::npos) slash = p.size();
        std::string comp = p.substr(pos, slash - pos);
        if (!comp.empty()) {
            if (!out.empty() && out.back() != '/') out += '/';
            std::string candidate = out + comp;
            if (resolving && comp != "." && comp != ".." && !Exists(candidate)) {
                std::string found;
                if (FindNoCaseEntry(out, comp, &found)) {
                    candidate = out + found;
                } else {
                    // Nothing can exist below a missing folder, so later components skip the disk.
                    // With just "/data/QUMA" present, "/data/quma/New/a.txt" gives
                    // "/data/QUMA/New/a.txt".
                    resolving = false;
                }
            }
            out = candidate;
        }
        if (slash == p.size()) {
            // Empty components are dropped, which merges repeated slashes; a trailing one is put
            // back here.
            if (!p.empty() && p.back() == '/' && (out.empty() || out.back() != '/')) out += '/';
            break;
        }
        pos = slash + 1;
    }
    return out;
}

}  // namespace kvt
