/*
 * Holds the configuration dialog's logic apart from its window. LoadSysDef parses the definition
 * file into m_oTree and must succeed before PlanTree, which creates an item for each usable
 * parameter and lists the tree entries. ChgData turns typed text into the edited value of
 * m_pCurrent, and StoreParam writes that to the settings file or the registry. The Default,
 * Restore and key handlers chain these two. Editor, label and caption updates go through m_pView,
 * which may be null.
 */
#include "Core/Graph/DlgCfg.h"

#include <cmath>
#include <string>

#include "Core/Graph/DlgCfgView.h"
#include "Core/System/Log.h"
#include "Core/System/RegParam.h"
#include "Core/System/Settings.h"
#include "Core/System/SysHelpers.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/PtrArray.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Xml/PlainNode.h"
#include "Core/Xml/SysDefXmlEvent.h"
#include "Core/Xml/XML.h"
#include "Platform/FileSystem.h"
#include "Platform/MessageBox.h"

namespace {

const char *const kPriceSources[] = {"Close(1)",   "High(2)",     "Low(3)",        "Open(4)",
                                     "Track(5)",   "(H+L)/2(6)", "(H+L+C)/3(7)", "(H+L+C+O)/4(8)"};

// Marks a key that is not in the settings file.
const char kAbsent[] = "\x01";

std::string Trim(const std::string &s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The width counts bytes, and a negative one counts as 0.
std::string Cut(const std::string &s, int width) {
    return s.size() > static_cast<size_t>(width < 0 ? 0 : width) ? s.substr(0, width < 0 ? 0 : width)
                                                                : s;
}

// The separator \x01 does not occur in ordinary text, so field 1 is the whole string.
float FloatOf(const std::string &s) { return static_cast<float>(StrFldFloat(s, '\x01', 1)); }

int IntOf(const std::string &s) { return ParseIntC(s.c_str()); }

// The number after the last "(" of s (the whole of s without one).
int SourceNumber(const std::string &s) {
    // The last "(" is needed because names contain others: "(H+L)/2(6)" gives 6.
    const size_t p = s.rfind('(');
    return IntOf(p == std::string::npos ? s : s.substr(p + 1));
}

std::string ColorText(const std::string &s) {
    // Each part keeps its low eight bits, so "300,10,5" becomes "44,10,5".
    return StrPrintf("%d,%d,%d", StrFldInt(s.c_str(), ',', 1) & 0xFF,
                     StrFldInt(s.c_str(), ',', 2) & 0xFF, StrFldInt(s.c_str(), ',', 3) & 0xFF);
}

std::string DateText(const std::string &s) {
    CKVTDateTime dt;
    dt.SetDT(s.c_str());
    std::string out;
    dt.GetStr(out, 6);
    return out;
}

bool SameNoCase(const char *a, const char *b) { return CompareNoCase(a, b, 1) == 0; }

// These characters have a meaning in an ini file: they would end a key, open a section, start a
// new line or turn the entry into a comment. An empty name passes, so the caller tests for that
// itself.
bool BadStoreName(const char *name) {
    const std::string s = name;
    return s.find_first_of("=[]\r\n") != std::string::npos || (!s.empty() && s[0] == ';');
}

void SetTextValue(CDataValue &v, const std::string &s) { v.SetText(s.c_str()); }

// Converts stored text s by pItem's type into the loaded text and value (the load
// rule). bFromIni: the parameter lives in the settings file.
void ConvertLoaded(const CCfgItem &item, const std::string &s, bool bFromIni, CTxt &loaded,
                   CDataValue &value) {
    switch (item.m_iType) {
        case kCfgInt:
        case kCfgIntNeg: {
            const int n = IntOf(s);
            loaded = StrPrintf("%d", n).c_str();
            value.SetIntVal(n);
            break;
        }
        case kCfgFloat: {
            loaded = FormatFixedC(FloatOf(s), item.m_iDecimals).c_str();
            // For the settings file the value is read again from the file, with Dflt as fallback,
            // and s supplies just the text. The text has m_iDecimals decimals while the value
            // keeps the float's precision.
            if (bFromIni)
                value.SetFloatVal(ReadIniFloat(item.m_sSect, item.m_sName,
                                               FloatOf(static_cast<const char *>(item.m_sDflt))));
            else
                value.SetFloatVal(FloatOf(s));
            break;
        }
        case kCfgText: {
            // The cut comes before the trim, and the value keeps its blanks. With width 4, "
            // abcd" is loaded as "ab" but its value is "  ab".
            const std::string cut = Cut(s, item.m_iWidth);
            loaded = Trim(cut).c_str();
            SetTextValue(value, cut);
            break;
        }
        case kCfgBool: {
            const int yes = IsYesText(s.c_str()) ? 1 : 0;
            loaded = yes ? "YES" : "NO";
            value.SetIntVal(yes);
            break;
        }
        case kCfgParInt:
        case kCfgParFlt: {
            // When the list is bad, loaded receives the error message and the value takes it as
            // well; CreateItem detects this separately and sets m_bEditedFailed.
            CDlgCfg::ExpandRangeList(item.m_iType, s.c_str(), loaded);
            SetTextValue(value, static_cast<const char *>(loaded));
            break;
        }
        case kCfgParTxt:
            loaded = Trim(s).c_str();
            SetTextValue(value, s);
            break;
        case kCfgParSrc: {
            const int k = SourceNumber(s);
            // An unknown source keeps its raw text for display but gets an empty value.
            if (k >= 1 && k <= 8) {
                loaded = StrPrintf("%d", k).c_str();
                SetTextValue(value, static_cast<const char *>(loaded));
            } else {
                loaded = s.c_str();
                SetTextValue(value, "");
            }
            break;
        }
        case kCfgDate:
            loaded = DateText(Cut(s, item.m_iWidth)).c_str();
            SetTextValue(value, static_cast<const char *>(loaded));
            break;
        case kCfgColor:
            loaded = ColorText(s).c_str();
            SetTextValue(value, static_cast<const char *>(loaded));
            break;
        default:
            break;
    }
}

// The registry key name of item: Reg, or the program's own key for an empty one.
const char *RegKeyOf(const CCfgItem &item) {
    return item.m_sReg.IsEmpty() ? nullptr : static_cast<const char *>(item.m_sReg);
}

// A password goes to the registry even when the parameter has no Reg attribute.
bool InRegistry(const CCfgItem &item) { return item.m_bPassword || item.m_sReg.IsFilled(); }

}  // namespace

CDlgCfg::CDlgCfg() = default;
CDlgCfg::~CDlgCfg() = default;

int CDlgCfg::LoadSysDef(const char *path, CTxt &error) {
    CTxt text;
    if (text.LoadFromFile(path) < 0) {
        // On failure the text object's content is handed on as the error message.
        error = text;
        return -1;
    }
    m_sPath = path;
    CXML xml;
    // The parser is given the file's text rather than a path, hence the memory flag.
    xml.SetFlg(CXML::kMemory);
    const int r = xml.LoadFile(text, SysDefXmlEvent, &m_oTree);
    if (r < 0) {
        error = StrPrintf("Parse Erorr in '%s' (%d)", path, r).c_str();
        return -2;
    }
    m_sTitle.MakeEmpty();
    PlainNode *sysDef = m_oTree.FindTag("SysDef", 0, 0);
    if (!sysDef) {
        error = StrPrintf("Incomplete System Definition file - SysDef missing (%s)", path).c_str();
        return -3;
    }
    PlainNode *title = sysDef->FindTag("Title");
    if (!title) {
        error = StrPrintf("Incomplete System Definition file - Title missing in SysDef (%s)", path)
                    .c_str();
        return -4;
    }
    PlainNode *cfgDef = m_oTree.FindTag("CfgDef", 0, 0);
    if (!cfgDef) {
        error = StrPrintf("Incomplete System Definition file - CfgDef Section missing (%s)", path)
                    .c_str();
        return -5;
    }
    m_pCfgDef = cfgDef;
    m_sTitle = Trim(static_cast<const char *>(title->GetContent())).c_str();
    // A base directory that is already set takes precedence over the one in the file.
    if (m_sBaseDir.IsEmpty()) {
        if (PlainNode *base = sysDef->FindTag("BaseDir")) {
            m_sBaseDir = base->GetContent();
            if (m_sBaseDir.IsFilled()) {
                if (!kvt::IsFolder(static_cast<const char *>(m_sBaseDir))) {
                    error = StrPrintf("Invalid Base Foldder %s\r\n(%s)",
                                      static_cast<const char *>(m_sBaseDir), path)
                                .c_str();
                    return -6;
                }
                m_sBaseDir.MakeFn();
                // FindHelpFile adds its own "/", so trailing ones go: "/data//" becomes "/data". A
                // lone "/" is kept.
                while (m_sBaseDir.GetLength() > 1 &&
                       m_sBaseDir.GetAt(m_sBaseDir.GetLength() - 1) == '/')
                    m_sBaseDir.MakeLength(m_sBaseDir.GetLength() - 1);
            }
        }
    }
    if (PlainNode *app = sysDef->FindTag("AppName")) m_sAppName = app->GetContent();
    cfgDef->GetAttrText("SectionName", m_sSectionName);
    if (m_sSectionName.IsEmpty()) {
        error = StrPrintf("Missing %s attribute %s\r\n(%s)", "CfgDef", "SectionName", path).c_str();
        return -6;
    }
    cfgDef->GetAttrText("Intro", m_sIntro);
    int pct = 0;
    // GetAttrInt returns 0 when it has read a number; otherwise the earlier width stays. 30
    // percent of a dialog width of 500 gives 150, and the wide type keeps the product from
    // overflowing.
    if (cfgDef->GetAttrInt("TreeWidth", &pct) == 0) {
        m_iTreeWidthPct = pct;
        m_iTreeWidth = static_cast<int>(static_cast<long long>(pct) * m_iDlgWidth / 100);
    }
    CTxt size;
    if (cfgDef->GetAttrText("Size", size) > 0) {
        const int w = StrFldInt(size, ',', 1);
        const int h = StrFldInt(size, ',', 2);
        // A part that is not positive keeps the earlier percentage, so "0,90" changes the height
        // alone.
        if (w > 0) m_iWidthPct = w;
        if (h > 0) m_iHeightPct = h;
    }
    return 0;
}

// Builds a parameter from its node, loads its stored value and adds it to m_arrItems, which owns
// it; the returned pointer is borrowed. Null means the parameter was rejected. A missing node or
// name leaves error untouched, while a bad name or type sets it. Until the end the item belongs to
// a local unique_ptr, so an early return frees it.
CCfgItem *CDlgCfg::CreateItem(PlainNode *pNode, CfgTreeItem *pTree, CTxt &error) {
    if (!pNode) return nullptr;
    auto item = std::make_unique<CCfgItem>();
    item->m_pView = m_pView;
    item->m_pNode = pNode;
    pNode->GetAttrText("Name", item->m_sName);
    if (item->m_sName.IsEmpty()) return nullptr;
    pNode->GetAttrText("Sect", item->m_sSect);
    // Must precede the name check, so that the inherited section name is checked too.
    if (item->m_sSect.IsEmpty()) item->m_sSect = m_sSectionName;
    if (BadStoreName(item->m_sName) || BadStoreName(item->m_sSect)) {
        error = StrPrintf("Invalid parameter name %s",
                          static_cast<const char *>(BadStoreName(item->m_sName) ? item->m_sName
                                                                                : item->m_sSect))
                    .c_str();
        return nullptr;
    }
    pNode->GetAttrText("Reg", item->m_sReg);
    if (PlainNode *group = pNode->GetParent()) group->GetAttrText("Name", item->m_sGroup);
    pNode->GetAttrText("Dflt", item->m_sDflt);
    CTxt typeText;
    pNode->GetAttrText("Type", typeText);
    CfgType type;
    if (ReadCfgType(typeText, &type) == kCfgNone) {
        error = StrPrintf("Unknown Type in %s", static_cast<const char *>(typeText)).c_str();
        return nullptr;
    }
    item->m_iType = type.iCode;
    item->m_iWidth = type.iWidth;
    item->m_iDecimals = type.iDecimals;
    item->m_nStyle = type.nStyle;
    item->m_bPassword = type.bPassword;

    CTxt stored;
    if (InRegistry(*item)) {
        if (item->m_bPassword) {
            // A secret found in the settings file moves into the registry store.
            CTxt inIni;
            // Using kAbsent as the default tells a missing key from one that is present but empty.
            // The entry in the settings file is cleared only after the registry write returned 0,
            // so a failed write does not lose the secret.
            ReadIniTxt(item->m_sSect, item->m_sName, kAbsent, inIni);
            if (!SameNoCase(inIni, kAbsent) &&
                RegSetParam(item->m_sName, inIni, RegKeyOf(*item)) == 0)
                WriteIniTxt(item->m_sSect, item->m_sName, nullptr);
        }
        RegGetParam(item->m_sName, stored, item->m_sDflt, RegKeyOf(*item));
    } else {
        InitIniTxt(item->m_sSect, item->m_sName, item->m_sDflt, 0);
        ReadIniTxt(item->m_sSect, item->m_sName, item->m_sDflt, stored);
    }
    ConvertLoaded(*item, static_cast<const char *>(stored), !InRegistry(*item), item->m_sLoaded,
                  item->m_oCurrent);
    CTxt dfltText;
    // False makes a float default come from Dflt itself instead of being read from the settings
    // file. The text result is not kept.
    ConvertLoaded(*item, static_cast<const char *>(item->m_sDflt), false, dfltText,
                  item->m_oDefault);
    item->m_oEdited = item->m_oCurrent;
    item->m_sEdited = item->m_sLoaded;
    // ConvertLoaded does not report a bad list, so the stored text is expanded once more just for
    // the result. The flag keeps StoreParam from writing the error message as a value.
    item->m_bEditedFailed =
        (item->m_iType == kCfgParInt || item->m_iType == kCfgParFlt) &&
        ExpandRangeList(item->m_iType, static_cast<const char *>(stored), dfltText) < 0;
    item->m_iChanged = 0;
    item->AttachTreeItem(pTree);
    // The list holds pointers, so an item keeps its address when the list grows, and the pointers
    // given out earlier stay valid.
    m_arrItems.push_back(std::move(item));
    return m_arrItems.back().get();
}

// Rebuilds the items and describes the tree as a flat list: the section at index 0, then each
// group followed by its parameters. A parent always precedes its children, so a view can insert
// the entries in list order.
void CDlgCfg::PlanTree(const char *lastItemName, SCfgTreePlan &plan) {
    plan = SCfgTreePlan();
    // This destroys the earlier items, so pointers from a previous plan or tree become invalid and
    // m_pCurrent has to be cleared with them.
    m_arrItems.clear();
    m_pCurrent = nullptr;
    plan.sLastItemName = lastItemName ? lastItemName : "";
    if (!m_pCfgDef) return;
    SCfgTreeEntry root;
    CTxt section;
    m_pCfgDef->GetAttrText("SectionName", section);
    root.sLabel = section.IsEmpty() ? "Root" : static_cast<const char *>(section);
    root.pNode = m_pCfgDef;
    plan.arrEntries.push_back(root);
    for (int g = 0; g < m_pCfgDef->GetNumChildren(); ++g) {
        PlainNode *group = m_pCfgDef->GetChild(g);
        CTxt name;
        // A group without a name is left out together with its parameters.
        if (!group || group->GetAttrText("Name", name) == 0) continue;
        SCfgTreeEntry entry;
        entry.sLabel = static_cast<const char *>(name);
        entry.iImage = 1;
        entry.iParent = 0;
        entry.pNode = group;
        int open = 1;
        // A group starts collapsed only when Open is present and 0; a missing attribute means
        // open.
        entry.bCollapsed = group->GetAttrInt("Open", &open) == 0 && open == 0;
        // Taken before the push, so it is the index the group is about to get.
        const int groupIndex = static_cast<int>(plan.arrEntries.size());
        plan.arrEntries.push_back(entry);
        for (int p = 0; p < group->GetNumChildren(); ++p) {
            PlainNode *node = group->GetChild(p);
            CTxt parName;
            if (!node || node->GetAttrText("Name", parName) == 0) continue;
            CTxt error;
            // No tree item exists yet, so null is passed. A rejected parameter is logged and
            // skipped, and the rest still load.
            CCfgItem *item = CreateItem(node, nullptr, error);
            if (!item) {
                LogTrace("DlgCfg", 12, "Item Load error: %s (%s)",
                         static_cast<const char *>(parName), static_cast<const char *>(error));
                continue;
            }
            SCfgTreeEntry par;
            par.sLabel = std::string(static_cast<const char *>(item->m_sName)) + "=" +
                         item->Shown(item->m_sLoaded);
            par.iImage = 2;
            par.iParent = groupIndex;
            par.pNode = node;
            par.pItem = item;
            plan.arrEntries.push_back(par);
            // The first match wins, also when two sections use the same name. Without a remembered
            // name the first parameter is chosen and its name is filled in. If nothing matches,
            // iChosen stays negative.
            if (plan.iChosen < 0 &&
                (plan.sLastItemName.empty() ||
                 SameNoCase(item->m_sName, plan.sLastItemName.c_str()))) {
                plan.iChosen = static_cast<int>(plan.arrEntries.size()) - 1;
                if (plan.sLastItemName.empty())
                    plan.sLastItemName = static_cast<const char *>(item->m_sName);
            }
        }
    }
}

// Normalises text by the current item's type and keeps it as the edited text and value without
// storing it. It returns 0 even for a bad range list; that case shows in m_bEditedFailed.
int CDlgCfg::ChgData(const char *text, CTxt &error) {
    CCfgItem *item = m_pCurrent;
    if (!item) {
        error = "ChgData: Missing current Item";
        return -1;
    }
    const std::string t = text ? text : "";
    std::string n;
    bool bFailed = false;
    switch (item->m_iType) {
        case kCfgInt:
        case kCfgIntNeg:
            n = StrPrintf("%d", IntOf(t));
            item->m_oEdited.SetIntVal(IntOf(t));
            break;
        case kCfgFloat:
            n = FormatFixedC(FloatOf(t), item->m_iDecimals);
            item->m_oEdited.SetFloatVal(FloatOf(t));
            break;
        case kCfgText:
            // Here the trim comes before the cut, so leading blanks do not use up the width,
            // unlike on loading.
            n = Cut(Trim(t), item->m_iWidth);
            SetTextValue(item->m_oEdited, n);
            break;
        case kCfgBool: {
            const int yes = IsYesText(t.c_str()) ? 1 : 0;
            n = yes ? "YES" : "NO";
            item->m_oEdited.SetIntVal(yes);
            break;
        }
        case kCfgParInt:
        case kCfgParFlt: {
            CTxt out;
            // On failure out holds the message, which becomes the edited text and is shown in the
            // editor, while bFailed blocks storing.
            bFailed = ExpandRangeList(item->m_iType, t.c_str(), out) < 0;
            n = static_cast<const char *>(out);
            SetTextValue(item->m_oEdited, n);
            break;
        }
        case kCfgParTxt:
            n = Trim(t);
            SetTextValue(item->m_oEdited, n);
            break;
        case kCfgParSrc: {
            const int k = SourceNumber(t);
            // A choice outside 1 to 8 leaves the previous edited value in place. The text is set
            // here because the common code below passes over this type.
            if (k >= 1 && k <= 8) {
                item->m_sEdited = StrPrintf("%d", k).c_str();
                item->m_bEditedFailed = false;
                SetTextValue(item->m_oEdited, static_cast<const char *>(item->m_sEdited));
            }
            break;
        }
        case kCfgDate:
            n = DateText(t);
            SetTextValue(item->m_oEdited, n);
            break;
        case kCfgColor:
            n = ColorText(t);
            SetTextValue(item->m_oEdited, n);
            break;
        default:
            break;
    }
    // The comparison is with the value loaded at the start, which storing does not replace, so a
    // stored change still counts as changed.
    item->m_iChanged = item->m_oEdited.Compare(item->m_oCurrent) == 0 ? 0 : 1;
    UpdateButtonCaptions();
    if (item->m_iType != kCfgParSrc) {
        item->m_sEdited = n.c_str();
        item->m_bEditedFailed = bFailed;
        // The editor is rewritten only when normalising changed more than letter case: "yes" stays
        // as typed although "YES" is kept.
        if (!SameNoCase(n.c_str(), t.c_str()) && m_pView) m_pView->ShowEditorText(n.c_str());
    }
    return 0;
}

// Writes the current item's edited text to its store and then reports the change. Nothing happens
// without a current item or while its edited text is an error message.
void CDlgCfg::StoreParam() {
    CCfgItem *item = m_pCurrent;
    if (!item || item->m_bEditedFailed) return;
    CTxt old;
    if (InRegistry(*item)) {
        // The old text must be read before the write, since the message box shows both.
        RegGetParam(item->m_sName, old, item->m_sDflt, RegKeyOf(*item));
        if (RegSetParam(item->m_sName, item->m_sEdited, RegKeyOf(*item)) != 0) return;
    } else {
        ReadIniTxt(item->m_sSect, item->m_sName, nullptr, old);
        if (WriteIniTxt(item->m_sSect, item->m_sName, item->m_sEdited) != 0) return;
    }
    // Reached only after a successful write; a failed one returns above without a message and
    // leaves the stored state as it was.
    item->m_bStored = true;
    item->m_sStored = item->m_sEdited;
    // The write is already done here. A text that differs in nothing but case is stored without a
    // new label or a message box.
    if (SameNoCase(old, item->m_sEdited)) return;
    if (item->m_iType != kCfgParSrc && m_pView) m_pView->ShowEditorText(item->m_sEdited);
    item->MarkChanged();
    kvt::MsgRequest box;
    // Both texts pass through Shown, so a password appears as the mask.
    box.sText = StrPrintf("Updated %s Parameter %s:\r\n%s -> %s",
                          static_cast<const char *>(item->m_sGroup),
                          static_cast<const char *>(item->m_sName), item->Shown(old),
                          item->Shown(item->m_sEdited));
    box.sCaption = static_cast<const char *>(m_sAppName);
    box.eIcon = kvt::EMsgIcon::kInformation;
    box.bTopmost = true;
    kvt::ShowMessage(box);
}

void CDlgCfg::OnDefault() {
    if (!m_pCurrent) return;
    CTxt error;
    const std::string dflt = static_cast<const char *>(m_pCurrent->m_sDflt);
    // The default takes the same path as typed text, so it is normalised before it is stored, and
    // it is stored at once.
    ChgData(dflt.c_str(), error);
    StoreParam();
}

void CDlgCfg::OnRestore() {
    if (!m_pCurrent) return;
    CTxt error;
    // m_sLoaded dates from when the item was created, so this undoes several stored edits in one
    // step.
    const std::string loaded = static_cast<const char *>(m_pCurrent->m_sLoaded);
    ChgData(loaded.c_str(), error);
    StoreParam();
}

void CDlgCfg::OnApply() {
    if (!m_pCurrent) return;
    StoreParam();
}

void CDlgCfg::OnEditorKey(const char *text) {
    CTxt error;
    ChgData(text, error);
    LogTrace("DlgCfg", 12, "ChgData: %s (%s)",
             m_pCurrent ? m_pCurrent->Shown(text ? text : "") : (text ? text : ""),
             static_cast<const char *>(error));
    // The key handler stores at once, without waiting for the Apply button.
    OnApply();
}

// Reads the text as it is in the store, without normalising it. A password comes back in clear, so
// the caller must pass it through Shown before displaying it.
void CDlgCfg::ReadStoredText(const CCfgItem &item, CTxt &out) const {
    if (InRegistry(item))
        RegGetParam(item.m_sName, out, item.m_sDflt, RegKeyOf(item));
    else
        ReadIniTxt(item.m_sSect, item.m_sName, item.m_sDflt, out);
}

int CDlgCfg::ComboSelection(const CCfgItem &item, const char *stored) {
    const std::string s = stored ? stored : "";
    if (item.m_iType == kCfgBool) return IsYesText(s.c_str()) ? 1 : 0;
    if (item.m_iType != kCfgParSrc) return -1;
    const int k = SourceNumber(s);
    // Sources are numbered from 1 and combo entries from 0, so "(H+L)/2(6)" selects index 5. -1
    // means no selection.
    return k >= 1 && k <= kPriceSourceCount ? k - 1 : -1;
}

const char *CDlgCfg::GetPriceSource(int index) {
    return index >= 0 && index < kPriceSourceCount ? kPriceSources[index] : nullptr;
}

void CDlgCfg::UpdateButtonCaptions() {
    if (!m_pView) return;
    // The capitals signal an edited value that differs from the loaded one.
    if (m_pCurrent && m_pCurrent->m_iChanged == 1)
        m_pView->SetButtonCaptions("&APPLY", "&RESTORE");
    else
        m_pView->SetButtonCaptions("(&Apply)", "(&Restore)");
}

std::string CDlgCfg::DefaultCaption(const CCfgItem &item) {
    // A default of 11 characters still appears in the caption, one of 12 does not, and a
    // password's default is left out at any length.
    if (item.m_bPassword || item.m_sDflt.GetLength() >= 12) return "&Default";
    return StrPrintf("&Default (%s)", static_cast<const char *>(item.m_sDflt));
}

// Expands a comma-separated list of numbers and ranges "from>to/step" into distinct, sorted
// values. "1>3,2" yields 1, 2 and 3 and returns 3, as the second 2 is dropped. On failure the
// result is -1 and out holds a message instead of a list, so callers must check the result before
// using out.
int CDlgCfg::ExpandRangeList(int /*type*/, const char *text, CTxt &out) {
    const char *list = text ? text : "";
    SPtrArray values;
    bool bTooMany = false;
    // Blank text counts as no fields and ends in the "Missing" message.
    const int fields = Trim(list).empty() ? 0 : StrCountFields(list, ',');
    for (int f = 1; f <= fields && !bTooMany; ++f) {
        CTxt field;
        strfld(list, ',', f, 0, field);
        const std::string s = static_cast<const char *>(field);
        const size_t gt = s.find('>');
        if (gt == std::string::npos) {
            values.AddFloatIfNew(FloatOf(s));
        } else {
            const float from = FloatOf(s.substr(0, gt));
            const std::string rest = s.substr(gt + 1);
            const float to = FloatOf(rest);
            const size_t slash = rest.find('/');
            float step = slash == std::string::npos ? 0.0f : FloatOf(rest.substr(slash + 1));
            // A missing, zero or NaN step becomes 1 in the direction of the end value. Equal ends
            // get -1, and the loop then stops after the first value.
            if (step == 0.0f || std::isnan(step)) step = to > from ? 1.0f : -1.0f;
            // The sign follows the direction, so "10>4/2" runs 10, 8, 6, 4.
            if (step < 0 && to > from) step = -step;
            if (step > 0 && to < from) step = -step;
            float v = from;
            values.AddFloatIfNew(v);
            for (;;) {
                const float next = v + step;
                // A step too small for the float's precision would loop forever: 16777216 + 1 is
                // 16777216 again in single precision.
                if (next == v || std::isnan(next)) break;
                // The end value is included only if a step lands on it: "1>2/0.4" stops at about
                // 1.8.
                if (step > 0 ? next > to : next < to) break;
                v = next;
                values.AddFloatIfNew(v);
                // Exactly kMaxRangeValues values are allowed; the first one beyond that ends the
                // loop and makes the whole list fail.
                if (values.GetSize() > kMaxRangeValues) break;
            }
        }
        if (values.GetSize() > kMaxRangeValues) bTooMany = true;
    }
    if (bTooMany) {
        out = StrPrintf("Too many Strategy Input Values in %s (max %d)", list, kMaxRangeValues)
                  .c_str();
        return -1;
    }
    if (values.GetSize() == 0) {
        out = StrPrintf("Missing Strategy Input Value(s) in %s", list).c_str();
        return -1;
    }
    // Sorting makes the text independent of the order of entry, so "3,1" and "1,3" compare as
    // equal.
    values.SortFloat();
    std::string joined;
    for (int i = 0; i < values.GetSize(); ++i) {
        CTxt one;
        one.MakeValueTxt(values.GetAtFloat(i), 2);
        if (i) joined += ",";
        joined += static_cast<const char *>(one);
    }
    out = joined.c_str();
    return values.GetSize();
}

// Builds the path of the current item's help file and returns its length, or -1 with out
// unchanged. Kind 1 gives the text file's path without checking that it exists. Kind 2 gives the
// first existing picture, so with extra "_2" the name is followed by "_2.jpeg", then "_2.jpg",
// then "_2.gif". Without a base directory the path is relative.
int CDlgCfg::FindHelpFile(const char *extra, CTxt &out, int kind) const {
    if (!m_pCurrent) return -1;
    const std::string prefix =
        m_sBaseDir.IsEmpty() ? "" : std::string(static_cast<const char *>(m_sBaseDir)) + "/";
    const std::string name = static_cast<const char *>(m_pCurrent->m_sName);
    if (kind == 1) {
        out = (prefix + name + ".txt").c_str();
        return out.GetLength();
    }
    if (kind != 2) return -1;
    for (const char *ext : {".jpeg", ".jpg", ".gif"}) {
        const std::string path = prefix + name + (extra ? extra : "") + ext;
        if (kvt::PathExists(path)) {
            out = path.c_str();
            return out.GetLength();
        }
    }
    return -1;
}

// Counts items whose edited value differs from the loaded one and was stored. An edit typed after
// the last store makes the texts differ and drops the item from the count, and so does restoring
// the loaded value.
int CDlgCfg::GetChangedCount() const {
    int n = 0;
    for (const auto &item : m_arrItems)
        if (item->m_iChanged == 1 && item->m_bStored &&
            std::string(static_cast<const char *>(item->m_sStored)) ==
                static_cast<const char *>(item->m_sEdited))
            ++n;
    return n;
}
