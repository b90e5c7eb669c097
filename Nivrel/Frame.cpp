/*
 * Keeps the process-wide state the exports share: a base folder worked out once, and one mutex.
 * The settings read is not passive, since it can also write the file.
 */
#include "Nivrel/Frame.h"

#include <cstring>

#include "Core/Text/Fields.h"
#include "Core/System/Settings.h"
#include "Platform/FileSystem.h"

namespace nivrel {

namespace {

constexpr int kBoolBufSize = kIniTypedMaxLen + 1;

// The process-wide lock of the exports; constructed before any other object of the
// library (it has a constant initialiser) and never needing destruction work.
std::mutex g_libraryMutex;

}  // namespace

const std::string &BaseFolder() {
    // A local static is initialised once even when threads race for the first call; later calls
    // return the same string.
    static const std::string s_sFolder = [] {
        char buf[kIniPathBufSize];
        const int n = GetExeDir(buf);
        return std::string(buf, static_cast<size_t>(n));
    }();
    return s_sFolder;
}

int GetBaseFolder(char *out) {
    const std::string &folder = BaseFolder();
    size_t n = folder.size();
    if (n > static_cast<size_t>(kBaseFolderBufSize - 1)) n = kBaseFolderBufSize - 1;
    std::memcpy(out, folder.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

int ReadIniBool(const char *section, const char *key, int def, const char *file) {
    // Without a section or key there is nothing to look up, so the default returns and no file is
    // touched.
    if (section == nullptr || key == nullptr) return def != 0 ? 1 : 0;
    char buf[kBoolBufSize];
    const int n = ReadIniBuf(section, key, "", buf, kBoolBufSize, file);
    const char *normal;
    int value;
    if (n == 0) {
        value = def != 0 ? 1 : 0;
        normal = value != 0 ? "YES" : "NO";
    } else {
        value = CompareNoCase(buf, "YES", 1) == 0 ? 1 : 0;
        normal = value != 0 ? "YES" : "NO";
    }
    // A missing key stores its default, so a later call with another def reads the stored value.
    // "yes" stays as typed, while "TRUE" reads as 0 and is replaced by "NO".
    if (n == 0 || CompareNoCase(buf, normal, 1) != 0) {
        (void)WriteIniTxt(section, key, normal, file);
    }
    return value;
}

std::int64_t GetFileLength(const char *path) {
    kvt::FileInfo info;
    if (path == nullptr || kvt::GetFileInfo(path, &info) != 0) return -1;
    return info.nSize;
}

std::mutex &LibraryMutex() {
    return g_libraryMutex;
}

}  // namespace nivrel
