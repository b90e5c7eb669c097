// The program's icon, drawn at run time: a green and a red bar about an entry line.
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// The icon as a size x size bitmap.
wxBitmap ProgramIconBitmap(int size);
// The icon as a window icon of size x size pixels.
wxIcon ProgramIcon(int size);
