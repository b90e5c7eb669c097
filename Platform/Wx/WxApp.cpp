#include "Platform/Wx/WxApp.h"

#include <clocale>

#include "Platform/ScreenSurface.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Platform/Wx/WxPlatform.h"

namespace kvt {

void PrepareWxProcess() {
    std::setlocale(LC_NUMERIC, "C");
    InstallWxPlatform();
    SetScreenSurfaceFactory([]() -> std::unique_ptr<CDrawSurface> { return CWxDrawSurface::CreateScreen(); });
}

bool CWxApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    PrepareWxProcess();
    return true;
}

}  // namespace kvt
