// Test helpers of the tests that run the whole program under a display: the
// screen area of a window as a bitmap, and the key=value result file that the
// program's child process writes for the test to read.
#pragma once

#include <map>
#include <string>

#include <wx/bitmap.h>

class wxWindow;

namespace kvt_test {

// What window shows on the screen now, as a 24-bit bitmap of its size.
wxBitmap CaptureWindow(wxWindow *window);

// The lines "key=value" of the file at path by key; the values of a key given more
// than once are joined with '|'. Lines without '=' are passed over.
std::map<std::string, std::string> ReadResultFile(const std::string &path);

}  // namespace kvt_test
