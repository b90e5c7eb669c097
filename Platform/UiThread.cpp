/*
 * Runs work on the main thread, directly or through the event loop, where a promise wakes the
 * waiting caller.
 */
#include "Platform/UiThread.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <future>

namespace kvt {

bool IsGuiRunning() {
    return wxTheApp != nullptr && wxTheApp->IsGUI();
}

bool IsUiThread() {
    return wxThread::IsMain();
}

void RunOnUiThread(const std::function<void()> &fn) {
    if (IsUiThread() || !IsGuiRunning()) {
        fn();
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    wxTheApp->CallAfter([&fn, &done]() {
        fn();
        done.set_value();
    });
    // The handler uses fn and done by reference, so this frame must outlive it.
    finished.wait();
}

}  // namespace kvt
