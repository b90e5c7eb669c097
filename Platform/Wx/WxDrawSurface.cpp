#include "Platform/Wx/WxDrawSurface.h"

#include <pango/pangocairo.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/FontFace.h"
#include "Platform/Wx/CairoPixels.h"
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

// The same font for the toolkit: every field equal, the face name exactly.
bool IsSameFont(const SDrawFont &a, const SDrawFont &b) {
    return a == b && a.sFace == b.sFace;
}

// key becomes the cache key of a text in font at a resolution: the face, the
// font's numbers and flags as bytes, the text.
void MakeTextKey(std::string &key, const SDrawFont &font, int iPixelsPerInch, const std::string &text) {
    const int numbers[] = {font.iHeight, font.iWeight, (font.bItalic ? 1 : 0) | (font.bUnderline ? 2 : 0),
                           iPixelsPerInch};
    key.assign(font.sFace);
    key += '\0';
    key.append(reinterpret_cast<const char *>(numbers), sizeof numbers);
    key += text;
}

// The cairo context under dc, when the toolkit draws it with cairo; else null.
cairo_t *CairoOf(wxDC &dc) {
    wxGraphicsContext *pGc = dc.GetGraphicsContext();
    if (pGc == nullptr || pGc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
    return static_cast<cairo_t *>(pGc->GetNativeContext());
}

}  // namespace

// What a layout's shaping depends on in its cairo context: the font options of
// the target surface merged with those set on the context, and the transformation
// without its translation (as the text library takes them).
class CCairoTextState {
  public:
    explicit CCairoTextState(cairo_t *cr) : m_pOptions(cairo_font_options_create()) {
        cairo_surface_get_font_options(cairo_get_target(cr), m_pOptions);
        cairo_font_options_t *pSet = cairo_font_options_create();
        cairo_get_font_options(cr, pSet);
        cairo_font_options_merge(m_pOptions, pSet);
        cairo_font_options_destroy(pSet);
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        m_matrix = {matrix.xx, matrix.yx, matrix.xy, matrix.yy};
    }
    CCairoTextState(const CCairoTextState &other)
        : m_pOptions(cairo_font_options_copy(other.m_pOptions)), m_matrix(other.m_matrix) {}
    CCairoTextState &operator=(const CCairoTextState &other) {
        if (this != &other) {
            cairo_font_options_destroy(m_pOptions);
            m_pOptions = cairo_font_options_copy(other.m_pOptions);
            m_matrix = other.m_matrix;
        }
        return *this;
    }
    ~CCairoTextState() { cairo_font_options_destroy(m_pOptions); }

    bool operator==(const CCairoTextState &other) const {
        return m_matrix == other.m_matrix && cairo_font_options_equal(m_pOptions, other.m_pOptions);
    }

    // true when cr's transformation is the state's (its font options aside).
    bool HasMatrixOf(cairo_t *cr) const {
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        return m_matrix == std::array<double, 4>{matrix.xx, matrix.yx, matrix.xy, matrix.yy};
    }

  private:
    cairo_font_options_t *m_pOptions;
    std::array<double, 4> m_matrix;
};

namespace {

// Shaped layouts and measured extents of texts, for the surfaces of one thread.
// A layout is made as the toolkit makes it for drawing a text (on the cairo
// context, with the font's description, the text, the font's underline and
// strike-through attributes); it is used again only on a context of the same text
// state and brought up to date (shaped again) otherwise, so it draws as a new one.
// Extents are the toolkit's own measures, kept per kind of dc. Both tables are
// emptied when they reach kMaxEntries.
class CTextCache {
  public:
    static CTextCache &OfThread() {
        thread_local CTextCache cache;
        return cache;
    }
    CTextCache() = default;
    CTextCache(const CTextCache &) = delete;
    CTextCache &operator=(const CTextCache &) = delete;
    ~CTextCache() { ClearLayouts(); }

    // The layout of text (UTF-8 of wxtext) in font, ready to draw on cr; null when
    // the text cannot be converted. The cache owns it.
    PangoLayout *Layout(const std::string &key, cairo_t *cr, const CCairoTextState &state, const wxFont &font,
                        const std::string &text) {
        auto it = m_layouts.find(key);
        if (it != m_layouts.end()) {
            if (!(it->second.state == state)) {
                pango_cairo_update_layout(cr, it->second.pLayout);
                it->second.state = state;
            }
            return it->second.pLayout;
        }
        const wxString wxtext = ToWxText(text);  // UTF-8, else Latin-1
        const wxScopedCharBuffer data = wxtext.utf8_str();
        if (!data) return nullptr;
        if (m_layouts.size() >= kMaxEntries) ClearLayouts();
        PangoLayout *pLayout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(pLayout, font.GetNativeFontInfo()->description);
        pango_layout_set_text(pLayout, data, static_cast<int>(data.length()));
        font.GTKSetPangoAttrs(pLayout);
        m_layouts.emplace(key, SLayout{pLayout, state});
        return pLayout;
    }

    // The extent stored under key, or null.
    const SPixelSize *FindExtent(const std::string &key) const {
        auto it = m_extents.find(key);
        return it == m_extents.end() ? nullptr : &it->second;
    }
    void StoreExtent(const std::string &key, const SPixelSize &size) {
        if (m_extents.size() >= kMaxEntries) m_extents.clear();
        m_extents.emplace(key, size);
    }

  private:
    static constexpr size_t kMaxEntries = 10000;  // some 3 KB a layout

    struct SLayout {
        PangoLayout *pLayout;
        CCairoTextState state;  // of the context it was last shaped for
    };

    void ClearLayouts() {
        for (auto &entry : m_layouts) g_object_unref(entry.second.pLayout);
        m_layouts.clear();
    }

    std::unordered_map<std::string, SLayout> m_layouts;
    std::unordered_map<std::string, SPixelSize> m_extents;
};

// Solid lines and rectangles go to the dc's cairo context directly, with the calls
// the toolkit's cairo renderer makes for them (the same offset, pen, colours and
// rectangle sizes), so they land on the same pixels; the toolkit would build a path
// object, and a cairo context of its own for it, for every shape. Those along the
// axes are boxes, written straight into an image surface's pixels where they can be.

// true when pen strokes solid: dashed pens and the null pen take the toolkit's way.
bool IsSolidStroke(const SDrawPen &pen) {
    return pen.iStyle == kPenSolid || pen.iStyle == kPenInsideFrame;
}

void SetSource(cairo_t *cr, COLORREF color) {
    cairo_set_source_rgba(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0,
                          1.0);
}

// The solid pen on cr, as the toolkit puts it there before each stroke.
void ApplySolidPen(cairo_t *cr, const SDrawPen &pen) {
    SetSource(cr, pen.color);
    cairo_set_line_width(cr, std::max(pen.iWidth, 1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Moves cr by offset for the life of the object.
class CStrokeOffset {
  public:
    CStrokeOffset(cairo_t *cr, double offset) : m_pCairo(cr), m_offset(offset) {
        if (m_offset > 0) cairo_translate(cr, m_offset, m_offset);
    }
    ~CStrokeOffset() {
        if (m_offset > 0) cairo_translate(m_pCairo, -m_offset, -m_offset);
    }
    CStrokeOffset(const CStrokeOffset &) = delete;
    CStrokeOffset &operator=(const CStrokeOffset &) = delete;

  private:
    cairo_t *m_pCairo;
    double m_offset;
};

// The stroke of a solid pen along the axis-aligned rectangle path from (x0, y0) to
// (x1, y1) (shifted by offset): its four sides, each the pen's width wide, with
// square corners.
void FillOutline(CCairoPixels &pixels, double x0, double y0, double x1, double y1, double offset, const SDrawPen &pen) {
    const double half = std::max(pen.iWidth, 1) / 2.0;
    const double xa = std::min(x0, x1) + offset, xb = std::max(x0, x1) + offset;
    const double ya = std::min(y0, y1) + offset, yb = std::max(y0, y1) + offset;
    pixels.FillBox(xa - half, ya - half, xb + half, ya + half, pen.color);
    pixels.FillBox(xa - half, yb - half, xb + half, yb + half, pen.color);
    pixels.FillBox(xa - half, ya - half, xa + half, yb + half, pen.color);
    pixels.FillBox(xb - half, ya - half, xb + half, yb + half, pen.color);
}

}  // namespace

CWxDrawSurface::CWxDrawSurface(wxDC &dc, bool bPrinting)
    : m_dc(dc), m_bPrinting(bPrinting), m_iPixelsPerInch(dc.GetPPI().y) {
    ApplyState();
}

CWxDrawSurface::CWxDrawSurface(std::unique_ptr<wxDC> pOwnedDc, std::unique_ptr<wxBitmap> pBitmap)
    : m_pBitmap(std::move(pBitmap)),
      m_pOwnedDc(std::move(pOwnedDc)),
      m_dc(*m_pOwnedDc),
      m_bPrinting(false),
      m_iPixelsPerInch(m_dc.GetPPI().y) {
    ApplyState();
}

CWxDrawSurface::~CWxDrawSurface() = default;

void CWxDrawSurface::ApplyState() {
    wxGraphicsContext *gc = m_dc.GetGraphicsContext();
    if (gc != nullptr) {
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        m_dc.SetPen(*wxBLACK_PEN);
        m_bOddPenOffset = gc->ShouldOffset();
    }
    m_dc.SetPen(ToWxPen(m_pen));
    m_dcPen = m_pen;
    m_dc.SetBrush(ToWxBrush(m_brush));
    m_dcBrush = m_brush;
    m_dc.SetFont(WxFontOf(m_font));
    m_dc.SetTextForeground(ToWxColour(m_textColor));
    m_dcFont = m_font;
    m_dcTextColor = m_textColor;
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
    m_pPixels.reset();  // the bitmap is selected again, under a new context
    m_pTextState.reset();
    auto &memory = static_cast<wxMemoryDC &>(m_dc);
    wxPoint origin = m_dc.GetLogicalOrigin();
    memory.SelectObject(wxNullBitmap);
    wxImage image = m_pBitmap->ConvertToImage();
    memory.SelectObject(*m_pBitmap);
    ApplyState();
    m_dc.SetLogicalOrigin(origin.x, origin.y);
    return image;
}

const wxFont &CWxDrawSurface::WxFontOf(const SDrawFont &font) {
    for (const auto &entry : m_fonts)
        if (IsSameFont(entry.first, font)) return entry.second;
    m_fonts.emplace_back(font, ToWxFont(font, m_iPixelsPerInch));
    return m_fonts.back().second;
}

// The pen and the brush reach the dc only when the toolkit draws with them
// (SyncPen, SyncBrush): each toolkit call makes new objects, and solid lines and
// rectangles are drawn without them.
SDrawPen CWxDrawSurface::SetPen(const SDrawPen &pen) { return std::exchange(m_pen, pen); }

void CWxDrawSurface::SyncPen() {
    if (m_dcPen != m_pen) {
        m_dc.SetPen(ToWxPen(m_pen));
        m_dcPen = m_pen;
    }
}

// As the toolkit's cairo renderer does: strokes of odd width move by half a device
// pixel, onto pixel centres, when its context shifts a one-pixel pen.
double CWxDrawSurface::StrokeOffset(cairo_t *cr) const {
    if (!m_bOddPenOffset || std::max(m_pen.iWidth, 1) % 2 == 0) return 0;
    double x = m_dc.GetGraphicsContext()->GetContentScaleFactor();
    double y = x;
    cairo_user_to_device_distance(cr, &x, &y);
    return 0.5 / std::min(std::fabs(x), std::fabs(y));
}

SDrawBrush CWxDrawSurface::SetBrush(const SDrawBrush &brush) { return std::exchange(m_brush, brush); }

void CWxDrawSurface::SyncBrush() {
    if (m_dcBrush != m_brush) {
        m_dc.SetBrush(ToWxBrush(m_brush));
        m_dcBrush = m_brush;
    }
}

// The font and the text colour reach the dc only when the toolkit draws or
// measures text itself (SyncText): kept layouts draw without them.
SDrawFont CWxDrawSurface::SetFont(const SDrawFont &font) { return std::exchange(m_font, font); }

COLORREF CWxDrawSurface::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }

void CWxDrawSurface::SyncText() {
    if (!IsSameFont(m_dcFont, m_font)) {
        m_dc.SetFont(WxFontOf(m_font));
        m_dcFont = m_font;
    }
    if (m_dcTextColor != m_textColor) {
        m_dc.SetTextForeground(ToWxColour(m_textColor));
        m_dcTextColor = m_textColor;
    }
}

wxDC &CWxDrawSurface::Dc() {
    SyncText();
    SyncPen();
    SyncBrush();
    m_pPixels.reset();  // the dc may be clipped or moved from outside
    return m_dc;
}

COLORREF CWxDrawSurface::SetBkColor(COLORREF color) {
    if (color != m_bkColor) m_dc.SetTextBackground(ToWxColour(color));
    return std::exchange(m_bkColor, color);
}

int CWxDrawSurface::SetBkMode(int iMode) {
    if (iMode != m_iBkMode)
        m_dc.SetBackgroundMode(iMode == kBkTransparent ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
    return std::exchange(m_iBkMode, iMode);
}

int CWxDrawSurface::SetPolyFillMode(int iMode) { return std::exchange(m_iFillMode, iMode); }

int CWxDrawSurface::SetTextAlign(int iAlign) { return std::exchange(m_iTextAlign, iAlign); }

SPixelPoint CWxDrawSurface::MoveTo(int x, int y) { return std::exchange(m_current, SPixelPoint{x, y}); }

void CWxDrawSurface::LineTo(int x, int y) {
    const SPixelPoint from = m_current;
    m_current = SPixelPoint{x, y};
    cairo_t *cr = CairoOf(m_dc);
    if (cr == nullptr || !IsSolidStroke(m_pen)) {
        SyncPen();
        m_dc.DrawLine(from.x, from.y, x, y);
        return;
    }
    if (from.x == x || from.y == y) {
        // Along an axis the stroke is a box: a line of no length draws nothing.
        if (from.x == x && from.y == y) return;
        CCairoPixels &pixels = PixelsOf(cr);
        if (pixels.IsReady()) {
            const double offset = StrokeOffset(cr);
            const double half = std::max(m_pen.iWidth, 1) / 2.0;
            if (from.y == y) {
                pixels.FillBox(from.x + offset, y + offset - half, x + offset, y + offset + half, m_pen.color);
            } else {
                pixels.FillBox(x + offset - half, from.y + offset, x + offset + half, y + offset, m_pen.color);
            }
            return;
        }
    }
    CStrokeOffset offset(cr, StrokeOffset(cr));
    cairo_new_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, x, y);
    ApplySolidPen(cr, m_pen);
    cairo_stroke(cr);
}

void CWxDrawSurface::Rectangle(const SPixelRect &rect) {
    cairo_t *cr = CairoOf(m_dc);
    const bool bPen = m_pen.iStyle != kPenNull;
    const bool bBrush = m_brush.iStyle != kBrushNull;
    if (cr == nullptr || (bPen && !IsSolidStroke(m_pen))) {
        SyncPen();
        SyncBrush();
        m_dc.DrawRectangle(ToWxRect(rect));
        return;
    }
    int w = rect.Width();
    int h = rect.Height();
    if (w == 0 || h == 0) return;
    // The outline runs along the last column and row inside the rectangle.
    if (bPen) {
        --w;
        --h;
    }
    // An outline of no width or height is left to cairo.
    if (!bPen || (w != 0 && h != 0)) {
        CCairoPixels &pixels = PixelsOf(cr);
        if (pixels.IsReady()) {
            if (bBrush) pixels.FillBox(rect.left, rect.top, rect.left + w, rect.top + h, m_brush.color);
            if (bPen) FillOutline(pixels, rect.left, rect.top, rect.left + w, rect.top + h, StrokeOffset(cr), m_pen);
            return;
        }
    }
    cairo_new_path(cr);
    if (bBrush) {
        SetSource(cr, m_brush.color);
        cairo_rectangle(cr, rect.left, rect.top, w, h);
        cairo_fill(cr);
    }
    if (bPen) {
        CStrokeOffset offset(cr, StrokeOffset(cr));
        ApplySolidPen(cr, m_pen);
        cairo_rectangle(cr, rect.left, rect.top, w, h);
        cairo_stroke(cr);
    }
}

void CWxDrawSurface::FillRect(const SPixelRect &rect, const SDrawBrush &brush) {
    if (brush.iStyle == kBrushNull) return;
    if (cairo_t *cr = CairoOf(m_dc)) {
        if (rect.Width() == 0 || rect.Height() == 0) return;
        CCairoPixels &pixels = PixelsOf(cr);
        if (pixels.IsReady()) {
            pixels.FillBox(rect.left, rect.top, rect.right, rect.bottom, brush.color);
            return;
        }
        cairo_new_path(cr);
        SetSource(cr, brush.color);
        cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
        cairo_fill(cr);
        return;
    }
    wxDCPenChanger pen(m_dc, *wxTRANSPARENT_PEN);
    wxDCBrushChanger fill(m_dc, ToWxBrush(brush));
    m_dc.DrawRectangle(ToWxRect(rect));
}

void CWxDrawSurface::Polygon(const SPixelPoint *points, int nCount) {
    if (nCount < 2) return;
    std::vector<wxPoint> corners;
    corners.reserve(nCount);
    for (int i = 0; i < nCount; ++i) corners.emplace_back(points[i].x, points[i].y);
    SyncPen();
    SyncBrush();
    m_dc.DrawPolygon(nCount, corners.data(), 0, 0, m_iFillMode == kFillWinding ? wxWINDING_RULE : wxODDEVEN_RULE);
}

void CWxDrawSurface::Ellipse(const SPixelRect &rect) {
    SyncPen();
    SyncBrush();
    m_dc.DrawEllipse(ToWxRect(rect));
}

void CWxDrawSurface::RoundRect(const SPixelRect &rect, int nEllipseWidth, int /*nEllipseHeight*/) {
    SyncPen();
    SyncBrush();
    m_dc.DrawRoundedRectangle(ToWxRect(rect), nEllipseWidth / 2.0);
}

void CWxDrawSurface::TextOut(int x, int y, const std::string &text) {
    const int horizontal = m_iTextAlign & kAlignCenter;
    const int vertical = m_iTextAlign & kAlignBaseline;
    if (horizontal != kAlignLeft || vertical == kAlignBottom) {
        const SPixelSize size = GetTextExtent(text);
        if (horizontal == kAlignCenter) {
            x -= size.cx / 2;
        } else if (horizontal == kAlignRight) {
            x -= size.cx;
        }
        if (vertical == kAlignBottom) y -= size.cy;
    }
    if (vertical == kAlignBaseline) {
        SyncText();
        y -= m_dc.GetFontMetrics().ascent;
    }
    DrawTextLine(text, x, y);
}

void CWxDrawSurface::DrawTextLine(const std::string &text, int x, int y) {
    if (text.empty()) return;
    CSmoothText smooth(m_dc);
    const wxFont &font = WxFontOf(m_font);
    cairo_t *cr = CairoOf(m_dc);
    // Opaque text, lines the toolkit lays out itself and toolkits without cairo
    // take the toolkit's own way.
    if (cr == nullptr || m_iBkMode != kBkTransparent || text.find('\n') != std::string::npos || !font.IsOk()) {
        SyncText();
        m_dc.DrawText(ToWxText(text), x, y);
        return;
    }
    // The context's font options are the surface's and never set here: the state
    // is taken again when the context or its transformation changes.
    if (!m_pTextState || m_pTextStateCairo != cr || !m_pTextState->HasMatrixOf(cr)) {
        m_pTextState = std::make_unique<CCairoTextState>(cr);
        m_pTextStateCairo = cr;
    }
    MakeTextKey(m_sKey, m_font, m_iPixelsPerInch, text);
    PangoLayout *pLayout = CTextCache::OfThread().Layout(m_sKey, cr, *m_pTextState, font, text);
    if (pLayout == nullptr) return;
    const wxColour colour = ToWxColour(m_textColor);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, pLayout);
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
    if (!(iFormat & kTextNoClip)) {
        m_pPixels.reset();  // the clip changes for the text, and back after it
        pClip = std::make_unique<wxDCClipper>(m_dc, ToWxRect(*rect));
    }
    int y = rect->top;
    if (bSingle && (iFormat & kTextVCenter)) {
        y = rect->top + (rect->Height() - total.cy) / 2;
    } else if (bSingle && (iFormat & kTextBottom)) {
        y = rect->bottom - total.cy;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = rect->left;
        if (iFormat & kTextCenter) {
            x = rect->left + (rect->Width() - sizes[i].cx) / 2;
        } else if (iFormat & kTextRight) {
            x = rect->right - sizes[i].cx;
        }
        DrawTextLine(lines[i], x, y);
        y += sizes[i].cy;
    }
    return total.cy;
}

void CWxDrawSurface::TextOutRotated(int x, int y, const std::string &text, int iAngle) {
    if (text.empty()) return;
    SyncText();  // the toolkit draws turned text itself
    CSmoothText smooth(m_dc);
    m_dc.DrawRotatedText(ToWxText(text), x, y, iAngle / 10.0);
}

SPixelSize CWxDrawSurface::GetTextExtent(const std::string &text) {
    // A text is often measured again right before it is drawn.
    if (m_bLastExtent && text == m_sLastExtentText && IsSameFont(m_lastExtentFont, m_font)) return m_lastExtent;
    CTextCache &cache = CTextCache::OfThread();
    std::string &key = m_sKey;
    MakeTextKey(key, m_font, m_iPixelsPerInch, text);
    key += '\0';
    key += typeid(m_dc).name();  // the kind of dc: its surface's font options
    SPixelSize size;
    if (const SPixelSize *pSize = cache.FindExtent(key)) {
        size = *pSize;
    } else {
        SyncText();
        wxCoord cx = 0, cy = 0;
        m_dc.GetTextExtent(ToWxText(text), &cx, &cy);
        if (text.empty()) cy = m_dc.GetCharHeight();
        size = SPixelSize{cx, cy};
        cache.StoreExtent(key, size);
    }
    m_bLastExtent = true;
    m_sLastExtentText = text;
    m_lastExtentFont = m_font;
    m_lastExtent = size;
    return size;
}

bool CWxDrawSurface::GetTextMetrics(STextMetrics *metrics) {
    if (!m_dc.IsOk()) return false;
    SyncText();
    wxFontMetrics fm = m_dc.GetFontMetrics();
    metrics->iHeight = fm.height;
    metrics->iAscent = fm.ascent;
    metrics->iDescent = fm.descent;
    metrics->iInternalLeading = fm.internalLeading;
    metrics->iExternalLeading = fm.externalLeading;
    metrics->iAveCharWidth = fm.averageWidth;
    return true;
}

CCairoPixels &CWxDrawSurface::PixelsOf(cairo_t *cr) {
    if (!m_pPixels || m_pPixels->Context() != cr) m_pPixels = std::make_unique<CCairoPixels>(cr);
    return *m_pPixels;
}

void CWxDrawSurface::SetClipRect(const SPixelRect &rect) {
    m_pPixels.reset();
    m_dc.DestroyClippingRegion();
    m_dc.SetClippingRegion(ToWxRect(rect));
}

void CWxDrawSurface::ResetClip() {
    m_pPixels.reset();
    m_dc.DestroyClippingRegion();
}

SPixelRect CWxDrawSurface::GetClipBox() const {
    wxCoord x = 0, y = 0, w = 0, h = 0;
    m_dc.GetClippingBox(&x, &y, &w, &h);
    return SPixelRect{x, y, x + w, y + h};
}

SPixelPoint CWxDrawSurface::SetLogicalOrigin(int x, int y) {
    SPixelPoint previous = GetLogicalOrigin();
    m_pPixels.reset();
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
