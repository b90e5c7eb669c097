// Starting another program from an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace kvt {

// Starts the program arrArgs[0] with the arguments arrArgs (arrArgs[0] is also
// the program's own argv[0]); a name without '/' is searched in PATH. The new
// program inherits the environment, the working folder and the standard streams.
// bWait: returns when it has ended, with its exit code in *pExitCode (when not
// null; 128 + the signal number when a signal ended it). Without bWait it returns
// at once and the ended program is reaped in the background.
// Result: 0 when the program was started; else the system error code (an errno
// value): ENOENT when there is no such program, EACCES when it cannot be run,
// EINVAL when arrArgs is empty.
int SpawnProgram(const std::vector<std::string> &arrArgs, bool bWait, int *pExitCode = nullptr);

}  // namespace kvt
