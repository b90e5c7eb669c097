#include "Platform/Wx/WxDrawSurface.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Platform/FontFace.h"
#include "Platform/Wx/WxText.h"

namespace kvt {

namespace {

wxColour ToWxColour(COLORREF color) {
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

wxPen ToWxPen(const SDrawPen &pen) {
    if (pen.iStyle == kPenNull) return *wxTRANSPARENT_PEN;
    wxPen wxpen(ToWxColour(pen.color), std::max(pen.iWidth, 1));
    switch (pen.iStyle) {
        case kPenDash: wxpen.SetStyle(wxPENSTYLE_LONG_DASH); break;
        case kPenDot: wxpen.SetStyle(wxPENSTYLE_DOT); break;
        case kPenDashDot: wxpen.SetStyle(wxPENSTYLE_DOT_DASH); break;
        case kPenDashDotDot: {
            static wxDash s_dashes[] = {6, 2, 2, 2, 2, 2};
            wxpen.SetStyle(wxPENSTYLE_USER_DASH);
            wxpen.SetDashes(6, s_dashes);
            break;
        }
        default: break;
    }
    wxpen.SetCap(wxCAP_BUTT);
    wxpen.SetJoin(wxJOIN_MITER);
    return wxpen;
}

wxBrush ToWxBrush(const SDrawBrush &brush) {
    if (brush.iStyle == kBrushNull) return *wxTRANSPARENT_BRUSH;
    return wxBrush(ToWxColour(brush.color));
}

// A negative height is the character (em) height in pixels, which the toolkit takes
// as points at the surface's resolution; a positive one is the cell height, which
// is what the toolkit's pixel size means.
wxFont ToWxFont(const SDrawFont &font, int iPixelsPerInch) {
    if (iPixelsPerInch <= 0) iPixelsPerInch = 96;
    wxFontInfo info = font.iHeight > 0 ? wxFontInfo(wxSize(0, font.iHeight))
                                       : wxFontInfo((font.iHeight == 0 ? 12 : -font.iHeight) * 72.0f / iPixelsPerInch);
    info.FaceName(ToWxText(MapFontFace(font.sFace)))
        .Weight(std::clamp(font.iWeight, 1, 1000))
        .Italic(font.bItalic)
        .Underlined(font.bUnderline);
    return wxFont(info);
}

wxRect ToWxRect(const SPixelRect &rect) {
    return wxRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Lines of text for DrawText: split at '\n' unless single-line.
std::vector<std::string> SplitLines(const std::string &text, bool bSingleLine) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = bSingleLine ? std::string::npos : text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Text is drawn smoothed while shapes keep their exact pixels: smoothing is on for
// the life of the object.
class CSmoothText {
  public:
    explicit CSmoothText(wxDC &dc) : m_pGc(dc.GetGraphicsContext()) {
        if (m_pGc != nullptr) m_pGc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    }
    ~CSmoothText() {
        if (m_pGc != nullptr) m_pGc->SetAntialiasMode(wxANTIALIAS_NONE);
    }
    CSmoothText(const CSmoothText &) = delete;
    CSmoothText &operator=(const CSmoothText &) = delete;

  private:
    wxGraphicsContext *m_pGc;
};

}  // namespace

CWxDrawSurface::CWxDrawSurface(wxDC &dc, bool bPrinting) : m_dc(dc), m_bPrinting(bPrinting) {
    ApplyState();
}

CWxDrawSurface::CWxDrawSurface(std::unique_ptr<wxDC> pOwnedDc, std::unique_ptr<wxBitmap> pBitmap)
    : m_pBitmap(std::move(pBitmap)), m_pOwnedDc(std::move(pOwnedDc)), m_dc(*m_pOwnedDc), m_bPrinting(false) {
    ApplyState();
}

CWxDrawSurface::~CWxDrawSurface() = default;

void CWxDrawSurface::ApplyState() {
    if (wxGraphicsContext *gc = m_dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    m_dc.SetPen(ToWxPen(m_pen));
    m_dc.SetBrush(ToWxBrush(m_brush));
    m_dc.SetFont(ToWxFont(m_font, m_dc.GetPPI().y));
    m_dc.SetTextForeground(ToWxColour(m_textColor));
    m_dc.SetTextBackground(ToWxColour(m_bkColor));
    m_dc.SetBackgroundMode(m_iBkMode == kBkTransparent ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
}

std::unique_ptr<CWxDrawSurface> CWxDrawSurface::CreateBitmapSurface(int nWidth, int nHeight,
                                                                     const wxDC *pCompatible) {
    if (nWidth <= 0 || nHeight <= 0) return nullptr;
    auto pBitmap = std::make_unique<wxBitmap>();
    bool bOk = pCompatible != nullptr ? pBitmap->Create(nWidth, nHeight, *pCompatible)
                                      : pBitmap->Create(nWidth, nHeight, 24);
    if (!bOk || !pBitmap->IsOk()) return nullptr;
    auto pDc = std::make_unique<wxMemoryDC>();
    pDc->SelectObject(*pBitmap);
    if (!pDc->IsOk()) return nullptr;
    return std::unique_ptr<CWxDrawSurface>(new CWxDrawSurface(std::move(pDc), std::move(pBitmap)));
}

std::unique_ptr<CWxDrawSurface> CWxDrawSurface::CreateScreen() {
    auto pDc = std::make_unique<wxScreenDC>();
    if (!pDc->IsOk()) return nullptr;
    return std::unique_ptr<CWxDrawSurface>(new CWxDrawSurface(std::move(pDc), nullptr));
}

wxImage CWxDrawSurface::GetImage() {
    if (!m_pBitmap) return wxImage();
    auto &memory = static_cast<wxMemoryDC &>(m_dc);
    wxPoint origin = m_dc.GetLogicalOrigin();
    memory.SelectObject(wxNullBitmap);
    wxImage image = m_pBitmap->ConvertToImage();
    memory.SelectObject(*m_pBitmap);
    ApplyState();
    m_dc.SetLogicalOrigin(origin.x, origin.y);
    return image;
}

SDrawPen CWxDrawSurface::SetPen(const SDrawPen &pen) {
    m_dc.SetPen(ToWxPen(pen));
    return std::exchange(m_pen, pen);
}

SDrawBrush CWxDrawSurface::SetBrush(const SDrawBrush &brush) {
    m_dc.SetBrush(ToWxBrush(brush));
    return std::exchange(m_brush, brush);
}

SDrawFont CWxDrawSurface::SetFont(const SDrawFont &font) {
    m_dc.SetFont(ToWxFont(font, m_dc.GetPPI().y));
    return std::exchange(m_font, font);
}

COLORREF CWxDrawSurface::SetTextColor(COLORREF color) {
    m_dc.SetTextForeground(ToWxColour(color));
    return std::exchange(m_textColor, color);
}

COLORREF CWxDrawSurface::SetBkColor(COLORREF color) {
    m_dc.SetTextBackground(ToWxColour(color));
    return std::exchange(m_bkColor, color);
}

int CWxDrawSurface::SetBkMode(int iMode) {
    m_dc.SetBackgroundMode(iMode == kBkTransparent ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
    return std::exchange(m_iBkMode, iMode);
}

int CWxDrawSurface::SetPolyFillMode(int iMode) { return std::exchange(m_iFillMode, iMode); }

int CWxDrawSurface::SetTextAlign(int iAlign) { return std::exchange(m_iTextAlign, iAlign); }

SPixelPoint CWxDrawSurface::MoveTo(int x, int y) { return std::exchange(m_current, SPixelPoint{x, y}); }

void CWxDrawSurface::LineTo(int x, int y) {
    m_dc.DrawLine(m_current.x, m_current.y, x, y);
    m_current = SPixelPoint{x, y};
}

void CWxDrawSurface::Rectangle(const SPixelRect &rect) { m_dc.DrawRectangle(ToWxRect(rect)); }

void CWxDrawSurface::FillRect(const SPixelRect &rect, const SDrawBrush &brush) {
    if (brush.iStyle == kBrushNull) return;
    wxDCPenChanger pen(m_dc, *wxTRANSPARENT_PEN);
    wxDCBrushChanger fill(m_dc, ToWxBrush(brush));
    m_dc.DrawRectangle(ToWxRect(rect));
}

void CWxDrawSurface::Polygon(const SPixelPoint *points, int nCount) {
    if (nCount < 2) return;
    std::vector<wxPoint> corners;
    corners.reserve(nCount);
    for (int i = 0; i < nCount; ++i) corners.emplace_back(points[i].x, points[i].y);
    m_dc.DrawPolygon(nCount, corners.data(), 0, 0, m_iFillMode == kFillWinding ? wxWINDING_RULE : wxODDEVEN_RULE);
}

void CWxDrawSurface::Ellipse(const SPixelRect &rect) { m_dc.DrawEllipse(ToWxRect(rect)); }

void CWxDrawSurface::TextOut(int x, int y, const std::string &text) {
    wxString wxtext = ToWxText(text);
    wxCoord cx = 0, cy = 0;
    m_dc.GetTextExtent(wxtext, &cx, &cy);
    int horizontal = m_iTextAlign & kAlignCenter;
    if (horizontal == kAlignCenter) {
        x -= cx / 2;
    } else if (horizontal == kAlignRight) {
        x -= cx;
    }
    int vertical = m_iTextAlign & kAlignBaseline;
    if (vertical == kAlignBaseline) {
        y -= m_dc.GetFontMetrics().ascent;
    } else if (vertical == kAlignBottom) {
        y -= cy;
    }
    CSmoothText smooth(m_dc);
    m_dc.DrawText(wxtext, x, y);
}

int CWxDrawSurface::DrawText(const std::string &text, SPixelRect *rect, int iFormat) {
    bool bSingle = (iFormat & kTextSingleLine) != 0;
    std::vector<std::string> lines = SplitLines(text, bSingle);
    std::vector<SPixelSize> sizes;
    SPixelSize total{0, 0};
    for (const std::string &line : lines) {
        sizes.push_back(GetTextExtent(line));
        total.cx = std::max(total.cx, sizes.back().cx);
        total.cy += sizes.back().cy;
    }
    if (iFormat & kTextCalcRect) {
        rect->right = rect->left + total.cx;
        rect->bottom = rect->top + total.cy;
        return total.cy;
    }
    std::unique_ptr<wxDCClipper> pClip;
    if (!(iFormat & kTextNoClip)) pClip = std::make_unique<wxDCClipper>(m_dc, ToWxRect(*rect));
    int y = rect->top;
    if (bSingle && (iFormat & kTextVCenter)) {
        y = rect->top + (rect->Height() - total.cy) / 2;
    } else if (bSingle && (iFormat & kTextBottom)) {
        y = rect->bottom - total.cy;
    }
    CSmoothText smooth(m_dc);
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = rect->left;
        if (iFormat & kTextCenter) {
            x = rect->left + (rect->Width() - sizes[i].cx) / 2;
        } else if (iFormat & kTextRight) {
            x = rect->right - sizes[i].cx;
        }
        m_dc.DrawText(ToWxText(lines[i]), x, y);
        y += sizes[i].cy;
    }
    return total.cy;
}

void CWxDrawSurface::TextOutRotated(int x, int y, const std::string &text, int iAngle) {
    if (text.empty()) return;
    CSmoothText smooth(m_dc);
    m_dc.DrawRotatedText(ToWxText(text), x, y, iAngle / 10.0);
}

SPixelSize CWxDrawSurface::GetTextExtent(const std::string &text) {
    wxCoord cx = 0, cy = 0;
    m_dc.GetTextExtent(ToWxText(text), &cx, &cy);
    if (text.empty()) cy = m_dc.GetCharHeight();
    return SPixelSize{cx, cy};
}

bool CWxDrawSurface::GetTextMetrics(STextMetrics *metrics) {
    if (!m_dc.IsOk()) return false;
    wxFontMetrics fm = m_dc.GetFontMetrics();
    metrics->iHeight = fm.height;
    metrics->iAscent = fm.ascent;
    metrics->iDescent = fm.descent;
    metrics->iInternalLeading = fm.internalLeading;
    metrics->iExternalLeading = fm.externalLeading;
    metrics->iAveCharWidth = fm.averageWidth;
    return true;
}

void CWxDrawSurface::SetClipRect(const SPixelRect &rect) {
    m_dc.DestroyClippingRegion();
    m_dc.SetClippingRegion(ToWxRect(rect));
}

void CWxDrawSurface::ResetClip() { m_dc.DestroyClippingRegion(); }

SPixelRect CWxDrawSurface::GetClipBox() const {
    wxCoord x = 0, y = 0, w = 0, h = 0;
    m_dc.GetClippingBox(&x, &y, &w, &h);
    return SPixelRect{x, y, x + w, y + h};
}

SPixelPoint CWxDrawSurface::SetLogicalOrigin(int x, int y) {
    SPixelPoint previous = GetLogicalOrigin();
    m_dc.SetLogicalOrigin(x, y);
    return previous;
}

SPixelPoint CWxDrawSurface::GetLogicalOrigin() const {
    wxPoint origin = m_dc.GetLogicalOrigin();
    return SPixelPoint{origin.x, origin.y};
}

std::unique_ptr<CDrawSurface> CWxDrawSurface::CreateCompatible(int nWidth, int nHeight) {
    return CreateBitmapSurface(nWidth, nHeight, &m_dc);
}

bool CWxDrawSurface::CopyFrom(const CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) {
    auto *pSource = dynamic_cast<const CWxDrawSurface *>(&source);
    if (pSource == nullptr) return false;
    return m_dc.Blit(dest.left, dest.top, dest.Width(), dest.Height(), &const_cast<CWxDrawSurface *>(pSource)->m_dc,
                     xSrc, ySrc, wxCOPY);
}

}  // namespace kvt
