// Registration of a file extension with a program, the freedesktop way: a MIME
// type for the extension (a shared-mime-info package), a desktop entry that opens
// such files with the program, and the program as the type's default handler.
#pragma once

#include <string>

#include "Core/Text/Txt.h"

// The files that register one extension, as they are written.
struct FileTypeEntries {
    std::string sMimeType;      // "application/x-<ext>", the extension in lower case
    std::string sPackageFile;   // name of the package in <data home>/mime/packages
    std::string sPackageXml;    // the package: the type, its comment and its glob
    std::string sDesktopFile;   // name of the desktop entry in <data home>/applications
    std::string sDesktopEntry;  // the desktop entry
    std::string sExec;          // its Exec value as written: the quoted program path and %f
};

// Builds the entries for extension (one leading '.' dropped) opened by the program
// at programPath (taken as given), with typeName as the type's comment and, when
// openWithName is not null, that name as the entry's name (else the program's file
// name). Texts that are not valid UTF-8 are read as Latin-1. The program path is
// quoted in Exec by the Desktop Entry rules, so blanks, quotes, '$', '`', '\' and
// '%' in it reach the program unchanged. false, with *out untouched, when the
// extension is empty or holds anything but letters, digits, '_', '-' and '+'.
bool BuildFileTypeEntries(const char *extension, const std::string &programPath,
                          const char *typeName, const char *openWithName, FileTypeEntries *out);

// The text of a mimeapps.list with desktopFile as the default application of
// mimeType (section "Default Applications") and first among its added
// associations (section "Added Associations"). Every other line keeps its bytes and
// place; a missing section is appended.
std::string SetMimeAppsDefault(const std::string &mimeapps, const std::string &mimeType,
                               const std::string &desktopFile);

// Registers extension for the program at programPath (a drive path, mapped by
// kvt::NativePath, made absolute): writes the MIME package under
// $XDG_DATA_HOME/mime/packages, the desktop entry under $XDG_DATA_HOME/applications
// and the default in $XDG_CONFIG_HOME/mimeapps.list, then runs
// update-mime-database and update-desktop-database on those folders (a missing
// tool is no error). message receives a text only for result -1 with a missing
// program and for result -4 with a program path that is not valid UTF-8.
// Result: 0 registered; 2 already registered with this type name (without regard
// to case) and this program command, and force is 0: nothing is written;
// -1 the program path does not exist (message "Cannot find EXE <path>"), or the
// folder of mimeapps.list cannot be made; -2 the package or mimeapps.list cannot
// be written; -4 the extension is unusable, the program path (made absolute) is not valid
// UTF-8 (message "Cannot register %s: the program path is not valid UTF-8" with
// the path as given; nothing is written), or the folder of the package or of the
// desktop entry cannot be made; -5 the desktop entry cannot be written. The first
// failure ends the work; what was written before stays.
int RegisterFileType(const char *extension, const char *programPath, const char *typeName,
                     CTxt &message, const char *openWithName, int force);
