#include "Platform/ProgressWindow.h"

#include <atomic>
#include <cassert>
#include <charconv>

namespace kvt {

namespace {

// The display while no window toolkit is installed: never open.
class CNoProgressDisplay : public CProgressDisplay {
  public:
    bool IsOpen() override { return false; }
    bool Open() override { return false; }
    void Show(const std::string &) override {}
    void Close() override {}
};

CNoProgressDisplay g_none;
std::atomic<CProgressDisplay *> g_pDefault{&g_none};
std::atomic<CProgressDisplay *> g_pInstalled{nullptr};

}  // namespace

CProgressDisplay &GetProgressDisplay() {
    CProgressDisplay *installed = g_pInstalled.load();
    return installed != nullptr ? *installed : *g_pDefault.load();
}

CProgressDisplay *SetProgressDisplay(CProgressDisplay *pDisplay) {
    return g_pInstalled.exchange(pDisplay);
}

void SetDefaultProgressDisplay(CProgressDisplay *pDisplay) {
    g_pDefault.store(pDisplay != nullptr ? pDisplay : &g_none);
}

bool ParseProgressText(const std::string &text, double *pPercent, std::string *pLine) {
    assert(pPercent != nullptr && pLine != nullptr);
    *pPercent = 0;
    size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        *pLine = text;
        return false;
    }
    double value = 0;
    const char *first = text.data();
    const char *last = text.data() + tab;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) {
        *pLine = text;
        return false;
    }
    *pPercent = value < 0 ? 0 : (value > 100 ? 100 : value);
    *pLine = text.substr(tab + 1);
    return true;
}

}  // namespace kvt
