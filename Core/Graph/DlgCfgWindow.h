// DlgCfgWindow: the configuration dialog's window on the toolkit: the tree of
// groups and parameters made from a loaded definition, and for the parameter
// clicked last the editor panel (header, value editor, Apply, Restore and Default,
// help text with rules and pictures), over the model of Core/Graph/DlgCfg.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "Core/Graph/CfgDlgLayout.h"
#include "Core/Graph/CfgTreeCtrl.h"
#include "Core/Graph/DlgCfgView.h"
#include "Core/Graph/FrameLook.h"

class CDlgCfg;
class CCfgItem;
class CPictureCtrl;
class wxButton;
class wxTreeCtrl;
class wxTreeEvent;

class CDlgCfgWindow : public wxDialog, public IDlgCfgView {
  public:
    // Control ids.
    enum {
        kIdTree = 1001,
        kIdEditor = 1002,
        kIdApply = 1101,
        kIdRestore = 1102,
        kIdDefault = 1103,
        kIdPicture = 0xFFFF,
    };

    // A window over model (loaded; not owned, outlives the window), showing
    // initialName first when no parameter is remembered.
    CDlgCfgWindow(CDlgCfg &model, const std::string &initialName);
    ~CDlgCfgWindow() override;

    // Makes the window under pParent (may be null) from the dialog template of
    // nSize bytes at pTemplate, and builds the tree and the first panel. False when
    // the template cannot be read.
    bool Create(wxWindow *pParent, const void *pTemplate, std::size_t nSize);

    // The editor (a wxTextCtrl or wxComboBox), null while no parameter is shown.
    wxWindow *GetEditor() const { return m_pEditor; }
    // The help lines as laid out for the shown parameter.
    const std::vector<std::string> &GetHelpLines() const { return m_arrHelp; }
    wxTreeCtrl *GetTree() const { return m_pTree; }
    // Builds the panel of item, the shown parameter from then on. Result: 0; 253
    // with "Cannot create Control (Error %d)" in error when the editor cannot be
    // made.
    int BuildEditor(CCfgItem *item, CTxt &error);
    // Removes the panel's controls and pictures.
    void DestroyEditor();

    // IDlgCfgView.
    void ShowEditorText(const char *text) override;
    void SetButtonCaptions(const char *apply, const char *restore) override;
    void SetTreeLabel(CfgTreeItem *pItem, const char *label) override;
    void AttachTreeValue(CfgTreeItem *pItem, CCfgItem *pCfgItem) override;

  private:
    struct SHelpLine {
        ECfgHelpLine eKind = ECfgHelpLine::kText;
        std::string sText;
        int y = 0;
        CPictureCtrl *pPicture = nullptr;
    };

    // Fonts, position, the tree and the first panel (once, from Create).
    void BuildDialog();
    wxFont MakeFont(const char *key, const char *def, int *pW, int *pH);
    void LayOutHelp(CCfgItem &item);
    void EndWithCount();
    void OnPaint(wxPaintEvent &event);
    void OnTreeLeftDown(wxMouseEvent &event);
    void OnCharHook(wxKeyEvent &event);
    void OnButton(wxCommandEvent &event);
    void OnEditorChar(wxKeyEvent &event);
    void OnEditKillFocus(wxFocusEvent &event);
    void OnComboSelect(wxCommandEvent &event);
    void OnSize(wxSizeEvent &event);
    void OnClose(wxCloseEvent &event);
    std::string EditorText() const;

    CDlgCfg &m_rModel;
    std::string m_sInitialName;
    wxFont m_editFont, m_textFont;
    int m_iCharW = 8, m_iCharH = 16;
    wxTreeCtrl *m_pTree = nullptr;
    wxWindow *m_pClose = nullptr;
    CCfgTreeCtrl m_treeCtrl;
    bool m_bInitialised = false;
    int m_iWidth = 0, m_iHeight = 0;
    // The panel: its rectangles, controls and help lines.
    SCfgEditorRects m_rects;
    wxWindow *m_pEditor = nullptr;
    bool m_bCombo = false;
    bool m_bLower = false;
    wxButton *m_pApply = nullptr;
    wxButton *m_pRestore = nullptr;
    wxButton *m_pDefault = nullptr;
    std::vector<std::string> m_arrHelp;
    std::vector<SHelpLine> m_arrLines;
    int m_iLineH = 16;
    CFrameLook m_upperLook, m_lowerLook;
};
