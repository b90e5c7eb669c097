#include "Core/Graph/DlgDyn.h"

#include "Core/Graph/WxDlgTemplate.h"

CDlgDyn::CDlgDyn() {
    Bind(wxEVT_BUTTON, &CDlgDyn::OnCommand, this, 1001, 1999);
    Bind(wxEVT_MENU, &CDlgDyn::OnCommand, this, 1001, 1999);
}

void CDlgDyn::InitModalIndirect(const void *pTemplate, std::size_t nSize, wxWindow *pParent) {
    m_pTemplate = pTemplate;
    m_nTemplateSize = nSize;
    m_pParent = pParent;
}

int CDlgDyn::DoModal() {
    if (m_pTemplate == nullptr || !CreateDialogIndirect(*this, m_pParent, m_pTemplate, m_nTemplateSize)) return -1;
    return DialogResultOf(ShowModal());
}

void CDlgDyn::OnCommand(wxCommandEvent &event) { OnCommandRange(event.GetId()); }

void CDlgDyn::OnCommandRange(int nId) {
    if (nId < 1001 || nId > 1999) return;
    EndDialog(nId - 1000);
}
