#include "Core/Graph/FrameLook.h"

#include <cmath>
#include <cstring>

#include "Platform/SystemColor.h"

CFrameLook::CFrameLook()
    : m_frameColor(kvt::GetSystemColor(kvt::ESystemColor::kBtnShadow)),
      m_titleBackColor(kvt::GetSystemColor(kvt::ESystemColor::kBtnFace)),
      m_bodyColor(kvt::GetSystemColor(kvt::ESystemColor::kBtnFace)),
      m_textColor(kvt::GetSystemColor(kvt::ESystemColor::kWindowText)) {}

void CFrameLook::SetTitle(const char *pszText) { m_sTitle = std::string(" ") + (pszText ? pszText : "") + " "; }

void CFrameLook::SetFontName(const char *pszFace, int iCharSet) {
    m_logFont.lfCharSet = static_cast<unsigned char>(iCharSet);
    std::strncpy(m_logFont.lfFaceName, pszFace != nullptr ? pszFace : "", SLogFont::kFaceSize - 1);
    m_logFont.lfFaceName[SLogFont::kFaceSize - 1] = '\0';
}

void CFrameLook::SetPointSize(int nPoints, int nPixelsPerInch) {
    m_logFont.lfHeight = -static_cast<int>(std::lround(static_cast<double>(nPoints) * nPixelsPerInch / 72.0));
    m_logFont.lfWidth = 0;
}

void CFrameLook::SetAlignment(int iAlignment) {
    m_iAlignment = (iAlignment == kAlignCenter || iAlignment == kAlignRight) ? iAlignment : kAlignLeft;
}

kvt::SDrawFont CFrameLook::GetDrawFont() const {
    kvt::SDrawFont font;
    if (m_logFont.lfFaceName[0] != 0) font.sFace = m_logFont.lfFaceName;
    font.iHeight = m_logFont.lfHeight;
    font.iWeight = m_logFont.lfWeight;
    font.bItalic = m_logFont.lfItalic != 0;
    font.bUnderline = m_logFont.lfUnderline != 0;
    return font;
}

void CFrameLook::Paint(kvt::CDrawSurface &surface, const SPixelRect &rcClient, const std::string &sWindowText) {
    const int l = rcClient.left + 1, t = rcClient.top + 1, r = rcClient.right - 1, b = rcClient.bottom - 1;
    const kvt::SDrawFont oldFont = surface.SetFont(GetDrawFont());
    if (m_sTitle.empty() && !sWindowText.empty()) m_sTitle = " " + sWindowText + " ";
    int a = 0, h = 0;
    if (!m_sTitle.empty()) {
        const SPixelSize extent = surface.GetTextExtent(m_sTitle);
        a = extent.cx;
        h = extent.cy;
    }
    const kvt::SDrawPen oldPen = surface.SetPen(kvt::SDrawPen{m_frameColor, 1, kvt::kPenSolid});
    kvt::SDrawBrush oldBrush;
    const int xCentre = l + (r - l - a) / 2;
    if (m_iHeaderLook != 0) {
        oldBrush = surface.SetBrush(kvt::SDrawBrush{m_titleBackColor, kvt::kBrushSolid});
        surface.RoundRect(SPixelRect{l, t, r, b}, 10, 10);
        surface.SetBrush(kvt::SDrawBrush{m_bodyColor, kvt::kBrushSolid});
        surface.Rectangle(SPixelRect{l, t + h + 4, r, b});
        if (m_iAlignment == kAlignCenter) {
            m_rcTitle = SPixelRect{xCentre, t + 2, xCentre + a, t + 2 + h};
        } else if (m_iAlignment == kAlignRight) {
            m_rcTitle = SPixelRect{r - 2 - a, t + 2, r - 2, t + 2 + h};
        } else {
            m_rcTitle = SPixelRect{l + 2, t + 2, l + 2 + a, t + 2 + h};
        }
    } else {
        if (m_iAlignment == kAlignCenter) {
            m_rcTitle = SPixelRect{xCentre, t, xCentre + a, t + h};
        } else if (m_iAlignment == kAlignRight) {
            m_rcTitle = SPixelRect{r - 10 - a, t, r - 10, t + h};
        } else {
            m_rcTitle = SPixelRect{l + 10, t, l + 10 + a, t + h};
        }
        oldBrush = surface.SetBrush(kvt::SDrawBrush{0, kvt::kBrushNull});
        const SPixelRect rcFrame{l, t + h / 2, r, b};
        if (m_iRounded) {
            surface.RoundRect(rcFrame, 10, 10);
        } else {
            surface.Rectangle(rcFrame);
        }
        surface.SetClipRect(m_rcTitle);
        surface.FillRect(m_rcTitle, kvt::SDrawBrush{m_titleBackColor, kvt::kBrushSolid});
    }
    const COLORREF oldText = surface.SetTextColor(m_textColor);
    const int oldMode = surface.SetBkMode(kvt::kBkTransparent);
    if (!m_sTitle.empty()) {
        SPixelRect rcText = m_rcTitle;
        surface.DrawText(m_sTitle, &rcText, kvt::kTextSingleLine | kvt::kTextVCenter | kvt::kTextNoClip);
    }
    if (m_iHeaderLook == 0) surface.ResetClip();
    surface.SetTextColor(oldText);
    surface.SetBkMode(oldMode);
    surface.SetBrush(oldBrush);
    surface.SetPen(oldPen);
    surface.SetFont(oldFont);
}
