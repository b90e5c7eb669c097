/*
 * Runs toolkit events for a set time, copies a client area from the screen and compares images
 * pixel by pixel.
 */
#include "tests/Support/WxScreen.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <chrono>
#include <thread>

namespace kvt_test {

void PumpEvents(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // With true, a call made while another yield is running returns quietly.
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

wxImage GrabClientArea(wxWindow &window) {
    const wxSize size = window.GetClientSize();
    const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
        // The inner scope destroys the device context, which releases the bitmap before it is
        // converted.
        wxMemoryDC mem(bitmap);
        wxScreenDC screen;
        mem.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, origin.x, origin.y);
    }
    return bitmap.ConvertToImage();
}

COLORREF PixelOf(const wxImage &image, int x, int y) {
    // Red takes the lowest byte: red 1, green 2 and blue 3 give 0x030201.
    return image.GetRed(x, y) | (image.GetGreen(x, y) << 8) | (image.GetBlue(x, y) << 16);
}

int DifferingPixels(const wxImage &a, const wxImage &b) {
    int n = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) n += PixelOf(a, x, y) != PixelOf(b, x, y) ? 1 : 0;
    return n;
}

}  // namespace kvt_test
