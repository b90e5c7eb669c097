// Fuzz target of the GIF walk: the input is walked block by block and frame by
// frame, and every frame cut out of it must walk again as one frame.
#include <cstdint>
#include <cstdlib>

#include "Core/Graph/GifWalker.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    CGifWalker walker;
    if (!walker.Open(data, size)) return 0;
    while (walker.SkipBlock()) {
    }
    const int nFrames = walker.CountFrames();
    SGifFrame frame;
    for (int i = 0; i < nFrames; ++i) {
        if (!walker.ExtractNextFrame(&frame)) std::abort();
        CGifWalker cut;
        if (!cut.Open(frame.arrGif.data(), frame.arrGif.size()) || cut.CountFrames() != 1) std::abort();
    }
    return 0;
}
