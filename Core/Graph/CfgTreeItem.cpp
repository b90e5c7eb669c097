/*
 * Stores what a tree item stands for in a CDataValue that is created on the first SetValue, and
 * passes text changes on to the control.
 */
#include "Core/Graph/CfgTreeItem.h"

#include "Core/Graph/CfgTreeCtrl.h"

CfgTreeItem::CfgTreeItem(CfgTreeItem *pParent, TreeItemHandle hItem, CCfgTreeCtrl *pCtrl)
    : m_pParent(pParent), m_hItem(hItem), m_pCtrl(pCtrl) {}

void *CfgTreeItem::GetValue() const { return m_pValue ? m_pValue->GetValPtr() : nullptr; }

void CfgTreeItem::SetValue(void *pointer) {
    if (m_pValue && m_pValue->IsFilled() && m_pValue->GetValPtr() == pointer) return;
    if (!m_pValue) m_pValue = std::make_unique<CDataValue>();
    m_pValue->SetPtr(pointer);
}

void CfgTreeItem::SetText(const char *pszText) {
    if (m_pCtrl != nullptr && m_hItem != nullptr) m_pCtrl->SetItemText(m_hItem, pszText);
}

// Afterwards SetText does nothing and GetValue gives null, though the handle is kept.
void CfgTreeItem::Release() {
    m_pParent = nullptr;
    m_pCtrl = nullptr;
    m_pValue.reset();
}
