// CRealtimeLatch: finds the first real-time bar of a strategy. Historical bars
// arrive at once after loading, so the first bar that comes more than a given time
// after the first question is the first real-time bar; its number is kept.
#pragma once

#include <chrono>

namespace nivrel {

// The latch with its stopwatch. The clock is a monotonic one (local time may jump
// at daylight-saving changes); tests give a clock of their own. Not thread-safe:
// the caller serialises.
class CRealtimeLatch {
  public:
    using Clock = std::chrono::steady_clock;
    using NowFn = Clock::time_point (*)();

    // now: the clock to read; null means Clock::now.
    explicit CRealtimeLatch(NowFn now = nullptr) : m_pNow(now != nullptr ? now : &Clock::now) {}

    // Result: the latched bar (above 0) once one is latched, whatever is passed;
    // otherwise -1. The first call starts the stopwatch. A call that comes more than
    // seconds after that start with bar above 0 latches bar (a negative seconds
    // latches at the first such call).
    int Check(int bar, int seconds) {
        if (m_iBar > 0) return m_iBar;
        const Clock::time_point now = m_pNow();
        if (!m_bStarted) {
            m_tStart = now;
            m_bStarted = true;
        }
        if (now - m_tStart > std::chrono::seconds(seconds) && bar > 0) m_iBar = bar;
        return m_iBar;
    }

  private:
    NowFn m_pNow;
    bool m_bStarted = false;
    Clock::time_point m_tStart{};
    int m_iBar = -1;
};

}  // namespace nivrel
