// Dialog windows made from a dialog template in memory (Core/Graph/DynTempl.h), in
// place of the window system's indirect dialog creation: the dialog and its
// "Button" and "SysTreeView32" controls, laid out from dialog units.
#pragma once

#include <wx/dialog.h>

#include <cstddef>

// Creates dialog's window under pParent (may be null) from the nSize bytes of the
// template at pTemplate: the caption is the title; WS_CAPTION, WS_SYSMENU,
// WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX become the window's frame;
// dialog units become pixels with the template's font (DS_SETFONT: its face and
// point size, else the default GUI font), the size being the client size; DS_CENTER
// centres it on its parent (or the screen), else x, y are counted from the parent's
// client origin. Items of class "Button" become push buttons (BS_DEFPUSHBUTTON the
// default one), "SysTreeView32" a tree control with a hidden root (its TVS_ bits
// mapped); any other class is logged and left out. Ids stay, except 1 and 2, which
// become wxID_OK and wxID_CANCEL so that Enter and Escape end the dialog. An item
// without WS_VISIBLE is hidden, one with WS_DISABLED disabled. The window is not
// shown. False, with no window made, when the template cannot be read.
// REQUIRES: user-interface thread; dialog has no window yet.
bool CreateDialogIndirect(wxDialog &dialog, wxWindow *pParent, const void *pTemplate, std::size_t nSize);

// The window system's result of a modal run that ended with iCode: 1 for wxID_OK,
// 2 for wxID_CANCEL, any other code unchanged.
int DialogResultOf(int iCode);
