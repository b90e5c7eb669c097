/*
 * Passes each message to the installed sink or, when there is none, to DefaultSink, which chooses
 * between a wx box and a line on stderr by whether the GUI runs. g_sink is shared by all threads;
 * g_mutex guards its copying and exchange, but not the call.
 */
#include "Platform/MessageBox.h"

#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/window.h>

#include <cstdio>
#include <mutex>
#include <utility>

#include "Platform/UiThread.h"
#include "Platform/WxText.h"

namespace kvt {

namespace {

std::mutex g_mutex;
MsgSink g_sink;

EMsgAnswer ShowWxBox(const MsgRequest &request) {
    long style = request.eButtons == EMsgButtons::kYesNo ? wxYES_NO : wxOK;
    // Any default other than kNo, also the initial kOk, preselects Yes.
    if (request.eButtons == EMsgButtons::kYesNo) {
        style |= request.eDefault == EMsgAnswer::kNo ? wxNO_DEFAULT : wxYES_DEFAULT;
    }
    switch (request.eIcon) {
        case EMsgIcon::kError:
            style |= wxICON_ERROR;
            break;
        case EMsgIcon::kQuestion:
            style |= wxICON_QUESTION;
            break;
        default:
            style |= wxICON_INFORMATION;
            break;
    }
    if (request.bTopmost) style |= wxSTAY_ON_TOP;
    int answer = wxMessageBox(ToWxText(request.sText), ToWxText(request.sCaption), style,
                              static_cast<wxWindow *>(request.hOwner));
    if (request.eButtons == EMsgButtons::kOk) return EMsgAnswer::kOk;
    return answer == wxYES ? EMsgAnswer::kYes : EMsgAnswer::kNo;
}

EMsgAnswer DefaultSink(const MsgRequest &request) {
    if (IsGuiRunning()) {
        EMsgAnswer answer = EMsgAnswer::kOk;
        // The lambda writes to a local by reference, so this relies on RunOnUiThread returning
        // only after the lambda has run.
        RunOnUiThread([&]() { answer = ShowWxBox(request); });
        return answer;
    }
    std::fprintf(stderr, "%s%s%s\n", request.sCaption.c_str(), request.sCaption.empty() ? "" : ": ",
                 request.sText.c_str());
    return request.eButtons == EMsgButtons::kOk ? EMsgAnswer::kOk : request.eDefault;
}

}  // namespace

EMsgAnswer ShowMessage(const MsgRequest &request) {
    MsgSink sink;
    {
        // The sink is copied under the lock and called outside it. A box waiting for its answer
        // thus blocks no other thread, and a sink may itself call SetMessageSink without a
        // deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        sink = g_sink;
    }
    return sink ? sink(request) : DefaultSink(request);
}

MsgSink SetMessageSink(MsgSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // After the swap the parameter holds the former sink.
    std::swap(g_sink, sink);
    return sink;
}

std::string GetWindowTitle(WindowHandle hWnd) {
    if (hWnd == nullptr || !IsGuiRunning()) return std::string();
    std::string title;
    RunOnUiThread([&]() {
        wxScopedCharBuffer utf8 = static_cast<wxWindow *>(hWnd)->GetLabel().utf8_str();
        title.assign(utf8.data(), utf8.length());
    });
    return title;
}

}  // namespace kvt
