// CCfgTreeCtrl: drives the tree of the configuration dialog: inserts items and
// keeps one record (Core/Graph/CfgTreeItem.h) per item, collapses and expands the
// first level, walks the items and removes everything at the end. It works on a
// tree window that it does not own.
#pragma once

#include <wx/treectrl.h>

#include "Core/Graph/CfgTreeItem.h"
#include "Core/Text/PtrArray.h"

class CDlgCfg;

// Item codes of GetNextCursor, numbered as the window system's TVGN_ codes.
enum ETreeNext : int {
    kTreeRoot = 0,
    kTreeNext = 1,
    kTreePrevious = 2,
    kTreeParent = 3,
    kTreeChild = 4,
    kTreeFirstVisible = 5,
    kTreeNextVisible = 6,
    kTreePreviousVisible = 7,
    kTreeCaret = 9,
};

// Places of a hit test, as the window system's TVHT_ bits.
enum ETreeHit : int {
    kTreeHitNowhere = 0x1,
    kTreeHitOnIcon = 0x2,
    kTreeHitOnLabel = 0x4,
    kTreeHitOnIndent = 0x8,
    kTreeHitOnButton = 0x10,
    kTreeHitOnRight = 0x20,
};

class CCfgTreeCtrl;

// An item of the tree together with the control; hItem null past the end.
struct STreeCursor {
    TreeItemHandle hItem = nullptr;
    CCfgTreeCtrl *pCtrl = nullptr;
};

// The window system's tree may have several top-level items; the toolkit's has
// one root. The control therefore keeps a hidden root (wxTR_HIDE_ROOT) whose
// children are the top-level items. Each item carries a small data object that
// only points at its record; the control's list owns the records. The images 0, 1
// and 2 stay with the items; no image list is attached. User-interface thread only.
class CCfgTreeCtrl {
  public:
    // No window, owner null, no records.
    CCfgTreeCtrl();
    // RemoveAllItems. REQUIRES: an attached window still exists.
    ~CCfgTreeCtrl();
    CCfgTreeCtrl(const CCfgTreeCtrl &) = delete;
    CCfgTreeCtrl &operator=(const CCfgTreeCtrl &) = delete;

    // Works on pTree from now on (not owned; null detaches), giving it the hidden
    // root when it has no root. REQUIRES: pTree outlives the attachment.
    void Attach(wxTreeCtrl *pTree);
    // Stops working on the window and returns it (before it goes away).
    wxTreeCtrl *Detach();
    wxTreeCtrl *GetTree() const { return m_pTree; }
    void SetOwner(CDlgCfg *pOwner) { m_pOwner = pOwner; }
    CDlgCfg *GetOwner() const { return m_pOwner; }

    // Inserts an item with pszText (8-bit text; null counts as "") and image (as
    // selected image too) as the last child of pParent's item, or as the last
    // top-level item for a null pParent, and appends its record. The new record,
    // or null without a window or when the item cannot be inserted.
    CfgTreeItem *AddItem(const char *pszText, CfgTreeItem *pParent, int iImage);
    // Deletes all items of the window (while one is attached), then destroys every
    // record and empties the list.
    void RemoveAllItems();
    // The record at index of the list (insertion order), or null outside it.
    CfgTreeItem *GetItemAt(int index) const;
    int GetItemCount() const { return m_arrItems.GetSize(); }
    // The record of a tree item, or null for an item without one.
    CfgTreeItem *GetRecord(TreeItemHandle hItem) const;

    // With a busy cursor, for the first top-level item (the root): collapses every
    // child of it; when the low 16 bits of iMode are not 0 selects its first child,
    // focuses the tree and expands the root; above 1 also expands every child.
    // Nothing but the cursor without a window or a root.
    void ResetView(int iMode);

    // The first top-level item.
    STreeCursor GetRootCursor();
    // The first child of hItem.
    STreeCursor GetChildCursor(TreeItemHandle hItem);
    // The item that iCode (ETreeNext) names from hItem: next or previous sibling,
    // parent (null for a top-level item), first child, the first top-level item,
    // the selected item, the first visible item, the next or previous visible one;
    // null for other codes.
    STreeCursor GetNextCursor(TreeItemHandle hItem, int iCode);
    // The item at (x, y) of the tree's client area; *pFlags (may be null) gets the
    // ETreeHit bits.
    STreeCursor HitTestCursor(int x, int y, int *pFlags);

    // Sets an item's text (8-bit text; null counts as ""). False without a window.
    bool SetItemText(TreeItemHandle hItem, const char *pszText);
    // An item's image, or -1 without a window.
    int GetItemImage(TreeItemHandle hItem) const;

  private:
    STreeCursor Cursor(const wxTreeItemId &id) { return STreeCursor{id.GetID(), this}; }
    wxTreeItemId HiddenRoot();

    CDlgCfg *m_pOwner = nullptr;
    int m_iReserved = 0;
    SPtrArray m_arrItems;  // CfgTreeItem, owned
    wxTreeCtrl *m_pTree = nullptr;
};
