// The chart's toolkit window: events to the chart's logic, the view to the toolkit.
#include "Core/Graph/KVTChart.h"

#include <wx/dcclient.h>

#include "Platform/Wx/WxDrawSurface.h"
#include "Platform/Wx/WxTipPopup.h"

// The run-time class makes objects through the default constructor, which is why the window itself
// is made separately in Create.
wxIMPLEMENT_DYNAMIC_CLASS(CKVTChart, wxWindow);

namespace {

SPixelPoint PointOf(const wxMouseEvent &event) {
    SPixelPoint pt;
    pt.x = event.GetX();
    pt.y = event.GetY();
    return pt;
}

// The key flags of a mouse message, as the window system's.
int KeysOf(const wxMouseEvent &event) {
    int iKeys = 0;
    if (event.LeftIsDown()) iKeys |= 0x1;
    if (event.RightIsDown()) iKeys |= 0x2;
    if (event.ShiftDown()) iKeys |= 0x4;
    if (event.ControlDown()) iKeys |= 0x8;
    if (event.MiddleIsDown()) iKeys |= 0x10;
    return iKeys;
}

}  // namespace

CKVTChart::CKVTChart() { SetView(this); }

// The view is this same object, so it is detached before the bases are destroyed and the chart's
// logic can no longer call into it.
CKVTChart::~CKVTChart() { SetView(nullptr); }

int CKVTChart::Create(const SPixelRect &rect, wxWindow *parent, int id) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The plot depends on the client size, so a resize has to repaint everything, not just the
    // newly exposed strip. On failure no handler is bound and m_pTip stays null.
    if (!wxWindow::Create(parent, id, wxPoint(rect.left, rect.top), wxSize(rect.Width(), rect.Height()),
                          wxFULL_REPAINT_ON_RESIZE)) {
        return 0;
    }
    SetCursor(wxCursor(wxCURSOR_ARROW));
    Bind(wxEVT_PAINT, &CKVTChart::OnPaintEvent, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CKVTChart::OnEraseBackground, this);
    Bind(wxEVT_MOTION, &CKVTChart::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CKVTChart::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CKVTChart::OnButtonEvent, this);
    Bind(wxEVT_LEFT_UP, &CKVTChart::OnButtonEvent, this);
    Bind(wxEVT_RIGHT_DOWN, &CKVTChart::OnButtonEvent, this);
    Bind(wxEVT_RIGHT_UP, &CKVTChart::OnButtonEvent, this);
    Bind(wxEVT_MENU, &CKVTChart::OnMenuCommand, this, kChartFirstCommand, kChartLastCommand);
    // Made last because a child needs an existing parent window; until then the null checks on
    // m_pTip apply.
    m_pTip = new kvt::CWxTipPopup(this);
    return 1;
}

// Only queues a paint, without erasing, so several calls in a row can end in one repaint.
void CKVTChart::Invalidate() { Refresh(false); }

void CKVTChart::ShowTooltip(const std::string &text, int iMaxWidth) {
    if (m_pTip != nullptr) m_pTip->ShowText(text, iMaxWidth);
}

void CKVTChart::OnPaintEvent(wxPaintEvent &) {
    // A paint handler must create a wxPaintDC even if it draws nothing; on Windows the area would
    // otherwise stay invalid and paint events would keep coming.
    wxPaintDC dc(this);
    kvt::CWxDrawSurface surface(dc);
    const wxSize size = GetClientSize();
    const SPixelRect client{0, 0, size.GetWidth(), size.GetHeight()};
    // A paint event carries no mouse position, so the current one is fetched; it may lie outside
    // the client area.
    const wxPoint mouse = ScreenToClient(wxGetMousePosition());
    Paint(surface, client, SPixelPoint{mouse.x, mouse.y});
}

void CKVTChart::OnEraseBackground(wxEraseEvent &) {}

void CKVTChart::OnMotion(wxMouseEvent &event) {
    OnMouseMove(PointOf(event), KeysOf(event));
    event.Skip();
}

void CKVTChart::OnLeave(wxMouseEvent &event) {
    // Motion events stop once the mouse is outside, so the tip's text has to be replaced here.
    if (m_pTip != nullptr) m_pTip->ShowText(std::string(), 0);
    event.Skip();
}

void CKVTChart::OnButtonEvent(wxMouseEvent &event) {
    // Left down is the fallback, which holds only while Create binds just these four button
    // events; another one needs its own branch.
    int iMessage = kChartMsgLButtonDown;
    if (event.GetEventType() == wxEVT_LEFT_UP) {
        iMessage = kChartMsgLButtonUp;
    } else if (event.GetEventType() == wxEVT_RIGHT_DOWN) {
        iMessage = kChartMsgRButtonDown;
    } else if (event.GetEventType() == wxEVT_RIGHT_UP) {
        iMessage = kChartMsgRButtonUp;
    }
    OnButton(iMessage, PointOf(event), KeysOf(event));
    event.Skip();
}

void CKVTChart::OnMenuCommand(wxCommandEvent &event) { OnCommand(event.GetId()); }
