// The calling thread's last system error and its message text, in place of the
// Windows last-error code and system message table.
#pragma once

#include <string>

namespace kvt {

// The calling thread's last error code (errno).
int GetLastSysError();

// Sets the calling thread's last error code.
void SetLastSysError(int code);

// The system's message text for code (strerror), e.g. "No such file or directory".
// Empty when the system has no text of its own for the code.
std::string SysErrorText(int code);

}  // namespace kvt
