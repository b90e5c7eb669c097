// The progress display of long tasks: one update per item with its index and the
// item count, then CloseProgress (the display itself: Platform/ProgressWindow.h).
#pragma once

// Shows progress of item index (0-based) of count in the progress display
// (Platform/ProgressWindow.h) as "%.1f\t%d of %d - %s" (percentage, index + 1,
// count, text), or without " - %s" for a null text. The percentage is 50.0, or
// (index + 1) x 100 / (count + 1) when count is above 1. Result: 0 shown; 1 the
// percentage is below 0: the display was closed; 99 the percentage is below -100,
// which disables the display for the rest of the process, or it is disabled;
// -1 the display cannot be opened. Thread-safe.
int ProgressUpdate(const char *text, int index, int count);

// Closes the progress display when it is open.
void CloseProgress();
