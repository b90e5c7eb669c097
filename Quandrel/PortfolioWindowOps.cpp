// The portfolio window's logic: settings, margins and size, hit test, mouse, the
// context menu and its commands, tooltip texts and the browser pages of a symbol.
#include <string>

#include "Core/Quotes/QuoteFile.h"
#include "Core/System/Launch.h"
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/System/Settings.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Text/UrlText.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioHost.h"
#include "Quandrel/PortfolioView.h"

namespace {

constexpr char kLogChannel[] = "Portfolio";
constexpr int kTooltipMaxChars = 1014;

bool Contains(const SPixelRect &rc, const SPixelPoint &pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// The settings key and default of a symbol page command; null for another id.
struct SPageTemplate {
    int iId;
    const char *pszKey;
    const char *pszDefault;
};
constexpr SPageTemplate kPageTemplates[] = {
    {kCmdChartGoogle, "URLGoogle", "https://www.google.com/finance?q=%s"},
    {kCmdChartYahoo, "URLYahoo", "https://finance.yahoo.com/echarts?s=%s"},
    {kCmdChartWsj, "URLWSJ", "https://quotes.wsj.com/%s"},
    {kCmdFundamentals, "URLFUND", "https://finance.yahoo.com/q/ks?s=%s"},
};

SPortfolioMenuItem Item(int id, std::string label) {
    SPortfolioMenuItem item;
    item.iId = id;
    item.sLabel = std::move(label);
    return item;
}

SPortfolioMenuItem CheckItem(int id, std::string label, bool checked) {
    SPortfolioMenuItem item = Item(id, std::move(label));
    item.bCheckable = true;
    item.bChecked = checked;
    return item;
}

SPortfolioMenuItem Separator() {
    return SPortfolioMenuItem();
}

}  // namespace

// ---- Settings, margins and size ----

void CKVTPortfolio::SetMargins(int first, int second) {
    m_iMargin1 = first;
    m_iMargin2 = second;
}

void CKVTPortfolio::MoveToRect(const SPixelRect &rect) {
    if (m_pView != nullptr) m_pView->ResizeAndShow(rect.right - rect.left, rect.bottom - rect.top);
}

int CKVTPortfolio::SetPercentTarget(double percent) {
    if (percent < 1) return -1;
    if (percent != m_dPercentTarget) {
        m_dPercentTarget = percent;
        WriteIniFloat("Portfolio", "PercentTarget", static_cast<float>(percent), nullptr, 4);
    }
    return 0;
}

int CKVTPortfolio::SetPercentStop(double percent) {
    if (percent < 1) return -1;
    if (percent != m_dPercentStop) {
        m_dPercentStop = percent;
        WriteIniFloat("Portfolio", "PercentStop", static_cast<float>(percent), nullptr, 4);
    }
    return 0;
}

int CKVTPortfolio::CalcTargetStop(double price, double &target, double &stop, int side) const {
    if (side == 1) {
        target = price * (100 + m_dPercentTarget) * 0.01;
        stop = price * (100 - m_dPercentStop) * 0.01;
    } else {
        target = price * (100 - m_dPercentTarget) * 0.01;
        stop = price * (100 + m_dPercentStop) * 0.01;
    }
    return 0;
}

int CKVTPortfolio::SetRefMode(int mode) {
    const int old = m_iRefMode;
    if (mode == old) return 0;
    LogTrace(kLogChannel, 1, "Ref Mode Changed: %d -> %d", old, mode);
    m_iRefMode = mode;
    WriteIniInt("Portfolio", "RefMode", mode);
    return 1;
}

int CKVTPortfolio::SetDataSource(int source) {
    const int old = m_iDataSource;
    if (source == old) return 0;
    CTxt oldName, newName;
    GetDataSourceName(old, oldName);
    GetDataSourceName(source, newName);
    LogTrace(kLogChannel, 1, "Source Changed: %s(%d) -> %s(%d)", TxtStr(oldName), old,
             TxtStr(newName), source);
    m_iDataSource = source;
    WriteIniInt("Portfolio", "DataSource", source);
    return 1;
}

// ---- Hit test and mouse ----

CKVTPosition *CKVTPortfolio::HitTest(const SPixelPoint &point) const {
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    for (int i = 0; i < m_arrPositions.GetSize(); ++i) {
        CKVTPosition *pos = static_cast<CKVTPosition *>(m_arrPositions.GetAt(i));
        if (pos != nullptr && Contains(pos->m_rcRow, point)) return pos;
    }
    return nullptr;
}

void CKVTPortfolio::BuildTooltipText(CKVTPosition *pos, double cursorPrice, CTxt &text) {
    text = "";
    if (m_pHost != nullptr) m_pHost->GetTooltipText(pos, text);
    if (!text.IsFilled()) {
        pos->Format(text, 8, 0);
        const double percent =
            pos->m_dEntry != 0 ? (cursorPrice - pos->m_dEntry) * 100 / pos->m_dEntry : 0.0;
        const std::string line = StrPrintf("Cursor: %.*f (%.2f$ %.2f%%)", pos->m_iPrecision,
                                           cursorPrice, pos->GetProfit(cursorPrice), percent);
        text += line.c_str();
    }
    text.MakeLength(kTooltipMaxChars);
}

void CKVTPortfolio::OnMouseMove(const SPixelPoint &point) {
    std::unique_lock<std::recursive_mutex> lock(m_mtxPositions);
    CKVTPosition *pos = HitTest(point);
    if (pos == nullptr) {
        m_dCursorPrice = 0;
        return;
    }
    m_dCursorPrice = pos->GetPriceAtPixel(point);
    if (m_iShowDetails == 1 && m_pView != nullptr) {
        CTxt text;
        BuildTooltipText(pos, m_dCursorPrice, text);
        m_pView->ShowTooltip(TxtStr(text));
    }
    if (pos != m_pHovered) {
        m_pHovered = pos;
        if (m_pView != nullptr) m_pView->Invalidate();
    }
}

void CKVTPortfolio::OnLButton(int message, const SPixelPoint &point) {
    CKVTPosition *pos = HitTest(point);
    if (m_pHost != nullptr) m_pHost->OnMouseButton(this, message, pos);
}

void CKVTPortfolio::OnLDoubleClick(const SPixelPoint &point) {
    CKVTPosition *pos = HitTest(point);
    if (pos == nullptr) return;
    m_pHovered = pos;
    int command = kCmdModifyPosition;
    switch (ReadIniInt("Portfolio", "PositionDoubleClick", 1)) {
        case 2:
            command = kCmdChartGoogle;
            break;
        case 3:
            command = kCmdChartYahoo;
            break;
        case 4:
            command = kCmdChartWsj;
            break;
    }
    OnPortfolioCommand(command);
}

void CKVTPortfolio::OnContextMenu(const SPixelPoint &point) {
    m_pHovered = HitTest(point);
    CPortfolioMenu menu;
    BuildContextMenu(menu);
    if (m_pView != nullptr) m_pView->ShowContextMenu(menu);
}

// ---- Context menu ----

void CKVTPortfolio::BuildContextMenu(CPortfolioMenu &menu) const {
    menu.clear();
    menu.push_back(Item(kCmdAddPosition, "Add new Position"));
    CKVTPosition *pos = m_pHovered;
    if (pos != nullptr) {
        CTxt label;
        pos->Format(label, 5, 0);
        const char *sym = TxtStr(pos->m_sSymbol);
        menu.push_back(Item(kCmdModifyPosition, StrPrintf("Modify Position: %s", TxtStr(label))));
        menu.push_back(Item(kCmdClosePosition, StrPrintf("Close Position: %s", TxtStr(label))));
        menu.push_back(Separator());
        menu.push_back(Item(kCmdChartGoogle, StrPrintf("Chart & News for %s (Google)", sym)));
        menu.push_back(Item(kCmdChartYahoo, StrPrintf("Chart & News for %s (Yahoo)", sym)));
        menu.push_back(Item(kCmdChartWsj, StrPrintf("Chart & News for %s (WSJ)", sym)));
        menu.push_back(Item(kCmdFundamentals, StrPrintf("Fundamentals for %s", sym)));
    }
    menu.push_back(Separator());
    menu.push_back(Item(kCmdToggleDetails,
                        m_iShowDetails ? "Hide Position Details" : "Show Position Details"));
    menu.push_back(Item(kCmdToggleScale,
                        ReadIniBool("Portfolio", "ShowScale", 1) ? "Hide Scale" : "Show Scale"));
    menu.push_back(Separator());
    SPortfolioMenuItem sort;
    sort.sLabel = "Sort by";
    sort.arrSub = {Item(kSortProfitAsc, "Profit Amount($) - Ascending"),
                   Item(kSortPercentAsc, "Profit Percent(%) - Ascending"),
                   Item(kSortSymbolAsc, "Symbol - Ascending"),
                   Separator(),
                   Item(kSortProfitDesc, "Profit Amount($) - Descending"),
                   Item(kSortPercentDesc, "Profit Percent(%) - Descending"),
                   Item(kSortSymbolDesc, "Symbol - Descending")};
    menu.push_back(sort);
    menu.push_back(Separator());
    menu.push_back(Item(kCmdExportSnapshot, "Export current Positions to Spreadsheet"));
    menu.push_back(Separator());
    const int source = m_iDataSource;
    menu.push_back(CheckItem(kCmdSourceInternet, "Data Source - Internet", source == 1));
    menu.push_back(CheckItem(kCmdSourceTradeStation, "Data Source - TradeStation", source == 2));
    menu.push_back(CheckItem(kCmdSourceMultiCharts, "Data Source - MultiCharts", source == 3));
    menu.push_back(Separator());
    const int mode = m_iRefMode;
    menu.push_back(CheckItem(kCmdRefGlobalPercent, "Display Global (%)", mode == 1));
    menu.push_back(CheckItem(kCmdRefGlobalMoney, "Display Global ($)", mode == 2));
    menu.push_back(CheckItem(kCmdRefLocalPercent, "Display Local (%)", mode == 3));
}

// ---- Commands ----

int CKVTPortfolio::BuildPageUrl(int id, const char *symbol, CTxt &url) {
    for (const SPageTemplate &page : kPageTemplates) {
        if (page.iId != id) continue;
        CTxt templ;
        ReadIniTxt("Portfolio", page.pszKey, page.pszDefault, templ);
        WriteIniTxt("Portfolio", page.pszKey, TxtStr(templ));
        CTxt encoded;
        PercentEncode(symbol, encoded);
        FillUrlTemplate(TxtStr(templ), TxtStr(encoded), url);
        return 0;
    }
    return -1;
}

void CKVTPortfolio::OnPortfolioCommand(int id) {
    const kvt::WindowHandle owner = m_pView != nullptr ? m_pView->Handle() : nullptr;
    CKVTPosition *pos = m_pHovered;
    CTxt msg;
    switch (id) {
        case kCmdClosePosition:
            if (m_pHost == nullptr) {
                ShowMsg("Missing Position interface function!", 2, owner);
            } else {
                m_pHost->ClosePosition(pos);
            }
            break;
        case kCmdModifyPosition:
            if (m_pHost == nullptr) {
                ShowMsg("Missing Position interface function!", 2, owner);
            } else if (m_pHost->ModifyPosition(pos) >= 0 && SavePortfolio(msg) < 0) {
                ShowMsg(TxtStr(msg), 2, owner);
            }
            break;
        case kCmdAddPosition: {
            if (m_pHost == nullptr) {
                ShowMsg("Missing Add Position function!", 2, owner);
                break;
            }
            CKVTPosition *added = new CKVTPosition();
            if (m_pHost->AddPosition(added) >= 0) {
                AddPosition(added);
            } else {
                delete added;
            }
            break;
        }
        case kSortProfitAsc:
        case kSortPercentAsc:
        case kSortSymbolAsc:
        case kSortProfitDesc:
        case kSortPercentDesc:
        case kSortSymbolDesc:
            SortPositions(id);
            break;
        case kCmdChartGoogle:
        case kCmdChartYahoo:
        case kCmdChartWsj:
        case kCmdFundamentals: {
            if (pos == nullptr) break;
            CTxt url;
            BuildPageUrl(id, TxtStr(pos->m_sSymbol), url);
            OpenInBrowser(TxtStr(url), 0);
            break;
        }
        case kCmdExportSnapshot:
            if (ExportSnapshot(msg) < 0) {
                ShowMsg(TxtStr(msg), 2, owner);
            } else {
                const std::string question =
                    StrPrintf("%s\r\n\r\nView exported file?\r\n", TxtStr(msg));
                if (ShowMsg(question.c_str(), 3, owner) == IDYES) ViewCsvFile(TxtStr(msg), 1, 'X');
            }
            break;
        case kCmdSourceInternet:
        case kCmdSourceTradeStation:
        case kCmdSourceMultiCharts:
            SetDataSource(id - kCmdSourceInternet + 1);
            break;
        case kCmdRefGlobalPercent:
        case kCmdRefGlobalMoney:
        case kCmdRefLocalPercent:
            SetRefMode(id - kCmdRefGlobalPercent + 1);
            break;
        case kCmdToggleDetails:
            m_iShowDetails = m_iShowDetails ? 0 : 1;
            WriteIniBool("Portfolio", "ShowTT", m_iShowDetails);
            break;
        case kCmdToggleScale:
            WriteIniBool("Portfolio", "ShowScale", ReadIniBool("Portfolio", "ShowScale", 1) ? 0 : 1);
            break;
        default:
            return;
    }
    if (m_pView != nullptr) m_pView->Invalidate();
}
