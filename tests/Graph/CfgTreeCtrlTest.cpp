// The configuration tree control on a real tree window (xvfb-run): items under a
// parent and at the top level, records found back from items, the view reset
// modes, the cursors, values and texts, and removal with and without a window.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/treectrl.h>

#include "Core/Graph/CfgTreeCtrl.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/WxScreen.h"
#include "tests/Support/WxTestEnvironment.h"

namespace {

// The initializer runs before main, so the environment is registered ahead of the first test. The
// variable exists for that call; its value is not read.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("CfgTreeCtrlTest");

// The tree of the configuration dialog: a root, two groups with parameters.
class CfgTreeCtrlTest : public ::testing::Test {
  protected:
    // Builds five records in a fixed order, on which the index checks rely: QUMA is 0, Portfolio
    // 1, FastExit 2, Internet 3 and Proxy 4. Without a display the skip returns before the frame
    // is made, and the pointers stay null.
    void SetUp() override {
        if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(0, 0), wxSize(300, 300));
        m_pTree = new wxTreeCtrl(m_pFrame, 1001, wxPoint(0, 0), wxSize(280, 280),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
        // Must come before the first AddItem, which returns null while no window is attached.
        m_tree.Attach(m_pTree);
        m_pRoot = m_tree.AddItem("QUMA", nullptr, 0);
        m_pGroup1 = m_tree.AddItem("Portfolio", m_pRoot, 1);
        m_pParam = m_tree.AddItem("FastExit=YES", m_pGroup1, 2);
        m_pGroup2 = m_tree.AddItem("Internet", m_pRoot, 1);
        m_tree.AddItem("Proxy=", m_pGroup2, 2);
    }
    // Runs after a skipped SetUp too, hence the null test. The records go while the window still
    // exists, then the control lets go of it, and the frame is destroyed last. wxWidgets delays
    // the deletion of a top-level window, so events are pumped to let it happen.
    void TearDown() override {
        if (m_pFrame == nullptr) return;
        m_tree.RemoveAllItems();
        m_tree.Detach();
        m_pFrame->Destroy();
        kvt_test::PumpEvents(20);
    }
    // Turns a record's raw handle into a wxWidgets id, so that a test can ask the window itself
    // and not just the control under test.
    wxTreeItemId Id(CfgTreeItem *pItem) { return wxTreeItemId(pItem->GetHandle()); }

    wxFrame *m_pFrame = nullptr;
    wxTreeCtrl *m_pTree = nullptr;
    CCfgTreeCtrl m_tree;
    CfgTreeItem *m_pRoot = nullptr;
    CfgTreeItem *m_pGroup1 = nullptr;
    CfgTreeItem *m_pParam = nullptr;
    CfgTreeItem *m_pGroup2 = nullptr;
};

TEST_F(CfgTreeCtrlTest, ItemsGoUnderTheirParentOrToTheTop) {
    ASSERT_NE(m_pParam, nullptr);
    EXPECT_EQ(m_pTree->GetItemParent(Id(m_pParam)), Id(m_pGroup1));
    EXPECT_EQ(m_pParam->GetParent(), m_pGroup1);
    EXPECT_EQ(m_pParam->GetControl(), &m_tree);
    EXPECT_EQ(m_pTree->GetItemText(Id(m_pParam)), "FastExit=YES");
    EXPECT_EQ(m_tree.GetItemImage(m_pParam->GetHandle()), 2);
    // AddItem takes one image number, and it must serve the selected state as well as the normal
    // one.
    EXPECT_EQ(m_pTree->GetItemImage(Id(m_pGroup2), wxTreeItemIcon_Selected), 1);
    // A second top-level item beside the first.
    CfgTreeItem *pOther = m_tree.AddItem("Other", nullptr, 0);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(pOther->GetParent(), nullptr);
    // The root cursor stays on the first top-level item after a second one has been added.
    EXPECT_EQ(m_tree.GetRootCursor().hItem, m_pRoot->GetHandle());
    EXPECT_EQ(m_tree.GetNextCursor(m_pRoot->GetHandle(), kTreeNext).hItem, pOther->GetHandle());
    // A top-level item reports no parent, although the window keeps it under a hidden root.
    EXPECT_EQ(m_tree.GetNextCursor(m_pRoot->GetHandle(), kTreeParent).hItem, nullptr);
    EXPECT_EQ(m_tree.GetChildCursor(m_pRoot->GetHandle()).hItem, m_pGroup1->GetHandle());
    EXPECT_EQ(m_tree.GetNextCursor(m_pGroup1->GetHandle(), kTreeNext).hItem, m_pGroup2->GetHandle());
    EXPECT_EQ(m_tree.GetNextCursor(m_pGroup2->GetHandle(), kTreeNext).hItem, nullptr);
    EXPECT_EQ(m_tree.GetNextCursor(m_pParam->GetHandle(), kTreeParent).hItem, m_pGroup1->GetHandle());
    EXPECT_EQ(m_tree.GetNextCursor(m_pParam->GetHandle(), 8).hItem, nullptr) << "a code not served";
}

TEST_F(CfgTreeCtrlTest, RecordsAreFoundFromItemsAndByIndex) {
    EXPECT_EQ(m_tree.GetItemCount(), 5);
    EXPECT_EQ(m_tree.GetItemAt(0), m_pRoot);
    EXPECT_EQ(m_tree.GetItemAt(2), m_pParam);
    EXPECT_EQ(m_tree.GetItemAt(-1), nullptr);
    // Five records have the indices 0 to 4, so 5 is the first one out of range and gives null, as
    // -1 does.
    EXPECT_EQ(m_tree.GetItemAt(5), nullptr);
    EXPECT_EQ(m_tree.GetRecord(m_pParam->GetHandle()), m_pParam);
    EXPECT_EQ(m_tree.GetRecord(m_pTree->GetRootItem().GetID()), nullptr) << "the hidden root has no record";
}

// Mode 0 closes the groups, mode 1 opens the root alone, and mode 2 opens the groups too; modes 1
// and 2 select the first group. Before each call the tree is put in the opposite state, so that a
// call without effect would fail.
TEST_F(CfgTreeCtrlTest, ResetViewModes) {
    m_pTree->ExpandAll();
    m_tree.ResetView(0);
    EXPECT_FALSE(m_pTree->IsExpanded(Id(m_pGroup1)));
    EXPECT_FALSE(m_pTree->IsExpanded(Id(m_pGroup2)));

    m_pTree->ExpandAll();
    m_tree.ResetView(1);
    EXPECT_TRUE(m_pTree->IsExpanded(Id(m_pRoot)));
    EXPECT_FALSE(m_pTree->IsExpanded(Id(m_pGroup1)));
    EXPECT_FALSE(m_pTree->IsExpanded(Id(m_pGroup2)));
    EXPECT_EQ(m_pTree->GetSelection(), Id(m_pGroup1));
    // The caret query takes no start item, so null is passed.
    EXPECT_EQ(m_tree.GetNextCursor(nullptr, kTreeCaret).hItem, m_pGroup1->GetHandle());

    m_pTree->CollapseAll();
    m_tree.ResetView(0x10002);  // the low 16 bits count
    EXPECT_TRUE(m_pTree->IsExpanded(Id(m_pRoot)));
    EXPECT_TRUE(m_pTree->IsExpanded(Id(m_pGroup1)));
    EXPECT_TRUE(m_pTree->IsExpanded(Id(m_pGroup2)));
    EXPECT_EQ(m_pTree->GetSelection(), Id(m_pGroup1));

    // A click on a parameter's label finds its item.
    m_pFrame->Show();
    kvt_test::PumpEvents(100);
    wxRect rect;
    // Needs the shown window and the groups opened by mode 2, since an item that is not visible
    // has no rectangle. The last argument limits the rectangle to the label, so x + 2 falls on the
    // text and not on the button or image.
    ASSERT_TRUE(m_pTree->GetBoundingRect(Id(m_pParam), rect, true));
    int iFlags = 0;
    EXPECT_EQ(m_tree.HitTestCursor(rect.x + 2, rect.y + rect.height / 2, &iFlags).hItem, m_pParam->GetHandle());
    EXPECT_TRUE(iFlags & kTreeHitOnLabel);
}

TEST_F(CfgTreeCtrlTest, ValuesAndTexts) {
    int target = 0, other = 0;
    EXPECT_EQ(m_pParam->GetValue(), nullptr);
    EXPECT_EQ(m_pParam->GetValueObject(), nullptr);
    m_pParam->SetValue(&target);
    EXPECT_EQ(m_pParam->GetValue(), &target);
    // Setting the same pointer again must keep this very value object, not replace it with an
    // equal one.
    const CDataValue *pValue = m_pParam->GetValueObject();
    m_pParam->SetValue(&target);
    EXPECT_EQ(m_pParam->GetValueObject(), pValue);
    EXPECT_EQ(m_pParam->GetValue(), &target) << "the pointer it holds leaves the value unchanged";
    m_pParam->SetValue(&other);
    EXPECT_EQ(m_pParam->GetValue(), &other);
    m_pParam->SetText("FastExit=NO");
    EXPECT_EQ(m_pTree->GetItemText(Id(m_pParam)), "FastExit=NO");
    // Release drops the value and the link to the control, but the handle stays usable: the check
    // below still finds the window's item through it.
    m_pParam->Release();
    EXPECT_EQ(m_pParam->GetValue(), nullptr);
    EXPECT_EQ(m_pParam->GetControl(), nullptr);
    m_pParam->SetText("unchanged");  // no control: nothing
    EXPECT_EQ(m_pTree->GetItemText(Id(m_pParam)), "FastExit=NO");
}

TEST_F(CfgTreeCtrlTest, RemoveAllItemsWithAndWithoutAWindow) {
    m_tree.RemoveAllItems();
    EXPECT_EQ(m_tree.GetItemCount(), 0);
    EXPECT_EQ(m_tree.GetRootCursor().hItem, nullptr);
    EXPECT_EQ(m_pTree->GetCount(), 0u);
    // Again filled, then detached: only the records go, the window keeps its items.
    CfgTreeItem *pRoot = m_tree.AddItem("QUMA", nullptr, 0);
    m_tree.AddItem("Portfolio", pRoot, 1);
    m_tree.Detach();
    EXPECT_EQ(m_tree.AddItem("no window", nullptr, 0), nullptr);
    m_tree.RemoveAllItems();
    EXPECT_EQ(m_tree.GetItemCount(), 0);
    // QUMA and Portfolio are the two; the hidden root is not counted.
    EXPECT_EQ(m_pTree->GetCount(), 2u);
    // The records are already gone, so the leftover items have to be cleared through the window
    // itself before it is attached again.
    m_pTree->DeleteAllItems();
    m_tree.Attach(m_pTree);
    EXPECT_NE(m_tree.AddItem("after", nullptr, 0), nullptr) << "a hidden root again";
}

}  // namespace
