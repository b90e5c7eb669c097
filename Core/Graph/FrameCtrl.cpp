#include "Core/Graph/FrameCtrl.h"

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>

#include <cmath>
#include <cstring>

#include "Platform/FontFace.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Platform/Wx/WxText.h"

namespace {

constexpr std::uint32_t kWsVisible = 0x10000000;

int ScreenPixelsPerInch() {
    const int iPpi = wxScreenDC().GetPPI().y;
    return iPpi > 0 ? iPpi : 96;
}

}  // namespace

CFrameCtrl::CFrameCtrl() = default;

bool CFrameCtrl::Create(const char *pszWindowName, std::uint32_t dwStyle, const SPixelRect &rect,
                        wxWindow *pParent, int nId) {
    if (!wxControl::Create(pParent, nId, wxPoint(rect.left, rect.top), wxSize(rect.Width(), rect.Height()),
                           wxBORDER_NONE | wxTRANSPARENT_WINDOW))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetLabel(kvt::ToWxText(pszWindowName != nullptr ? pszWindowName : ""));
    Bind(wxEVT_PAINT, &CFrameCtrl::OnPaint, this);
    wxFont font = GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    SLogFont logFont;
    logFont.lfHeight = -static_cast<int>(std::lround(font.GetFractionalPointSize() * ScreenPixelsPerInch() / 72.0));
    logFont.lfWeight = font.GetNumericWeight();
    logFont.lfItalic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    logFont.lfUnderline = font.GetUnderlined() ? 1 : 0;
    std::strncpy(logFont.lfFaceName, font.GetFaceName().utf8_str(), SLogFont::kFaceSize - 1);
    m_look.SetLogFont(logFont);
    RebuildFont();
    if (!(dwStyle & kWsVisible)) Hide();
    return true;
}

void CFrameCtrl::RebuildFont() {
    const kvt::SDrawFont font = m_look.GetDrawFont();
    wxFontInfo info(font.iHeight == 0 ? 12 * 72.0f / ScreenPixelsPerInch()
                                      : std::abs(font.iHeight) * 72.0f / ScreenPixelsPerInch());
    info.FaceName(kvt::ToWxText(kvt::MapFontFace(font.sFace))).Weight(font.iWeight).Italic(font.bItalic);
    info.Underlined(font.bUnderline);
    if (GetHandle() != nullptr) SetFont(wxFont(info));
}

void CFrameCtrl::Redraw() {
    if (GetHandle() == nullptr) return;
    Refresh(true);
    Update();
    if (wxWindow *pParent = GetParent()) {
        pParent->RefreshRect(GetRect(), true);
        pParent->Update();
    }
}

void CFrameCtrl::OnPaint(wxPaintEvent &) {
    wxPaintDC dc(this);
    const wxColour back = GetParent() != nullptr ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    kvt::CWxDrawSurface surface(dc);
    const wxSize size = GetClientSize();
    m_look.Paint(surface, SPixelRect{0, 0, size.GetWidth(), size.GetHeight()}, std::string(GetLabel().utf8_str()));
}

CFrameCtrl &CFrameCtrl::SetFrameColor(COLORREF color) {
    m_look.SetFrameColor(color);
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetTextColor(COLORREF color) {
    m_look.SetTextColor(color);
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetBackColors(COLORREF titleBack, COLORREF body) {
    m_look.SetBackColors(titleBack, body);
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetBackColor(COLORREF color) {
    m_look.SetBackColor(color);
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetHeaderLook(int iHeaderLook) {
    m_look.SetHeaderLook(iHeaderLook);
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetRounded(int iRounded) {
    m_look.SetRounded(iRounded);
    return *this;
}

CFrameCtrl &CFrameCtrl::SetTitle(const char *pszText) {
    if (GetHandle() == nullptr) return *this;
    m_look.SetTitle(pszText);
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetBold(int iBold) {
    m_look.SetBold(iBold);
    RebuildFont();
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetFontName(const char *pszFace, int iCharSet) {
    m_look.SetFontName(pszFace, iCharSet);
    RebuildFont();
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetUnderline(int iUnderline) {
    m_look.SetUnderline(iUnderline);
    RebuildFont();
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetItalic(int iItalic) {
    m_look.SetItalic(iItalic);
    RebuildFont();
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetPointSize(int nPoints) {
    m_look.SetPointSize(nPoints, ScreenPixelsPerInch());
    RebuildFont();
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetLogFont(const SLogFont &logFont) {
    m_look.SetLogFont(logFont);
    RebuildFont();
    Redraw();
    return *this;
}

CFrameCtrl &CFrameCtrl::SetAlignment(int iAlignment) {
    m_look.SetAlignment(iAlignment);
    Redraw();
    return *this;
}
