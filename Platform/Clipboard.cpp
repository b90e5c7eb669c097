/*
 * Reading takes one of two routes: with a window application running, the backend is asked on the
 * user-interface thread; otherwise the text comes from the store below, which g_mutex guards.
 */
#include "Platform/Clipboard.h"

#include <mutex>

#include "Platform/GuiBackend.h"
#include "Platform/UiThread.h"

namespace kvt {

namespace {

std::mutex g_mutex;
bool g_bHasText = false;
std::string g_sText;

}  // namespace

int ReadClipboardText(std::string *text) {
    text->clear();
    if (IsGuiRunning()) {
        int result = -1;
        RunOnUiThread([&]() { result = GetGuiBackend()->ReadClipboard(text); });
        return result;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    // The flag, not the text's length, decides: stored "" still gives 0.
    if (!g_bHasText) return -2;
    *text = g_sText;
    return 0;
}

void SetHeadlessClipboardText(const std::string &text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sText = text;
    g_bHasText = true;
}

void ClearHeadlessClipboard() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sText.clear();
    g_bHasText = false;
}

}  // namespace kvt
