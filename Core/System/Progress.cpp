#include "Core/System/Progress.h"

#include <atomic>
#include <charconv>
#include <string>

#include "Core/Text/Txt.h"
#include "Platform/ProgressWindow.h"

namespace {

// Off for good once a call asks for it.
std::atomic<bool> g_bProgressEnabled{true};

// "%.1f\t%lld of %d" (percent, number, count) in the C locale, followed by " - "
// and text when text is not null. Made without printf: a load shows one per line.
std::string ProgressLine(float percent, long long number, int count, const char *text) {
    char buf[64];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(percent),
                                           std::chars_format::fixed, 1);
    std::string line(buf, r.ptr);
    line += '\t';
    r = std::to_chars(buf, buf + sizeof buf, number);
    line.append(buf, r.ptr);
    line += " of ";
    r = std::to_chars(buf, buf + sizeof buf, count);
    line.append(buf, r.ptr);
    if (text != nullptr) {
        line += " - ";
        line += text;
    }
    return line;
}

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
    display.Show(ProgressLine(percent, static_cast<long long>(index) + 1, count, text));
    return 0;
}

void CloseProgress() {
    kvt::CProgressDisplay &display = kvt::GetProgressDisplay();
    if (display.IsOpen()) display.Close();
}
