// CFrameLook: the state and the painting of a titled frame, a group box (a frame
// line with the title set into its top edge) or a header box (a filled rounded box
// with the title in a band at its top). The frame control (Core/Graph/FrameCtrl.h)
// paints with it; a panel can paint a frame as its own background with it too.
#pragma once

#include <string>

#include "Core/Graph/KVT_Font.h"
#include "Platform/DrawSurface.h"

class CFrameLook {
  public:
    // Title alignments.
    enum : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    // Empty title; frame colour the system's button shadow, title back and body
    // colours the button face, text the window text (Platform/SystemColor.h); group
    // look, rounded, left-aligned; the default font description (height 0, weight
    // 400, character set 1, no face).
    CFrameLook();

    void SetFrameColor(COLORREF color) { m_frameColor = color; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetBackColors(COLORREF titleBack, COLORREF body) {
        m_titleBackColor = titleBack;
        m_bodyColor = body;
    }
    void SetBackColor(COLORREF color) { SetBackColors(color, color); }
    // Not 0: the header look.
    void SetHeaderLook(int iHeaderLook) { m_iHeaderLook = iHeaderLook; }
    // Rounded corners of the group look: 1 when iRounded is not 0.
    void SetRounded(int iRounded) { m_iRounded = iRounded != 0 ? 1 : 0; }
    // The title as drawn: " " + text + " " (null counts as "").
    void SetTitle(const char *pszText);
    // Weight 700 when not 0, else 400.
    void SetBold(int iBold) { m_logFont.lfWeight = iBold != 0 ? 700 : 400; }
    // The face (null counts as "", cut to 31 characters) and character set.
    void SetFontName(const char *pszFace, int iCharSet);
    void SetUnderline(int iUnderline) { m_logFont.lfUnderline = static_cast<unsigned char>(iUnderline); }
    void SetItalic(int iItalic) { m_logFont.lfItalic = static_cast<unsigned char>(iItalic); }
    // The height of a font of nPoints points at nPixelsPerInch (the screen's):
    // -(nPoints x nPixelsPerInch / 72, rounded), width 0; the face stays.
    void SetPointSize(int nPoints, int nPixelsPerInch);
    void SetLogFont(const SLogFont &logFont) { m_logFont = logFont; }
    // 1 centre, 2 right, anything else left.
    void SetAlignment(int iAlignment);

    const std::string &GetTitle() const { return m_sTitle; }
    COLORREF GetFrameColor() const { return m_frameColor; }
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetTitleBackColor() const { return m_titleBackColor; }
    COLORREF GetBodyColor() const { return m_bodyColor; }
    int GetHeaderLook() const { return m_iHeaderLook; }
    int GetRounded() const { return m_iRounded; }
    int GetAlignment() const { return m_iAlignment; }
    const SLogFont &GetLogFont() const { return m_logFont; }
    // The drawing font of the description (face, height, weight, italic, underline).
    kvt::SDrawFont GetDrawFont() const;

    // Paints the frame in rcClient on surface. With an empty title the window text
    // becomes the title (" " + text + " ") when it is not empty. The surface's pen,
    // brush, font, text colour and background mode are put back; the clip it sets
    // is removed again.
    void Paint(kvt::CDrawSurface &surface, const SPixelRect &rcClient, const std::string &sWindowText);
    // The rectangle the title is drawn in by the last Paint.
    const SPixelRect &GetTitleRect() const { return m_rcTitle; }

  private:
    std::string m_sTitle;
    COLORREF m_frameColor;
    COLORREF m_titleBackColor;
    COLORREF m_bodyColor;
    COLORREF m_textColor;
    int m_iHeaderLook = 0;
    int m_iRounded = 1;
    int m_iAlignment = kAlignLeft;
    SLogFont m_logFont;
    SPixelRect m_rcTitle;
};
