// The process's working folder, and whether a folder lets this process write
// files into it.
#pragma once

#include <string>

namespace kvt {

// Makes path (a drive path, mapped by kvt::NativePath) the working folder of the
// process, against which relative file names resolve. Result: false when the
// folder cannot be entered (the working folder then stays).
bool SetWorkingFolder(const std::string &path);

// The working folder as a native path; empty when it cannot be read.
std::string GetWorkingFolder();

// True when folder (a drive path) exists and this process may create files in it.
bool CanWriteFolder(const std::string &folder);

}  // namespace kvt
