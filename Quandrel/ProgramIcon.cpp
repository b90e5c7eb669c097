// The program's icon.
#include "Quandrel/ProgramIcon.h"

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

// Positions and sizes are integer fractions of size: at 32 the green bar starts at (16, 6), the
// red one at (3, 19), both 12 x 8.
wxBitmap ProgramIconBitmap(int size) {
    wxBitmap bmp(size, size, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(wxColour(0xC0, 0xFF, 0xC0)));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(0, 160, 0)));
    dc.DrawRectangle(size / 2, size / 5, size * 2 / 5, size / 4);
    dc.SetBrush(wxBrush(wxColour(200, 0, 0)));
    dc.DrawRectangle(size / 10, size * 3 / 5, size * 2 / 5, size / 4);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawLine(size / 2, 0, size / 2, size);
    // The bitmap must be released from the DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

wxIcon ProgramIcon(int size) {
    wxIcon icon;
    icon.CopyFromBitmap(ProgramIconBitmap(size));
    return icon;
}
