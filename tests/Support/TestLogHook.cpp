/*
 * LogHook keeps a copy of each line unless the mode is kWriteOnly, and the mode also picks its
 * return value. The mode is atomic and the list has a mutex, so threads may log while a test reads
 * or clears.
 */
#include "tests/Support/TestLogHook.h"

#include <atomic>
#include <mutex>

#include "Core/System/Log.h"
#include "Core/System/LogWriter.h"

namespace kvt_test {

namespace {

std::atomic<ELogHookMode> g_eMode{ELogHookMode::kCollect};

struct Kept {
    std::mutex mtx;
    std::vector<LoggedLine> arrLines;
};

// Never destroyed: lines may still come while the program ends.
Kept &KeptLines() {
    static Kept *k = new Kept;
    return *k;
}

}  // namespace

ELogHookMode SetLogHookMode(ELogHookMode mode) {
    // Swapping in one step returns exactly the mode replaced, which ScopedLogHookMode later puts
    // back.
    return g_eMode.exchange(mode);
}

std::vector<LoggedLine> LoggedLines() {
    Kept &k = KeptLines();
    std::lock_guard<std::mutex> lock(k.mtx);
    return k.arrLines;
}

std::vector<std::string> LoggedTexts(const std::string &channel) {
    std::vector<std::string> out;
    for (const LoggedLine &line : LoggedLines()) {
        // A line with a null channel does not match, not even when channel is empty.
        if (line.bHasChannel && line.sChannel == channel) out.push_back(line.sText);
    }
    return out;
}

void ClearLoggedLines() {
    Kept &k = KeptLines();
    std::lock_guard<std::mutex> lock(k.mtx);
    k.arrLines.clear();
}

}  // namespace kvt_test

int LogHook(const char *channel, char *text, int level) {
    using kvt_test::ELogHookMode;
    // Read once, so a line is kept and answered under the same mode even if another thread changes
    // it meanwhile.
    const ELogHookMode mode = kvt_test::g_eMode.load();
    if (mode != ELogHookMode::kWriteOnly) {
        kvt_test::LoggedLine line;
        line.bHasChannel = channel != nullptr;
        if (channel != nullptr) line.sChannel = channel;
        if (text != nullptr) line.sText = text;
        line.iLevel = level;
        kvt_test::Kept &k = kvt_test::KeptLines();
        // The lock ends with this block and is not held during LogWrite.
        std::lock_guard<std::mutex> lock(k.mtx);
        k.arrLines.push_back(std::move(line));
    }
    switch (mode) {
        case ELogHookMode::kCollect:
            return 0;
        case ELogHookMode::kCollectAndDecline:
            return -1;
        default:
            return LogWrite(channel, text, level);
    }
}
