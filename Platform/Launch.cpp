/*
 * Reads the environment, the file system and uname afresh on each call and keeps no state. The
 * editor choice falls back to the opener, while the spreadsheet search combines SearchPathFolders
 * with IsExecutableFile.
 */
#include "Platform/Launch.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cassert>
#include <cstdlib>

namespace kvt {

namespace {

// An unset variable and an empty one both give "".
std::string Env(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Runs of blanks yield no empty words, and quotes have no special meaning: "vim  -f" gives "vim"
// and "-f".
std::vector<std::string> SplitBlanks(const std::string &text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

std::string DesktopOpenProgram() {
    std::string program = Env("KVT_XDG_OPEN");
    return program.empty() ? "xdg-open" : program;
}

std::vector<std::string> DesktopEditorCommand() {
    for (const char *name : {"VISUAL", "EDITOR"}) {
        std::vector<std::string> words = SplitBlanks(Env(name));
        // A variable holding only blanks counts as unset, so the result has at least one word.
        if (!words.empty()) return words;
    }
    return {DesktopOpenProgram()};
}

std::string FindDesktopSpreadsheet() {
    const std::vector<std::string> folders = SearchPathFolders();
    // The program name is the outer loop, so localc in the last folder wins over gnumeric in the
    // first.
    for (const char *name : {"localc", "libreoffice", "gnumeric"}) {
        for (const std::string &folder : folders) {
            std::string path = folder + "/" + name;
            if (IsExecutableFile(path)) return path;
        }
    }
    return std::string();
}

std::vector<std::string> SearchPathFolders() {
    std::vector<std::string> folders;
    const char *path = std::getenv("PATH");
    if (path == nullptr) return folders;
    std::string entry;
    for (const char *p = path;; ++p) {
        // The terminator closes an entry as a colon does: "/bin::/opt" gives "/bin", "." and
        // "/opt", and an empty PATH gives ".".
        if (*p == ':' || *p == '\0') {
            folders.push_back(entry.empty() ? "." : entry);
            entry.clear();
            if (*p == '\0') break;
        } else {
            entry += *p;
        }
    }
    return folders;
}

bool IsExecutableFile(const std::string &path) {
    struct stat st {};
    // Folders usually carry the execute bit too, so access alone would accept them.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool GetSystemVersion(int *pMajor, int *pMinor) {
    assert(pMajor != nullptr && pMinor != nullptr);
    *pMajor = 0;
    *pMinor = 0;
    struct utsname name {};
    if (uname(&name) != 0) return false;
    char *end = nullptr;
    long major = std::strtol(name.release, &end, 10);
    if (end == name.release) return false;
    // For "6.1.0-18" the first strtol stops at the dot and the second reads 1; a release without a
    // dot there gets minor 0.
    long minor = *end == '.' ? std::strtol(end + 1, nullptr, 10) : 0;
    *pMajor = static_cast<int>(major);
    *pMinor = static_cast<int>(minor);
    return true;
}

}  // namespace kvt
