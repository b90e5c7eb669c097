/*
 * Looks for an existing path before writing, so a repeated call returns 0 and leaves the file
 * alone.
 */
#include "Quandrel/SysDefFile.h"

#include <cstring>

#include "Core/System/Log.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"

int InstallSysDef(const char *path) {
    if (path == nullptr || kvt::PathExists(path)) return 0;
    const int rc = kvt::WriteWholeFile(path, kDefaultSysDef, std::strlen(kDefaultSysDef),
                                       kvt::CFileWriter::kReplace, kvt::ESync::kCommit);
    if (rc != 0) {
        // rc is a negated system error number.
        LogTrace("Quandrel", 1, "Cannot write %s (%s)", path, kvt::SysErrorText(-rc).c_str());
        return -1;
    }
    return 1;
}
