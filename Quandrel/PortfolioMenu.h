// SPortfolioMenuItem: one entry of the portfolio window's context menu as the
// portfolio builds it, for the window to show with the toolkit's pop-up menu.
#pragma once

#include <string>
#include <vector>

// Command ids of the portfolio window's context menu.
enum EPortfolioCommand {
    kCmdClosePosition = 64001,
    kCmdModifyPosition = 64002,
    kCmdAddPosition = 64003,
    // 64004..64009: the sort types (EPortfolioSort in Quandrel/Portfolio.h)
    kCmdChartGoogle = 64010,
    kCmdChartYahoo = 64011,
    kCmdChartWsj = 64012,
    kCmdFundamentals = 64013,
    kCmdExportSnapshot = 64014,
    kCmdSourceInternet = 64015,
    kCmdSourceTradeStation = 64016,
    kCmdSourceMultiCharts = 64017,
    kCmdRefGlobalPercent = 64018,
    kCmdRefGlobalMoney = 64019,
    kCmdRefLocalPercent = 64020,
    kCmdToggleDetails = 64022,
    kCmdToggleScale = 64023,
    // The window hands every id of this range to CKVTPortfolio::OnPortfolioCommand.
    kCmdPortfolioFirst = 64001,
    kCmdPortfolioLast = 64099,
};

// A command (iId > 0, sLabel; bCheckable items show a check mark when bChecked),
// a separator (iId 0, no label, no
// sub-menu) or a sub-menu (iId 0, sLabel, the items of arrSub).
struct SPortfolioMenuItem {
    int iId = 0;
    std::string sLabel;
    bool bCheckable = false;
    bool bChecked = false;
    std::vector<SPortfolioMenuItem> arrSub;

    bool IsSeparator() const { return iId == 0 && sLabel.empty() && arrSub.empty(); }
    bool IsSubMenu() const { return iId == 0 && !arrSub.empty(); }
};

// A whole menu, in order.
using CPortfolioMenu = std::vector<SPortfolioMenuItem>;
