/*
 * Translates a face name by a linear search of a constant table, falling back to the name it was
 * given.
 */
#include "Platform/FontFace.h"

#include "Platform/Ascii.h"

namespace kvt {

namespace {

struct SFaceMap {
    const char *pszWindows;
    const char *pszInstalled;
};

// Each row matches a whole name, not a prefix: "Arial Black" needs its own row beside "Arial", and
// a face such as "Arial Narrow" comes back unchanged. Names must stay unique, because the search
// stops at the first match and a second row would never be reached.
constexpr SFaceMap kFaces[] = {
    {"Arial", "DejaVu Sans"},
    {"Arial Black", "DejaVu Sans"},
    {"Helvetica", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Microsoft Sans Serif", "DejaVu Sans"},
    {"MS Shell Dlg", "DejaVu Sans"},
    {"MS Shell Dlg 2", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"System", "DejaVu Sans"},
    {"Courier New", "DejaVu Sans Mono"},
    {"Courier", "DejaVu Sans Mono"},
    {"Consolas", "DejaVu Sans Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Fixedsys", "DejaVu Sans Mono"},
    {"Times New Roman", "DejaVu Serif"},
    {"Times", "DejaVu Serif"},
    {"Georgia", "DejaVu Serif"},
    {"MS Serif", "DejaVu Serif"},
};

}  // namespace

std::string MapFontFace(const std::string &sFace) {
    for (const SFaceMap &face : kFaces) {
        if (CompareNoCaseA(face.pszWindows, sFace.c_str()) == 0) return face.pszInstalled;
    }
    return sFace;
}

}  // namespace kvt
