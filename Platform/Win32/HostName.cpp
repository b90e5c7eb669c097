// The computer's name on Windows.
#include "Platform/HostName.h"

#include <windows.h>

#include <cerrno>

namespace kvt {

int GetHostName(std::string *name) {
    name->clear();
    char buf[MAX_COMPUTERNAME_LENGTH + 2] = {};
    DWORD size = sizeof(buf);
    if (!GetComputerNameA(buf, &size)) return EIO;
    name->assign(buf, size);
    return 0;
}

}  // namespace kvt
