// The desktop's stand-ins for the Windows programs that the system starts: the
// program that opens documents and URLs, the text editor and the spreadsheet, the
// folders of the program search path, and the running system's version.
#pragma once

#include <string>
#include <vector>

namespace kvt {

// The program that opens a document, folder or URL with the desktop's choice:
// $KVT_XDG_OPEN when it is set and not empty, else "xdg-open".
std::string DesktopOpenProgram();

// The program and leading arguments of the desktop's text editor, standing in
// for "NOTEPAD": $VISUAL, else $EDITOR (split at blanks and tabs), else
// DesktopOpenProgram() alone.
std::vector<std::string> DesktopEditorCommand();

// The desktop's spreadsheet program, standing in for "EXCEL.EXE": the full path of
// the first of "localc", "libreoffice" and "gnumeric" found as an executable file
// in a folder of the search path, searched in that order; "" when none is found.
std::string FindDesktopSpreadsheet();

// The folders of $PATH in order; an empty entry stands for the current folder ".".
// Empty when PATH is not set.
std::vector<std::string> SearchPathFolders();

// True when path (a path of this machine) is a regular file that may be executed.
bool IsExecutableFile(const std::string &path);

// The major and minor version of the running system's kernel (release "6.1.0-18"
// gives 6 and 1). false, both 0, when it cannot be read. REQUIRES: both not null.
bool GetSystemVersion(int *pMajor, int *pMinor);

}  // namespace kvt
