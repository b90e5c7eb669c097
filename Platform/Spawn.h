// Starting another program from an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace kvt {

// Result of a waiting SpawnProgram whose program was started but whose end could
// not be waited for, so that no exit code is known. Below 0, so never a system
// error code.
inline constexpr int kSpawnWaitFailed = -1;

// Starts the program arrArgs[0] with the arguments arrArgs (arrArgs[0] is also
// the program's own argv[0]); a name without '/' is searched in PATH. The new
// program inherits the environment, the working folder and the standard streams
// (descriptors 0, 1 and 2); no other open descriptor of this process reaches it.
// It starts with no signal blocked and every signal at its default action.
// bWait: returns when it has ended, with its exit code in *pExitCode (when not
// null; 128 + the signal number when a signal ended it). Without bWait it returns
// at once and the ended program is reaped in the background.
// Result: 0 when the program was started (and, with bWait, its exit code read);
// kSpawnWaitFailed when, with bWait, it was started but its end could not be
// waited for (e.g. something else reaped it), *pExitCode unchanged; else the
// system error code of the start (an errno value): ENOENT when there is no such
// program, EACCES when it cannot be run, EINVAL when arrArgs is empty.
int SpawnProgram(const std::vector<std::string> &arrArgs, bool bWait, int *pExitCode = nullptr);

}  // namespace kvt
