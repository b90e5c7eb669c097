/*
 * Shows the model's configuration tree and an editor for the chosen parameter in a modal wxWidgets
 * dialog. RunConfig sizes a dialog template from the screen, creates the window from it and runs
 * it; BuildDialog then fills the tree from PlanTree and opens the first editor. A click in the
 * tree leads to BuildEditor, which replaces the editor, its buttons and the help area. Typed text
 * goes to the model through ChgData or OnEditorKey, and the model answers through the view
 * methods. The model's current item links the handlers, so buttons and painting do nothing special
 * until one is set. Closing returns the model's changed count.
 */
#include "Core/Graph/DlgCfgWindow.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cctype>

#include "Core/Graph/DlgCfg.h"
#include "Core/Graph/DynTempl.h"
#include "Core/Graph/PictureCtrl.h"
#include "Core/Graph/WxDlgTemplate.h"
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/System/Settings.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Xml/PlainNode.h"
#include "Platform/FileSystem.h"
#include "Platform/FontFace.h"
#include "Platform/WindowMetrics.h"
#include "Platform/Wx/WxDrawSurface.h"
#include "Platform/Wx/WxText.h"

namespace {

const char kSection[] = "CFGDLG";
const char kLastItem[] = "LastItemName";
// Height taken up above the client area; BuildEditor uses it both for the dialog's negative top
// and as the layout metric.
const int kMetricM = kvt::kMenuBarHeight + kvt::kDialogFrameWidth;

wxRect ToWx(const SPixelRect &rc) { return wxRect(rc.left, rc.top, rc.Width(), rc.Height()); }

// A setting read with its default written back when missing.
std::string ReadSetting(const char *key, const char *def) {
    InitIniTxt(kSection, key, def, 0);
    std::string value;
    ReadIniStr(kSection, key, def, value);
    return value;
}

// A negative height is a pixel height with its sign reversed, so -16 gives 16 pixels; zero or a
// positive height gives 12. Width 0 leaves the character width to the font.
wxFont FontOf(const SCfgFontSpec &spec) {
    wxFontInfo info(wxSize(0, spec.iHeight < 0 ? -spec.iHeight : 12));
    info.FaceName(kvt::ToWxText(kvt::MapFontFace(spec.sFace)));
    return wxFont(info);
}

}  // namespace

CDlgCfgWindow::CDlgCfgWindow(CDlgCfg &model, const std::string &initialName)
    : m_rModel(model), m_sInitialName(initialName) {}

// The model outlives the window, so every pointer it or its items hold to this view or its tree
// records is cleared here. This happens before the records are removed, so no item is left
// pointing at a deleted one.
CDlgCfgWindow::~CDlgCfgWindow() {
    m_rModel.SetView(nullptr);
    for (const auto &item : m_rModel.GetItems()) {
        item->m_pView = nullptr;
        item->m_pTreeItem = nullptr;
    }
    m_rModel.SetCurrent(nullptr);
    m_treeCtrl.RemoveAllItems();
    m_treeCtrl.Detach();
}

// Result: false when the template cannot be turned into a dialog, in which case no handler is
// bound. OnSize is bound before BuildDialog changes the size, but ignores events until
// m_bInitialised is set.
bool CDlgCfgWindow::Create(wxWindow *pParent, const void *pTemplate, std::size_t nSize) {
    if (!CreateDialogIndirect(*this, pParent, pTemplate, nSize)) return false;
    Bind(wxEVT_PAINT, &CDlgCfgWindow::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CDlgCfgWindow::OnCharHook, this);
    Bind(wxEVT_BUTTON, &CDlgCfgWindow::OnButton, this);
    Bind(wxEVT_SIZE, &CDlgCfgWindow::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDlgCfgWindow::OnClose, this);
    BuildDialog();
    return true;
}

// Measures the font when both pW and pH are given. The width is the alphabet's average plus one
// pixel for rounding: 260 pixels for 26 letters gives 260 / 26 + 1 = 11.
wxFont CDlgCfgWindow::MakeFont(const char *key, const char *def, int *pW, int *pH) {
    wxFont font = FontOf(ParseCfgFontSpec(ReadSetting(key, def)));
    if (pW && pH) {
        wxMemoryDC dc;
        dc.SetFont(font);
        const wxSize ext = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        *pW = ext.GetWidth() / 26 + 1;
        *pH = ext.GetHeight();
    }
    return font;
}

void CDlgCfgWindow::BuildDialog() {
    m_editFont = MakeFont("EditFont", "Courier New|16", &m_iCharW, &m_iCharH);
    m_textFont = MakeFont("TextFont", "Arial|12", nullptr, nullptr);
    SetPosition(wxPoint(m_rModel.m_iX, m_rModel.m_iY));
    m_pClose = FindWindow(wxID_CANCEL);
    // The first tree control among these ids is taken; an id with no window, or with another kind
    // of control, gives null and the search goes on.
    for (int id = 1001; id <= 1998 && !m_pTree; ++id)
        m_pTree = dynamic_cast<wxTreeCtrl *>(FindWindow(id));
    // Dialog units are larger with this toolkit's font than on Windows: a dialog
    // that would reach beyond the screen's client area is fitted into it.
    const int display = wxDisplay::GetFromWindow(this);
    // A window that lies on no display is measured against the first one.
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    wxRect rc = GetRect();
    // Zero or negative: a dialog 900 high on an area of 860 gives -40. The tree is then shortened
    // and the Close button moved up by the same 40.
    const int dh = std::min(rc.height, area.height) - rc.height;
    rc.width = std::min(rc.width, area.width);
    rc.height += dh;
    // GetRight is the last pixel inside the area, hence the + 1: an area of 1920 from 0 and a
    // dialog of 800 allow x up to 1120. The outer max makes the left edge win.
    rc.x = std::max(area.x, std::min(rc.x, area.GetRight() + 1 - rc.width));
    rc.y = std::max(area.y, std::min(rc.y, area.GetBottom() + 1 - rc.height));
    SetSize(rc);
    if (dh != 0 && m_pTree) {
        m_pTree->SetSize(m_pTree->GetSize().GetWidth(), m_pTree->GetSize().GetHeight() + dh);
        if (m_pClose) m_pClose->Move(m_pClose->GetPosition().x, m_pClose->GetPosition().y + dh);
    }
    // The starting size from which OnSize works out the first change in height.
    m_iWidth = GetSize().GetWidth();
    m_iHeight = GetSize().GetHeight();
    // The dialog still opens without a tree, but m_bInitialised stays false and the model gets no
    // view.
    if (!m_pTree) {
        LogTrace("DlgCfg", 12, "Missing TreeCtrl");
        return;
    }
    m_pTree->Bind(wxEVT_LEFT_DOWN, &CDlgCfgWindow::OnTreeLeftDown, this);
    m_treeCtrl.Attach(m_pTree);
    m_treeCtrl.SetOwner(&m_rModel);
    m_rModel.SetView(this);

    // initialName serves as the setting's default, so it counts when no last item has been stored
    // yet.
    const std::string last = ReadSetting(kLastItem, m_sInitialName.c_str());
    SCfgTreePlan plan;
    m_rModel.PlanTree(last.c_str(), plan);
    // Runs parallel to plan.arrEntries. A failed AddItem still adds its null, otherwise later
    // iParent and iChosen indexes would point at the wrong records. A parent has to come before
    // its children in the plan.
    std::vector<CfgTreeItem *> records;
    for (const SCfgTreeEntry &e : plan.arrEntries) {
        CfgTreeItem *parent = e.iParent >= 0 ? records[e.iParent] : nullptr;
        CfgTreeItem *record = m_treeCtrl.AddItem(e.sLabel.c_str(), parent, e.iImage);
        records.push_back(record);
        if (!record) continue;
        // Parameter records lead to a CCfgItem, while the root and groups keep their PlainNode in
        // the same untyped value. The image number is what OnTreeLeftDown later uses to tell them
        // apart.
        if (e.pItem) {
            e.pItem->m_pView = this;
            e.pItem->AttachTreeItem(record);
        } else {
            record->SetValue(e.pNode);
        }
    }
    m_treeCtrl.ResetView(2);
    m_pTree->SetFocus();
    // Done once all entries are in, because a tree item needs children before it can be collapsed.
    for (size_t i = 0; i < plan.arrEntries.size(); ++i)
        if (plan.arrEntries[i].bCollapsed && records[i])
            m_pTree->Collapse(wxTreeItemId(records[i]->GetHandle()));
    // Without a chosen parameter the root is selected and the editor area stays empty.
    if (plan.iChosen >= 0 && records[plan.iChosen]) {
        m_pTree->SelectItem(wxTreeItemId(records[plan.iChosen]->GetHandle()));
        CTxt error;
        BuildEditor(plan.arrEntries[plan.iChosen].pItem, error);
    } else if (CfgTreeItem *root = m_treeCtrl.GetItemAt(0)) {
        m_pTree->SelectItem(wxTreeItemId(root->GetHandle()));
    }
    // Comes after BuildEditor, which stores the item's own name under the same key, so the plan's
    // name is the one that remains.
    WriteIniTxt(kSection, kLastItem, plan.sLastItemName.c_str());
    // Set last, so that size events caused by the fitting above do not resize the tree or rebuild
    // an editor.
    m_bInitialised = true;
}

// Removes the editor, the three buttons and the help pictures. The pointers are nulled because
// OnPaint, EditorText and the view methods take null to mean that no editor exists.
void CDlgCfgWindow::DestroyEditor() {
    for (wxWindow **w : {&m_pEditor, reinterpret_cast<wxWindow **>(&m_pApply),
                         reinterpret_cast<wxWindow **>(&m_pRestore),
                         reinterpret_cast<wxWindow **>(&m_pDefault)}) {
        if (*w) (*w)->Destroy();
        *w = nullptr;
    }
    for (SHelpLine &line : m_arrLines)
        if (line.pPicture) {
            // A picture is stopped before its window goes.
            line.pPicture->Stop();
            line.pPicture->Destroy();
        }
    m_arrLines.clear();
    m_arrHelp.clear();
    Refresh();
}

// Makes item current and builds its controls from scratch. Result: 0, also for a null item (which
// just clears the area) or a missing tree; 253 with error set when the control has no native
// window.
int CDlgCfgWindow::BuildEditor(CCfgItem *item, CTxt &error) {
    m_rModel.SetCurrent(item);
    DestroyEditor();
    if (!item || !m_pTree) return 0;
    // The window rectangles as the Windows frame would give them: the caption and
    // menu height above the client area, no frame at the sides.
    const wxRect tree = m_pTree->GetRect();
    const SPixelRect rcDialog{0, -(kMetricM + 3), m_iWidth, m_iHeight};
    // wxRect's right and bottom are the last pixels inside, while SPixelRect's Width needs the
    // edge after them: a tree at x 4 and 100 wide has GetRight 103 and becomes right 104.
    const SPixelRect rcTree{tree.GetLeft(), tree.GetTop(), tree.GetRight() + 1, tree.GetBottom() + 1 + 3};
    m_bCombo = IsCfgComboType(item->m_iType);
    m_rects = CalcCfgEditorRects(m_iCharW, m_iCharH, kMetricM, rcDialog, rcTree,
                                 GetClientSize().GetWidth(), item->m_iWidth, m_bCombo);
    m_upperLook.SetLogFont(SLogFont());
    m_lowerLook.SetLogFont(SLogFont());

    const auto makeButton = [this](int id, const SPixelRect &rc, const std::string &caption) {
        wxButton *b = new wxButton(this, id, kvt::ToWxText(caption), wxPoint(rc.left, rc.top),
                                   wxSize(rc.Width(), rc.Height()));
        b->SetFont(m_textFont);
        return b;
    };
    // Starting captions for Apply and Restore; UpdateButtonCaptions below sets those that fit the
    // item's changed flag, which works only once the buttons exist.
    m_pApply = makeButton(kIdApply, m_rects.apply, "&Apply");
    m_pRestore = makeButton(kIdRestore, m_rects.restore, "&Restore");
    m_pDefault = makeButton(kIdDefault, m_rects.dflt, CDlgCfg::DefaultCaption(*item));

    CTxt stored;
    // The editor starts from the stored text, not from an edit held in the item.
    m_rModel.ReadStoredText(*item, stored);
    const wxRect rcEdit = ToWx(m_rects.editor);
    if (m_bCombo) {
        wxArrayString choices;
        if (item->m_iType == kCfgBool) {
            choices.Add("NO");
            choices.Add("YES");
        } else {
            for (int i = 0; i < CDlgCfg::kPriceSourceCount; ++i) choices.Add(CDlgCfg::GetPriceSource(i));
        }
        wxComboBox *combo = new wxComboBox(this, kIdEditor, wxEmptyString, rcEdit.GetPosition(),
                                           wxSize(rcEdit.GetWidth(), -1), choices, wxCB_DROPDOWN);
        // A price source stored as "(H+L+C+O)/4(8)" selects index 7. With -1 no entry matches, and
        // the stored text is shown as it is in the editable field.
        const int sel = CDlgCfg::ComboSelection(*item, stored);
        if (sel >= 0)
            combo->SetSelection(sel);
        else
            combo->ChangeValue(kvt::ToWxText(static_cast<const char *>(stored)));
        combo->Bind(wxEVT_COMBOBOX, &CDlgCfgWindow::OnComboSelect, this);
        m_pEditor = combo;
    } else {
        long style = wxBORDER_SUNKEN;
        // The item's edit styles are mapped to toolkit features one by one. The digits filter
        // refuses signs and decimal points. Lower case has no counterpart to ForceUpper here, so
        // m_bLower makes OnEditorChar convert the typed letters.
        if (item->m_nStyle & kEsPassword) style |= wxTE_PASSWORD;
        wxTextCtrl *edit = new wxTextCtrl(this, kIdEditor, kvt::ToWxText(static_cast<const char *>(stored)),
                                          rcEdit.GetPosition(), wxSize(rcEdit.GetWidth(), -1), style);
        if (item->m_nStyle & kEsNumber) edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
        if (item->m_nStyle & kEsUppercase) edit->ForceUpper();
        m_bLower = (item->m_nStyle & kEsLowercase) != 0;
        // OnButton passes no text to the model, so text typed before a click on Apply arrives
        // through this handler.
        edit->Bind(wxEVT_KILL_FOCUS, &CDlgCfgWindow::OnEditKillFocus, this);
        edit->Bind(wxEVT_CHAR, &CDlgCfgWindow::OnEditorChar, this);
        m_pEditor = edit;
    }
    if (!m_pEditor->GetHandle()) {
        error = StrPrintf("Cannot create Control (Error %d)", 0).c_str();
        DestroyEditor();
        return 253;
    }
    m_pEditor->SetFont(m_editFont);
    m_pEditor->SetFocus();
    m_pEditor->Raise();
    LayOutHelp(*item);
    WriteIniTxt(kSection, kLastItem, item->m_sName);
    m_rModel.UpdateButtonCaptions();
    Refresh();
    return 0;
}

// Places the help lines below each other and creates the picture windows, so that OnPaint only has
// to draw. The element's own content comes first, the parameter's help file second. Needs m_rects
// and m_textFont set.
void CDlgCfgWindow::LayOutHelp(CCfgItem &item) {
    std::string help = item.m_pNode ? static_cast<const char *>(item.m_pNode->GetContent()) : "";
    if (help.empty()) {
        CTxt file;
        if (m_rModel.FindHelpFile("", file, 1) > 0 && kvt::IsRegularFile(static_cast<const char *>(file))) {
            CTxt text;
            if (text.LoadFromFile(file) >= 0) help = static_cast<const char *>(text);
        }
    }
    help += "\n";
    m_arrHelp = BreakCfgHelpText(help);
    wxClientDC dc(this);
    dc.SetFont(m_textFont);
    int w = 0, h = 0, descent = 0, leading = 0;
    dc.GetTextExtent("Ag", &w, &h, &descent, &leading);
    m_iLineH = h + leading;
    // Positions count from the top of the help area. The introduction is drawn at 0, so help
    // starts one and a half lines down: at 24 for a line height of 16.
    int y = m_iLineH + m_iLineH / 2;
    for (const std::string &text : m_arrHelp) {
        SHelpLine line;
        std::string extra;
        line.eKind = ClassifyCfgHelpLine(text, &extra);
        line.sText = text;
        line.y = y;
        if (line.eKind == ECfgHelpLine::kPicture) {
            CTxt path;
            CPictureCtrl *pic = nullptr;
            // extra, filled by ClassifyCfgHelpLine, completes the picture's file name. The control
            // is created before it loads, and a failure of either step destroys it again.
            if (m_rModel.FindHelpFile(extra.c_str(), path, 2) >= 0) {
                pic = new CPictureCtrl;
                if (pic->Create(this, kIdPicture, SPixelPoint{m_rects.help.left, m_rects.help.top + y}) &&
                    pic->Load(static_cast<const char *>(path)) == 1) {
                    pic->Draw();
                    y += pic->GetPictureHeight();
                } else {
                    pic->Destroy();
                    pic = nullptr;
                }
            }
            line.pPicture = pic;
            // A picture that cannot be found or loaded becomes a text line "?" and takes up one
            // line height.
            if (!pic) {
                line.sText = "?";
                line.eKind = ECfgHelpLine::kText;
                y += m_iLineH;
            }
        } else if (line.eKind == ECfgHelpLine::kRule) {
            y += 2;
        } else {
            y += m_iLineH;
        }
        // Each line keeps its own y, since pictures, rules and text advance it by different
        // amounts.
        m_arrLines.push_back(line);
    }
}

void CDlgCfgWindow::OnPaint(wxPaintEvent &) {
    // Created before the early return because wxWidgets requires a paint handler to construct a
    // wxPaintDC even when it draws nothing.
    wxPaintDC dc(this);
    CCfgItem *item = m_rModel.GetCurrent();
    if (!item || !m_pEditor) return;
    {
        kvt::CWxDrawSurface surface(dc);
        m_upperLook.Paint(surface, m_rects.upperFrame, "");
        m_lowerLook.Paint(surface, m_rects.lowerFrame, "");
    }
    dc.SetFont(m_textFont);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));
    const std::string header = StrPrintf("%s Parameter '%s':", static_cast<const char *>(item->m_sGroup),
                                         static_cast<const char *>(item->m_sName));
    const wxString wxHeader = kvt::ToWxText(header);
    dc.DrawText(wxHeader, m_rects.header.left, m_rects.header.top);
    const int tw = dc.GetTextExtent(wxHeader).GetWidth();
    dc.DrawLine(m_rects.header.left, m_rects.header.top + m_iCharH,
                m_rects.header.left + tw, m_rects.header.top + m_iCharH);
    // Keeps help that is longer or wider than its area from being drawn over the frames and
    // controls around it.
    dc.SetClippingRegion(ToWx(m_rects.help));
    const int x = m_rects.help.left, top = m_rects.help.top;
    dc.DrawText(kvt::ToWxText(static_cast<const char *>(m_rModel.m_sIntro)), x, top);
    // Picture lines are passed over, as they are child windows that show themselves.
    for (const SHelpLine &line : m_arrLines) {
        if (line.eKind == ECfgHelpLine::kRule)
            dc.DrawLine(x, top + line.y, m_rects.help.right, top + line.y);
        else if (line.eKind == ECfgHelpLine::kText)
            dc.DrawText(kvt::ToWxText(line.sText), x, top + line.y);
    }
    dc.DestroyClippingRegion();
}

// The editor's text as UTF-8; empty when there is no editor, since dynamic_cast of null gives
// null.
std::string CDlgCfgWindow::EditorText() const {
    if (auto *edit = dynamic_cast<wxTextCtrl *>(m_pEditor)) return std::string(edit->GetValue().utf8_str());
    if (auto *combo = dynamic_cast<wxComboBox *>(m_pEditor)) return std::string(combo->GetValue().utf8_str());
    return "";
}

// ChangeValue, unlike SetValue, sends no text event, so text coming from the model is not reported
// as an edit by the user. Null shows as empty.
void CDlgCfgWindow::ShowEditorText(const char *text) {
    if (auto *edit = dynamic_cast<wxTextCtrl *>(m_pEditor)) edit->ChangeValue(kvt::ToWxText(text ? text : ""));
    if (auto *combo = dynamic_cast<wxComboBox *>(m_pEditor)) combo->ChangeValue(kvt::ToWxText(text ? text : ""));
}

void CDlgCfgWindow::SetButtonCaptions(const char *apply, const char *restore) {
    if (m_pApply) m_pApply->SetLabel(kvt::ToWxText(apply));
    if (m_pRestore) m_pRestore->SetLabel(kvt::ToWxText(restore));
}

void CDlgCfgWindow::SetTreeLabel(CfgTreeItem *pItem, const char *label) { pItem->SetText(label); }

void CDlgCfgWindow::AttachTreeValue(CfgTreeItem *pItem, CCfgItem *pCfgItem) { pItem->SetValue(pCfgItem); }

// The count given to EndModal is what ShowModal, and through it RunConfig, returns.
void CDlgCfgWindow::EndWithCount() { EndModal(m_rModel.GetChangedCount()); }

void CDlgCfgWindow::OnTreeLeftDown(wxMouseEvent &event) {
    // Lets the tree handle the click as well, for instance to expand a group.
    event.Skip();
    int flags = 0;
    const STreeCursor hit = m_treeCtrl.HitTestCursor(event.GetX(), event.GetY(), &flags);
    if (!hit.hItem) return;
    CfgTreeItem *record = m_treeCtrl.GetRecord(hit.hItem);
    m_pTree->SelectItem(wxTreeItemId(hit.hItem));
    const int image = m_pTree->GetItemImage(wxTreeItemId(hit.hItem));
    LogTrace("DlgCfg", 12, "Clicked: %s, Data=%p, Image=%d/%d",
             static_cast<const char *>(m_pTree->GetItemText(wxTreeItemId(hit.hItem)).utf8_str()),
             static_cast<void *>(record), image,
             m_pTree->GetItemImage(wxTreeItemId(hit.hItem), wxTreeItemIcon_Selected));
    // Has to precede the cast: image 2 marks a parameter, while other records hold a PlainNode
    // that must not be read as a CCfgItem.
    if (image != 2 || !record || !record->GetValue()) return;
    CCfgItem *item = static_cast<CCfgItem *>(record->GetValue());
    // Built once the click is over, so the tree's own handling is not disturbed.
    CallAfter([this, item] {
        CTxt error;
        if (BuildEditor(item, error) != 0 && error.IsFilled()) ShowMsg(error, 2, this);
    });
}

// Sees keys before the focused control does. A key handled here is not skipped, so Tab in the
// editor applies the text instead of moving the focus.
void CDlgCfgWindow::OnCharHook(wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    wxWindow *focus = FindFocus();
    wxWindow *source = dynamic_cast<wxWindow *>(event.GetEventObject());
    // A combo box can hold the focus in an inner text window, hence the test of the parent too.
    const auto isEditor = [this](wxWindow *w) { return w && (w == m_pEditor || w->GetParent() == m_pEditor); };
    const bool inEditor = m_pEditor && (isEditor(focus) || isEditor(source));
    if (key == WXK_ESCAPE) {
        EndWithCount();
        return;
    }
    if (inEditor && (key == WXK_TAB || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
        // At most 999 bytes of the text are passed on.
        const std::string text = EditorText().substr(0, 999);
        m_rModel.OnEditorKey(text.c_str());
        return;
    }
    if (!inEditor && focus == m_pTree && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
        EndWithCount();
        return;
    }
    event.Skip();
}

// Replaces a typed capital A to Z by its small letter: 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'.
// Returning without Skip drops the original character. The cast holds because this handler is
// bound to the text control, not to the combo box.
void CDlgCfgWindow::OnEditorChar(wxKeyEvent &event) {
    const int ch = event.GetUnicodeKey();
    if (m_bLower && ch >= 'A' && ch <= 'Z') {
        static_cast<wxTextCtrl *>(m_pEditor)->WriteText(wxString(static_cast<wchar_t>(ch - 'A' + 'a')));
        return;
    }
    event.Skip();
}

void CDlgCfgWindow::OnButton(wxCommandEvent &event) {
    const int id = event.GetId();
    // Tested first, because wxID_CANCEL lies outside the range below and closing must work with no
    // parameter shown.
    if (id == wxID_CANCEL) {
        EndWithCount();
        return;
    }
    // Other buttons are passed on, as are the dialog's own while no parameter is shown. An id in
    // the range that is none of the three below closes the dialog.
    if (id < 1001 || id > 1999 || !m_rModel.GetCurrent()) {
        event.Skip();
        return;
    }
    if (id == kIdDefault)
        m_rModel.OnDefault();
    else if (id == kIdRestore)
        m_rModel.OnRestore();
    else if (id == kIdApply)
        m_rModel.OnApply();
    else
        EndWithCount();
}

// Skip lets the control finish its own focus handling. The text becomes the item's edited value
// here; storing it is left to Apply.
void CDlgCfgWindow::OnEditKillFocus(wxFocusEvent &event) {
    event.Skip();
    if (!m_rModel.GetCurrent()) return;
    CTxt error;
    m_rModel.ChgData(EditorText().c_str(), error);
}

void CDlgCfgWindow::OnComboSelect(wxCommandEvent &event) {
    CTxt error;
    m_rModel.ChgData(event.GetString().utf8_str(), error);
}

// Gives the tree its percentage of the new width (25 percent of 800 is 200) and the whole change
// in height, and keeps Close 8 pixels above the bottom.
void CDlgCfgWindow::OnSize(wxSizeEvent &event) {
    event.Skip();
    if (!m_bInitialised || !m_pTree) return;
    const wxSize size = GetSize();
    const int dh = size.GetHeight() - m_iHeight;
    m_iWidth = size.GetWidth();
    m_iHeight = size.GetHeight();
    const wxSize tree = m_pTree->GetSize();
    m_rModel.m_iTreeWidth = m_rModel.m_iTreeWidthPct * m_iWidth / 100;
    m_pTree->SetSize(m_rModel.m_iTreeWidth, tree.GetHeight() + dh);
    if (m_pClose) m_pClose->Move(5, GetClientSize().GetHeight() - m_pClose->GetSize().GetHeight() - 8);
    if (CCfgItem *item = m_rModel.GetCurrent()) {
        // Rebuilt after the size event is finished, since the editor's rectangles depend on the
        // new window and tree sizes.
        CallAfter([this, item] {
            CTxt error;
            BuildEditor(item, error);
        });
    }
}

// Ends the modal loop without destroying the window, which is a local variable of RunConfig.
void CDlgCfgWindow::OnClose(wxCloseEvent &) { EndWithCount(); }

int CDlgCfg::RunConfig(CTxt &error, const char *initialName, kvt::WindowHandle owner) {
    wxWindow *parent = static_cast<wxWindow *>(owner);
    wxMemoryDC dc;
    wxFontInfo info(wxSize(0, 8));
    info.FaceName(kvt::ToWxText(kvt::MapFontFace("MS Sans Serif")));
    dc.SetFont(wxFont(info));
    // The height of a row in the small dialog font, used as the vertical unit of the template
    // below.
    const int m = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZ").GetHeight();
    SCfgScreen screen;
    screen.iMenuHeight = kvt::kMenuBarHeight;
    screen.iDlgFrame = kvt::kDialogFrameWidth;
    const wxRect area = wxDisplay(parent ? wxDisplay::GetFromWindow(parent) : 0).GetClientArea();
    screen.iFullWidth = area.GetWidth();
    screen.iFullHeight = area.GetHeight();
    // Sets m_iDlgWidth and m_iDlgHeight, so it has to come before the tree width and the template
    // that are worked out from them.
    CalcCfgDialogSize(m_iWidthPct, m_iHeightPct, screen, &m_iDlgWidth, &m_iDlgHeight);
    m_iTreeWidth = m_iTreeWidthPct * m_iDlgWidth / 100;

    CDynDlgTemplate templ;
    templ.SetHeader(0x80CF0800, 0x50000, m_iX, m_iY, m_iDlgWidth, m_iDlgHeight);
    templ.SetTitle(static_cast<const char *>(m_sTitle));
    // With m = 10 and a dialog height of 300, the tree starts at 10 and is 300 - 20 - 8 = 272
    // high, ending at 282; the Close button starts at 300 - 5 - 10 = 285.
    templ.AddItem(4, m, m_iTreeWidth, m_iDlgHeight - 2 * m - 8, CDlgCfgWindow::kIdTree, 0x50810087,
                  "SysTreeView32", "");
    templ.AddItem(5, m_iDlgHeight - m / 2 - m, 30, m, 2, 0x50000000, "Button", "&Close");
    std::string initial = initialName ? initialName : "";
    // Trims blanks at both ends: "  Fast MA " has its first other character at 2 and its last at
    // 8, which leaves 7 characters, "Fast MA". A name of blanks becomes empty.
    const size_t b = initial.find_first_not_of(' ');
    initial = b == std::string::npos ? "" : initial.substr(b, initial.find_last_not_of(' ') - b + 1);

    // On the stack, so its destructor unhooks it from the model on the failure path as well.
    CDlgCfgWindow dlg(*this, initial);
    const void *pTemplate = templ.GetTemplate();
    if (!pTemplate || !dlg.Create(parent, pTemplate, templ.GetTemplateSize())) {
        error = "Cannot create the configuration dialog";
        return 0;
    }
    // The template memory is needed until Create has read it and can go before the dialog runs.
    templ.FreeTemplate();
    return dlg.ShowModal();
}
