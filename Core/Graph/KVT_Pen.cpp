/*
 * Holds a named pen whose handle Create replaces as a whole, so earlier copies keep theirs.
 */
#include "Core/Graph/KVT_Pen.h"

#include <cstring>

#include "Core/Text/Fields.h"

void CKVT_Pen::SetName(const char *name) {
    // strncpy adds no terminator when the name fills all 100 characters, hence the next line.
    std::strncpy(m_szName, name != nullptr ? name : "", kNameSize - 1);
    m_szName[kNameSize - 1] = '\0';
}

bool CKVT_Pen::Create(int iStyle, int iWidth, COLORREF color) {
    if (iStyle < kvt::kPenSolid || iStyle > kvt::kPenInsideFrame || iWidth < 0) return false;
    m_iStyle = iStyle;
    m_iWidth = iWidth;
    m_color = color;
    m_pPen = std::make_shared<const kvt::SDrawPen>(kvt::SDrawPen{color, iWidth, iStyle});
    return true;
}

int CKVT_Pen::StyleOfText(const char *text) {
    static const char *const kWords[] = {"DASH", "DOT", "DASHDOT", "DASHDOTDOT", "NULL", "INSIDEFRAME"};
    if (text == nullptr) return kvt::kPenSolid;
    for (int i = 0; i < 6; ++i) {
        // Word order matters: DOT at index 1 gives style 2.
        if (CompareNoCase(text, kWords[i], 1) == 0) return i + 1;
    }
    return kvt::kPenSolid;
}
