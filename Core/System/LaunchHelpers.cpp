// The small helpers of Core/System/Launch.h: system version and program folders.
#include <string>

#include "Core/System/Launch.h"
#include "Core/System/SysHelpers.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"
#include "Platform/Launch.h"

namespace {

bool IsReadableFile(const std::string &path) {
    return IsRegularFile(path.c_str(), 4) == 1;
}

}  // namespace

int GetWinVersion() {
    int major = 0;
    int minor = 0;
    if (!kvt::GetSystemVersion(&major, &minor)) return 0;
    return major * 100 + minor;
}

int FindProgramPath(const char *path, CTxt &folder) {
    const std::string given = path != nullptr ? path : "";
    const size_t sep = given.find_last_of("/\\");
    std::string result;
    if (sep == std::string::npos) {
        const size_t dot = given.rfind('.');
        const std::string stem = dot == std::string::npos ? given : given.substr(0, dot);
        result = kvt::CurrentFolder();
        for (const std::string &dir : kvt::SearchPathFolders()) {
            if ((!given.empty() && IsReadableFile(dir + "/" + given)) ||
                (!stem.empty() && IsReadableFile(dir + "/" + stem))) {
                result = dir;
                break;
            }
        }
    } else {
        std::string dir = sep == 0 ? given.substr(0, 1) : given.substr(0, sep);
        bool drive = dir.size() >= 2 && dir[1] == ':';
        bool absolute = dir[0] == '/' || dir[0] == '\\';
        result = drive || absolute ? dir : kvt::CurrentFolder() + "/" + dir;
    }
    folder = result.c_str();
    return folder.GetLength();
}
