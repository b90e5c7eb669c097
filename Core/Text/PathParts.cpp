#include "Core/Text/PathParts.h"

#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"

SPathParts SplitPath(std::string_view path) {
    SPathParts parts;
    std::size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':' && kvt::IsAlphaA(path[0])) {
        parts.svDrive = path.substr(0, 2);
        pos = 2;
    }
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos && slash >= pos) {
        parts.svFolder = path.substr(pos, slash + 1 - pos);
        pos = slash + 1;
    }
    const std::string_view file = path.substr(pos);
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        parts.svName = file;
    } else {
        parts.svName = file.substr(0, dot);
        parts.svExt = file.substr(dot + 1);
        parts.bDot = true;
    }
    return parts;
}

std::string PathPart(const SPathParts &parts, int code, std::size_t maxPart) {
    const std::string_view drive = parts.svDrive.substr(0, maxPart);
    const std::string_view folder = parts.svFolder.substr(0, maxPart);
    const std::string_view name = parts.svName.substr(0, maxPart);
    const std::string_view ext = parts.svExt.substr(0, maxPart);
    std::string out;
    const bool bDrive = code == 0 || code == 4 || code == 6 || code == 7;
    const bool bFolder = code == 1 || code == 4 || code == 6 || code == 7;
    const bool bName = code == 2 || code == 5 || code == 6 || code == 7;
    if (bDrive) out += drive;
    if (bFolder) out += folder;
    if (bName) out += name;
    if (code == 3) out += ext;
    if ((code == 5 || code == 7) && parts.bDot) {
        out += '.';
        out += ext;
    }
    return out;
}

int SplitPathPart(const char *path, int selector, CTxt &part) {
    if (selector < 0 || selector > 6) return part.GetLength();
    part.SetTxt(PathPart(SplitPath(path != nullptr ? path : ""), selector).c_str());
    return part.GetLength();
}
