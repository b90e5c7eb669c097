// CfgTreeItem: the record of one item of the configuration tree (Core/Graph/
// CfgTreeCtrl.h): its parent record, its tree item and a value that points at what
// the item stands for.
#pragma once

#include <memory>

#include "Core/Value/DataValue.h"

class CCfgTreeCtrl;

// A tree item as the tree control names it (the toolkit's item id); null for none.
using TreeItemHandle = void *;

class CfgTreeItem {
  public:
    // A record of item hItem of pCtrl under pParent (null for a top-level item);
    // none of them is owned. No value yet.
    CfgTreeItem(CfgTreeItem *pParent, TreeItemHandle hItem, CCfgTreeCtrl *pCtrl);
    CfgTreeItem(const CfgTreeItem &) = delete;
    CfgTreeItem &operator=(const CfgTreeItem &) = delete;

    // The pointer the value holds; null without a value.
    void *GetValue() const;
    // Nothing when the value holds pointer already; otherwise the value (made when
    // absent) takes pointer.
    void SetValue(void *pointer);
    // Sets the item's text when the record has a control and an item (8-bit text,
    // UTF-8 else Latin-1; null counts as "").
    void SetText(const char *pszText);
    // Forgets parent and control and drops the value; done before the record goes.
    void Release();

    CfgTreeItem *GetParent() const { return m_pParent; }
    TreeItemHandle GetHandle() const { return m_hItem; }
    CCfgTreeCtrl *GetControl() const { return m_pCtrl; }
    // The value object, null before SetValue.
    const CDataValue *GetValueObject() const { return m_pValue.get(); }

  private:
    CfgTreeItem *m_pParent;
    int m_iReserved1 = 0;
    int m_iReserved2 = 0;
    std::unique_ptr<CDataValue> m_pValue;
    TreeItemHandle m_hItem;
    CCfgTreeCtrl *m_pCtrl;
};
