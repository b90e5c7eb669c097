// CGifBuilder: small GIF files made block by block for the tests of the GIF walk
// and the picture control, with a fixed four-colour global table: 0 white, 1 red,
// 2 green, 3 blue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ColorRef.h"

namespace kvt_test {

// The colours of the table, as COLORREF.
constexpr COLORREF kGifWhite = 0xFFFFFF;
constexpr COLORREF kGifRed = 0x0000FF;
constexpr COLORREF kGifGreen = 0x00FF00;
constexpr COLORREF kGifBlue = 0xFF0000;

class CGifBuilder {
  public:
    // Header "GIF89a", a nWidth x nHeight logical screen and the colour table.
    CGifBuilder(int nWidth, int nHeight);

    // A graphic control extension: delay (hundredths), disposal, the transparent
    // colour index (-1: none).
    CGifBuilder &Control(int iDelay, int iDisposal, int iTransparent = -1);
    // An image descriptor with its data: nWidth x nHeight pixels of colour indexes
    // (row by row); an empty pixels fills with iFill.
    CGifBuilder &Image(int nLeft, int nTop, int nWidth, int nHeight, int iFill,
                       const std::vector<std::uint8_t> &pixels = {});
    CGifBuilder &Comment(const std::string &text);
    CGifBuilder &Application();
    CGifBuilder &PlainText(const std::string &text);
    CGifBuilder &Trailer();

    // The bytes so far; their count marks where the next block begins.
    const std::vector<std::uint8_t> &Bytes() const { return m_arrBytes; }
    std::size_t Size() const { return m_arrBytes.size(); }

  private:
    void SubBlocks(const std::vector<std::uint8_t> &data);
    void U16(int n);

    std::vector<std::uint8_t> m_arrBytes;
};

}  // namespace kvt_test
