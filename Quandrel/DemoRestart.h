// The start of the program's second instance in demo mode: the running program
// started again with the option "-d", through a launcher that tests replace.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Starts a program from its argument vector without waiting for it. Result: 0
// started; otherwise a negative code (the failure already shown or logged).
using DemoLauncher = std::function<int(const std::vector<std::string> &args)>;

// The file of the running program's executable (the file that holds this code).
std::string GetProgramExecutable();

// Starts the running program (its file as Platform/ProgramPath.h names it; when
// that names no file, the executable of the same file name, as when the settings
// live in another folder) with the arguments {program, "-d"}
// through the launcher. The default launcher starts it through an argument
// vector, never a shell, and shows "File Launch Error ..." when it cannot.
// Result: the launcher's.
int StartDemoInstance();

// Installs launcher for all later starts and returns the one it replaces; an
// empty launcher puts the default back. UI thread only.
DemoLauncher SetDemoLauncher(DemoLauncher launcher);
