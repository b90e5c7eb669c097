#include "Platform/ScreenSurface.h"

#include <utility>

namespace kvt {

namespace {

ScreenSurfaceFactory &Factory() {
    static ScreenSurfaceFactory s_factory;
    return s_factory;
}

}  // namespace

std::unique_ptr<CDrawSurface> CreateScreenSurface() {
    if (!Factory()) return nullptr;
    return Factory()();
}

ScreenSurfaceFactory SetScreenSurfaceFactory(ScreenSurfaceFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

}  // namespace kvt
