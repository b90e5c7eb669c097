/*
 * Works out the configuration dialog's geometry and splits its texts without touching a window.
 * The size and rectangle functions are plain arithmetic on their arguments, and the text functions
 * return new values, so no state is shared and the calls can come in any order. Help text goes
 * through BreakCfgHelpText first, and each resulting line can then be given to
 * ClassifyCfgHelpLine.
 */
#include "Core/Graph/CfgDlgLayout.h"

#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"

namespace {

bool StartsNoCase(const std::string &s, const std::string &prefix) {
    return s.size() >= prefix.size() && CompareNoCase(s.substr(0, prefix.size()).c_str(), prefix.c_str(), 1) == 0;
}

}  // namespace

void CalcCfgDialogSize(int widthPct, int heightPct, const SCfgScreen &screen, int *pWidth,
                       int *pHeight) {
    // A widthPct of 0 or less leaves the caller's *pWidth as the starting value, so it must be set
    // before the call. With a full width of 1024 and 80 percent, 1016 x 0.8 x 2/3 gives 541.
    if (widthPct > 0)
        *pWidth = static_cast<int>(static_cast<float>(screen.iFullWidth - 8) *
                                   static_cast<float>(widthPct) * 0.01f * 0.6666667f);
    if (*pWidth < 500) *pWidth = 500;
    // With the defaults m is 23; at 100 percent the height is 23 + int(722 x 0.61349696) = 465.
    // The height has no lower limit, unlike the width.
    const int m = screen.iMenuHeight + screen.iDlgFrame;
    *pHeight = m + static_cast<int>(static_cast<float>(screen.iFullHeight - 2 * m) *
                                    static_cast<float>(heightPct) * 0.01f * 0.61349696f);
}

SCfgEditorRects CalcCfgEditorRects(int W, int H, int M, const SPixelRect &dialog,
                                   const SPixelRect &tree, int windowWidth, int itemWidth,
                                   bool bCombo) {
    const int x0 = W + tree.right - dialog.left;
    const int y0 = tree.top - dialog.top - M - 3;
    const int y1 = tree.bottom - dialog.top - M;
    const int r = windowWidth - H;
    SCfgEditorRects rc;
    // Both frames share the edge at 6 H, so they meet without a gap.
    rc.upperFrame = {x0, y0, r, y0 + 6 * H};
    rc.lowerFrame = {x0, y0 + 6 * H, r, y1};
    rc.header = {x0 + W, y0 + 3, r - W, y0 + 3 + H};
    rc.help = {x0 + W, y0 + H / 2 + 6 * H, r - 2 * W, y1 - H};
    // Each button is 12 W wide and starts 13 W after the one before it, which leaves one W between
    // them.
    rc.apply = {x0 + W, y0 + 4 * H, x0 + 13 * W, y0 + 5 * H + H / 4};
    rc.restore = {rc.apply.left + 13 * W, rc.apply.top, rc.apply.right + 13 * W, rc.apply.bottom};
    rc.dflt = {rc.restore.left + 13 * W, rc.apply.top, rc.restore.right + 13 * W, rc.apply.bottom};
    rc.editor = {x0 + W, y0 + 2 * H, x0 + W * (itemWidth + 3), y0 + 3 * H};
    if (bCombo) {
        // The combo rectangle is ten character heights tall instead of one and reaches below the
        // upper frame, leaving room for the dropped-down list.
        rc.editor.right += W + 10;
        rc.editor.bottom = y0 + 12 * H;
    }
    return rc;
}

std::vector<std::string> BreakCfgHelpText(const std::string &text) {
    std::vector<std::string> lines;
    std::string line;
    bool bSkipBlanks = false;
    for (char c : text) {
        if (c == '\r') continue;
        // Blanks are skipped only after a wrap; those that follow a line feed stay as indentation.
        if (bSkipBlanks && c == ' ') continue;
        bSkipBlanks = false;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c == ' ' && line.size() >= 79) {
            // The wrap waits for a blank, so a longer word is not split and its line may pass 80
            // characters.
            lines.push_back(line);
            line.clear();
            bSkipBlanks = true;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

ECfgHelpLine ClassifyCfgHelpLine(const std::string &line, std::string *pExtra) {
    if (StartsNoCase(line, "{Line")) return ECfgHelpLine::kRule;
    if (!StartsNoCase(line, "{Pic")) return ECfgHelpLine::kText;
    std::string extra;
    // "{Pic:_2:}" gives "_2". Without a second colon the name runs to the end of the line, and
    // without any colon it is empty.
    const size_t first = line.find(':');
    if (first != std::string::npos) {
        const size_t second = line.find(':', first + 1);
        for (char c : line.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                          : second - first - 1))
            if (c != '{' && c != '}') extra += c;
    }
    if (pExtra) *pExtra = extra;
    return ECfgHelpLine::kPicture;
}

SCfgFontSpec ParseCfgFontSpec(const std::string &setting) {
    SCfgFontSpec spec;
    const size_t bar = setting.find('|');
    std::string face = setting.substr(0, bar);
    const size_t b = face.find_first_not_of(' ');
    // A face of blanks only must be caught here, because substr throws for a start of npos.
    face = b == std::string::npos ? "" : face.substr(b, face.find_last_not_of(' ') - b + 1);
    spec.sFace = face.substr(0, 32);
    // "Arial|12" gives -12, and a setting without "|" gives 0.
    spec.iHeight = bar == std::string::npos ? 0 : -ParseIntC(setting.c_str() + bar + 1);
    return spec;
}
