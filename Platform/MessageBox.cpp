/*
 * Hands each message box request to the installed sink or, when none is set, to a default that
 * picks the running GUI, the Windows system box or stderr. The lock on g_sink covers just the copy
 * or swap of the sink, not its run.
 */
#include "Platform/MessageBox.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "Platform/GuiBackend.h"
#include "Platform/UiThread.h"
#ifdef _WIN32
#include "Platform/Win32/SystemMessageBox.h"
#endif

namespace kvt {

namespace {

std::mutex g_mutex;
MsgSink g_sink;

EMsgAnswer DefaultSink(const MsgRequest &request) {
    if (IsGuiRunning()) {
        EMsgAnswer answer = EMsgAnswer::kOk;
        // The lambda fills a local by reference, so RunOnUiThread has to return after it has run,
        // not before.
        RunOnUiThread([&]() { answer = GetGuiBackend()->ShowBox(request); });
        return answer;
    }
#ifdef _WIN32
    return ShowSystemMessageBox(request);
#endif
    std::fprintf(stderr, "%s%s%s\n", request.sCaption.c_str(), request.sCaption.empty() ? "" : ": ",
                 request.sText.c_str());
    return request.eButtons == EMsgButtons::kOk ? EMsgAnswer::kOk : request.eDefault;
}

}  // namespace

EMsgAnswer ShowMessage(const MsgRequest &request) {
    MsgSink sink;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Calling a copy outside the lock lets a sink call ShowMessage or SetMessageSink itself
        // without deadlock.
        sink = g_sink;
    }
    return sink ? sink(request) : DefaultSink(request);
}

MsgSink SetMessageSink(MsgSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // After the swap the parameter holds the previous sink.
    std::swap(g_sink, sink);
    return sink;
}

std::string GetWindowTitle(WindowHandle hWnd) {
    if (hWnd == nullptr || !IsGuiRunning()) return std::string();
    std::string title;
    RunOnUiThread([&]() { title = GetGuiBackend()->WindowTitle(hWnd); });
    return title;
}

}  // namespace kvt
