/*
 * Fetches plain text from the desktop clipboard on the user-interface thread when a window
 * application runs, else from a string that the threads of the process share under a mutex.
 */
#include "Platform/Clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <mutex>

#include "Platform/UiThread.h"

namespace kvt {

namespace {

std::mutex g_mutex;
// Kept apart from the string, so that a stored empty text reads as success and not as -2, no text.
bool g_bHasText = false;
std::string g_sText;

int ReadDesktopClipboard(std::string *text) {
    wxClipboardLocker locker;
    if (!locker) return -1;
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) {
        return -2;
    }
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return -3;
    wxScopedCharBuffer utf8 = data.GetText().utf8_str();
    text->assign(utf8.data(), utf8.length());
    return 0;
}

}  // namespace

int ReadClipboardText(std::string *text) {
    text->clear();
    if (IsGuiRunning()) {
        // Stays at -1 unless the call on the user-interface thread stores a result.
        int result = -1;
        RunOnUiThread([&]() { result = ReadDesktopClipboard(text); });
        return result;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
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
