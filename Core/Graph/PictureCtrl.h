// CPictureCtrl: a window that shows a picture file (JPEG, PNG, BMP, GIF and the
// other formats of the toolkit's image handlers) and plays animated GIF files, the
// frames drawn one after another into an off-screen bitmap with their delays and
// disposal methods; painting copies that bitmap.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Platform/ColorRef.h"
#include "Platform/PixelGeometry.h"

// Playback: Draw arms one one-shot timer per playing control; each tick draws the
// next frame (Step) and arms the timer again with that frame's wait. No other
// thread exists and nothing draws off the user-interface thread. Stop, Unload,
// OnDestroy and the destructor stop the timer at once, so no tick reaches a
// stopped or destroyed control. Every operation runs on the user-interface thread.
class CPictureCtrl : public wxWindow {
  public:
    // One decoded frame of an animated GIF.
    struct SFrame {
        wxBitmap bitmap;  // with the mask of the transparent colour
        int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
        int iDelay = -1;  // hundredths of a second; -1 without a control extension
        int iDisposal = 0;
    };

    // Empty; background 0xFFFFFF; no window.
    CPictureCtrl();
    // Unload, then the window goes.
    ~CPictureCtrl() override;

    // Makes the window at pos in pParent (sized by the picture later). False when
    // the window cannot be made.
    bool Create(wxWindow *pParent, int nId, const SPixelPoint &pos);

    // Reads the whole file at path (system path, Platform/FileSystem.h) and loads
    // it (LoadFromMemory). 1 when the picture is ready to draw; 0 for a missing,
    // unreadable or empty file or one that does not load.
    int Load(const std::string &path);
    // Loads nSize bytes (copied as needed): a file that starts with "GIF" is walked
    // (Core/Graph/GifWalker.h); one frame is a still picture of the logical screen
    // size, several are decoded one by one (a frame that does not decode is left
    // out, a plain-text frame among them; at most CGifWalker::kMaxFrames). Another
    // file is decoded whole as a still picture of its pixel size. The window is then
    // sized to the picture and its surface prepared (PrepareDC). 1 when ready; 0
    // for a GIF without a decodable frame, a short or cut GIF, or data no handler
    // reads. Loading first unloads.
    int LoadFromMemory(const void *pData, std::size_t nSize);
    // Prepares a surface of nWidth x nHeight pixels: the window gets that size
    // without moving, the bitmap is filled with the background colour, which
    // becomes the system's button face. 1; 0 for a size that cannot be had.
    int PrepareDC(int nWidth, int nHeight);
    // Nothing (0) before the surface is prepared. An animated picture starts to
    // play (unless it plays already) and the result is 0; a still picture is drawn
    // onto the surface, the window repainted, and the result is 1 (0 without one).
    int Draw();
    // Ends playing at once (the timer stopped); nothing when not playing.
    void Stop();
    // Stop, then drops the pictures, frames and surface: the constructed state.
    void Unload();

    // True for a GIF of which more than one frame was decoded.
    bool IsAnimated() const { return m_bIsGif && m_arrFrames.size() > 1; }
    bool IsPlaying() const { return m_bPlaying; }
    // One step of the animation: the disposal of the frame shown last (2: its
    // rectangle to the background colour; 3: the saved area back), after the last
    // frame the whole surface cleared, then the next frame drawn (its area saved
    // first for disposal 3) and the window repainted. Returns the frame's wait in
    // ms (GetFrameWait); 0 when there is nothing to animate.
    int Step();
    // The wait after a frame of iDelay hundredths: iDelay x 10 ms when the delay is
    // 5 or more, else 100 ms (a frame without a control extension, -1, too).
    static int GetFrameWait(int iDelay);

    int GetPictureWidth() const { return m_nWidth; }
    int GetPictureHeight() const { return m_nHeight; }
    COLORREF GetBackgroundColor() const { return m_background; }
    const std::vector<SFrame> &GetFrames() const { return m_arrFrames; }
    // The frame Step draws next.
    int GetCurrentFrame() const { return m_iCurrent; }
    // The surface as an image (invalid before PrepareDC).
    wxImage GetSurfaceImage() const;

  private:
    void OnPaint(wxPaintEvent &event);
    void OnDestroy(wxWindowDestroyEvent &event);
    // A tick of the play timer: one Step, then the timer armed with its wait.
    void OnPlayTimer(wxTimerEvent &event);
    // Fills rect of the surface with the background colour.
    void FillSurface(const wxRect &rect);
    // Decodes one image file; an invalid image when no handler reads it.
    static wxImage Decode(const void *pData, std::size_t nSize, wxBitmapType type);

    SPixelRect m_rcSource;  // part to paint; empty paints all
    int m_nWidth = 0;
    int m_nHeight = 0;
    COLORREF m_background = 0xFFFFFF;
    int m_iCurrent = 0;
    int m_iShown = -1;  // frame on the surface whose disposal is still to come
    std::size_t m_nDataSize = 0;
    bool m_bIsGif = false;
    bool m_bPrepared = false;
    wxBitmap m_surface;
    wxBitmap m_saved;  // area under a frame with disposal 3
    wxPoint m_ptSaved;
    wxBitmap m_single;  // the still picture
    wxPoint m_ptSingle;
    std::vector<SFrame> m_arrFrames;

    wxTimer m_timer;          // one-shot, armed with each frame's wait
    bool m_bPlaying = false;  // between Draw of an animation and Stop
};
