// Sizes of window parts that the system's layouts are computed from, with the
// values the classic Windows look gives them (the menu bar's height and the
// dialog frame's width, in pixels).
#pragma once

namespace kvt {

// Height of a menu bar (SM_CYMENU).
inline constexpr int kMenuBarHeight = 20;
// Width of a dialog's frame (SM_CXDLGFRAME).
inline constexpr int kDialogFrameWidth = 3;

}  // namespace kvt
