#include "Core/System/Progress.h"

#include <atomic>

#include "Core/Text/Txt.h"
#include "Platform/ProgressWindow.h"

namespace {

// Off for good once a call asks for it.
std::atomic<bool> g_bProgressEnabled{true};

}  // namespace

int ProgressUpdate(const char *text, int index, int count) {
    float percent = 50.0f;
    // In double, so that no index or count overflows the sums.
    if (count > 1) percent = static_cast<float>((index + 1.0) * 100.0 / (count + 1.0));
    if (percent < -100) {
        g_bProgressEnabled = false;
        return 99;
    }
    if (!g_bProgressEnabled) return 99;
    if (percent < 0) {
        CloseProgress();
        return 1;
    }
    kvt::CProgressDisplay &display = kvt::GetProgressDisplay();
    if (!display.IsOpen() && !display.Open()) return -1;
    CTxt line;
    const long long number = static_cast<long long>(index) + 1;
    if (text != nullptr) {
        line.Format("%.1f\t%lld of %d - %s", percent, number, count, text);
    } else {
        line.Format("%.1f\t%lld of %d", percent, number, count);
    }
    display.Show(std::string(line));
    return 0;
}

void CloseProgress() {
    kvt::CProgressDisplay &display = kvt::GetProgressDisplay();
    if (display.IsOpen()) display.Close();
}
