// The system's one log function and the message box that logs: LogTrace formats a
// message and hands it to the program's log hook; LogBox logs it and shows it.
#pragma once

// Largest message LogTrace and LogBox produce, in characters; a longer one is cut.
constexpr int kLogMessageLimit = 9999;

// Formats the message (cut to kLogMessageLimit characters; a cut message is first
// shown in an error box titled "LOGTRACE Buffer overrun!") and hands it to
// LogHook(channel, message, level). The result is the hook's when that is 0 or
// more; otherwise, when a log file is open, the message goes to LogWrite and its
// result is returned, else 0. An empty message (or a null format) is not logged
// and gives 0. channel may be null (a line without channel column). Thread-safe.
int LogTrace(const char *channel, int level, const char *format, ...)
    __attribute__((format(KVT_PRINTF_KIND, 3, 4)));

// The program's log sink, which every program that links the core library
// defines: it takes every line of LogTrace (channel, the finished message, which it
// may change in place, and the level) and returns 0 or more, or a negative value to
// leave the line to LogTrace's own fallback. Called from any thread.
int LogHook(const char *channel, char *text, int level);

// Formats the message (cut to kLogMessageLimit characters; a cut message is first
// shown in an error box titled "LOGBOX Buffer overrun!"), logs "%s: %s" (title,
// message) on channel "MessageBox" with level 0 through LogTrace, then shows the
// message in a box with the title and an OK button and no owner window, and
// returns when it is closed. An empty message does nothing. title may be null.
void LogBox(const char *title, const char *format, ...) __attribute__((format(KVT_PRINTF_KIND, 2, 3)));
