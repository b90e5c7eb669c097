// DlgCfg: the configuration dialog's model, without a window: the loader of the
// system-definition file, the parameters it defines, and their editing, storing
// and reporting. The window (and RunConfig) sits on top of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Core/Graph/CfgItem.h"
#include "Core/Text/Txt.h"
#include "Core/Xml/RootPlainNode.h"
#include "Platform/WindowHandle.h"

class CfgTreeItem;
class IDlgCfgView;
class PlainNode;

// One item of the configuration tree as the dialog adds it.
struct SCfgTreeEntry {
    std::string sLabel;
    int iImage = 0;         // 0 the root, 1 a group, 2 a parameter
    int iParent = -1;       // index of the parent entry; -1 for the root
    PlainNode *pNode = nullptr;  // the CfgDef, group or parameter element
    CCfgItem *pItem = nullptr;   // a parameter's item
    bool bCollapsed = false;     // a group shown collapsed (Open="0")
};

// The tree of a loaded definition and the parameter to show first.
struct SCfgTreePlan {
    std::vector<SCfgTreeEntry> arrEntries;
    int iChosen = -1;           // the entry of the parameter shown first; -1 none
    std::string sLastItemName;  // the name to remember as shown last
};

class CDlgCfg {
  public:
    // Most values a range list may expand to.
    static constexpr int kMaxRangeValues = 10000;

    CDlgCfg();
    ~CDlgCfg();
    CDlgCfg(const CDlgCfg &) = delete;
    CDlgCfg &operator=(const CDlgCfg &) = delete;

    // Loads the definition at path. Result: 0; -1 the file cannot be read (error
    // holds the file loader's message); -2 "Parse Erorr in '%s' (%d)"; -3 no SysDef;
    // -4 no Title in SysDef; -5 no CfgDef; -6 a BaseDir that is no folder ("Invalid
    // Base Foldder %s\r\n(%s)") or a missing or empty SectionName ("Missing %s
    // attribute %s\r\n(%s)"). Call once per object.
    int LoadSysDef(const char *path, CTxt &error);

    // Runs the configuration dialog modally over this loaded definition, owned by
    // owner (may be null), sized from the screen, showing initialName first when
    // CFGDLG/LastItemName names no parameter. Result: the number of parameters
    // whose change was stored; 0 with error set when the window cannot be made.
    // Defined with the window (Core/Graph/DlgCfgWindow.cpp, library kvt_graph_wx).
    // REQUIRES: LoadSysDef gave 0; user-interface thread.
    int RunConfig(CTxt &error, const char *initialName, kvt::WindowHandle owner = nullptr);

    // Makes the parameter of element pNode, attached to pTree (may be null), reads
    // its stored value (creating it with the default when missing) and appends it
    // to the parameter list, which owns it. Result: the item; null for an element
    // without Name (error untouched), with "Invalid parameter name %s" for a Name
    // or Sect that a settings file cannot hold, or "Unknown Type in %s".
    CCfgItem *CreateItem(PlainNode *pNode, CfgTreeItem *pTree, CTxt &error);

    // The tree of the loaded definition: the root (label SectionName, "Root" when
    // empty), every named group of CfgDef and in it every parameter that
    // CreateItem accepts ("Name=<loaded text>"; a rejected one is logged as "Item
    // Load error: %s (%s)" and left out). The parameter list is made afresh. The
    // first parameter named lastItemName (any case) is chosen; an empty
    // lastItemName chooses the first parameter and becomes its name.
    // REQUIRES: LoadSysDef gave 0.
    void PlanTree(const char *lastItemName, SCfgTreePlan &plan);

    // Makes pItem (owned by this object's list, or null) the shown parameter.
    void SetCurrent(CCfgItem *pItem) { m_pCurrent = pItem; }
    CCfgItem *GetCurrent() const { return m_pCurrent; }

    // Takes text as the shown parameter's new value, normalised by its type.
    // Result: 0; -1 with "ChgData: Missing current Item" when none is shown.
    int ChgData(const char *text, CTxt &error);
    // Writes the shown parameter's edited text to its store (not a range list's
    // failure text) and, when it differs from the stored one, shows it, marks the
    // tree label and reports the change in an information box.
    void StoreParam();
    // The Default, Restore and Apply buttons; nothing while no parameter is shown.
    void OnDefault();
    void OnRestore();
    void OnApply();
    // Enter or Tab in the editor: ChgData of text, the line "ChgData: %s (%s)"
    // (text masked for a secret) logged, then Apply.
    void OnEditorKey(const char *text);
    // The stored text of item read afresh (created with the default when missing).
    void ReadStoredText(const CCfgItem &item, CTxt &out) const;
    // The combo entry to select for stored text: Bool 0 NO or 1 YES; ParSrc the
    // price source's index 0..7 of the number after its last "(", -1 for another
    // number; -1 for the other kinds.
    static int ComboSelection(const CCfgItem &item, const char *stored);
    // Price source index 0..7 ("Close(1)" ... "(H+L+C+O)/4(8)"); null outside.
    static const char *GetPriceSource(int index);
    static constexpr int kPriceSourceCount = 8;
    // The Apply and Restore captions for the shown parameter's changed flag.
    void UpdateButtonCaptions();
    // The Default button's caption for pItem: "&Default (<Dflt>)" for a default of
    // fewer than 12 characters that is no secret, else "&Default".
    static std::string DefaultCaption(const CCfgItem &item);

    // Expands range list text (values, from>to, from>to/step, separated by ",")
    // into out, sorted, without repeats, each with at most two decimals. Result:
    // the number of values; -1 with "Missing Strategy Input Value(s) in %s" or
    // "Too many Strategy Input Values in %s (max %d)" in out.
    static int ExpandRangeList(int type, const char *text, CTxt &out);

    // For the shown parameter: kind 1 the help file "<BaseDir>/<Name>.txt" (result
    // its length); kind 2 the first existing picture "<BaseDir>/<Name><extra>" with
    // ".jpeg", ".jpg" or ".gif" (result its length, -1 when none). Without BaseDir
    // the names have no folder. -1 without a shown parameter or for another kind.
    int FindHelpFile(const char *extra, CTxt &out, int kind) const;

    // The parameters whose changed flag is 1 and whose edited text StoreParam
    // wrote in this run.
    int GetChangedCount() const;

    // The view that shows texts (not owned; null: nothing is shown).
    void SetView(IDlgCfgView *pView) { m_pView = pView; }

    // The dialog's position (screen pixels) and template size.
    int m_iX = 0;
    int m_iY = 0;
    int m_iDlgHeight = 600;

    // Definition fields.
    CTxt m_sPath;
    CTxt m_sTitle;
    CTxt m_sBaseDir;
    CTxt m_sAppName;
    CTxt m_sSectionName;
    CTxt m_sIntro;
    int m_iWidthPct = 0;
    int m_iHeightPct = 80;
    int m_iTreeWidthPct = 25;
    int m_iTreeWidth = 100;
    int m_iDlgWidth = 400;
    RootPlainNode m_oTree;
    PlainNode *m_pCfgDef = nullptr;

    const std::vector<std::unique_ptr<CCfgItem>> &GetItems() const { return m_arrItems; }

  private:
    std::vector<std::unique_ptr<CCfgItem>> m_arrItems;
    CCfgItem *m_pCurrent = nullptr;
    IDlgCfgView *m_pView = nullptr;
};
