/*
 * Assembles a GIF in memory by appending each block's bytes to one growing vector. The constructor
 * writes the head, and each further call adds one block and returns the builder, so that calls can
 * be chained in file order. Variable data passes through SubBlocks, which adds the length bytes
 * and the closing zero. Nothing checks the order: Control has to come right before the image or
 * text it governs, and Trailer last.
 */
#include "tests/Graph/GifBuilder.h"

#include <algorithm>

namespace kvt_test {

CGifBuilder::CGifBuilder(int nWidth, int nHeight) {
    const std::string header = "GIF89a";
    m_arrBytes.assign(header.begin(), header.end());
    U16(nWidth);
    U16(nHeight);
    m_arrBytes.insert(m_arrBytes.end(), {0x91, 0, 0});  // table of 4 colours
    m_arrBytes.insert(m_arrBytes.end(), {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255});
}

// Low byte first, as GIF stores its words: 300 becomes 0x2C, 0x01. Bits above the sixteenth are
// dropped.
void CGifBuilder::U16(int n) {
    m_arrBytes.push_back(static_cast<std::uint8_t>(n));
    m_arrBytes.push_back(static_cast<std::uint8_t>(n >> 8));
}

// 300 bytes become 255 and its data, 45 and its data, then 0. Empty data gives the zero alone.
void CGifBuilder::SubBlocks(const std::vector<std::uint8_t> &data) {
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        m_arrBytes.push_back(static_cast<std::uint8_t>(n));
        m_arrBytes.insert(m_arrBytes.end(), data.begin() + i, data.begin() + i + n);
    }
    m_arrBytes.push_back(0);
}

// The disposal sits above the transparency bit: disposal 2 with a transparent colour gives 2 << 2
// | 1 = 9.
CGifBuilder &CGifBuilder::Control(int iDelay, int iDisposal, int iTransparent) {
    m_arrBytes.insert(m_arrBytes.end(),
                      {0x21, 0xF9, 4, static_cast<std::uint8_t>((iDisposal << 2) | (iTransparent >= 0 ? 1 : 0))});
    U16(iDelay);
    m_arrBytes.push_back(static_cast<std::uint8_t>(iTransparent >= 0 ? iTransparent : 0));
    m_arrBytes.push_back(0);
    return *this;
}

// Colour indexes must be 0 to 3, since 4 and 5 are control codes; a non-empty pixels needs nWidth
// * nHeight entries.
CGifBuilder &CGifBuilder::Image(int nLeft, int nTop, int nWidth, int nHeight, int iFill,
                                const std::vector<std::uint8_t> &pixels) {
    m_arrBytes.push_back(0x2C);
    U16(nLeft);
    U16(nTop);
    U16(nWidth);
    U16(nHeight);
    m_arrBytes.push_back(0);  // no local table, not interlaced
    m_arrBytes.push_back(2);  // minimum code size: codes of 3 bits, clear 4, end 5
    // Every pixel after a clear code, so that codes stay 3 bits wide.
    std::vector<std::uint8_t> data;
    unsigned nBits = 0, nCount = 0;
    // Codes are packed from the low bit up: 4, 1, 4 give 4 + 8 + 256 = 268, so byte 0x0C goes out
    // and one bit waits.
    auto put = [&](unsigned code) {
        nBits |= code << nCount;
        nCount += 3;
        while (nCount >= 8) {
            data.push_back(static_cast<std::uint8_t>(nBits));
            nBits >>= 8;
            nCount -= 8;
        }
    };
    for (int i = 0; i < nWidth * nHeight; ++i) {
        put(4);
        put(pixels.empty() ? static_cast<unsigned>(iFill) : pixels[i]);
    }
    put(5);
    if (nCount > 0) data.push_back(static_cast<std::uint8_t>(nBits));
    SubBlocks(data);
    return *this;
}

CGifBuilder &CGifBuilder::Comment(const std::string &text) {
    m_arrBytes.insert(m_arrBytes.end(), {0x21, 0xFE});
    SubBlocks(std::vector<std::uint8_t>(text.begin(), text.end()));
    return *this;
}

CGifBuilder &CGifBuilder::Application() {
    const std::string id = "NETSCAPE2.0";
    m_arrBytes.insert(m_arrBytes.end(), {0x21, 0xFF, 11});
    m_arrBytes.insert(m_arrBytes.end(), id.begin(), id.end());
    SubBlocks({1, 0, 0});
    return *this;
}

CGifBuilder &CGifBuilder::PlainText(const std::string &text) {
    m_arrBytes.insert(m_arrBytes.end(), {0x21, 0x01, 12, 0, 0, 0, 0, 40, 0, 10, 0, 8, 10, 1, 0});
    SubBlocks(std::vector<std::uint8_t>(text.begin(), text.end()));
    return *this;
}

CGifBuilder &CGifBuilder::Trailer() {
    m_arrBytes.push_back(0x3B);
    return *this;
}

}  // namespace kvt_test
