/*
 * Decodes a picture into one still bitmap or a list of GIF frames and composes it on an off-screen
 * surface that painting copies to the window. Loading must succeed, with PrepareDC as its last
 * step, before Draw or Step does anything. Draw puts a still picture on the surface at once; for
 * an animation it arms the timer, and each tick runs Step and arms the timer again with the wait
 * Step returns. m_iCurrent and m_iShown carry the position between ticks.
 */
#include "Core/Graph/PictureCtrl.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstring>
#include <utility>

#include "Core/Graph/GifWalker.h"
#include "Core/System/Log.h"
#include "Platform/FileSystem.h"
#include "Platform/SystemColor.h"

namespace {

// COLORREF keeps red in its lowest byte: 0x0000FF gives wxColour(255, 0, 0).
wxColour ToWxColour(COLORREF color) { return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void EnsureImageHandlers() {
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr || wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr)
        wxInitAllImageHandlers();
}

}  // namespace

CPictureCtrl::CPictureCtrl() : m_timer(this) {
    Bind(wxEVT_TIMER, &CPictureCtrl::OnPlayTimer, this, m_timer.GetId());
}

CPictureCtrl::~CPictureCtrl() {
    // The base class may still send the destroy event once this class's members are gone, and
    // OnDestroy would then use a dead timer.
    Unbind(wxEVT_DESTROY, &CPictureCtrl::OnDestroy, this);
    Unload();
}

bool CPictureCtrl::Create(wxWindow *pParent, int nId, const SPixelPoint &pos) {
    if (!wxWindow::Create(pParent, nId, wxPoint(pos.x, pos.y), wxSize(1, 1), wxBORDER_NONE)) return false;
    // Keeps the toolkit from erasing the window before each paint, which would flicker between
    // frames.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPictureCtrl::OnPaint, this);
    Bind(wxEVT_DESTROY, &CPictureCtrl::OnDestroy, this);
    return true;
}

int CPictureCtrl::Load(const std::string &path) {
    std::string data;
    if (kvt::ReadWholeFile(path, &data) != 0 || data.empty()) {
        Unload();
        return 0;
    }
    return LoadFromMemory(data.data(), data.size());
}

wxImage CPictureCtrl::Decode(const void *pData, std::size_t nSize, wxBitmapType type) {
    EnsureImageHandlers();
    wxLogNull quiet;
    wxMemoryInputStream stream(pData, nSize);
    wxImage image;
    if (!image.LoadFile(stream, type)) return wxImage();
    return image;
}

int CPictureCtrl::LoadFromMemory(const void *pData, std::size_t nSize) {
    Unload();
    if (pData == nullptr || nSize == 0) return 0;
    m_nDataSize = nSize;
    const auto *pBytes = static_cast<const std::uint8_t *>(pData);
    // The size test comes first so that memcmp does not read past a buffer of one or two bytes.
    if (nSize < 3 || std::memcmp(pBytes, "GIF", 3) != 0) {
        const wxImage image = Decode(pData, nSize, wxBITMAP_TYPE_ANY);
        if (!image.IsOk()) return 0;
        m_single = wxBitmap(image);
        m_nWidth = image.GetWidth();
        m_nHeight = image.GetHeight();
        return PrepareDC(m_nWidth, m_nHeight);
    }
    m_bIsGif = true;
    CGifWalker walker;
    if (!walker.Open(pBytes, nSize)) return 0;
    m_nWidth = walker.GetScreenWidth();
    m_nHeight = walker.GetScreenHeight();
    const int nFrames = walker.CountFrames();
    if (nFrames == 0) return 0;
    SGifFrame cut;
    if (nFrames == 1) {
        // The cut supplies only the frame's offset here; the pixels come from decoding the whole
        // file.
        walker.ExtractNextFrame(&cut);
        const wxImage image = Decode(pData, nSize, wxBITMAP_TYPE_GIF);
        if (!image.IsOk()) return 0;
        m_single = wxBitmap(image);
        m_ptSingle = wxPoint(cut.nLeft, cut.nTop);
        return PrepareDC(m_nWidth, m_nHeight);
    }
    for (int i = 0; i < nFrames && walker.ExtractNextFrame(&cut); ++i) {
        if (!cut.bImage) continue;  // plain text: nothing the decoder draws
        const wxImage image = Decode(cut.arrGif.data(), cut.arrGif.size(), wxBITMAP_TYPE_GIF);
        if (!image.IsOk()) continue;
        SFrame frame;
        frame.bitmap = wxBitmap(image);
        frame.nLeft = cut.nLeft;
        frame.nTop = cut.nTop;
        frame.nWidth = cut.nWidth;
        frame.nHeight = cut.nHeight;
        frame.iDelay = cut.iDelay;
        frame.iDisposal = cut.iDisposal;
        m_arrFrames.push_back(std::move(frame));
    }
    if (m_arrFrames.empty()) return 0;
    if (m_arrFrames.size() == 1) {
        // One frame left: it is shown as a still picture.
        m_single = m_arrFrames[0].bitmap;
        m_ptSingle = wxPoint(m_arrFrames[0].nLeft, m_arrFrames[0].nTop);
        // An empty list makes IsAnimated false, so Draw takes the still-picture path.
        m_arrFrames.clear();
    }
    return PrepareDC(m_nWidth, m_nHeight);
}

int CPictureCtrl::PrepareDC(int nWidth, int nHeight) {
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 0x7FFF || nHeight > 0x7FFF) return 0;
    // A picture can be loaded and animated without a window; only resizing and repainting need the
    // handle.
    if (GetHandle() != nullptr) SetSize(wxSize(nWidth, nHeight));
    wxBitmap surface;
    if (!surface.Create(nWidth, nHeight, 24) || !surface.IsOk()) return 0;
    m_surface = surface;
    m_background = kvt::GetSystemColor(kvt::ESystemColor::kBtnFace);
    FillSurface(wxRect(0, 0, nWidth, nHeight));
    m_bPrepared = true;
    return 1;
}

void CPictureCtrl::FillSurface(const wxRect &rect) {
    wxMemoryDC dc(m_surface);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(m_background)));
    dc.DrawRectangle(rect);
}

int CPictureCtrl::Draw() {
    if (!m_bPrepared) return 0;
    if (IsAnimated()) {
        if (IsPlaying()) return 0;
        // Set before the timer starts, because OnPlayTimer ignores a tick while this is false.
        m_bPlaying = true;
        m_timer.StartOnce(1);  // the first frame at the next turn of the event loop
        return 0;
    }
    if (!m_single.IsOk()) return 0;
    {
        // A bitmap can be selected into only one memory DC at a time, so the block ends this one
        // before OnPaint selects the surface.
        wxMemoryDC dc(m_surface);
        dc.DrawBitmap(m_single, m_ptSingle, true);
    }
    if (GetHandle() != nullptr) Refresh(false);
    return 1;
}

void CPictureCtrl::OnPlayTimer(wxTimerEvent &) {
    if (!m_bPlaying) return;
    const int nWait = Step();
    // A wait of 0 ends the chain of ticks, and the second test keeps a stopped animation from
    // being armed again.
    if (nWait > 0 && m_bPlaying) m_timer.StartOnce(nWait);
}

void CPictureCtrl::Stop() {
    m_bPlaying = false;
    m_timer.Stop();
}

// A delay of 5 gives 50 ms but 4 gives 100 ms.
int CPictureCtrl::GetFrameWait(int iDelay) { return iDelay >= 5 ? iDelay * 10 : 100; }

int CPictureCtrl::Step() {
    if (!m_bPrepared || !IsAnimated()) return 0;
    const int nFrames = static_cast<int>(m_arrFrames.size());
    {
        wxMemoryDC dc(m_surface);
        // m_iShown is -1 until the first frame is drawn, so the first step disposes of nothing and
        // uses the surface as PrepareDC filled it.
        if (m_iShown >= 0) {
            const SFrame &shown = m_arrFrames[m_iShown];
            if (shown.iDisposal == 2) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(ToWxColour(m_background)));
                dc.DrawRectangle(shown.nLeft, shown.nTop, shown.nWidth, shown.nHeight);
            } else if (shown.iDisposal == 3 && m_saved.IsOk()) {
                dc.DrawBitmap(m_saved, m_ptSaved, false);
                m_saved = wxBitmap();
            }
            if (m_iCurrent == 0) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(ToWxColour(m_background)));
                dc.DrawRectangle(0, 0, m_nWidth, m_nHeight);
            }
        }
        const SFrame &frame = m_arrFrames[m_iCurrent];
        if (frame.iDisposal == 3) {
            // Clipped to the surface, since GetSubBitmap needs a rectangle inside the bitmap and a
            // frame may reach beyond the logical screen.
            const wxRect area =
                wxRect(frame.nLeft, frame.nTop, frame.nWidth, frame.nHeight).Intersect(wxRect(0, 0, m_nWidth, m_nHeight));
            // The surface must leave the DC while GetSubBitmap reads it, and go back before the
            // frame is drawn.
            dc.SelectObject(wxNullBitmap);
            m_saved = area.IsEmpty() ? wxBitmap() : m_surface.GetSubBitmap(area);
            m_ptSaved = area.GetTopLeft();
            dc.SelectObject(m_surface);
        }
        dc.DrawBitmap(frame.bitmap, frame.nLeft, frame.nTop, true);
    }
    m_iShown = m_iCurrent;
    m_iCurrent = (m_iCurrent + 1) % nFrames;
    if (GetHandle() != nullptr) Refresh(false);
    // m_iCurrent has already moved on, so the wait is taken from m_iShown, the frame just drawn.
    return GetFrameWait(m_arrFrames[m_iShown].iDelay);
}

void CPictureCtrl::Unload() {
    Stop();
    m_rcSource = SPixelRect();
    m_nWidth = m_nHeight = 0;
    m_background = 0xFFFFFF;
    m_iCurrent = 0;
    m_iShown = -1;
    m_nDataSize = 0;
    m_bIsGif = false;
    m_bPrepared = false;
    m_surface = wxBitmap();
    m_saved = wxBitmap();
    m_single = wxBitmap();
    m_ptSingle = m_ptSaved = wxPoint();
    m_arrFrames.clear();
}

wxImage CPictureCtrl::GetSurfaceImage() const {
    return m_surface.IsOk() ? m_surface.ConvertToImage() : wxImage();
}

void CPictureCtrl::OnPaint(wxPaintEvent &) {
    // Made even when there is nothing to paint: a paint handler needs its wxPaintDC, or the system
    // may keep asking for the same repaint.
    wxPaintDC dc(this);
    if (!m_bPrepared) return;
    wxMemoryDC source(m_surface);
    if (m_rcSource.Width() > 0) {
        dc.Blit(0, 0, m_rcSource.Width(), m_rcSource.Height(), &source, m_rcSource.left, m_rcSource.top);
    } else {
        dc.Blit(0, 0, m_nWidth, m_nHeight, &source, 0, 0);
    }
}

void CPictureCtrl::OnDestroy(wxWindowDestroyEvent &event) {
    // Destroy events also travel up from child windows; only this window's own end may stop the
    // timer.
    if (event.GetEventObject() == this) Stop();
    event.Skip();
}
