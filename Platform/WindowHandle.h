// The opaque handle by which platform-independent code names a window of the
// user interface (owner of a message box, clipboard owner).
#pragma once

namespace kvt {

// A native window: a wxWindow * on this platform; null names no window.
using WindowHandle = void *;

}  // namespace kvt
