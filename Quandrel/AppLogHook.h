// The desktop program's log sink: the day's log file, opened on the first line,
// and every line on the main dialog's status line.
#pragma once

// The work of the program's LogHook (which only calls this). On the first call of
// the process (concurrent first calls wait for it): when RELEASE/WriteLog is YES
// (default), makes the folders "<program folder>/logs/YYYYMMDD", opens
// "<program folder>/logs/YYYYMMDD/<program name in lower case>.log" with LogWrite's
// "*OPENLOG" (started anew when SYS/LogFileAppend is NO, else appended) and gives
// the path to the application object (CPortfolioManagerApp::SetLogFilePath);
// otherwise the program runs without a log file. On every call: while the
// application object has a main dialog, text goes to its status line; then the
// line goes to LogWrite. Result: LogWrite's. Thread-safe.
int AppLogHook(const char *channel, char *text, int level);

// Forgets that the first call happened, so the next one opens the log again. For
// tests; the writer itself is reset with LogWriterReset.
void AppLogHookReset();
