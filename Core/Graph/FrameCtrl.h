// CFrameCtrl: a titled frame window (a group box or a header box, Core/Graph/
// FrameLook.h), painted by itself, whose chainable setters repaint it.
#pragma once

#include <wx/control.h>

#include <cstdint>

#include "Core/Graph/FrameLook.h"

class CFrameCtrl : public wxControl {
  public:
    // The defaults of CFrameLook; no window.
    CFrameCtrl();

    // Makes the window: text pszWindowName (null: none; shown as the title while
    // no title is set), rect in pParent's client pixels, id nId; shown when dwStyle
    // has WS_VISIBLE (0x10000000). The font description becomes the window's font
    // (the parent's, else the default GUI font). False when the window cannot be
    // made. REQUIRES: user-interface thread; no window yet.
    bool Create(const char *pszWindowName, std::uint32_t dwStyle, const SPixelRect &rect, wxWindow *pParent,
                int nId);

    // The setters of CFrameLook; each returns this control and repaints it (Redraw,
    // once the window exists), except SetRounded, which only takes effect at the
    // next paint. SetTitle changes nothing before the window exists. The font
    // setters rebuild the font. SetPointSize takes the screen's pixels per inch.
    virtual CFrameCtrl &SetFrameColor(COLORREF color);
    virtual CFrameCtrl &SetTextColor(COLORREF color);
    virtual CFrameCtrl &SetBackColors(COLORREF titleBack, COLORREF body);
    virtual CFrameCtrl &SetBackColor(COLORREF color);
    virtual CFrameCtrl &SetHeaderLook(int iHeaderLook);
    virtual CFrameCtrl &SetRounded(int iRounded);
    virtual CFrameCtrl &SetTitle(const char *pszText);
    virtual CFrameCtrl &SetBold(int iBold);
    virtual CFrameCtrl &SetFontName(const char *pszFace, int iCharSet);
    virtual CFrameCtrl &SetUnderline(int iUnderline);
    virtual CFrameCtrl &SetItalic(int iItalic);
    virtual CFrameCtrl &SetPointSize(int nPoints);
    virtual CFrameCtrl &SetLogFont(const SLogFont &logFont);
    virtual CFrameCtrl &SetAlignment(int iAlignment);

    // Makes the window's font from the font description.
    void RebuildFont();
    // Repaints the control at once, and its place in the parent.
    void Redraw();

    const CFrameLook &GetLook() const { return m_look; }

  private:
    void OnPaint(wxPaintEvent &event);

    CFrameLook m_look;
};
