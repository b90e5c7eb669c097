// SDialogTemplate: the layout of a small dialog in dialog units (its size, title
// and controls with their ids, kinds, texts and rectangles), from which the
// toolkit's dialog builds its window.
#pragma once

#include <vector>

// Kinds of controls.
enum class EDialogControl {
    kLabel,          // static text
    kEdit,           // one-line edit field
    kDateTime,       // date-time picker, text form "MM/dd/yyyy HH:mm"
    kGroupBox,       // frame with a caption
    kButton,         // push button
    kDefaultButton,  // the push button that Enter presses
    kIcon,           // the program's icon
};

// One control: id (-1 for controls nobody reaches by id), kind, its text (a
// button's label; "\n" starts a second line), and its rectangle in dialog units.
struct SDialogControl {
    int iId;
    EDialogControl eKind;
    const char *pszText;
    int x, y, cx, cy;
};

// A dialog: size in dialog units, title, the controls in tab order.
struct SDialogTemplate {
    int cx, cy;
    const char *pszTitle;
    std::vector<SDialogControl> arrControls;

    // The control id, or null.
    const SDialogControl *Find(int id) const {
        for (const SDialogControl &c : arrControls)
            if (c.iId == id) return &c;
        return nullptr;
    }
};
