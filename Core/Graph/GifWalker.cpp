/*
 * Steps through a GIF in memory one block at a time, working out each block's full length before
 * moving, so a cut or unknown block stops the walk. Open must succeed first; it sets the first
 * block, and the skipping and extracting methods then advance one shared read position. Both frame
 * methods rely on WalkFrame to group blocks into a frame, and counting frames moves the same
 * position, so it also restarts a walk in progress.
 */
#include "Core/Graph/GifWalker.h"

#include <cstring>

#include "Core/System/Log.h"

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr int kApplication = 0xFF;
constexpr int kComment = 0xFE;
constexpr int kControl = 0xF9;
constexpr int kPlainText = 0x01;
constexpr std::size_t kHeaderAndScreen = 13;

// Low byte first, as GIF stores its numbers: the bytes 0x2C 0x01 give 44 + 256 = 300.
int U16At(const std::uint8_t *p) { return p[0] | (p[1] << 8); }

// Bytes of a colour table whose packed byte is b.
int ColorTableSize(std::uint8_t b) { return (b & 0x80) ? 3 * (1 << ((b & 7) + 1)) : 0; }

}  // namespace

// The walker is reset before the checks, so a failed Open also drops the previous data, and later
// calls find size 0 and return 0.
int CGifWalker::Open(const std::uint8_t *pData, std::size_t nSize) {
    *this = CGifWalker();
    if (pData == nullptr || nSize < kHeaderAndScreen || std::memcmp(pData, "GIF", 3) != 0) return 0;
    // Byte 10 is within the 13 bytes just checked. If it is 0xF7, the table takes 3 * 256 = 768
    // bytes and the first block starts at 781.
    const int nTable = ColorTableSize(pData[10]);
    if (nSize < kHeaderAndScreen + nTable) return 0;
    m_pData = pData;
    m_nSize = nSize;
    m_nScreenWidth = U16At(pData + 6);
    m_nScreenHeight = U16At(pData + 8);
    m_nColorTable = nTable;
    m_nFirstBlock = m_nPos = kHeaderAndScreen + nTable;
    return 1;
}

// An empty chain is a single zero byte and gives 1, which leaves 0 free to mean cut. The bytes 03
// a b c 00 give 5; a length that jumps past the end just ends the loop.
std::size_t CGifWalker::SubBlocksLength(std::size_t nPos) const {
    std::size_t q = nPos;
    while (q < m_nSize) {
        const std::size_t nLen = m_pData[q];
        ++q;
        if (nLen == 0) return q - nPos;
        q += nLen;
    }
    return 0;
}

int CGifWalker::ExtensionAt(std::size_t nPos) const {
    if (nPos + 1 >= m_nSize || m_pData[nPos] != kExtension) return 0;
    return m_pData[nPos + 1];
}

std::size_t CGifWalker::BlockLength(std::size_t nPos) const {
    if (m_pData == nullptr || nPos >= m_nSize) return 0;
    std::size_t nFixed = 0;
    if (m_pData[nPos] == kTrailer) return 1;
    if (m_pData[nPos] == kImage) {
        if (m_nSize - nPos < 10) return 0;
        // Ten descriptor bytes and the LZW code size byte make 11; a local colour table, sized by
        // the packed byte at offset 9, lies between them.
        nFixed = 11 + ColorTableSize(m_pData[nPos + 9]);
    } else {
        switch (ExtensionAt(nPos)) {
            case kApplication: nFixed = 14; break;
            case kComment: nFixed = 2; break;
            case kPlainText: nFixed = 15; break;
            case kControl: return m_nSize - nPos >= 8 ? 8 : 0;
            default: return 0;
        }
    }
    if (m_nSize - nPos < nFixed) return 0;
    const std::size_t nData = SubBlocksLength(nPos + nFixed);
    return nData == 0 ? 0 : nFixed + nData;
}

int CGifWalker::SkipBlock() {
    const std::size_t nLen = BlockLength(m_nPos);
    if (nLen == 0) return 0;
    m_nPos += nLen;
    return 1;
}

// Notes before the control extension are passed over and stay outside the frame, as *pStart is set
// after them; notes between it and the image are inside. Blocks never start before offset 13, so 0
// in *pControl can mean none.
bool CGifWalker::WalkFrame(std::size_t *pStart, std::size_t *pControl, std::size_t *pImage) {
    const std::size_t nBegin = m_nPos;
    auto skipNotes = [this] {
        for (int e = ExtensionAt(m_nPos); e == kApplication || e == kComment; e = ExtensionAt(m_nPos)) {
            if (!SkipBlock()) return false;
        }
        return true;
    };
    bool bOk = skipNotes();
    *pStart = m_nPos;
    *pControl = 0;
    if (bOk && ExtensionAt(m_nPos) == kControl) {
        *pControl = m_nPos;
        bOk = SkipBlock() && skipNotes();
    }
    *pImage = m_nPos;
    const bool bFrame = m_nPos < m_nSize && (m_pData[m_nPos] == kImage || ExtensionAt(m_nPos) == kPlainText);
    if (bOk && bFrame && SkipBlock()) return true;
    m_nPos = nBegin;
    return false;
}

int CGifWalker::SkipNextFrame() {
    std::size_t nStart = 0, nControl = 0, nImage = 0;
    return WalkFrame(&nStart, &nControl, &nImage) ? 1 : 0;
}

int CGifWalker::ExtractNextFrame(SGifFrame *pFrame) {
    std::size_t nStart = 0, nControl = 0, nImage = 0;
    if (!WalkFrame(&nStart, &nControl, &nImage)) return 0;
    // Built in a local and moved out at the end, so the caller's frame changes only on success.
    SGifFrame frame;
    const std::size_t nHead = kHeaderAndScreen + m_nColorTable;
    frame.arrGif.reserve(nHead + (m_nPos - nStart) + 1);
    frame.arrGif.assign(m_pData, m_pData + nHead);
    frame.arrGif.insert(frame.arrGif.end(), m_pData + nStart, m_pData + m_nPos);
    frame.arrGif.push_back(kTrailer);
    if (nControl != 0) {
        frame.iDelay = U16At(m_pData + nControl + 4);
        // Bits 2 to 4 hold the disposal: 0x09 >> 2 is 2.
        frame.iDisposal = (m_pData[nControl + 3] >> 2) & 7;
    }
    frame.bImage = m_pData[nImage] == kImage;
    if (frame.bImage) {
        frame.nLeft = U16At(m_pData + nImage + 1);
        frame.nTop = U16At(m_pData + nImage + 3);
        frame.nWidth = U16At(m_pData + nImage + 5);
        frame.nHeight = U16At(m_pData + nImage + 7);
    }
    *pFrame = std::move(frame);
    return 1;
}

int CGifWalker::CountFrames() {
    Rewind();
    int nFrames = 0;
    while (SkipNextFrame()) {
        // Tested after a successful skip, so exactly kMaxFrames frames log nothing; one more does.
        if (nFrames == kMaxFrames) {
            LogTrace("Picture", 0, "GIF with more than %d frames: the rest is left out", kMaxFrames);
            break;
        }
        ++nFrames;
    }
    Rewind();
    return nFrames;
}
