#include "Platform/Wx/CairoPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kvt {

namespace {

// The first pixel whose centre lies at or after v.
int FirstPixelFrom(double v) {
    return static_cast<int>(std::ceil(v - 0.5));
}

bool IsWhole(double v) {
    return v == std::floor(v) && std::fabs(v) < 1e9;
}

}  // namespace

CCairoPixels::CCairoPixels(cairo_t *cr) : m_pCairo(cr) {
    if (cr == nullptr || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE) return;
    const cairo_operator_t op = cairo_get_operator(cr);
    if (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_SOURCE) return;
    cairo_surface_t *surface = cairo_get_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return;
    double xScale = 0, yScale = 0, xOffset = 0, yOffset = 0;
    cairo_surface_get_device_scale(surface, &xScale, &yScale);
    cairo_surface_get_device_offset(surface, &xOffset, &yOffset);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (xScale != 1 || yScale != 1 || m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0) return;
    m_dx = m.x0 + xOffset;
    m_dy = m.y0 + yOffset;
    if (!IsWhole(m_dx) || !IsWhole(m_dy)) return;

    cairo_rectangle_list_t *list = cairo_copy_clip_rectangle_list(cr);
    const bool bRects = list->status == CAIRO_STATUS_SUCCESS;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    for (int i = 0; bRects && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t &r = list->rectangles[i];
        const double left = r.x + m_dx, top = r.y + m_dy;
        if (!IsWhole(left) || !IsWhole(top) || !IsWhole(r.width) || !IsWhole(r.height)) {
            m_clip.clear();
            cairo_rectangle_list_destroy(list);
            return;
        }
        const SBox box{std::max(static_cast<int>(left), 0), std::max(static_cast<int>(top), 0),
                       std::min(static_cast<int>(left + r.width), width), std::min(static_cast<int>(top + r.height), height)};
        if (box.right > box.left && box.bottom > box.top) m_clip.push_back(box);
    }
    cairo_rectangle_list_destroy(list);
    if (!bRects) return;

    m_pSurface = surface;
    m_pData = cairo_image_surface_get_data(surface);
    m_iStride = cairo_image_surface_get_stride(surface);
}

void CCairoPixels::FillBox(double x0, double y0, double x1, double y1, COLORREF color) {
    const int left = FirstPixelFrom(std::min(x0, x1) + m_dx);
    const int right = FirstPixelFrom(std::max(x0, x1) + m_dx);
    const int top = FirstPixelFrom(std::min(y0, y1) + m_dy);
    const int bottom = FirstPixelFrom(std::max(y0, y1) + m_dy);
    // Opaque: the format's pixel of the colour, alpha full.
    const uint32_t pixel =
        0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
    for (const SBox &clip : m_clip) {
        const int l = std::max(left, clip.left), r = std::min(right, clip.right);
        const int t = std::max(top, clip.top), b = std::min(bottom, clip.bottom);
        if (r <= l || b <= t) continue;
        // Copies cairo keeps of the pixels (when the surface was a source) go first.
        cairo_surface_flush(m_pSurface);
        for (int y = t; y < b; ++y) {
            uint32_t *row = reinterpret_cast<uint32_t *>(m_pData + static_cast<ptrdiff_t>(y) * m_iStride);
            std::fill(row + l, row + r, pixel);
        }
        cairo_surface_mark_dirty_rectangle(m_pSurface, l, t, r - l, b - t);
    }
}

}  // namespace kvt
