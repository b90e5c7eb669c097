// The log-file writer: one open log file per process, each line laid out with its
// channel, date, time and level letter and ended with CR LF, flushed to the disk by
// a count and time rule, and the commands that open, flush, close and copy the file.
#pragma once

#include <string>

// Writes one line, or performs a command named by channel. Thread-safe: the
// writer's state sits behind one lock, and every line goes to the file with one
// write, so lines of several threads never mix.
//
// Commands (channel compared whole and without regard to case; text is the data):
//   "*OPENLOG"  opens the log file at path text: level 1 empties it first, any other
//               level appends; writes the line "====== Opening <path> ======" on
//               channel "ACTION-INIT" with level 0 and commits it. Result 1 opened;
//               -1 a log file is already open (it stays in use); -2 the file cannot
//               be opened (lines stay dropped). The flush count and time restart.
//   "*FLUSH"    commits the open file to the disk. 0.
//   "*CLOSE"    commits and closes the open file. 0.
//   "*COPY"     commits the open file, then copies it to "LogCpy.tmp" in the
//               current folder (a failed copy is not reported). 0.
//   With no log file open, "*FLUSH", "*CLOSE" and "*COPY" do nothing.
// Any other channel, also other names that begin with '*', is an ordinary line:
// nothing is written when no log file is open; otherwise every CR and LF of text is
// replaced by '+' in the caller's text and the line
//   channel cut or padded to 16 | [YYMMDD|] [hh:mm:ss.mmm]<letter>| text CR LF
// is written (no channel and no date column when channel is null; the date and the
// time with milliseconds as SYS/LogShowDate and SYS/LogShowTime say, read on the
// first line of the process). The level letter is a blank for levels of 0 or less,
// else 'a' + level - 1. The file is committed to the disk when SYS/LogFileFlushOnEach
// is YES (read on the first line after every "*OPENLOG"), after more than 20 lines
// or when more than 10 seconds have passed since the last commit. Result 0; write
// and commit failures are not reported. text may be null (an empty text).
int LogWrite(const char *channel, char *text, int level);

// True while a log file is open.
bool LogFileIsOpen();

// The day's log file "%s/logs/%04d%02d%02d/%s.log" of folder and name, for the
// local date of "now" (kvt::ClockNow).
std::string LogDayFilePath(const std::string &folder, const std::string &name);

// Puts the writer back into its state at process start: closes an open file
// (committing it) and forgets the kept path, the counters and the cached switches.
// For tests, which need the once-per-process reads again.
void LogWriterReset();
