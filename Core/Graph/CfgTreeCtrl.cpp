/*
 * Drives a wxTreeCtrl that it does not own and keeps a record for each item it adds. The record
 * holds the item's handle, and the item's data object points back at the record, so either can be
 * found from the other. The cursor functions share GetNextCursor, which hides the toolkit's extra
 * root from callers. Records live until RemoveAllItems, so a window that goes away earlier must be
 * detached first.
 */
#include "Core/Graph/CfgTreeCtrl.h"

#include <wx/utils.h>

#include "Platform/Wx/WxText.h"

namespace {

// The data of a tree item: the record it stands for (not owned).
class CRecordData : public wxTreeItemData {
  public:
    explicit CRecordData(CfgTreeItem *pRecord) : m_pRecord(pRecord) {}
    CfgTreeItem *m_pRecord;
};

wxTreeItemId IdOf(TreeItemHandle hItem) { return wxTreeItemId(hItem); }

}  // namespace

CCfgTreeCtrl::CCfgTreeCtrl() = default;

CCfgTreeCtrl::~CCfgTreeCtrl() { RemoveAllItems(); }

void CCfgTreeCtrl::Attach(wxTreeCtrl *pTree) {
    m_pTree = pTree;
    if (m_pTree != nullptr) HiddenRoot();
}

// After this the destructor frees the records but leaves the window's items alone.
wxTreeCtrl *CCfgTreeCtrl::Detach() {
    wxTreeCtrl *pTree = m_pTree;
    m_pTree = nullptr;
    return pTree;
}

wxTreeItemId CCfgTreeCtrl::HiddenRoot() {
    wxTreeItemId root = m_pTree->GetRootItem();
    if (root.IsOk()) return root;
    // The style has to be set before AddRoot, because the toolkit looks at it when it creates the
    // root.
    if (!m_pTree->HasFlag(wxTR_HIDE_ROOT)) m_pTree->SetWindowStyle(m_pTree->GetWindowStyle() | wxTR_HIDE_ROOT);
    return m_pTree->AddRoot(wxString());
}

CfgTreeItem *CCfgTreeCtrl::AddItem(const char *pszText, CfgTreeItem *pParent, int iImage) {
    if (m_pTree == nullptr) return nullptr;
    const wxTreeItemId parent = pParent != nullptr ? IdOf(pParent->GetHandle()) : HiddenRoot();
    if (!parent.IsOk()) return nullptr;
    const wxTreeItemId id =
        m_pTree->AppendItem(parent, kvt::ToWxText(pszText != nullptr ? pszText : ""), iImage, iImage);
    if (!id.IsOk()) return nullptr;
    auto *pRecord = new CfgTreeItem(pParent, id.GetID(), this);
    // The tree owns the data object and deletes it with the item; the record it points at survives
    // that.
    m_pTree->SetItemData(id, new CRecordData(pRecord));
    const int nBefore = m_arrItems.GetSize();
    m_arrItems.Add(pRecord);
    // Success is judged by the list having grown. Otherwise the item and the record are both
    // undone, so tree and list stay in step.
    if (m_arrItems.GetSize() == nBefore) {
        m_pTree->Delete(id);
        delete pRecord;
        return nullptr;
    }
    return pRecord;
}

void CCfgTreeCtrl::RemoveAllItems() {
    if (m_pTree != nullptr) {
        // The items go before the records, so their data objects never point at freed records. The
        // hidden root stays for later AddItem calls.
        const wxTreeItemId root = m_pTree->GetRootItem();
        if (root.IsOk()) m_pTree->DeleteChildren(root);
    }
    for (int i = 0; i < m_arrItems.GetSize(); ++i) {
        auto *pRecord = static_cast<CfgTreeItem *>(m_arrItems[i]);
        // A parent is inserted before its children, so its record may be gone by now; Release only
        // clears the pointer and does not follow it.
        pRecord->Release();
        delete pRecord;
    }
    m_arrItems.RemoveAll();
}

CfgTreeItem *CCfgTreeCtrl::GetItemAt(int index) const {
    if (index < 0 || index >= m_arrItems.GetSize()) return nullptr;
    return static_cast<CfgTreeItem *>(m_arrItems[index]);
}

CfgTreeItem *CCfgTreeCtrl::GetRecord(TreeItemHandle hItem) const {
    if (m_pTree == nullptr || hItem == nullptr) return nullptr;
    // Gives null for an item without data as well as for data of another class.
    auto *pData = dynamic_cast<CRecordData *>(m_pTree->GetItemData(IdOf(hItem)));
    return pData != nullptr ? pData->m_pRecord : nullptr;
}

void CCfgTreeCtrl::ResetView(int iMode) {
    wxBusyCursor busy;
    // This is the first visible top-level item, not the hidden root. Its handle is null without a
    // window, which covers the uses of m_pTree below.
    const STreeCursor root = GetRootCursor();
    if (root.hItem == nullptr) return;
    const wxTreeItemId rootId = IdOf(root.hItem);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_pTree->GetFirstChild(rootId, cookie); child.IsOk();
         child = m_pTree->GetNextSibling(child))
        m_pTree->Collapse(child);
    // 0 only collapses, 1 also selects and expands the root, and 2 opens the children too. A mode
    // of 0x10000 counts as 0 because the high bits are masked off.
    if ((iMode & 0xFFFF) != 0) {
        const wxTreeItemId first = m_pTree->GetFirstChild(rootId, cookie);
        if (first.IsOk()) m_pTree->SelectItem(first);
        m_pTree->SetFocus();
        m_pTree->Expand(rootId);
        if ((iMode & 0xFFFF) > 1) {
            for (wxTreeItemId child = first; child.IsOk(); child = m_pTree->GetNextSibling(child))
                m_pTree->Expand(child);
        }
    }
    m_pTree->Update();
}

STreeCursor CCfgTreeCtrl::GetRootCursor() { return GetNextCursor(nullptr, kTreeRoot); }

STreeCursor CCfgTreeCtrl::GetChildCursor(TreeItemHandle hItem) { return GetNextCursor(hItem, kTreeChild); }

STreeCursor CCfgTreeCtrl::GetNextCursor(TreeItemHandle hItem, int iCode) {
    if (m_pTree == nullptr) return STreeCursor{nullptr, this};
    const wxTreeItemId root = m_pTree->GetRootItem();
    wxTreeItemIdValue cookie;
    const wxTreeItemId id = IdOf(hItem);
    // These codes do not start from hItem, so they are answered before the check that rejects a
    // null handle.
    switch (iCode) {
        case kTreeRoot:
            return Cursor(root.IsOk() ? m_pTree->GetFirstChild(root, cookie) : wxTreeItemId());
        case kTreeCaret: return Cursor(m_pTree->GetSelection());
        case kTreeFirstVisible: return Cursor(m_pTree->GetFirstVisibleItem());
        default: break;
    }
    if (!id.IsOk()) return STreeCursor{nullptr, this};
    switch (iCode) {
        case kTreeNext: return Cursor(m_pTree->GetNextSibling(id));
        case kTreePrevious: return Cursor(m_pTree->GetPrevSibling(id));
        case kTreeParent: {
            // The hidden root is reported as no parent, so callers see a top-level item as having
            // none.
            const wxTreeItemId parent = m_pTree->GetItemParent(id);
            return Cursor(parent == root ? wxTreeItemId() : parent);
        }
        case kTreeChild: return Cursor(m_pTree->GetFirstChild(id, cookie));
        case kTreeNextVisible: return Cursor(m_pTree->GetNextVisible(id));
        case kTreePreviousVisible: return Cursor(m_pTree->GetPrevVisible(id));
        default: return STreeCursor{nullptr, this};
    }
}

STreeCursor CCfgTreeCtrl::HitTestCursor(int x, int y, int *pFlags) {
    int wxFlags = 0;
    const wxTreeItemId id = m_pTree != nullptr ? m_pTree->HitTest(wxPoint(x, y), wxFlags) : wxTreeItemId();
    // Toolkit bits without a counterpart here are dropped. Without a window the result is 0 and a
    // null item.
    if (pFlags != nullptr) {
        int iFlags = 0;
        if (wxFlags & wxTREE_HITTEST_NOWHERE) iFlags |= kTreeHitNowhere;
        if (wxFlags & wxTREE_HITTEST_ONITEMICON) iFlags |= kTreeHitOnIcon;
        if (wxFlags & wxTREE_HITTEST_ONITEMLABEL) iFlags |= kTreeHitOnLabel;
        if (wxFlags & wxTREE_HITTEST_ONITEMINDENT) iFlags |= kTreeHitOnIndent;
        if (wxFlags & wxTREE_HITTEST_ONITEMBUTTON) iFlags |= kTreeHitOnButton;
        if (wxFlags & wxTREE_HITTEST_ONITEMRIGHT) iFlags |= kTreeHitOnRight;
        *pFlags = iFlags;
    }
    return Cursor(id);
}

bool CCfgTreeCtrl::SetItemText(TreeItemHandle hItem, const char *pszText) {
    if (m_pTree == nullptr || hItem == nullptr) return false;
    m_pTree->SetItemText(IdOf(hItem), kvt::ToWxText(pszText != nullptr ? pszText : ""));
    return true;
}

int CCfgTreeCtrl::GetItemImage(TreeItemHandle hItem) const {
    if (m_pTree == nullptr || hItem == nullptr) return -1;
    return m_pTree->GetItemImage(IdOf(hItem));
}
