// Initialising the component model for the calling thread, which the speech of
// the trading-platform library needs on Windows.
#pragma once

namespace kvt {

// Failure results of InitComForThread, as the component model numbers them.
constexpr int kComUnexpected = static_cast<int>(0x8000FFFFu);
constexpr int kComOutOfMemory = static_cast<int>(0x8007000Eu);
constexpr int kComInvalidArg = static_cast<int>(0x80070057u);

// Initialises the component model for the calling thread (CoInitialize on
// Windows; other systems have nothing to initialise). Result: the system's code:
// 0 or above succeeded (1: it was initialised before); below 0 a failure, among
// them the three above, and "changed mode" when the thread runs another model.
int InitComForThread();

}  // namespace kvt
