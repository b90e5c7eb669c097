/*
 * Passes each log line to the main dialog's status line and to the log writer, opening the day's
 * log before the first one. g_bStarted tells whether that opening is done, g_mtxStart lets one
 * thread do it while others wait, and t_bOpening lets the opening thread log in the meantime. The
 * day folder is chosen at opening, so a run that passes midnight stays in the same file.
 */
#include "Quandrel/AppLogHook.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "Core/System/FileUtil.h"
#include "Core/System/LogWriter.h"
#include "Core/System/Settings.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/PathSlashes.h"
#include "Platform/Ascii.h"
#include "Platform/Clock.h"
#include "Platform/ProgramPath.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/PortfolioManagerApp.h"

namespace {

std::atomic<bool> g_bStarted{false};
std::mutex g_mtxStart;
// Set on the thread that opens the log, so that a line logged while it opens
// goes on without waiting for itself.
thread_local bool t_bOpening = false;

// The program file's name without folder and extension, in lower case.
std::string ProgramLogName() {
    std::string name = kvt::GetProgramFilePath();
    const std::string::size_type slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::string::size_type dot = name.rfind('.');
    // A dot in first place is part of the name: ".tool" stays whole, while "App.Main.exe" becomes
    // "app.main".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    kvt::MakeLowerA(&name[0], name.size());
    return name;
}

void OpenDayLog() {
    if (!ReadIniBool("RELEASE", "WriteLog", 1)) {
        LogWrite("*CLOSELOG", nullptr, 0);
        return;
    }
    const kvt::SysTime st = kvt::LocalTimeNow();
    char folder[kIniPathBufSize];
    GetExeDir(folder);
    PathToSlash(folder);
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", st.iYear, st.iMonth, st.iDay);
    const std::string logs = std::string(folder) + "/logs";
    const std::string day = logs + "/" + date;
    MakeDirs(logs.c_str(), 0);
    MakeDirs(day.c_str(), 0);
    std::string path = day + "/" + ProgramLogName() + ".log";
    // Appending is the default and gives 0; 1 asks for a fresh file.
    const int restart = ReadIniBool("SYS", "LogFileAppend", 1) ? 0 : 1;
    LogWrite("*OPENLOG", &path[0], restart);
    if (CPortfolioManagerApp *app = CPortfolioManagerApp::Instance()) app->SetLogFilePath(path.c_str());
}

}  // namespace

int AppLogHook(const char *channel, char *text, int level) {
    // The acquire load pairs with the release store below, so a thread that sees true also sees
    // what OpenDayLog wrote. Without t_bOpening, a line logged from inside OpenDayLog would lock
    // g_mtxStart a second time on the same thread and hang, as std::mutex is not recursive.
    if (!g_bStarted.load(std::memory_order_acquire) && !t_bOpening) {
        std::lock_guard<std::mutex> lock(g_mtxStart);
        // Checked again under the lock, because another thread may have opened the log while this
        // one waited.
        if (!g_bStarted.load(std::memory_order_relaxed)) {
            t_bOpening = true;
            OpenDayLog();
            t_bOpening = false;
            g_bStarted.store(true, std::memory_order_release);
        }
    }
    if (CPortfolioManagerApp *app = CPortfolioManagerApp::Instance()) {
        if (CLivePortfolioDlg *dlg = app->GetMainWnd()) dlg->SetStatusText(text);
    }
    return LogWrite(channel, text, level);
}

void AppLogHookReset() {
    // Waits for an opening in progress, whose final store would otherwise undo the reset.
    std::lock_guard<std::mutex> lock(g_mtxStart);
    g_bStarted.store(false);
}
