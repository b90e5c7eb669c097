// A dialog made from a template in memory, under the X server (xvfb-run): a tree,
// an "&Apply" button of id 1003 and "&Close", with two frame controls on it (group
// and header look). The dialog is grabbed from the screen into a PNG (the frame line
// cut behind its title is checked on its pixels), and a click on "&Apply" ends the
// modal run with 3.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <string>

#include "Core/Graph/DlgDyn.h"
#include "Core/Graph/DynTempl.h"
#include "Core/Graph/FrameCtrl.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/WxScreen.h"
#include "tests/Support/WxTestEnvironment.h"

namespace {

const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("DlgDynScreenTest");

constexpr COLORREF kFrameRed = 0x0000CC;
constexpr COLORREF kTitleYellow = 0x80FFFF;

TEST(DlgDynScreen, TemplateDialogWithFramesEndsWithTheCommandCode) {
    if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
    CDynDlgTemplate templ;
    templ.SetHeader(0x80CF0800, 0x50000, 0, 0, 300, 180);
    templ.SetTitle("Configuration");
    ASSERT_EQ(templ.AddItem(4, 8, 100, 150, 1001, 0x50810087, "SysTreeView32", ""), 1);
    ASSERT_EQ(templ.AddItem(120, 160, 50, 14, 1003, 0x50010000, "Button", "&Apply"), 1);
    ASSERT_EQ(templ.AddItem(240, 160, 50, 14, 2, 0x50010000, "Button", "&Close"), 1);
    ASSERT_EQ(templ.AddItem(0, 0, 10, 10, 1200, 0x50000000, "Static", "left out"), 1);
    const void *pBlock = templ.GetTemplate();
    ASSERT_NE(pBlock, nullptr);

    CDlgDyn dlg;
    dlg.InitModalIndirect(pBlock, templ.GetTemplateSize());
    bool bChecked = false;
    wxTheApp->CallAfter([&] {
        auto *pTree = wxDynamicCast(dlg.FindWindow(1001), wxTreeCtrl);
        auto *pApply = wxDynamicCast(dlg.FindWindow(1003), wxButton);
        ASSERT_NE(pTree, nullptr);
        ASSERT_NE(pApply, nullptr);
        EXPECT_NE(dlg.FindWindow(wxID_CANCEL), nullptr) << "id 2 is the cancel button";
        EXPECT_EQ(dlg.FindWindow(1200), nullptr) << "a Static is left out";
        EXPECT_EQ(dlg.GetTitle(), "Configuration");
        const wxTreeItemId root = pTree->AddRoot("");
        const wxTreeItemId group = pTree->AppendItem(root, "Portfolio");
        pTree->AppendItem(group, "FastExit=YES");
        pTree->AppendItem(root, "Internet");
        pTree->ExpandAll();

        const wxRect rcTree = pTree->GetRect();
        const int x0 = rcTree.GetRight() + 12, width = dlg.GetClientSize().GetWidth() - x0 - 12;
        auto *pUpper = new CFrameCtrl;
        ASSERT_TRUE(pUpper->Create("Value", 0x50000007, SPixelRect{x0, rcTree.GetTop(), x0 + width, rcTree.GetTop() + 90},
                                   &dlg, 1100));
        pUpper->SetFrameColor(kFrameRed).SetBackColor(kTitleYellow).SetPointSize(11);
        auto *pLower = new CFrameCtrl;
        ASSERT_TRUE(pLower->Create("", 0x50000007,
                                   SPixelRect{x0, rcTree.GetTop() + 100, x0 + width, rcTree.GetBottom()}, &dlg, 1101));
        pLower->SetHeaderLook(1).SetBackColors(0xC08040, 0xFFFFFF).SetTextColor(0xFFFFFF).SetBold(1).SetTitle(
            "Portfolio/FastExit");
        dlg.Raise();
        kvt_test::PumpEvents(600);

        const wxImage image = kvt_test::GrabClientArea(dlg);
        const std::string png = std::string(KVT_TEST_OUTPUT) + "/DlgDyn.png";
        std::filesystem::create_directories(KVT_TEST_OUTPUT);
        EXPECT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG)) << png;

        // The group frame's top line runs at half the title height and stops at the
        // title's yellow band.
        const SPixelRect rcTitle = pUpper->GetLook().GetTitleRect();
        ASSERT_GT(rcTitle.Width(), 0);
        const wxPoint at = pUpper->GetPosition();
        const int yLine = at.y + 1 + rcTitle.Height() / 2;
        EXPECT_EQ(kvt_test::PixelOf(image, at.x + rcTitle.left - 4, yLine), kFrameRed) << "frame line left of the title";
        EXPECT_EQ(kvt_test::PixelOf(image, at.x + rcTitle.right + 4, yLine), kFrameRed) << "frame line right of the title";
        EXPECT_EQ(kvt_test::PixelOf(image, at.x + rcTitle.left + 2, yLine), kTitleYellow) << "cut behind the title";
        EXPECT_EQ(kvt_test::PixelOf(image, at.x + 1, at.y + 60), kFrameRed) << "left edge of the group frame";
        // The header box: its band and body in their colours.
        const wxPoint lower = pLower->GetPosition();
        EXPECT_EQ(kvt_test::PixelOf(image, lower.x + pLower->GetSize().GetWidth() - 6, lower.y + 6), 0xC08040u);
        EXPECT_EQ(kvt_test::PixelOf(image, lower.x + 20, lower.y + pLower->GetSize().GetHeight() - 10), 0xFFFFFFu);
        bChecked = true;

        // A click on "&Apply" (id 1003) ends the dialog with 3.
        wxCommandEvent click(wxEVT_BUTTON, 1003);
        click.SetEventObject(pApply);
        pApply->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dlg.DoModal(), 3);
    EXPECT_TRUE(bChecked);
    templ.FreeTemplate();
}

TEST(DlgDynScreen, CommandRangeAndFailedCreation) {
    if (!kvt_test::WxRunning()) GTEST_SKIP() << "no display";
    CDlgDyn noTemplate;
    EXPECT_EQ(noTemplate.DoModal(), -1);
    const std::uint8_t cut[10] = {};
    CDlgDyn broken;
    broken.InitModalIndirect(cut, sizeof cut);
    EXPECT_EQ(broken.DoModal(), -1);

    // Escape ends with 2, commands 1000 and 2000 do nothing, 1999 ends with 999.
    CDynDlgTemplate templ;
    templ.SetHeader(0x80C80800, 0, 0, 0, 120, 60);
    templ.AddItem(10, 40, 40, 14, 2, 0x50010000, "Button", "&Close");
    for (int nCommand : {0, 1999}) {
        const void *pBlock = templ.GetTemplate();
        CDlgDyn dlg;
        dlg.InitModalIndirect(pBlock, templ.GetTemplateSize());
        wxTheApp->CallAfter([&dlg, nCommand] {
            dlg.OnCommandRange(1000);
            dlg.OnCommandRange(2000);
            if (nCommand != 0) {
                dlg.OnCommandRange(nCommand);
                return;
            }
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            dlg.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
        });
        EXPECT_EQ(dlg.DoModal(), nCommand == 0 ? 2 : 999);
        templ.FreeTemplate();
    }
}

}  // namespace
