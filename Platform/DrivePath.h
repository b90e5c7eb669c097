// Drive paths: maps the system's Windows-style paths ("C:/Database/QUMA/x.txt")
// onto this machine's file system, and finds files whose names differ only in case.
#pragma once

#include <string>

namespace kvt {

// Turns a path as the system writes it into a path of this machine. Every '\'
// becomes '/'. A leading drive "X:" maps to the folder named by the environment
// variable KVT_DRIVE_X; unset, drive C: is the home folder and any other letter
// the folder "<letter>" in the home folder. Other paths are returned as they are.
std::string MapDrivePath(const std::string &path);

// MapDrivePath, then case-insensitive resolution: each component that does not
// exist under its exact name is replaced by the entry of its folder whose name
// equals it without regard to case (the first in name order). Components that
// match nothing are kept as given, so the result also names files to be made.
std::string NativePath(const std::string &path);

// The home folder: $HOME, else the password database's entry, else "/tmp".
std::string HomeFolder();

}  // namespace kvt
