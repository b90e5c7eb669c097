// Helpers of the window tests under the X server: letting the toolkit run its
// events for a while, grabbing a window's client area from the screen, reading a
// pixel as a colour number and comparing pictures.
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

// The number of pixels that differ between two images. REQUIRES: same size.
int DifferingPixels(const wxImage &a, const wxImage &b);

}  // namespace kvt_test
