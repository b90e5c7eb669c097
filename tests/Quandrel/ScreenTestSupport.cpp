/*
 * Copies the screen rectangle of a window into a bitmap and reads a key=value file into a map.
 */
#include "tests/Quandrel/ScreenTestSupport.h"

#include <sstream>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include "tests/Support/TempDrive.h"

namespace kvt_test {

wxBitmap CaptureWindow(wxWindow *window) {
    const wxRect rc = window->GetScreenRect();
    wxBitmap bmp(rc.width, rc.height, 24);
    wxMemoryDC mem(bmp);
    wxScreenDC screen;
    mem.Blit(0, 0, rc.width, rc.height, &screen, rc.x, rc.y);
    // The bitmap must leave the device context before the caller uses it.
    mem.SelectObject(wxNullBitmap);
    return bmp;
}

std::map<std::string, std::string> ReadResultFile(const std::string &path) {
    std::map<std::string, std::string> seen;
    std::istringstream lines(ReadFileBytes(path));
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string &value = seen[line.substr(0, eq)];
        // Only the first '=' splits a line: "u=a=b" stores "a=b" under "u", and a further "u=c"
        // makes it "a=b|c".
        value += (value.empty() ? "" : "|") + line.substr(eq + 1);
    }
    return seen;
}

}  // namespace kvt_test
