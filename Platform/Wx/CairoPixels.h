// CCairoPixels: solid boxes written straight into the pixels under a cairo context,
// for the drawing surface's lines and rectangles along the axes: the pixels that
// cairo's own fill of the box without anti-aliasing sets, without the setup that
// cairo spends on every shape.
#pragma once

#include <cairo.h>

#include <vector>

#include "Platform/DrawSurface.h"

namespace kvt {

class CCairoPixels {
  public:
    // Ready when cr draws opaque colours without anti-aliasing on an RGB24 or ARGB32
    // image surface, its user space a whole-pixel shift of the surface's pixels,
    // clipped to whole-pixel rectangles. The object stands for that state of cr: it
    // must not be used once cr's clip, transformation, target, operator or
    // anti-aliasing changed. REQUIRES: cr outlives the object.
    explicit CCairoPixels(cairo_t *cr);
    CCairoPixels(const CCairoPixels &) = delete;
    CCairoPixels &operator=(const CCairoPixels &) = delete;

    // The context the object was made for.
    cairo_t *Context() const { return m_pCairo; }

    bool IsReady() const { return m_pData != nullptr; }

    // Sets to color every pixel, within the clip, whose centre lies in the box from
    // (x0, y0) to (x1, y1) in user coordinates (corners in any order): a centre on
    // the box's left or top edge is inside, one on its right or bottom edge outside.
    // cairo is told of the pixels written. REQUIRES: IsReady().
    void FillBox(double x0, double y0, double x1, double y1, COLORREF color);

  private:
    struct SBox {
        int left, top, right, bottom;  // surface pixels, right and bottom outside
    };

    cairo_t *m_pCairo;
    cairo_surface_t *m_pSurface = nullptr;
    unsigned char *m_pData = nullptr;
    int m_iStride = 0;
    double m_dx = 0;  // user to surface pixels
    double m_dy = 0;
    std::vector<SBox> m_clip;
};

}  // namespace kvt
