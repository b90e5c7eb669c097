// The main dialog's logic: start, layout and load, window position, timer,
// caption, buttons, host operations, exit and stop.
#include "Quandrel/LivePortfolioDlg.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/System/Settings.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Fields.h"
#include "Platform/GuiBackend.h"
#include "Platform/MessageBox.h"
#include "Platform/UiThread.h"
#include "Quandrel/ClosePositionDlg.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioManagerApp.h"
#include "Quandrel/PositionDlg.h"
#include "Quandrel/PriceUpdateThread.h"
#include "Quandrel/RefModeText.h"

namespace {

constexpr char kLogChannel[] = "Quandrel";
constexpr const char *kVersion = kAppVersion;
constexpr const char *kTitle = kAppProductTitle;
constexpr char kDefaultWindowPos[] = "52,999,49,617";
constexpr char kBrokerWarning[] =
    "This Portfolio Manager View is automatically synchronized to\nthe Interactive Broker(IB) "
    "Portfolio content\nso any manual changes you now make might be lost on\nthe next IB "
    "synchronizing portfolio event!";

int Width(const SPixelRect &rc) {
    return rc.right - rc.left;
}

int Height(const SPixelRect &rc) {
    return rc.bottom - rc.top;
}

// The file name of path without folder and extension.
std::string FileTitle(const char *path) {
    std::string name = path;
    const std::string::size_type slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

// The status text handed from other threads to the user-interface thread: the
// newest text waits here until the posted call shows it.
struct CLivePortfolioDlg::SStatusChannel {
    std::mutex mtx;
    CMainWindowView *pView = nullptr;  // null while no window is bound
    std::string sPending;
    bool bPosted = false;

    // On the user-interface thread: shows the pending text.
    void Deliver() {
        std::string text;
        {
            std::lock_guard<std::mutex> lock(mtx);
            bPosted = false;
            if (pView == nullptr) return;
            text.swap(sPending);
        }
        // The view is only unbound on this thread, so it is still there.
        pView->SetStatusText(text);
    }
};

CLivePortfolioDlg::CLivePortfolioDlg() : m_pStatus(std::make_shared<SStatusChannel>()) {}

CLivePortfolioDlg::~CLivePortfolioDlg() {
    SetExiting();
    if (m_pPortfolio) m_pPortfolio->SetStopFlag(1);
    if (m_thrPrice.joinable()) m_thrPrice.join();
    m_pPortfolio.reset();
    AttachView(nullptr);
}

void CLivePortfolioDlg::AttachView(CMainWindowView *pView) {
    m_pView = pView;
    std::lock_guard<std::mutex> lock(m_pStatus->mtx);
    m_pStatus->pView = pView;
}

kvt::WindowHandle CLivePortfolioDlg::Owner() const {
    return m_pView != nullptr ? m_pView->Handle() : nullptr;
}

// ---- Start and layout ----

int CLivePortfolioDlg::OnInitDialog() {
    UpdateCaption();
    if (m_iDemo) {
        m_pView->MoveWindow(100, 100, 1000, 700);
        SetPlayButton(EPlayImage::kPlaying);
    } else {
        RestoreWindowPos();
    }
    CTxt msg;
    LayoutPortfolio('I', msg);
    ShowRefMode();
    if (!m_iDemo && !StartPriceThread()) LogTrace(kLogChannel, 1, "View Thread start failed");
    m_iTimerId = m_pView->StartTimer(kTimerId, kTimerPeriodMs);
    m_pView->FocusRefModeButton();
    m_iInitialised = 1;
    return 1;
}

void CLivePortfolioDlg::RestoreWindowPos() {
    CTxt pos;
    ReadIniTxt("SYS", "MainWindowPos", kDefaultWindowPos, pos);
    if (pos.IsFilled()) {
        const int left = StrFldInt(TxtStr(pos), ',', 1);
        const int width = StrFldInt(TxtStr(pos), ',', 2);
        const int top = StrFldInt(TxtStr(pos), ',', 3);
        const int height = StrFldInt(TxtStr(pos), ',', 4);
        auto inRange = [](int v) { return v >= 0 && v <= 4096; };
        if (inRange(left) && inRange(width) && inRange(height)) m_pView->MoveWindow(left, top, width, height);
    }
    StoreWindowPos(m_pView->GetWindowRect());
}

void CLivePortfolioDlg::StoreWindowPos(const SPixelRect &rc) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", rc.left, Width(rc), rc.top, Height(rc));
    WriteIniTxt("SYS", "MainWindowPos", text);
}

int CLivePortfolioDlg::LayoutPortfolio(char mode, CTxt &msg) {
    m_rcWindow = m_pView->GetWindowRect();
    ++m_iLayoutBusy;
    const SPixelRect rc = m_pView->SizeFrame(Width(m_rcWindow) - 38, Height(m_rcWindow) - 110);
    if (mode == 'I' && !m_pPortfolio) {
        m_pPortfolio = std::make_unique<CKVTPortfolio>();
        m_pPortfolio->SetQuitHandler([this](int code) {
            if (m_pView != nullptr) m_pView->EndDialog(code);
        });
        m_pPortfolio->SetDefaultGraphObjects();
        m_pPortfolio->SetOuterRect(rc);
        if (!m_pView->CreatePortfolioWindow(*m_pPortfolio, rc)) {
            LogTrace(kLogChannel, 1, "Cannot create the portfolio window");
        }
        m_pPortfolio->SetMargins(5, 10);
        m_pPortfolio->SetHost(this);
        if (m_iDemo) {
            if (m_pPortfolio->StartDemo(msg) < 0) {
                ShowMsg(TxtStr(msg), 2, Owner());
            } else {
                UpdateCaption();
                LogTrace(kLogChannel, 1, "%s", TxtStr(msg));
            }
        } else if (m_iBrokerMirror && !StartBrokerMirror(msg)) {
            // The mirror stays in memory: the last normal portfolio is not loaded in
            // its place, where it would be saved over with the broker's positions.
        } else {
            CTxt lastFile;
            ReadIniTxt("Portfolio", "LastFile", nullptr, lastFile);
            CTxt path = lastFile;
            if (m_iBrokerMirror) {
                path = m_sCmdLineFile;  // the broker mirror's portfolio file
            } else if (m_sCmdLineFile.IsFilled() && IsRegularFile(TxtStr(m_sCmdLineFile), 0)) {
                path = m_sCmdLineFile;
            }
            const int ret = m_pPortfolio->LoadPortfolio(TxtStr(path), msg);
            if (m_iBrokerMirror && CompareNoCase(TxtStr(path), kAppBrokerMirrorFile, 1) == 0) {
                // The broker mirror's file is rewritten on every start: the last
                // normal portfolio stays the one the next start opens.
                WriteIniTxt("Portfolio", "LastFile", TxtStr(lastFile));
            }
            if (ret < 0) {
                ShowMsg(TxtStr(msg), 2, Owner());
            } else {
                UpdateCaption();
                LogTrace(kLogChannel, 1, "%s", TxtStr(msg));
            }
        }
    }
    if (mode == 'S' && m_pPortfolio) {
        m_pPortfolio->MoveToRect(rc);
        m_pView->InvalidateFrame();
    }
    --m_iLayoutBusy;
    return 0;
}

void CLivePortfolioDlg::OnSize() {
    if (!m_iInitialised) return;
    StoreWindowPos(m_pView->GetWindowRect());
    CTxt msg;
    LayoutPortfolio('S', msg);
}

void CLivePortfolioDlg::OnMove() {
    if (!m_iInitialised) return;
    const SPixelRect rc = m_pView->GetWindowRect();
    if (rc.left >= 0 && rc.top >= 0) StoreWindowPos(rc);
}

void CLivePortfolioDlg::OnTimer(int id) {
    if (id != kTimerId || m_iExiting.load()) return;
    if (m_iBrokerMirror && m_pPortfolio) SyncBrokerMirror();
    if (m_pPortfolio) m_pPortfolio->UpdateFromQuoteFiles();
    // The demo build picks its reference mode on its own thread.
    if (m_pPortfolio && m_pPortfolio->GetRefMode() != m_iShownRefMode) ShowRefMode();
    m_pView->InvalidateFrame();
}

void CLivePortfolioDlg::ShowRefMode() {
    if (!m_pPortfolio) return;
    m_iShownRefMode = m_pPortfolio->GetRefMode();
    CTxt text;
    GetRefModeText(*m_pPortfolio, text);
    m_pView->SetRefModeText(TxtStr(text));
}

// ---- Caption and buttons ----

void CLivePortfolioDlg::UpdateCaption() {
    if (m_iBrokerMirror) {
        m_sCaption.Format("%s (%s) - IB Mode", kTitle, kVersion);
    } else if (m_iDemo) {
        m_sCaption.Format("Demo Mode - %s (%s)", kTitle, kVersion);
    } else if (m_pPortfolio && m_pPortfolio->GetFilePath().IsFilled()) {
        m_sCaption.Format("%s - %s (%s)", FileTitle(TxtStr(m_pPortfolio->GetFilePath())).c_str(),
                          kTitle, kVersion);
    } else {
        m_sCaption.Format("%s (%s)", kTitle, kVersion);
    }
    if (m_pView != nullptr) m_pView->SetCaption(TxtStr(m_sCaption));
}

void CLivePortfolioDlg::OnRefMode() {
    if (!m_pPortfolio) return;
    CTxt text;
    NextRefMode(*m_pPortfolio, text);
    m_iShownRefMode = m_pPortfolio->GetRefMode();
    m_pView->SetRefModeText(TxtStr(text));
    m_pView->InvalidateFrame();
}

void CLivePortfolioDlg::OnPlayPause() {
    if (!m_pPortfolio) return;
    if (m_pPortfolio->IsDemoPaused()) {
        m_pPortfolio->SetDemoPaused(0);
        LogTrace(kLogChannel, 1, "Continue Demo");
        SetPlayButton(EPlayImage::kPlaying);
    } else {
        m_pPortfolio->SetDemoPaused(1);
        LogTrace(kLogChannel, 1, "Paused Demo - press the Play button to continue!");
        SetPlayButton(EPlayImage::kPaused);
    }
}

void CLivePortfolioDlg::SetPlayButton(EPlayImage image) {
    if (image == m_ePlayImage) return;
    m_ePlayImage = image;
    m_pView->SetPlayImage(image);
}

void CLivePortfolioDlg::SetStatusText(const char *text) {
    const std::string line = text != nullptr ? text : "";
    if (kvt::IsUiThread() || !kvt::IsGuiRunning()) {
        if (m_pView != nullptr) m_pView->SetStatusText(line);
        return;
    }
    std::shared_ptr<SStatusChannel> channel = m_pStatus;
    {
        std::lock_guard<std::mutex> lock(channel->mtx);
        if (channel->pView == nullptr) return;
        channel->sPending = line;
        if (channel->bPosted) return;
        channel->bPosted = true;
    }
    kvt::CGuiBackend *backend = kvt::GetGuiBackend();
    if (backend != nullptr) backend->Post([channel] { channel->Deliver(); });
}

// ---- Commands ----

bool CLivePortfolioDlg::HandlesCommand(int id) {
    switch (id) {
        case kCmdFileOpen:
        case kCmdFileOpenAlt:
        case kCmdFileSaveAs:
        case kCmdFileNew:
        case kCmdImportClipboard:
        case kCmdStartDemo:
        case kCmdStartDemoButton:
        case kCmdAbout:
        case kCmdConfiguration:
        case kCmdConfigurationAlt:
            return true;
        default:
            break;
    }
    return id == kCmdRefMode || id == kCmdPlayPause || id == kCmdExit ||
           (id >= kCmdPortfolioFirst && id <= kCmdPortfolioLast);
}

bool CLivePortfolioDlg::OnCommand(int id) {
    switch (id) {
        case kCmdRefMode:
            OnRefMode();
            return true;
        case kCmdPlayPause:
            OnPlayPause();
            return true;
        case kCmdExit:
            OnCancel();
            return true;
        case kCmdFileOpen:
        case kCmdFileOpenAlt:
            OnFileOpen();
            return true;
        case kCmdFileSaveAs:
            OnFileSaveAs();
            return true;
        case kCmdFileNew:
            OnFileNew();
            return true;
        case kCmdImportClipboard:
            OnImportClipboard();
            return true;
        case kCmdStartDemo:
        case kCmdStartDemoButton:
            OnStartDemo();
            return true;
        case kCmdAbout:
            OnAbout();
            return true;
        case kCmdConfiguration:
        case kCmdConfigurationAlt:
            OnConfiguration();
            return true;
        default:
            break;
    }
    if (id >= kCmdPortfolioFirst && id <= kCmdPortfolioLast) {
        OnPortfolioCommand(id);
        return true;
    }
    return false;
}

void CLivePortfolioDlg::OnPortfolioCommand(int id) {
    if (m_pPortfolio) m_pPortfolio->OnPortfolioCommand(id);
}

bool CLivePortfolioDlg::OnCancel() {
    kvt::MsgRequest request;
    request.sText = "Are you sure you want to exit?";
    request.sCaption = kTitle;
    request.eButtons = kvt::EMsgButtons::kYesNo;
    request.eIcon = kvt::EMsgIcon::kQuestion;
    request.eDefault = kvt::EMsgAnswer::kNo;
    request.bTopmost = true;
    request.hOwner = Owner();
    if (kvt::ShowMessage(request) != kvt::EMsgAnswer::kYes) return false;
    m_pView->EndDialog(0);
    return true;
}

// ---- Host operations ----

int CLivePortfolioDlg::GetTooltipText(CKVTPosition * /*pos*/, CTxt & /*text*/) {
    return 0;
}

int CLivePortfolioDlg::OnMouseButton(CKVTPortfolio * /*window*/, int /*message*/, CKVTPosition * /*pos*/) {
    return 0;
}

void CLivePortfolioDlg::WarnBrokerMirror() {
    if (m_iBrokerMirror) ShowMsg(kBrokerWarning, 1, Owner());
}

void CLivePortfolioDlg::SaveAfterDialog(const char *what) {
    CTxt msg;
    const int ret = m_pPortfolio->SavePortfolio(msg);
    LogTrace(kLogChannel, 1, "%s(%d): %s", what, ret, TxtStr(msg));
    if (ret < 0) ShowMsg(TxtStr(msg), 2, Owner());
}

int CLivePortfolioDlg::AddPosition(CKVTPosition *pos) {
    if (pos == nullptr || !m_pPortfolio) return -1;
    WarnBrokerMirror();
    CPositionDlg dlgPos;
    dlgPos.SetPosition(pos);
    dlgPos.SetMode(CPositionDlg::kModeAdd);
    dlgPos.SetPortfolio(m_pPortfolio.get());
    if (m_pView->RunDialog(dlgPos) != kDialogOk) return -1;
    SaveAfterDialog("AddPos");
    return 0;
}

int CLivePortfolioDlg::ModifyPosition(CKVTPosition *pos) {
    if (pos == nullptr || !m_pPortfolio) return -1;
    CPositionDlg dlgPos;
    dlgPos.SetPosition(pos);
    dlgPos.SetMode(CPositionDlg::kModeModify);
    dlgPos.SetPortfolio(m_pPortfolio.get());
    if (m_pView->RunDialog(dlgPos) != kDialogOk) return -1;
    SaveAfterDialog("ModifyPos");
    return 0;
}

int CLivePortfolioDlg::ClosePosition(CKVTPosition *pos) {
    if (pos == nullptr || !m_pPortfolio) return -1;
    WarnBrokerMirror();
    CClosePositionDlg dlgClose;
    dlgClose.SetPosition(pos);
    dlgClose.SetPortfolio(m_pPortfolio.get());
    if (m_pView->RunDialog(dlgClose) != kDialogOk) return -1;
    CTxt msg;
    const int ret = m_pPortfolio->ClosePosition(pos, dlgClose.GetExitPrice(), dlgClose.GetExitDate(),
                                                dlgClose.GetExitShares(), msg);
    LogTrace(kLogChannel, 1, "ClosePos(%d): %s", ret, TxtStr(msg));
    if (ret < 0) ShowMsg(TxtStr(msg), 2, Owner());
    return 0;
}

// ---- Threads ----

bool CLivePortfolioDlg::StartPriceThread() {
    try {
        m_thrPrice = std::thread(PriceUpdateThread, this);
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

void CLivePortfolioDlg::SetExiting() {
    {
        std::lock_guard<std::mutex> lock(m_mtxExit);
        m_iExiting.store(1);
    }
    m_cvExit.notify_all();
}

bool CLivePortfolioDlg::WaitForExit(int ms) {
    std::unique_lock<std::mutex> lock(m_mtxExit);
    return m_cvExit.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_iExiting.load() != 0; });
}
