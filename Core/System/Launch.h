// Starting other programs and opening documents from one command text, the
// outside viewers (text editor, CSV viewers, spreadsheet, browser), and small
// helpers on program folders and the system version. The progress display is in
// Core/System/Progress.h, window states in Core/System/CtrlState.h.
//
// No shell ever sees a command, file name, path or URL: programs start from an
// argument vector (Platform/Spawn.h), a document or URL is always one argument of
// its own, and programs that are not waited for are reaped when they end. A
// relative file name that starts with '-' or '+' reaches the editor, a viewer or
// the opener behind "./", so that no program takes it for an option.
// Settings read here (each read writes its default back when the key is
// missing): SYS/EDITOR ("NOTEPAD"), SYS/Trabicer ("Trabic.exe"), SYS/CSVEXE ("")
// and INTERNET/Browser (""). The names NOTEPAD and EXCEL.EXE stand for the
// desktop's text editor and spreadsheet (Platform/Launch.h); documents open with
// the desktop's opener.
#pragma once

#include <string>
#include <vector>

#include "Core/Text/Txt.h"

// ---- Starting programs ----

// Splits a command line into arguments by the Windows rules: blanks and tabs
// separate arguments outside double quotes; a double quote starts or ends a
// quoted part (two double quotes inside a quoted part stand for one); 2n
// backslashes before a double quote give n backslashes and the quote acts as
// above, 2n + 1 give n backslashes and a literal quote; other backslashes are
// literal. args is replaced. Result: the number of arguments (null gives 0).
int SplitCommandLine(const char *cmdLine, std::vector<std::string> &args);

// Starts the program args[0] with args (args[0] with backslashes as '/'; a
// drive path, or one with a folder, is mapped to this machine's path; a bare
// name is searched in PATH). shownCmd is the command line the error box shows.
// bWait: waits for the program's end. Result: the program's exit code when
// waiting (128 + the signal number when a signal ended it; 1 when its end
// cannot be waited for, so no exit code can be read), 1 when started without
// waiting, or minus the system error code when it cannot be started; then, with
// showErrors 1, the box "File Launch Error (%d) in:\r\n%s\r\n%s" (code,
// shownCmd, the system's error text) is shown first. The program gets the
// standard streams but no other open descriptor of this process.
int StartProgram(const std::vector<std::string> &args, const char *shownCmd, bool bWait,
                 int showErrors);

// Opens the file or folder name (a system path, mapped to this machine) with
// the desktop's opener, the name being one argument of its own. Result: -1 when
// nothing has that name, after the box "File Launch Error (%d) in:\r\n%s\r\n%s"
// (the system error code, name, the system's error text) whatever showErrors
// says; else as StartProgram.
int OpenDocument(const char *name, bool bWait, int showErrors);

// Starts a program or opens a document from command, whose leading characters,
// each at most once and in this order, select how:
//   '^'  the rest is a file to edit with SYS/EDITOR (started without waiting);
//   '<'  wait for the program's end;
//   '#', '~', '@'  show states of the Windows start; accepted, without effect here;
//   '!'  the rest is a command line, split by SplitCommandLine and started.
// Without '!' the rest names a document to open (OpenDocument).
// Result as StartProgram or OpenDocument; null counts as "".
int LaunchFile(const char *command, int showErrors);

// Opens path in the text editor of SYS/EDITOR. Result: -1 when no file or folder
// has that name; else the result of starting the editor, with error boxes.
int EditFile(const char *path);

// Shows the CSV file path in the viewer that mode (either case) selects:
//   'D' opens it as a document (OpenDocument);
//   'I' starts the viewer SYS/Trabicer (a name relative to the current folder)
//       when that file exists, else as 'D';
//   'N' opens it in the text editor; result -1;
//   'S' starts "Trabic.exe" of the current folder when it exists, else as 'D';
//   'X' starts the spreadsheet SYS/CSVEXE: "DEFAULT" (any case) means as 'D';
//       when it names no existing file the desktop's spreadsheet is searched for
//       (logged "Initial search1 for EXCEL.EXE ..." on channel "ViewCSV") and
//       written to SYS/CSVEXE; none found shows the topmost error box "Cannot
//       find the Microsoft Excel file (EXCEL.EXE) on the C Drive!" and gives -3;
//       a path that does not exist as given is taken inside the current folder;
//       the start is logged "Open: %s (%s)" (path, command line) on "ViewCSV";
//       result -1.
// Any other mode gives -1. Results of the other modes as OpenDocument or
// StartProgram.
int ViewCsvFile(const char *path, int showErrors, char mode);

// Opens target in the web browser: the command INTERNET/Browser, rebuilt from the
// registry's http open command when that names one, else the desktop's opener;
// target is one argument of its own and must be an http, https or file URL or an
// absolute path (a drive path is mapped), with backslashes read as '/'. The
// command line is written to the log file as "HELP: Cmd=%s<" on channel "Test".
// wait 1: returns after the browser's end. Result: 0 started; -1 refused target
// or start failure, after the box "Cannot start '%s' (%d)\r\n" (browser command or
// opener, system error code; EINVAL for a refused target) titled "View Error".
int OpenInBrowser(const char *target, int wait);

// ---- Helpers ----

// The system version as the Windows family numbers give it: this platform counts
// as the NT family, so the result is the running kernel's major x 100 + minor
// (always below 9000, the first number of the 9x family); 0 when unknown.
int GetWinVersion();

// The folder of program path into folder: path's folder part when it has one (a
// drive path as given, an absolute path as given, a relative one inside the
// current folder); for a bare name the first folder of PATH holding the name (as
// given, or without its extension), else the current folder. Case is kept.
// Result: the length of folder.
int FindProgramPath(const char *path, CTxt &folder);
