// Font faces of the settings (Windows faces such as "Arial") as installed faces of
// this machine (DejaVu, from Debian fonts-dejavu-core).
#pragma once

#include <string>

namespace kvt {

// The installed face to draw sFace with: "DejaVu Sans" for the common Windows sans
// faces (Arial, Tahoma, Verdana, MS Sans Serif, Segoe UI, ...), "DejaVu Sans Mono"
// for the fixed faces (Courier New, Consolas, Lucida Console, ...), "DejaVu Serif"
// for the serif faces (Times New Roman, Georgia, ...), compared without regard to
// case; any other face unchanged. The settings keep the face as written.
std::string MapFontFace(const std::string &sFace);

}  // namespace kvt
