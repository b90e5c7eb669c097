// Helpers of the window tests under the X server: letting the toolkit run its
// events for a while, grabbing a window's client area from the screen, and
// reading a pixel as a colour number.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include "Platform/ColorRef.h"

namespace kvt_test {

// Lets the toolkit handle its events for about ms milliseconds.
void PumpEvents(int ms);

// The client area of window as it is on the screen now.
wxImage GrabClientArea(wxWindow &window);

// The pixel (x, y) of image as a COLORREF. REQUIRES: (x, y) lies in the image.
COLORREF PixelOf(const wxImage &image, int x, int y);

}  // namespace kvt_test
