// The toolkit dialog of a dialog logic.
#include "Quandrel/DialogWindow.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "Platform/Wx/WxText.h"
#include "Quandrel/ProgramIcon.h"

namespace {

std::string FromWx(const wxString &text) {
    return std::string(text.utf8_str());
}

}  // namespace

CDialogWindow::CDialogWindow(wxWindow *parent, CDialogLogic &logic)
    : wxDialog(parent, wxID_ANY, kvt::ToWxText(logic.GetTemplate().pszTitle)),
      m_rLogic(logic),
      m_pAlive(std::make_shared<bool>(true)) {
    Build();
    SetEscapeId(kDialogCancel);
    Bind(wxEVT_BUTTON, &CDialogWindow::OnButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDialogWindow::OnCloseBox, this);
}

CDialogWindow::~CDialogWindow() {
    *m_pAlive = false;
    m_rLogic.SetFields(nullptr);
}

void CDialogWindow::Build() {
    const SDialogTemplate &templ = m_rLogic.GetTemplate();
    auto pos = [this](const SDialogControl &c) { return ConvertDialogToPixels(wxPoint(c.x, c.y)); };
    auto size = [this](const SDialogControl &c) {
        return ConvertDialogToPixels(wxSize(c.cx, c.cy));
    };
    for (const SDialogControl &c : templ.arrControls) {
        const wxWindowID id = c.iId >= 0 ? c.iId : wxID_ANY;
        const wxString text = kvt::ToWxText(c.pszText);
        wxWindow *control = nullptr;
        switch (c.eKind) {
            case EDialogControl::kLabel:
                control =
                    new wxStaticText(this, id, wxEmptyString, pos(c), size(c), wxST_NO_AUTORESIZE);
                static_cast<wxStaticText *>(control)->SetLabelText(text);
                break;
            case EDialogControl::kGroupBox:
                control = new wxStaticBox(this, id, text, pos(c), size(c));
                break;
            case EDialogControl::kEdit:
            case EDialogControl::kDateTime:
                control = new wxTextCtrl(this, id, text, pos(c), size(c));
                if (c.eKind == EDialogControl::kDateTime) {
                    CDateTimeFieldText &picker = m_mapPickers[c.iId];
                    static_cast<wxTextCtrl *>(control)->ChangeValue(
                        kvt::ToWxText(picker.GetShownText()));
                }
                if (c.eKind == EDialogControl::kDateTime || m_rLogic.WantsKillFocus(c.iId))
                    control->Bind(wxEVT_KILL_FOCUS, &CDialogWindow::OnFieldFocusLost, this);
                break;
            case EDialogControl::kButton:
            case EDialogControl::kDefaultButton:
                control = new wxButton(this, id, text, pos(c), size(c));
                if (c.eKind == EDialogControl::kDefaultButton)
                    static_cast<wxButton *>(control)->SetDefault();
                break;
            case EDialogControl::kIcon: {
                const wxSize sz = size(c);
                const int side = sz.GetWidth() < sz.GetHeight() ? sz.GetWidth() : sz.GetHeight();
                control = new wxStaticBitmap(this, id, ProgramIconBitmap(side), pos(c),
                                             wxSize(side, side));
                break;
            }
        }
        (void)control;
    }
    SetClientSize(ConvertDialogToPixels(wxSize(templ.cx, templ.cy)));
    CentreOnParent();
}

int CDialogWindow::Run() {
    m_rLogic.SetFields(this);
    m_rLogic.OnInitDialog();
    return ShowModal();
}

// ---- Events ----

bool CDialogWindow::RunCheck(const std::function<void()> &fn) {
    if (m_iInCheck > 0 || m_bEnded) return false;
    ++m_iInCheck;
    fn();
    --m_iInCheck;
    return true;
}

void CDialogWindow::OnButton(wxCommandEvent &event) {
    const int id = event.GetId();
    if (id == kDialogCancel) {
        if (!m_bEnded) m_rLogic.OnCancel();
    } else if (id == kDialogOk) {
        RunCheck([this] { m_rLogic.OnOK(); });
    } else {
        RunCheck([this, id] { m_rLogic.OnCommand(id); });
    }
}

void CDialogWindow::OnCloseBox(wxCloseEvent &event) {
    if (m_bEnded || !event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    m_rLogic.OnCancel();
}

void CDialogWindow::OnFieldFocusLost(wxFocusEvent &event) {
    event.Skip();
    if (m_iInCheck > 0 || m_bEnded) return;
    const int id = event.GetId();
    std::shared_ptr<bool> alive = m_pAlive;
    CallAfter([this, alive, id] {
        if (!*alive || m_bEnded) return;
        auto picker = m_mapPickers.find(id);
        if (picker != m_mapPickers.end()) {
            wxTextCtrl *field = static_cast<wxTextCtrl *>(FindWindow(id));
            const std::string shown = picker->second.Commit(FromWx(field->GetValue()));
            if (FromWx(field->GetValue()) != shown) field->ChangeValue(kvt::ToWxText(shown));
            return;
        }
        RunCheck([this, id] { m_rLogic.OnKillFocus(id); });
    });
}

// ---- CDialogFields ----

std::string CDialogWindow::GetText(int id) {
    wxWindow *control = FindWindow(id);
    if (control == nullptr) return std::string();
    if (wxTextCtrl *edit = dynamic_cast<wxTextCtrl *>(control)) return FromWx(edit->GetValue());
    if (wxStaticText *label = dynamic_cast<wxStaticText *>(control))
        return FromWx(label->GetLabelText());
    return FromWx(control->GetLabel());
}

void CDialogWindow::SetText(int id, const std::string &text) {
    wxWindow *control = FindWindow(id);
    if (control == nullptr) return;
    if (wxTextCtrl *edit = dynamic_cast<wxTextCtrl *>(control)) {
        edit->ChangeValue(kvt::ToWxText(text));
    } else if (wxStaticText *label = dynamic_cast<wxStaticText *>(control)) {
        label->SetLabelText(kvt::ToWxText(text));
    } else {
        control->SetLabel(kvt::ToWxText(text));
    }
}

CKVTDateTime CDialogWindow::GetDateTime(int id) {
    auto picker = m_mapPickers.find(id);
    if (picker == m_mapPickers.end()) return CKVTDateTime();
    return picker->second.ValueFor(GetText(id));
}

void CDialogWindow::SetDateTime(int id, const CKVTDateTime &value) {
    auto picker = m_mapPickers.find(id);
    if (picker == m_mapPickers.end()) return;
    picker->second.SetValue(value);
    SetText(id, picker->second.GetShownText());
}

void CDialogWindow::EnableControl(int id, bool bEnable) {
    if (wxWindow *control = FindWindow(id)) control->Enable(bEnable);
}

void CDialogWindow::FocusControl(int id) {
    if (wxWindow *control = FindWindow(id)) control->SetFocus();
}

void CDialogWindow::SetTitle(const std::string &title) {
    wxDialog::SetTitle(kvt::ToWxText(title));
}

void CDialogWindow::BeginWaitCursor() {
    wxBeginBusyCursor();
}

void CDialogWindow::EndWaitCursor() {
    wxEndBusyCursor();
}

kvt::WindowHandle CDialogWindow::Handle() {
    return static_cast<wxWindow *>(this);
}

void CDialogWindow::EndDialog(int result) {
    if (m_bEnded) return;
    m_bEnded = true;
    if (IsModal()) {
        EndModal(result);
    } else {
        SetReturnCode(result);
    }
}
