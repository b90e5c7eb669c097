#include "Platform/WorkingFolder.h"

#include <unistd.h>

#include <climits>

#include "Platform/DrivePath.h"

namespace kvt {

bool SetWorkingFolder(const std::string &path) {
    return ::chdir(NativePath(path).c_str()) == 0;
}

std::string GetWorkingFolder() {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf) == nullptr) return std::string();
    return buf;
}

bool CanWriteFolder(const std::string &folder) {
    return ::access(NativePath(folder).c_str(), W_OK | X_OK) == 0;
}

}  // namespace kvt
