// CKVTGraph: the process-wide registry of named colours, pens and fonts that drawing
// code asks by name, filled from the settings sections COLOR, PEN and FONT; the
// colour texts; the default sets of settings entries; and the members that chart
// windows carry.
#pragma once

#include "Core/Graph/KVTChartDataPar.h"
#include "Core/Graph/KVT_Color.h"
#include "Core/Graph/KVT_Font.h"
#include "Core/Graph/KVT_MouseTracker.h"
#include "Core/Graph/KVT_Pen.h"
#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "Platform/DrawSurface.h"
#include "Platform/PopupMenu.h"
#include "Platform/WindowHandle.h"

// The colour set of InitIniCharts: 1 white chart background, any other value black.
enum GraphColorSet : int {
    GraphColorWhite = 1,
    GraphColorBlack = 2,
};

// The registry owns every entry and handle in it. Names compare without regard to
// case. Entries are replaced in place, so an entry pointer stays valid until its list
// is released; a handle stays valid until its entry is replaced with different
// values or released. No lock: user-interface thread only.
class CKVTGraph {
  public:
    // Settings keys "1" to kIniKeys of each section are read.
    static constexpr int kIniKeys = 50;

    CKVTGraph(const CKVTGraph &) = delete;
    CKVTGraph &operator=(const CKVTGraph &) = delete;

    // The registry, created (empty, not initialised) on the first call.
    static CKVTGraph *Instance();

    // Releases colours, pens, fonts, windows and data sets and resets the first
    // chart data's frame indices; n = 1 then destroys the registry, so the next
    // Instance makes a new one (this object is gone then). The initialised flag stays.
    void Release(int n);
    // Delete every entry of that kind and its handle; the list is empty after.
    void ReleaseColor();
    void ReleasePen();
    void ReleaseFont();
    // Destroys every data set.
    void ReleaseData();
    // Does nothing (the windows list is not owned).
    void ReleaseWindows() {}

    // Loads colours, pens and fonts, in that order, from the settings sections
    // COLOR, PEN and FONT; each kind only when its list is empty or reload is 1. Each
    // loaded kind starts with its "Default" entry (black; black pen of width 2,
    // solid; "Arial" 12 normal), which an entry named "Default" replaces. Lines are
    // name|colour, name|colour|width|style and name|face|size|weight|italic|underline;
    // lines under 5 characters or without name or colour/face are skipped. Sets the
    // initialised flag.
    void InitObjects(int reload);

    // The colour entry of that name, its colour and brush set to color; an existing
    // entry of the same colour is returned untouched. REQUIRES: name not null.
    CKVT_Color *AddColor(const char *name, COLORREF color);
    // The pen entry as AddColor; null, logging "Cannot create Pen" on channel "Graph"
    // at level 0, when no pen can be made (style outside 0..6, negative width).
    CKVT_Pen *AddPen(const char *name, COLORREF color, int iWidth, int iStyle);
    // The font entry as AddColor, with height -|iSize| and size |iSize|, measured on
    // the screen when there is one; null, logging "Cannot create Font" on channel
    // "Graph" at level 0, when no font can be made (weight outside 0..1000).
    CKVT_Font *AddFont(const char *name, const char *face, int iSize, int iWeight, int iItalic, int iUnderline);
    // AddFont from "face,size,weight,italic,underline": weight 400 when its field is
    // blank, italic and underline 1 when their fields are above 0, else 0.
    CKVT_Font *AddFontFromSingleText(const char *name, const char *text);

    // The entry of that name. Not found: null when create is 0; else, when the list
    // is empty, InitObjects(0) and a second search; else a new entry of that name
    // with the colour GetColorRef(name) (a pen solid, width 1), appended.
    CKVT_Color *GetColorObject(const char *name, int create);
    CKVT_Pen *GetPenObject(const char *name, int create);
    // The font of that name; not found: null when create is 0, else the first font
    // (after InitObjects(0) when the list is empty: "Default"), or null, logging
    // "Fonts not defined" on channel "Graph" at level 0, when there is none.
    CKVT_Font *GetFontObject(const char *name, int create);
    // The handle of the entry that the lookup above gives, or null.
    const kvt::SDrawBrush *GetColor(const char *name, int create);
    const kvt::SDrawPen *GetPen(const char *name, int create);
    const kvt::SDrawFont *GetFont(const char *name, int create);
    // The brush of the first colour entry of exactly that COLORREF; not found: null
    // when create is 0; null after InitObjects(0) when the list is empty; else the
    // brush of a new entry named "%d,%d,%d" (red, green, blue).
    const kvt::SDrawBrush *GetColorRGB(COLORREF color, int create);

    // The COLORREF of a colour text: "0x..." (either x) its hex value as is; a text
    // starting with a digit "red,green,blue" (a component outside 0..255 counts 0,
    // missing ones 0); a colour word (Black, Red, LightCyan, Grey, Menu, ...) without
    // regard to case; the name of a registered colour; else 0 (black). Null gives 0.
    static COLORREF GetColorRef(const char *text);

    // Default sets: write the settings entries of a kind of window (InitIniTxt).
    // Fonts are written without overwrite (a present key keeps its value); colours
    // and pens with overwrite when overwrite is not 0 or COLOR/"1" has no value.
    // InitIniCharts first asks the user for the background in a Yes/No box
    // ("Chart Background Color") when COLOR/"1" has no value: Yes set 1, No set 2,
    // and overwrite. Only the settings file is written; InitObjects loads it.
    void InitIniCharts(GraphColorSet set, int overwrite);
    void InitIniForm(int overwrite);
    void InitIniMatrix(int overwrite);
    void InitIniTAT(int overwrite);

    // Changes nothing; 0.
    int AdjustFonts(kvt::CDrawSurface &surface);
    // Outline of rect with the surface's pen, as four connected lines inset by half
    // of w. Returns 0.
    static int DrawRect(kvt::CDrawSurface &surface, const SPixelRect &rect, int w);
    // Shows sub-menu 0 of menu as a pop-up at point (screen coordinates); the owner
    // window (SetMenuOwner) receives its commands. Nothing without a toolkit.
    void OnContextMenu(kvt::MenuHandle menu, SPixelPoint point);

    int GetNumWindow() const { return m_arrWindows.GetSize(); }
    int IsBusyRecalc() const { return m_bBusyRecalc; }
    int IsInitialized() const { return m_bInitialized; }
    void SetChartHeader(const char *text) { m_sChartHeader = text != nullptr ? text : ""; }
    // The window that receives the commands of context menus.
    void SetMenuOwner(kvt::WindowHandle hOwner) { m_hMenuOwner = hOwner; }

    CKVT_MouseTracker m_mouseTracker;

  private:
    CKVTGraph() = default;
    ~CKVTGraph();

    void LoadColors();
    void LoadPens();
    void LoadFonts();

    int m_bInitialized = 0;
    SPtrArray m_arrColor;  // owned CKVT_Color, in registration order
    SPtrArray m_arrFont;   // owned CKVT_Font
    SPtrArray m_arrPen;    // owned CKVT_Pen
    // Chart-window members.
    int m_iChartState = 0;
    SPtrArray m_arrWindows;  // not owned
    CKVTChartDataPar m_chartPar[2];
    CTxt m_sChartTitle;
    CTxt m_sChartHeader;
    int m_bBusyRecalc = 0;
    int m_iChartMode = 0;
    kvt::WindowHandle m_hMenuOwner = nullptr;
    SPtrArray m_arrData;  // owned CDataValueSet
    int m_iChartPar[4] = {32, 16, 4, -1};
    int m_iChartFlag = 0;
    CTxtArray m_arrChartTexts;
};
