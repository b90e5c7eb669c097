#include "Platform/SysError.h"

#include <cerrno>
#include <cstring>

namespace kvt {

int GetLastSysError() { return errno; }

void SetLastSysError(int code) { errno = code; }

std::string SysErrorText(int code) {
    if (code == 0) return "Success";
    char buf[256];
    buf[0] = '\0';
#ifdef _WIN32
    const char *text = strerror_s(buf, sizeof(buf), code) == 0 ? buf : nullptr;
#else
    // GNU strerror_r returns the text, which may or may not be buf.
    const char *text = strerror_r(code, buf, sizeof(buf));
#endif
    if (text == nullptr) return std::string();
    std::string s(text);
    if (s.rfind("Unknown error", 0) == 0) return std::string();
    return s;
}

}  // namespace kvt
