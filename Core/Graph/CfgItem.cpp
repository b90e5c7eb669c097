/*
 * Links a parameter to its tree item and later rewrites that item's label through the view; both
 * steps tolerate a missing view.
 */
#include "Core/Graph/CfgItem.h"

#include <string>

#include "Core/Graph/DlgCfgView.h"

void CCfgItem::AttachTreeItem(CfgTreeItem *pTree) {
    if (!pTree) return;
    m_pTreeItem = pTree;
    if (m_pView) m_pView->AttachTreeValue(pTree, this);
}

void CCfgItem::MarkChanged() {
    if (!m_pTreeItem || !m_pView) return;
    const std::string label =
        std::string(static_cast<const char *>(m_sName)) + "=" + Shown(m_sEdited) + "*";
    m_pView->SetTreeLabel(m_pTreeItem, label.c_str());
}
