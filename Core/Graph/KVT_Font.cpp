/*
 * Builds a font handle from a description and measures it on a drawing surface. Create fills the
 * description and copies it into a new handle; Measure needs that handle and derives the layout
 * sizes from it. Create leaves the measures alone, so Measure must run again after a change.
 */
#include "Core/Graph/KVT_Font.h"

#include <cstdlib>
#include <cstring>

#include "Core/Text/Fields.h"

void CKVT_Font::SetName(const char *name) {
    std::strncpy(m_szName, name != nullptr ? name : "", kNameSize - 1);
    m_szName[kNameSize - 1] = '\0';
}

bool CKVT_Font::Create(const char *face, int iSize, int iWeight, int iItalic, int iUnderline) {
    // Tested before the first assignment, so a refused weight leaves the old description and
    // handle intact.
    if (iWeight < 0 || iWeight > 1000) return false;
    int size = std::abs(iSize);
    m_logFont.lfHeight = -size;
    m_logFont.lfWeight = iWeight;
    m_logFont.lfItalic = static_cast<unsigned char>(iItalic);
    m_logFont.lfUnderline = static_cast<unsigned char>(iUnderline);
    std::strncpy(m_logFont.lfFaceName, face != nullptr ? face : "", SLogFont::kFaceSize - 1);
    // strncpy writes no terminator when it cuts a long face, so the last byte is set here.
    m_logFont.lfFaceName[SLogFont::kFaceSize - 1] = '\0';
    m_iSize = size;
    kvt::SDrawFont font;
    font.sFace = m_logFont.lfFaceName;
    font.iHeight = m_logFont.lfHeight;
    font.iWeight = iWeight;
    font.bItalic = m_logFont.lfItalic != 0;
    font.bUnderline = m_logFont.lfUnderline != 0;
    m_pFont = std::make_shared<const kvt::SDrawFont>(std::move(font));
    return true;
}

void CKVT_Font::Measure(kvt::CDrawSurface &surface) {
    if (!m_pFont) return;
    kvt::SDrawFont previous = surface.SetFont(*m_pFont);
    kvt::STextMetrics metrics;
    if (surface.GetTextMetrics(&metrics)) {
        // Height 15 with leading 1 gives 17; an average width of 7 gives 9, as the third is
        // rounded down.
        m_iLineHeight = metrics.iHeight + metrics.iExternalLeading + 1;
        m_iCharWidth = metrics.iAveCharWidth + metrics.iAveCharWidth / 3;
    }
    surface.SetFont(previous);
}

bool CKVT_Font::IsSame(const CKVT_Font &other) const {
    // Names, measures and handles are not compared, so two differently named fonts can be the
    // same.
    return m_iSize == other.m_iSize && m_logFont.lfWeight == other.m_logFont.lfWeight &&
           m_logFont.lfItalic == other.m_logFont.lfItalic && m_logFont.lfUnderline == other.m_logFont.lfUnderline &&
           CompareNoCase(m_logFont.lfFaceName, other.m_logFont.lfFaceName, 1) == 0;
}

int CKVT_Font::WeightOfText(const char *text) {
    struct SWeight {
        const char *pszWord;
        int iWeight;
    };
    static const SWeight kWeights[] = {{"THIN", 100},     {"LIGHT", 300}, {"NORMAL", 400},    {"MEDIUM", 500},
                                       {"SEMIBOLD", 600}, {"BOLD", 700},  {"EXTRABOLD", 800}, {"HEAVY", 900}};
    if (text == nullptr) return 400;
    for (const SWeight &weight : kWeights) {
        if (CompareNoCase(text, weight.pszWord, 1) == 0) return weight.iWeight;
    }
    return 400;
}
