// CKVTGraph: the registry's life, adding, lookup, colour texts and drawing helpers.
// Loading and the default sets of settings entries are in KVTGraphIni.cpp.
#include "Core/Graph/KVTGraph.h"

#include <cstdio>
#include <cstring>

#include "Core/System/Log.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Fields.h"
#include "Core/Text/HexText.h"
#include "Core/Value/DataValueSet.h"
#include "Platform/ScreenSurface.h"
#include "Platform/SystemColor.h"

namespace {

// Set by the first Instance() and cleared by Release(1), after which Instance() makes a new
// registry.
CKVTGraph *s_pInstance = nullptr;

// The first entry of list whose name equals name without regard to case, or null.
template <class TEntry>
TEntry *FindByName(const SPtrArray &list, const char *name) {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < list.GetSize(); ++i) {
        auto *pEntry = static_cast<TEntry *>(list.GetAt(i));
        if (CompareNoCase(pEntry->GetName(), name, 1) == 0) return pEntry;
    }
    return nullptr;
}

// The lists hold untyped pointers and own their entries, so TEntry must be the type the entries
// were created with.
template <class TEntry>
void DeleteAll(SPtrArray &list) {
    for (int i = 0; i < list.GetSize(); ++i) delete static_cast<TEntry *>(list.GetAt(i));
    list.RemoveAll();
}

// The entry named as entry's name: when there is none, entry is appended; when
// there is one that is the same, it stays; else it takes entry's values and handle.
template <class TEntry>
TEntry *Register(SPtrArray &list, const TEntry &entry) {
    // An existing entry is changed in place, so pointers to it that were handed out earlier stay
    // valid and see the new values.
    TEntry *pFound = FindByName<TEntry>(list, entry.GetName());
    if (pFound == nullptr) {
        pFound = new TEntry(entry);
        list.Add(pFound);
        return pFound;
    }
    if (!pFound->IsSame(entry)) {
        char name[TEntry::kNameSize];
        // The assignment also copies the name, which may differ in case. The spelling registered
        // first is saved and put back: registering "AXIS" over "Axis" leaves "Axis".
        std::memcpy(name, pFound->GetName(), sizeof name);
        *pFound = entry;
        pFound->SetName(name);
    }
    return pFound;
}

struct SColorWord {
    const char *pszWord;
    int r, g, b;
};

constexpr SColorWord kColorWords[] = {
    {"BLACK", 0, 0, 0},          {"RED", 255, 0, 0},          {"GREEN", 0, 255, 0},
    {"OLIVE", 0, 128, 0},        {"BLUE", 0, 0, 255},         {"YELLOW", 255, 255, 0},
    {"CYAN", 0, 255, 255},       {"LIGHTCYAN", 192, 255, 255}, {"DARKCYAN", 64, 128, 128},
    {"MAGENTA", 255, 0, 255},    {"DARKMAGENTA", 128, 0, 64}, {"WHITE", 255, 255, 255},
    {"LIGHTGRAY", 230, 230, 230}, {"LIGHTGREY", 230, 230, 230}, {"GRAY", 192, 192, 192},
    {"GREY", 192, 192, 192},     {"DARKGREY", 92, 92, 92},    {"DARKGRAY", 92, 92, 92},
    {"BLACKGREY", 48, 48, 48},   {"BLACKGRAY", 48, 48, 48},   {"ORANGE", 255, 128, 0},
    {"BROWN", 128, 128, 0},      {"GOLD", 217, 217, 25},      {"PINK", 188, 143, 143},
};

COLORREF Rgb(int r, int g, int b) {
    // Red is the lowest byte: (255, 128, 0) gives 0x0080FF. Each part must be 0..255, or it would
    // spill into its neighbour.
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

}  // namespace

CKVTGraph *CKVTGraph::Instance() {
    if (s_pInstance == nullptr) s_pInstance = new CKVTGraph();
    return s_pInstance;
}

CKVTGraph::~CKVTGraph() {
    // The argument must not be 1 here, as that would delete the object a second time.
    Release(0);
}

// Empties the registry for any n, which ends the life of all entries handed out. With n = 1 the
// object also deletes itself, so it must come from new and must not be used afterwards; the
// destructor then runs Release(0) on lists that are already empty.
void CKVTGraph::Release(int n) {
    ReleaseColor();
    ReleasePen();
    ReleaseFont();
    m_iChartState = 0;
    ReleaseWindows();
    ReleaseData();
    m_chartPar[0].ResetFrame();
    if (n == 1) {
        if (s_pInstance == this) s_pInstance = nullptr;
        delete this;
    }
}

void CKVTGraph::ReleaseColor() { DeleteAll<CKVT_Color>(m_arrColor); }
void CKVTGraph::ReleasePen() { DeleteAll<CKVT_Pen>(m_arrPen); }
void CKVTGraph::ReleaseFont() { DeleteAll<CKVT_Font>(m_arrFont); }
void CKVTGraph::ReleaseData() { DeleteAll<CDataValueSet>(m_arrData); }

CKVT_Color *CKVTGraph::AddColor(const char *name, COLORREF color) {
    CKVT_Color entry;
    entry.SetName(name);
    entry.SetColor(color);
    return Register(m_arrColor, entry);
}

CKVT_Pen *CKVTGraph::AddPen(const char *name, COLORREF color, int iWidth, int iStyle) {
    CKVT_Pen entry;
    entry.SetName(name);
    // A pen that cannot be created is not registered, and an entry of the same name stays as it
    // was.
    if (!entry.Create(iStyle, iWidth, color)) {
        LogTrace("Graph", 0, "Cannot create Pen");
        return nullptr;
    }
    return Register(m_arrPen, entry);
}

CKVT_Font *CKVTGraph::AddFont(const char *name, const char *face, int iSize, int iWeight, int iItalic,
                              int iUnderline) {
    CKVT_Font entry;
    entry.SetName(name);
    if (!entry.Create(face, iSize, iWeight, iItalic, iUnderline)) {
        LogTrace("Graph", 0, "Cannot create Font");
        return nullptr;
    }
    // Looking for the same font first avoids opening a screen surface just to measure it again.
    // Without a screen surface the font is registered unmeasured.
    CKVT_Font *pFound = FindByName<CKVT_Font>(m_arrFont, name);
    if (pFound != nullptr && pFound->IsSame(entry)) return pFound;
    if (std::unique_ptr<kvt::CDrawSurface> pScreen = kvt::CreateScreenSurface()) entry.Measure(*pScreen);
    return Register(m_arrFont, entry);
}

// The text holds face, size, weight, italic and underline, separated by commas: "Arial,12,,1,0"
// gives Arial in size 12, weight 400, italic and not underlined.
CKVT_Font *CKVTGraph::AddFontFromSingleText(const char *name, const char *text) {
    CTxt face;
    strfld(text, ',', 1, 0, face);
    char weightField[100];
    strfld(text, ',', 3, 0, weightField, sizeof weightField);
    StrTrimBlanks(weightField);
    // The field is read as text first because a blank weight means 400, while a written 0 is
    // passed on as 0.
    int weight = weightField[0] != '\0' ? StrFldInt(text, ',', 3) : 400;
    int italic = StrFldInt(text, ',', 4) > 0 ? 1 : 0;
    int underline = StrFldInt(text, ',', 5) > 0 ? 1 : 0;
    return AddFont(name, face, StrFldInt(text, ',', 2), weight, italic, underline);
}

// Looks the name up, loads the default entries if the registry holds no colours, and looks again.
// If it is still unknown, a new entry takes the colour that the name itself spells, such as "RED"
// or "255,0,0", and a name that spells none is registered as black.
CKVT_Color *CKVTGraph::GetColorObject(const char *name, int create) {
    if (CKVT_Color *pFound = FindByName<CKVT_Color>(m_arrColor, name)) return pFound;
    if (create == 0 || name == nullptr) return nullptr;
    if (m_arrColor.GetSize() == 0) {
        InitObjects(0);
        if (CKVT_Color *pFound = FindByName<CKVT_Color>(m_arrColor, name)) return pFound;
    }
    auto *pEntry = new CKVT_Color();
    pEntry->SetName(name);
    pEntry->SetColor(GetColorRef(name));
    m_arrColor.Add(pEntry);
    return pEntry;
}

CKVT_Pen *CKVTGraph::GetPenObject(const char *name, int create) {
    if (CKVT_Pen *pFound = FindByName<CKVT_Pen>(m_arrPen, name)) return pFound;
    if (create == 0 || name == nullptr) return nullptr;
    if (m_arrPen.GetSize() == 0) {
        InitObjects(0);
        if (CKVT_Pen *pFound = FindByName<CKVT_Pen>(m_arrPen, name)) return pFound;
    }
    auto *pEntry = new CKVT_Pen();
    pEntry->SetName(name);
    // A pen made on demand is solid and 1 wide, in the colour its name spells.
    pEntry->Create(kvt::kPenSolid, 1, GetColorRef(name));
    m_arrPen.Add(pEntry);
    return pEntry;
}

CKVT_Font *CKVTGraph::GetFontObject(const char *name, int create) {
    if (CKVT_Font *pFound = FindByName<CKVT_Font>(m_arrFont, name)) return pFound;
    if (create == 0) return nullptr;
    if (m_arrFont.GetSize() == 0) InitObjects(0);
    if (m_arrFont.GetSize() == 0) {
        LogTrace("Graph", 0, "Fonts not defined");
        return nullptr;
    }
    // Unlike colours and pens, an unknown font is not created: the first registered font stands in
    // for it, also for a null name.
    return static_cast<CKVT_Font *>(m_arrFont.GetAt(0));
}

const kvt::SDrawBrush *CKVTGraph::GetColor(const char *name, int create) {
    CKVT_Color *pEntry = GetColorObject(name, create);
    return pEntry != nullptr ? pEntry->GetBrush() : nullptr;
}

const kvt::SDrawPen *CKVTGraph::GetPen(const char *name, int create) {
    CKVT_Pen *pEntry = GetPenObject(name, create);
    return pEntry != nullptr ? pEntry->GetPen() : nullptr;
}

const kvt::SDrawFont *CKVTGraph::GetFont(const char *name, int create) {
    CKVT_Font *pEntry = GetFontObject(name, create);
    return pEntry != nullptr ? pEntry->GetFont() : nullptr;
}

const kvt::SDrawBrush *CKVTGraph::GetColorRGB(COLORREF color, int create) {
    for (int i = 0; i < m_arrColor.GetSize(); ++i) {
        auto *pEntry = static_cast<CKVT_Color *>(m_arrColor.GetAt(i));
        if (pEntry->GetColorRef() == color) return pEntry->GetBrush();
    }
    if (create == 0) return nullptr;
    if (m_arrColor.GetSize() == 0) {
        InitObjects(0);
        return nullptr;
    }
    char name[40];
    // The name is the decimal form that GetColorRef reads back to the same colour: 0x0080FF
    // becomes "255,128,0".
    std::snprintf(name, sizeof name, "%d,%d,%d", static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
    auto *pEntry = new CKVT_Color();
    pEntry->SetName(name);
    pEntry->SetColor(color);
    m_arrColor.Add(pEntry);
    return pEntry->GetBrush();
}

// Tries the forms in a fixed order: hexadecimal, decimal parts, system colours, colour words and
// then registered names. A registered colour named like a word, such as "RED", is therefore not
// reached here.
COLORREF CKVTGraph::GetColorRef(const char *text) {
    if (text == nullptr) return 0;
    // This must precede the digit test, since "0x" starts with a digit too. The number is the
    // colour value itself, with red in the low byte, so 0x0000FF is red.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return static_cast<COLORREF>(HexTextToInt(text + 2));
    if (text[0] >= '0' && text[0] <= '9') {
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            rgb[i] = StrFldInt(text, ',', i + 1);
            // Only the part out of range becomes 0: "300,20,10" gives (0, 20, 10).
            if (rgb[i] < 0 || rgb[i] > 255) rgb[i] = 0;
        }
        return Rgb(rgb[0], rgb[1], rgb[2]);
    }
    if (CompareNoCase(text, "MENU", 1) == 0) return kvt::GetSystemColor(kvt::ESystemColor::kMenu);
    if (CompareNoCase(text, "BORDER", 1) == 0) return kvt::GetSystemColor(kvt::ESystemColor::kActiveBorder);
    if (CompareNoCase(text, "TITLE", 1) == 0) return kvt::GetSystemColor(kvt::ESystemColor::kActiveCaption);
    for (const SColorWord &word : kColorWords) {
        if (CompareNoCase(text, word.pszWord, 1) == 0) return Rgb(word.r, word.g, word.b);
    }
    // Reads the pointer directly, so a colour text does not create the registry. The lookup uses
    // create 0 because GetColorObject calls this function for new entries, and creating here would
    // recurse.
    if (s_pInstance != nullptr) {
        if (CKVT_Color *pFound = s_pInstance->GetColorObject(text, 0)) return pFound->GetColorRef();
    }
    return 0;
}

int CKVTGraph::AdjustFonts(kvt::CDrawSurface &) {
    return 0;
}

int CKVTGraph::DrawRect(kvt::CDrawSurface &surface, const SPixelRect &rect, int w) {
    // w is the width of the pen the caller has selected. The lines are moved inwards by half of it
    // so that the stroke stays inside left, right and bottom: with w = 3 and a rectangle from 0 to
    // 100, h and d are 1 and the vertical lines run at 1 and 98, covering 0..2 and 97..99.
    int h = w / 2;
    int d = (w > 0 && w % 2 == 1) ? 1 : 0;
    surface.MoveTo(rect.left, rect.top + h);
    surface.LineTo(rect.right - d - h, rect.top + h);
    surface.LineTo(rect.right - d - h, rect.bottom - d - h);
    surface.LineTo(rect.left + h, rect.bottom - d - h);
    surface.LineTo(rect.left + h, rect.top - d - h);
    return 0;
}

void CKVTGraph::OnContextMenu(kvt::MenuHandle menu, SPixelPoint point) {
    kvt::ShowPopupMenu(menu, 0, point, m_hMenuOwner);
}
