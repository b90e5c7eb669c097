// CGifWalker: a walk over the blocks of a GIF file in memory: the logical screen
// and its global colour table, each block's length, frames skipped or cut out as
// stand-alone GIF files with their delay, disposal and rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One frame cut out of a GIF: the file's header, logical screen descriptor and
// global colour table, the frame's blocks (its graphic control extension, any
// application or comment blocks after it, and its image descriptor or plain-text
// extension with their data) and a trailer.
struct SGifFrame {
    std::vector<std::uint8_t> arrGif;
    int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;  // pixels; 0 for a plain-text frame
    int iDelay = -1;                                   // hundredths of a second; -1 without a control extension
    int iDisposal = 0;                                 // 0..7; 0 without a control extension
    bool bImage = false;                               // false for a plain-text frame
};

// Walks nSize bytes that it does not own; they must outlive the walker. Every
// field read is checked against the data: the walk never reads past its end.
class CGifWalker {
  public:
    // Frames a file may have; later ones are left out.
    static constexpr int kMaxFrames = 1000;

    // Starts on pData: 1 when it begins with "GIF", the 13 bytes of header and
    // logical screen descriptor and the global colour table are there (the read
    // position is then the first block); else 0 and the walker is empty.
    int Open(const std::uint8_t *pData, std::size_t nSize);

    int GetScreenWidth() const { return m_nScreenWidth; }
    int GetScreenHeight() const { return m_nScreenHeight; }
    // Bytes of the global colour table, 0 without one.
    int GetColorTableSize() const { return m_nColorTable; }
    std::size_t GetReadPos() const { return m_nPos; }
    // Back to the first block.
    void Rewind() { m_nPos = m_nFirstBlock; }

    // Moves past the block at the read position: 1; 0 (position unchanged) for an
    // unrecognised block, the trailer's end, or a block that would end beyond the
    // data.
    int SkipBlock();
    // Moves past one frame (application and comment blocks first, then an image
    // descriptor or plain-text extension, alone or after a graphic control
    // extension with application and comment blocks between): 1; 0 at the trailer,
    // an unrecognised or cut block (the position is then left where the frame
    // began).
    int SkipNextFrame();
    // As SkipNextFrame, and cuts the frame out into *pFrame: 1; 0 with *pFrame
    // untouched.
    int ExtractNextFrame(SGifFrame *pFrame);
    // The frames from the first block on, at most kMaxFrames (more are logged);
    // the read position ends at the first block.
    int CountFrames();

  private:
    // Length of the block at nPos, or 0 when it is unrecognised or cut.
    std::size_t BlockLength(std::size_t nPos) const;
    // Length of the data sub-blocks from nPos, their zero included, or 0 when cut.
    std::size_t SubBlocksLength(std::size_t nPos) const;
    // The extension label at nPos (0 when no extension starts there).
    int ExtensionAt(std::size_t nPos) const;
    // Walks one frame from the read position: its first block's position (its
    // control extension, else the image) in *pStart and the control extension's
    // (or 0) in *pControl, the image or plain text block's in *pImage. Moves past
    // the frame and returns true, or leaves the position and returns false.
    bool WalkFrame(std::size_t *pStart, std::size_t *pControl, std::size_t *pImage);

    const std::uint8_t *m_pData = nullptr;
    std::size_t m_nSize = 0;
    std::size_t m_nPos = 0;
    std::size_t m_nFirstBlock = 0;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    int m_nColorTable = 0;
};
