// The screen's drawing surface, for measuring fonts outside a paint: the window
// toolkit installs a factory at start-up; without one (headless programs) there is
// no screen surface.
#pragma once

#include <functional>
#include <memory>

#include "Platform/DrawSurface.h"

namespace kvt {

using ScreenSurfaceFactory = std::function<std::unique_ptr<CDrawSurface>()>;

// A new surface on the screen, owned by the caller, or null when no toolkit has
// installed a factory or the factory fails. User-interface thread only.
std::unique_ptr<CDrawSurface> CreateScreenSurface();

// Installs factory (an empty function uninstalls); returns the previous one.
ScreenSurfaceFactory SetScreenSurfaceFactory(ScreenSurfaceFactory factory);

}  // namespace kvt
