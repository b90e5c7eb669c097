// The running program's file (or a loaded library's own file), from which the
// system takes its program folder and name.
#pragma once

#include <string>

namespace kvt {

// Full path of the running executable (/proc/self/exe), or the path set by
// SetProgramFilePath. Empty when neither can be had.
std::string GetProgramFilePath();

// Replaces the path GetProgramFilePath answers; an empty path restores the real
// one. Tests use it to place the settings file and logs in a temporary folder.
void SetProgramFilePath(const std::string &path);

// Full path of the executable or shared library that contains address (dladdr);
// for the executable its own file, also when it was started by a relative name
// and the working folder has changed since. Empty when the address lies in no
// loaded file.
std::string GetModuleFilePath(const void *address);

}  // namespace kvt
