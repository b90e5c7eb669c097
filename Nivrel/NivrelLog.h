// The library's own log: one file per process in the fixed log folder
// "C:/Database/DALMO", set up on the first log call by the host's settings, with
// lines that carry no date column (the day is in the folder name). LogTrace
// (Core/Log.h) formats a message and hands it, through LogHook, to LogWriteLine.
#pragma once

namespace nivrel {

// The log folder and the log file's name.
constexpr char kLogFolder[] = "C:/Database/DALMO";
constexpr char kLogName[] = "KVT_F1";

// Size of LogTrace's message buffer: a message of this many characters or more is
// not written at all.
constexpr int kLogMessageSize = 10000;

// Writes one line to the log file, or performs a command named by channel.
//
// The very first call of the process (whatever its arguments) sets the file up:
// when RELEASE/WriteLog reads yes (default YES; ReadIniBool of Nivrel/Frame.h, so
// only "YES" counts), the folders "C:/Database/DALMO/logs/YYYYMMDD" of the local
// date are made and "C:/Database/DALMO/logs/YYYYMMDD/KVT_F1.log" is opened as by
// "*OPENLOG", emptied first when SYS/LogFileAppend reads no (default YES). When
// WriteLog reads no, no file or folder is made and every line is dropped.
//
// Commands (channel compared whole, without regard to case):
//   "*OPENLOG" opens the file named by text, emptying it when level is 1 and
//              appending otherwise, and writes the line "====== Opening <path> ======"
//              on channel "INIT" with level 0, committed to the disk. Result 1
//              opened; -1 a file is already open (it stays in use); -2 the file
//              cannot be opened (later lines are dropped).
//   "*FLUSH"   commits the open file to the disk. Result 0.
//   "*CLOSE"   commits and closes the open file. Result 0.
// Any other channel, also another name that begins with '*', writes an ordinary
// line: with no file open nothing happens; otherwise every CR and LF of text is
// replaced by '+' in the caller's text, and
//   <channel cut or padded to 16>|[hh:mm:ss.mmm<letter>|]<text> CR LF
// goes to the file with one write. channel may be null (no channel column). The
// time column (local time, level letter blank for a level of 0 or less, else the
// character 96 + level: 'a' for 1) is there when SYS/LogShowTime reads yes (default
// YES, read once per process). The file is committed to the disk after a line when
// SYS/LogFileFlushOnEach reads yes (default NO, read on the first line after
// opening), after more than 20 lines, or when more than 10 seconds have passed
// since the last commit. Result 0; write failures are not reported.
//
// text may be null (an empty text). Thread-safe: the log's state is behind a lock
// of its own. A line logged by what the log itself calls (the settings reads) is
// dropped. The file is committed and closed when the library is unloaded.
int LogWriteLine(const char *channel, char *text, int level);

// True when LogWriteLine would drop an ordinary line on channel without looking at
// it: the file has been set up and none is open (RELEASE/WriteLog NO, or a file that
// could not be opened or was closed). LogTrace asks before it formats a message.
bool LogDropsLine(const char *channel);

}  // namespace nivrel
