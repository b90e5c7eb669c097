#include "Platform/UiThread.h"

#include <future>

#include "Platform/GuiBackend.h"

namespace kvt {

bool IsGuiRunning() {
    CGuiBackend *gui = GetGuiBackend();
    return gui != nullptr && gui->IsRunning();
}

bool IsUiThread() {
    CGuiBackend *gui = GetGuiBackend();
    return gui == nullptr || gui->IsUiThread();
}

void RunOnUiThread(const std::function<void()> &fn) {
    if (IsUiThread() || !IsGuiRunning()) {
        fn();
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    GetGuiBackend()->Post([&fn, &done]() {
        fn();
        done.set_value();
    });
    finished.wait();
}

}  // namespace kvt
