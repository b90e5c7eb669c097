/*
 * Clears *name first, then calls gethostname on a zeroed buffer whose last byte stays the
 * terminator.
 */
#include "Platform/HostName.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

namespace kvt {

int GetHostName(std::string *name) {
    name->clear();
    char buf[HOST_NAME_MAX + 2] = {};
    if (gethostname(buf, sizeof(buf) - 1) != 0) return errno != 0 ? errno : EIO;
    name->assign(buf);
    return 0;
}

}  // namespace kvt
