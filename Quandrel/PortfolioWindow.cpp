// The portfolio's toolkit window: events to the portfolio, the view to the toolkit.
#include "Quandrel/PortfolioWindow.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include "Core/Graph/OffscreenDC.h"
#include "Platform/OcclusionSurface.h"
#include "Core/System/Log.h"
#include "Core/System/Settings.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Platform/Wx/WxText.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PortfolioHost.h"

namespace {

constexpr char kLogChannel[] = "KVT_Portfolio";

SPixelPoint PointOf(const wxMouseEvent &event) {
    SPixelPoint pt;
    pt.x = event.GetX();
    pt.y = event.GetY();
    return pt;
}

// Appends the items of menu to wxMenu target.
void FillMenu(wxMenu &target, const CPortfolioMenu &menu) {
    for (const SPortfolioMenuItem &item : menu) {
        if (item.IsSeparator()) {
            target.AppendSeparator();
        } else if (item.IsSubMenu()) {
            wxMenu *sub = new wxMenu;
            FillMenu(*sub, item.arrSub);
            target.AppendSubMenu(sub, kvt::ToWxText(item.sLabel));
        } else if (item.bCheckable) {
            target.AppendCheckItem(item.iId, kvt::ToWxText(item.sLabel))->Check(item.bChecked);
        } else {
            target.Append(item.iId, kvt::ToWxText(item.sLabel));
        }
    }
}

}  // namespace

CKVTPortfolioWindow::CKVTPortfolioWindow(CKVTPortfolio &portfolio) : m_rPortfolio(portfolio) {}

CKVTPortfolioWindow::~CKVTPortfolioWindow() {
    if (m_rPortfolio.GetView() == this) m_rPortfolio.SetView(nullptr);
}

int CKVTPortfolioWindow::Create(const SPixelRect &rect, wxWindow *parent, int id, long style) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, wxPoint(rect.left, rect.top),
                          wxSize(rect.right - rect.left, rect.bottom - rect.top),
                          style | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS)) {
        return 0;
    }
    Bind(wxEVT_PAINT, &CKVTPortfolioWindow::OnPaintEvent, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CKVTPortfolioWindow::OnEraseBackground, this);
    Bind(wxEVT_MOTION, &CKVTPortfolioWindow::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &CKVTPortfolioWindow::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CKVTPortfolioWindow::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CKVTPortfolioWindow::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &CKVTPortfolioWindow::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &CKVTPortfolioWindow::OnRightUp, this);
    m_rPortfolio.SetView(this);

    m_iTooltipWait = ReadIniInt("Portfolio", "TooltipWait", 1000);
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(m_iTooltipWait / 2);
    wxToolTip::SetAutoPop(m_iTooltipWait / 2);
    wxToolTip::SetReshow(m_iTooltipWait);
    SetToolTip("KVT ToolTips");
    if (GetToolTip() == nullptr) {
        LogTrace(kLogChannel, 1, "Unable to add tip for the control window for CKVTPortfolio");
        return 0;
    }
    return 1;
}

// ---- CKVTPortfolioView ----

void CKVTPortfolioWindow::Invalidate() {
    Refresh(true);
}

void CKVTPortfolioWindow::ResizeAndShow(int width, int height) {
    SetSize(width, height);
    Show(true);
}

void CKVTPortfolioWindow::ShowTooltip(const std::string &text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != '\r') plain += c;
    const wxString wxText = kvt::ToWxText(plain);
    wxToolTip *tip = GetToolTip();
    if (tip == nullptr) {
        SetToolTip(wxText);
    } else if (tip->GetTip() != wxText) {
        tip->SetTip(wxText);
    }
}

void CKVTPortfolioWindow::ShowContextMenu(const CPortfolioMenu &menu) {
    wxMenu popup;
    FillMenu(popup, menu);
    const int id = GetPopupMenuSelectionFromUser(popup);
    if (id != wxID_NONE) m_rPortfolio.OnPortfolioCommand(id);
}

kvt::WindowHandle CKVTPortfolioWindow::Handle() {
    return static_cast<wxWindow *>(this);
}

// ---- Events ----

void CKVTPortfolioWindow::OnPaintEvent(wxPaintEvent &) {
    wxPaintDC dc(this);
    kvt::CWxDrawSurface surface(dc);
    const wxSize size = GetClientSize();
    SPixelRect client;
    client.right = size.GetWidth();
    client.bottom = size.GetHeight();
    COffscreenDC offscreen(surface);  // the picture reaches the screen in one copy
    // Low rows overlap: what later rows paint over is not drawn.
    kvt::COcclusionSurface visible(offscreen);
    m_rPortfolio.OnPaint(visible, client);
}

void CKVTPortfolioWindow::OnEraseBackground(wxEraseEvent &) {}

void CKVTPortfolioWindow::OnMotion(wxMouseEvent &event) {
    m_rPortfolio.OnMouseMove(PointOf(event));
    event.Skip();
}

void CKVTPortfolioWindow::OnLeftDown(wxMouseEvent &event) {
    m_rPortfolio.OnLButton(kMsgLButtonDown, PointOf(event));
    event.Skip();
}

void CKVTPortfolioWindow::OnLeftUp(wxMouseEvent &event) {
    m_rPortfolio.OnLButton(kMsgLButtonUp, PointOf(event));
    event.Skip();
}

void CKVTPortfolioWindow::OnLeftDClick(wxMouseEvent &event) {
    m_rPortfolio.OnLDoubleClick(PointOf(event));
}

void CKVTPortfolioWindow::OnRightDown(wxMouseEvent &) {}

void CKVTPortfolioWindow::OnRightUp(wxMouseEvent &event) {
    m_rPortfolio.OnContextMenu(PointOf(event));
}
