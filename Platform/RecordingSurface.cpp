#include "Platform/RecordingSurface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kvt {

namespace {

const char *OpName(EDrawOp eOp) {
    switch (eOp) {
        case EDrawOp::kMoveTo: return "MoveTo";
        case EDrawOp::kLineTo: return "LineTo";
        case EDrawOp::kRectangle: return "Rectangle";
        case EDrawOp::kFillRect: return "FillRect";
        case EDrawOp::kPolygon: return "Polygon";
        case EDrawOp::kEllipse: return "Ellipse";
        case EDrawOp::kRoundRect: return "RoundRect";
        case EDrawOp::kTextOut: return "TextOut";
        case EDrawOp::kDrawText: return "DrawText";
        case EDrawOp::kSetClip: return "SetClip";
        case EDrawOp::kResetClip: return "ResetClip";
        case EDrawOp::kSetOrigin: return "SetOrigin";
        case EDrawOp::kCopyFrom: return "CopyFrom";
    }
    return "?";
}

int EmSize(const SDrawFont &font) {
    return font.iHeight == 0 ? 12 : std::abs(font.iHeight);
}

SPixelRect Shift(const SPixelRect &rect, int dx, int dy) {
    return SPixelRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace

std::string SDrawCall::ToText() const {
    std::string text = OpName(eOp);
    char buf[64];
    bool bRect = eOp == EDrawOp::kRectangle || eOp == EDrawOp::kFillRect || eOp == EDrawOp::kEllipse ||
                 eOp == EDrawOp::kRoundRect || eOp == EDrawOp::kDrawText || eOp == EDrawOp::kSetClip || eOp == EDrawOp::kCopyFrom;
    if (bRect) {
        std::snprintf(buf, sizeof buf, " %d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
        text += buf;
    }
    for (const SPixelPoint &pt : points) {
        std::snprintf(buf, sizeof buf, " (%d,%d)", pt.x, pt.y);
        text += buf;
    }
    if (!sText.empty()) text += " \"" + sText + "\"";
    return text;
}

CRecordingSurface::CRecordingSurface(int nWidth, int nHeight)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_rcUpdate{0, 0, nWidth, nHeight} {}

std::vector<SDrawCall> CRecordingSurface::CallsOf(EDrawOp eOp) const {
    std::vector<SDrawCall> calls;
    for (const SDrawCall &call : m_arrCalls) {
        if (call.eOp == eOp) calls.push_back(call);
    }
    return calls;
}

SDrawCall &CRecordingSurface::Record(EDrawOp eOp) {
    SDrawCall &call = m_arrCalls.emplace_back();
    call.eOp = eOp;
    call.pen = m_pen;
    call.brush = m_brush;
    call.font = m_font;
    call.textColor = m_textColor;
    call.bkColor = m_bkColor;
    call.iBkMode = m_iBkMode;
    call.iFillMode = m_iFillMode;
    call.origin = m_origin;
    return call;
}

SDrawPen CRecordingSurface::SetPen(const SDrawPen &pen) { return std::exchange(m_pen, pen); }
SDrawBrush CRecordingSurface::SetBrush(const SDrawBrush &brush) { return std::exchange(m_brush, brush); }
SDrawFont CRecordingSurface::SetFont(const SDrawFont &font) { return std::exchange(m_font, font); }
COLORREF CRecordingSurface::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
COLORREF CRecordingSurface::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
int CRecordingSurface::SetBkMode(int iMode) { return std::exchange(m_iBkMode, iMode); }
int CRecordingSurface::SetPolyFillMode(int iMode) { return std::exchange(m_iFillMode, iMode); }
int CRecordingSurface::SetTextAlign(int iAlign) { return std::exchange(m_iTextAlign, iAlign); }

SPixelPoint CRecordingSurface::MoveTo(int x, int y) {
    Record(EDrawOp::kMoveTo).points = {SPixelPoint{x, y}};
    return std::exchange(m_current, SPixelPoint{x, y});
}

void CRecordingSurface::LineTo(int x, int y) {
    Record(EDrawOp::kLineTo).points = {m_current, SPixelPoint{x, y}};
    m_current = SPixelPoint{x, y};
}

void CRecordingSurface::Rectangle(const SPixelRect &rect) { Record(EDrawOp::kRectangle).rect = rect; }

void CRecordingSurface::FillRect(const SPixelRect &rect, const SDrawBrush &brush) {
    SDrawCall &call = Record(EDrawOp::kFillRect);
    call.rect = rect;
    call.brush = brush;
}

void CRecordingSurface::Polygon(const SPixelPoint *points, int nCount) {
    Record(EDrawOp::kPolygon).points.assign(points, points + std::max(nCount, 0));
}

void CRecordingSurface::Ellipse(const SPixelRect &rect) { Record(EDrawOp::kEllipse).rect = rect; }

void CRecordingSurface::RoundRect(const SPixelRect &rect, int nEllipseWidth, int nEllipseHeight) {
    SDrawCall &call = Record(EDrawOp::kRoundRect);
    call.rect = rect;
    call.points = {SPixelPoint{nEllipseWidth, nEllipseHeight}};
}

void CRecordingSurface::TextOut(int x, int y, const std::string &text) {
    SDrawCall &call = Record(EDrawOp::kTextOut);
    call.points = {SPixelPoint{x, y}};
    call.sText = text;
    call.iFormat = m_iTextAlign;
}

void CRecordingSurface::TextOutRotated(int x, int y, const std::string &text, int iAngle) {
    SDrawCall &call = Record(EDrawOp::kTextOut);
    call.points = {SPixelPoint{x, y}};
    call.sText = text;
    call.iFormat = kAlignLeft | kAlignTop;
    call.iAngle = iAngle;
}

int CRecordingSurface::DrawText(const std::string &text, SPixelRect *rect, int iFormat) {
    SPixelSize size{0, 0};
    size_t start = 0;
    do {
        size_t end = (iFormat & kTextSingleLine) ? std::string::npos : text.find('\n', start);
        SPixelSize line = GetTextExtent(text.substr(start, end == std::string::npos ? end : end - start));
        size.cx = std::max(size.cx, line.cx);
        size.cy += line.cy;
        start = end == std::string::npos ? end : end + 1;
    } while (start != std::string::npos);
    if (iFormat & kTextCalcRect) {
        rect->right = rect->left + size.cx;
        rect->bottom = rect->top + size.cy;
        return size.cy;
    }
    SDrawCall &call = Record(EDrawOp::kDrawText);
    call.rect = *rect;
    call.sText = text;
    call.iFormat = iFormat;
    return size.cy;
}

SPixelSize CRecordingSurface::GetTextExtent(const std::string &text) {
    STextMetrics metrics;
    GetTextMetrics(&metrics);
    return SPixelSize{static_cast<int>(text.size()) * metrics.iAveCharWidth, metrics.iHeight};
}

bool CRecordingSurface::GetTextMetrics(STextMetrics *metrics) {
    int em = EmSize(m_font);
    metrics->iAscent = em;
    metrics->iDescent = em / 4;
    metrics->iHeight = em + em / 4;
    metrics->iInternalLeading = em / 4;
    metrics->iExternalLeading = 0;
    metrics->iAveCharWidth = std::max(1, em / 2);
    return true;
}

void CRecordingSurface::SetClipRect(const SPixelRect &rect) {
    Record(EDrawOp::kSetClip).rect = rect;
    m_bClipped = true;
    m_rcClip = Shift(rect, -m_origin.x, -m_origin.y);
}

void CRecordingSurface::ResetClip() {
    Record(EDrawOp::kResetClip);
    m_bClipped = false;
}

SPixelRect CRecordingSurface::GetClipBox() const {
    return Shift(m_bClipped ? m_rcClip : m_rcUpdate, m_origin.x, m_origin.y);
}

SPixelPoint CRecordingSurface::SetLogicalOrigin(int x, int y) {
    Record(EDrawOp::kSetOrigin).points = {SPixelPoint{x, y}};
    return std::exchange(m_origin, SPixelPoint{x, y});
}

std::unique_ptr<CDrawSurface> CRecordingSurface::CreateCompatible(int nWidth, int nHeight) {
    if (m_bFailCompatible) return nullptr;
    return std::make_unique<CRecordingSurface>(nWidth, nHeight);
}

bool CRecordingSurface::CopyFrom(const CDrawSurface &source, const SPixelRect &dest, int xSrc, int ySrc) {
    SDrawCall &call = Record(EDrawOp::kCopyFrom);
    call.rect = dest;
    call.points = {SPixelPoint{xSrc, ySrc}};
    if (auto *pRecording = dynamic_cast<const CRecordingSurface *>(&source)) call.copied = pRecording->Calls();
    return true;
}

}  // namespace kvt
