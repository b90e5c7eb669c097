// The wx toolkit for GoogleTest programs that need a display: a test program that
// links this support starts wx once before its first test (as the program does:
// GTK initialised, LC_NUMERIC "C", the wx platform installed; toolkit errors logged
// to stderr, image handlers for screenshots) and stops it after the last. Without a
// display (no X server, no xvfb-run) the program fails before its first test.
#pragma once

namespace kvt_test {

// True once wx runs in this test program.
bool WxRunning();

}  // namespace kvt_test
