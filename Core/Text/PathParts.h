// The parts of a path as the Windows runtime's splitter gives them (drive, folder,
// name, extension) and the part codes that CTxt::GetFileTxt and SplitPathPart take.
// The one splitter of the system: every path split goes through SplitPath.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CTxt;

// A path split into its four parts, each a view into the split text.
struct SPathParts {
    std::string_view svDrive;   // "X:" when the path starts with an ASCII letter and ':'
    std::string_view svFolder;  // after the drive, up to and with the last '/' or '\'
    std::string_view svName;    // after the folder, up to the last '.'
    std::string_view svExt;     // after that '.'; "" when the name has none
    bool bDot = false;          // the name had a '.' (svExt follows it)
};

// Splits path. The views point into path, which must outlive the result.
SPathParts SplitPath(std::string_view path);

// Part code of parts: 0 drive, 1 folder, 2 name, 3 extension without its dot,
// 4 drive and folder, 5 name with the dot and extension, 6 drive, folder and name,
// 7 all of them; any other code gives "". Each of the four parts is cut to its first
// maxPart characters before they are put together.
std::string PathPart(const SPathParts &parts, int code,
                     std::size_t maxPart = std::string_view::npos);

// part becomes part selector (codes 0 to 6 above, parts uncut) of path (null counts
// as ""); any other selector leaves part as it was. Result: the length of part.
int SplitPathPart(const char *path, int selector, CTxt &part);
