// The main dialog's side of the broker mirror: the first load of broker-mirror
// mode and the synchronisation on each timer tick, which keeps one row height per
// position in the window.
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Quandrel/LivePortfolioDlg.h"
#include "Quandrel/Portfolio.h"

namespace {

constexpr char kLogChannel[] = "Quandrel";

}  // namespace

bool CLivePortfolioDlg::StartBrokerMirror(CTxt &msg) {
    const int ret = m_pPortfolio->LoadBrokerMirror(m_sCmdLineFile, msg);
    LogTrace(kLogChannel, 1, "%s", TxtStr(msg));
    if (ret >= 0) return true;
    ShowMsg(TxtStr(msg), 2, Owner());
    return false;
}

void CLivePortfolioDlg::SyncBrokerMirror() {
    const int before = m_pPortfolio->GetPositionCount();
    const int after = m_pPortfolio->IBSync();
    if (after == before) return;
    const CKVTPosition *first = m_pPortfolio->GetPosition(0);
    if (first == nullptr) return;
    const int delta = (after - before) * first->m_rcRow.Height();
    if (delta == 0) return;
    const SPixelRect rc = m_pView->GetWindowRect();
    m_pView->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height() + delta);
}
