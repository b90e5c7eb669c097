// SDlgTemplateView and ReadDlgTemplate: a dialog template in the window system's
// DLGTEMPLATE memory form (as CDynDlgTemplate builds it, Core/Graph/DynTempl.h)
// read back into plain fields, for the code that makes the dialog's windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One control of a template. Texts are UTF-8; a class given as an ordinal of the
// window system's predefined classes gets its name ("Button", "Edit", "Static",
// "ListBox", "ScrollBar", "ComboBox"), another ordinal "#<number>".
struct SDlgItemView {
    std::uint32_t dwStyle = 0;
    std::uint32_t dwExStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    int nId = 0;
    std::string sClass;
    std::string sTitle;
    std::vector<std::uint8_t> arrCreationData;
};

// The header and the controls. bHasFont with kDsSetFont (Core/Graph/DynTempl.h).
struct SDlgTemplateView {
    std::uint32_t dwStyle = 0;
    std::uint32_t dwExStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string sMenu;
    std::string sClass;
    std::string sTitle;
    bool bHasFont = false;
    int nPointSize = 0;
    std::string sFace;
    std::vector<SDlgItemView> arrItems;
};

// Reads nSize bytes at pTemplate into *pView (replaced). 0 when the block holds the
// header and every item it counts; -1 for a null block or one that ends inside a
// field, a string or an item (the view is then empty). Never reads outside the
// nSize bytes.
int ReadDlgTemplate(const void *pTemplate, std::size_t nSize, SDlgTemplateView *pView);
