/*
 * Builds a wxDialog and its controls from a dialog template in memory. ReadDlgTemplate turns the
 * bytes into a view, whose style bits are mapped to wx flags and whose dialog units are converted
 * by the dialog itself. The font must be set before any conversion, since the size of a dialog
 * unit depends on it. WindowId and DialogResultOf are counterparts: one maps ids 1 and 2 to the wx
 * ids, the other maps the modal result back.
 */
#include "Core/Graph/WxDlgTemplate.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/treectrl.h>

#include "Core/Graph/DlgTemplateView.h"
#include "Core/Graph/DynTempl.h"
#include "Core/System/Log.h"
#include "Platform/FontFace.h"
#include "Platform/Wx/WxText.h"

namespace {

constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsDisabled = 0x08000000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kBsDefPushButton = 0x1;
constexpr std::uint32_t kTvsHasButtons = 0x1;
constexpr std::uint32_t kTvsHasLines = 0x2;
constexpr std::uint32_t kTvsLinesAtRoot = 0x4;
constexpr std::uint32_t kTvsEditLabels = 0x8;
constexpr std::uint32_t kTvsFullRowSelect = 0x1000;

long DialogStyle(std::uint32_t dwStyle) {
    long style = 0;
    // WS_CAPTION consists of two bits, one of which is WS_BORDER, so a plain nonzero test would
    // give a caption to a dialog that only has a border.
    if ((dwStyle & kWsCaption) == kWsCaption) style |= wxCAPTION;
    if (dwStyle & kWsSysMenu) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (dwStyle & kWsThickFrame) style |= wxRESIZE_BORDER;
    if (dwStyle & kWsMinimizeBox) style |= wxMINIMIZE_BOX;
    if (dwStyle & kWsMaximizeBox) style |= wxMAXIMIZE_BOX;
    return style;
}

long TreeStyle(std::uint32_t dwStyle) {
    // A wxTreeCtrl has a single root, while the template's control can have several top-level
    // items; the hidden root stands above them.
    long style = wxTR_HIDE_ROOT | wxTR_SINGLE;
    style |= (dwStyle & kTvsHasButtons) ? wxTR_HAS_BUTTONS : wxTR_NO_BUTTONS;
    // The sense is reversed here: wx draws the lines unless told not to, so the missing bit sets a
    // flag.
    if (!(dwStyle & kTvsHasLines)) style |= wxTR_NO_LINES;
    if (dwStyle & kTvsLinesAtRoot) style |= wxTR_LINES_AT_ROOT;
    if (dwStyle & kTvsEditLabels) style |= wxTR_EDIT_LABELS;
    if (dwStyle & kTvsFullRowSelect) style |= wxTR_FULL_ROW_HIGHLIGHT;
    style |= (dwStyle & kWsBorder) ? wxBORDER_SIMPLE : wxBORDER_NONE;
    return style;
}

int WindowId(int nId) {
    if (nId == 1) return wxID_OK;
    if (nId == 2) return wxID_CANCEL;
    return nId;
}

}  // namespace

bool CreateDialogIndirect(wxDialog &dialog, wxWindow *pParent, const void *pTemplate, std::size_t nSize) {
    SDlgTemplateView view;
    if (ReadDlgTemplate(pTemplate, nSize, &view) != 0) {
        LogTrace("DlgTemplate", 0, "Invalid dialog template (%u bytes)", static_cast<unsigned>(nSize));
        return false;
    }
    if (!dialog.Create(pParent, wxID_ANY, kvt::ToWxText(view.sTitle), wxDefaultPosition, wxDefaultSize,
                       DialogStyle(view.dwStyle)))
        return false;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (view.bHasFont && view.nPointSize > 0) {
        wxFontInfo info(view.nPointSize);
        if (!view.sFace.empty()) info.FaceName(kvt::ToWxText(kvt::MapFontFace(view.sFace)));
        font = wxFont(info);
    }
    dialog.SetFont(font);
    dialog.SetClientSize(dialog.ConvertDialogToPixels(wxSize(view.cx, view.cy)));
    if (view.dwStyle & kDsCenter) {
        dialog.Centre();
    } else {
        const wxPoint offset = dialog.ConvertDialogToPixels(wxPoint(view.x, view.y));
        // A dialog is moved in screen coordinates, so the parent's client origin is converted
        // first; without a parent the offset counts from the screen's corner.
        const wxPoint origin = pParent != nullptr ? pParent->ClientToScreen(wxPoint(0, 0)) : wxPoint(0, 0);
        dialog.Move(origin + offset);
    }
    for (const SDlgItemView &item : view.arrItems) {
        const wxPoint pos = dialog.ConvertDialogToPixels(wxPoint(item.x, item.y));
        const wxSize size = dialog.ConvertDialogToPixels(wxSize(item.cx, item.cy));
        wxWindow *pControl = nullptr;
        const wxString sClass = wxString::FromUTF8(item.sClass);
        if (sClass.IsSameAs("Button", false)) {
            // The dialog becomes the parent and deletes the control with itself, so no pointer is
            // kept here.
            auto *pButton = new wxButton(&dialog, WindowId(item.nId), kvt::ToWxText(item.sTitle), pos, size);
            if (item.dwStyle & kBsDefPushButton) pButton->SetDefault();
            pControl = pButton;
        } else if (sClass.IsSameAs("SysTreeView32", false)) {
            pControl = new wxTreeCtrl(&dialog, WindowId(item.nId), pos, size, TreeStyle(item.dwStyle));
        } else {
            LogTrace("DlgTemplate", 1, "Control class %s left out (id %d)", item.sClass.c_str(), item.nId);
            continue;
        }
        // wx creates child windows shown, so a missing visible bit has to be acted on.
        if (!(item.dwStyle & kWsVisible)) pControl->Hide();
        if (item.dwStyle & kWsDisabled) pControl->Disable();
    }
    return true;
}

int DialogResultOf(int iCode) {
    if (iCode == wxID_OK) return 1;
    if (iCode == wxID_CANCEL) return 2;
    return iCode;
}
