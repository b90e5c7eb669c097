// CKVT_Font: one named font of the graphic-object registry (Core/Graph/KVTGraph.h):
// its description as the window system's font description, its size, measures and
// font handle; and the weight words of the settings lines.
#pragma once

#include <memory>

#include "Platform/DrawSurface.h"

// The window system's font description, the fields the system sets.
struct SLogFont {
    static constexpr int kFaceSize = 32;  // a face keeps at most kFaceSize - 1 characters

    int lfHeight = 0;  // minus the size: a character height
    int lfWidth = 0;   // average character width; 0 lets the face choose
    int lfWeight = 400;
    unsigned char lfItalic = 0;
    unsigned char lfUnderline = 0;
    unsigned char lfCharSet = 1;  // the default character set
    char lfFaceName[kFaceSize] = {};
};

// A named font. Construction zeroes everything but the weight (400) and character
// set (1); line height 9 and character width 20 until measured. A copy shares the
// font handle of the original.
class CKVT_Font {
  public:
    static constexpr int kNameSize = 101;
    static constexpr int kUnmeasuredLineHeight = 9;
    static constexpr int kUnmeasuredCharWidth = 20;

    CKVT_Font() = default;

    // Stores name (null counts as ""), cut to kNameSize - 1 characters.
    void SetName(const char *name);
    const char *GetName() const { return m_szName; }
    const SLogFont &GetLogFont() const { return m_logFont; }
    int GetSize() const { return m_iSize; }
    int GetLineHeight() const { return m_iLineHeight; }
    int GetCharWidth() const { return m_iCharWidth; }
    // The font handle; null before a successful Create.
    const kvt::SDrawFont *GetFont() const { return m_pFont.get(); }

    // Sets the description: height -|iSize|, size |iSize|, the weight, italic and
    // underline values (as bytes) and the face (null counts as "", cut to 31
    // characters), and makes a new font handle from it. False, with nothing
    // changed, when no font can be made from it (a weight outside 0..1000).
    bool Create(const char *face, int iSize, int iWeight, int iItalic, int iUnderline);

    // Measures the font on surface: line height = text height + external leading
    // + 1, character width = average character width + a third of it. Without
    // text metrics (or without a handle) the measures stay. REQUIRES: surface's
    // selected font may be changed; it is put back.
    void Measure(kvt::CDrawSurface &surface);

    // True for equal size, weight, italic, underline and face (the face without
    // regard to case).
    bool IsSame(const CKVT_Font &other) const;

    // The weight of a settings word, without regard to case: "THIN" 100, "LIGHT"
    // 300, "NORMAL" 400, "MEDIUM" 500, "SEMIBOLD" 600, "BOLD" 700, "EXTRABOLD" 800,
    // "HEAVY" 900; any other text, "" and null 400.
    static int WeightOfText(const char *text);

  private:
    char m_szName[kNameSize] = {};
    SLogFont m_logFont;
    int m_iSize = 0;
    int m_iLineHeight = kUnmeasuredLineHeight;
    int m_iCharWidth = kUnmeasuredCharWidth;
    std::shared_ptr<const kvt::SDrawFont> m_pFont;
};
