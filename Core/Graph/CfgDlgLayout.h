// CfgDlgLayout: the configuration dialog's layout worked out without a window:
// the dialog's size from the screen, the editor panel's rectangles from the font
// and the window rectangles, the help text's lines and the font settings.
#pragma once

#include <string>
#include <vector>

#include "Platform/PixelGeometry.h"

// The screen as the dialog's size is computed from it: the menu bar's height, the
// dialog frame's width and the client area of a maximised window.
struct SCfgScreen {
    int iMenuHeight = 20;
    int iDlgFrame = 3;
    int iFullWidth = 1024;
    int iFullHeight = 768;
};

// The dialog's size: *pWidth (given the template width, 400 unless changed) becomes
// (full width - 8) x widthPct% x 2/3 when widthPct is above 0, then at least 500;
// *pHeight becomes M + (full height - 2M) x heightPct% x 0.61349696, where M is the
// menu height plus the frame width (single precision, truncated).
void CalcCfgDialogSize(int widthPct, int heightPct, const SCfgScreen &screen, int *pWidth,
                       int *pHeight);

// The editor panel's rectangles, in the dialog's client pixels.
struct SCfgEditorRects {
    SPixelRect upperFrame, lowerFrame, header, help, apply, restore, dflt, editor;
};

// The panel for character width W and height H, M = menu height + frame width,
// the dialog's and the tree's window rectangles, the dialog window's width, the
// parameter's editor width in characters and whether its editor is a combo box.
SCfgEditorRects CalcCfgEditorRects(int W, int H, int M, const SPixelRect &dialog,
                                   const SPixelRect &tree, int windowWidth, int itemWidth,
                                   bool bCombo);

// The lines of a help text: carriage returns dropped; a line ends at a line feed,
// or at a blank that is at least its 80th character (that blank and the blanks
// after it dropped). A text ending in a line feed has no empty last line.
std::vector<std::string> BreakCfgHelpText(const std::string &text);

// Kinds of help lines.
enum class ECfgHelpLine { kText, kPicture, kRule };

// The kind of line: "{Pic" (any case) a picture, whose extra name (the text between
// its first and second ":" without "{" and "}") goes to *pExtra; "{Line" a rule.
ECfgHelpLine ClassifyCfgHelpLine(const std::string &line, std::string *pExtra);

// A font setting "face|height": the face before the first "|", blanks trimmed, at
// most 32 characters; the height the negative of the integer after it (pixels).
struct SCfgFontSpec {
    std::string sFace;
    int iHeight = 0;
};
SCfgFontSpec ParseCfgFontSpec(const std::string &setting);
