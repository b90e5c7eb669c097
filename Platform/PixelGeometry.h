// Rectangles, points and sizes in pixels (or logical units of a drawing surface),
// laid out as the window system's RECT, POINT and SIZE.
#pragma once

// A rectangle in window pixels (right and bottom exclusive, as the window system's).
struct SPixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// A point in window pixels.
struct SPixelPoint {
    int x = 0;
    int y = 0;
};

// A width and height in pixels.
struct SPixelSize {
    int cx = 0;
    int cy = 0;
};

inline bool operator==(const SPixelRect &a, const SPixelRect &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const SPixelRect &a, const SPixelRect &b) { return !(a == b); }
inline bool operator==(const SPixelPoint &a, const SPixelPoint &b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const SPixelPoint &a, const SPixelPoint &b) { return !(a == b); }
inline bool operator==(const SPixelSize &a, const SPixelSize &b) { return a.cx == b.cx && a.cy == b.cy; }
inline bool operator!=(const SPixelSize &a, const SPixelSize &b) { return !(a == b); }
