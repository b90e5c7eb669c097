// The GIF walk on small hand-made files: the logical screen, each block kind's
// length, frames counted and cut out with their delay, disposal and rectangle, and
// files cut inside each block kind, which the walk never reads past.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Core/Graph/GifWalker.h"
#include "tests/Graph/GifBuilder.h"

namespace {

using kvt_test::CGifBuilder;

constexpr std::size_t kHead = 13 + 12;  // header, screen and the 4-colour table

TEST(GifWalker, ScreenAndBlockLengths) {
    CGifBuilder gif(40, 30);
    std::vector<std::size_t> ends;
    gif.Application();
    ends.push_back(gif.Size());
    gif.Comment("made by hand");
    ends.push_back(gif.Size());
    gif.Control(10, 2);
    ends.push_back(gif.Size());
    gif.PlainText("Hi");
    ends.push_back(gif.Size());
    gif.Image(2, 3, 5, 4, 1);
    ends.push_back(gif.Size());
    gif.Trailer();
    ends.push_back(gif.Size());
    CGifWalker walker;
    ASSERT_EQ(walker.Open(gif.Bytes().data(), gif.Size()), 1);
    EXPECT_EQ(walker.GetScreenWidth(), 40);
    EXPECT_EQ(walker.GetScreenHeight(), 30);
    EXPECT_EQ(walker.GetColorTableSize(), 12);
    EXPECT_EQ(walker.GetReadPos(), kHead);
    EXPECT_EQ(ends[0], kHead + 14 + 5) << "application block: 14 and its sub-blocks (3 bytes in one, the zero)";
    EXPECT_EQ(ends[2] - ends[1], 8u);
    for (std::size_t end : ends) {
        ASSERT_EQ(walker.SkipBlock(), 1);
        EXPECT_EQ(walker.GetReadPos(), end);
    }
    EXPECT_EQ(walker.SkipBlock(), 0) << "past the trailer";

    // An unrecognised block stops the walk.
    std::vector<std::uint8_t> odd(gif.Bytes().begin(), gif.Bytes().begin() + kHead);
    odd.insert(odd.end(), {0x21, 0x77, 0, 0x3B});
    ASSERT_EQ(walker.Open(odd.data(), odd.size()), 1);
    EXPECT_EQ(walker.SkipBlock(), 0);
    EXPECT_EQ(walker.CountFrames(), 0);
}

TEST(GifWalker, FramesAreCutWithTheirDelayDisposalAndRectangle) {
    CGifBuilder gif(20, 10);
    gif.Control(10, 0).Image(0, 0, 20, 10, 1);
    gif.Application().Control(4, 2).Comment("between").Image(2, 1, 6, 5, 2);
    gif.Control(0, 3).Image(4, 2, 3, 3, 3);
    gif.Control(50, 1).Image(1, 1, 2, 2, 1);
    gif.Image(5, 5, 4, 4, 2);  // no control extension
    gif.Comment("not a frame").Trailer();
    const struct {
        int iDelay, iDisposal, nLeft, nTop, nWidth, nHeight;
    } expected[] = {{10, 0, 0, 0, 20, 10}, {4, 2, 2, 1, 6, 5}, {0, 3, 4, 2, 3, 3}, {50, 1, 1, 1, 2, 2},
                    {-1, 0, 5, 5, 4, 4}};
    CGifWalker walker;
    ASSERT_EQ(walker.Open(gif.Bytes().data(), gif.Size()), 1);
    EXPECT_EQ(walker.CountFrames(), 5);
    for (const auto &e : expected) {
        SGifFrame frame;
        ASSERT_EQ(walker.ExtractNextFrame(&frame), 1);
        EXPECT_TRUE(frame.bImage);
        EXPECT_EQ(frame.iDelay, e.iDelay);
        EXPECT_EQ(frame.iDisposal, e.iDisposal);
        EXPECT_EQ(frame.nLeft, e.nLeft);
        EXPECT_EQ(frame.nTop, e.nTop);
        EXPECT_EQ(frame.nWidth, e.nWidth);
        EXPECT_EQ(frame.nHeight, e.nHeight);
        // A stand-alone GIF: the file's head, the frame's blocks, a trailer.
        ASSERT_GT(frame.arrGif.size(), kHead + 1);
        EXPECT_EQ(std::memcmp(frame.arrGif.data(), gif.Bytes().data(), kHead), 0);
        EXPECT_EQ(frame.arrGif.back(), 0x3B);
        const std::uint8_t first = frame.arrGif[kHead];
        EXPECT_TRUE(first == 0x21 || first == 0x2C);
    }
    SGifFrame none;
    EXPECT_EQ(walker.ExtractNextFrame(&none), 0);
    EXPECT_TRUE(none.arrGif.empty());

    // The application block before the second frame's control extension stays out
    // of its cut; the comment between control and image is in.
    walker.Rewind();
    SGifFrame first, second;
    walker.ExtractNextFrame(&first);
    walker.ExtractNextFrame(&second);
    EXPECT_EQ(second.arrGif[kHead], 0x21);
    EXPECT_EQ(second.arrGif[kHead + 1], 0xF9);
    EXPECT_EQ(second.arrGif[kHead + 8 + 1], 0xFE);
}

TEST(GifWalker, PlainTextCountsAsAFrame) {
    CGifBuilder gif(20, 10);
    gif.Control(20, 0).PlainText("Hello").Image(0, 0, 2, 2, 1).Trailer();
    CGifWalker walker;
    ASSERT_EQ(walker.Open(gif.Bytes().data(), gif.Size()), 1);
    EXPECT_EQ(walker.CountFrames(), 2);
    SGifFrame frame;
    ASSERT_EQ(walker.ExtractNextFrame(&frame), 1);
    EXPECT_FALSE(frame.bImage);
    EXPECT_EQ(frame.iDelay, 20);
}

TEST(GifWalker, FileCutInsideEachBlockKindNeverReadsPastItsEnd) {
    CGifBuilder gif(20, 10);
    std::vector<std::size_t> frameEnds;
    gif.Application().Control(10, 0).Image(0, 0, 4, 4, 1);
    frameEnds.push_back(gif.Size());
    gif.Comment("note").Control(20, 2).PlainText("Hi");
    frameEnds.push_back(gif.Size());
    gif.Image(1, 1, 3, 3, 2);
    frameEnds.push_back(gif.Size());
    gif.Trailer();
    const std::vector<std::uint8_t> &full = gif.Bytes();
    for (std::size_t n = 0; n < full.size(); ++n) {
        // Each cut in a buffer of its own size, so the sanitizers see any read past it.
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + n);
        CGifWalker walker;
        const int iOpen = walker.Open(cut.empty() ? nullptr : cut.data(), cut.size());
        if (n < kHead) {
            EXPECT_EQ(iOpen, 0) << n;
            continue;
        }
        ASSERT_EQ(iOpen, 1) << n;
        int nExpected = 0;
        for (std::size_t end : frameEnds) nExpected += end <= n ? 1 : 0;
        EXPECT_EQ(walker.CountFrames(), nExpected) << "cut at " << n;
        SGifFrame frame;
        int nCut = 0;
        while (walker.ExtractNextFrame(&frame)) ++nCut;
        EXPECT_EQ(nCut, nExpected) << "cut at " << n;
    }
    CGifWalker walker;
    const std::uint8_t notGif[16] = {'G', 'I', 'X'};
    EXPECT_EQ(walker.Open(notGif, sizeof notGif), 0);
    // A table announced but missing.
    std::vector<std::uint8_t> noTable(full.begin(), full.begin() + 13);
    EXPECT_EQ(walker.Open(noTable.data(), noTable.size()), 0);
}

}  // namespace
