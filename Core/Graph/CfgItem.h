// CfgItem: one parameter of the configuration dialog, read from its element of the
// system-definition file: where it is stored, its type and its loaded, edited and
// default values.
#pragma once

#include <cstdint>

#include "Core/Graph/CfgType.h"
#include "Core/Text/Txt.h"
#include "Core/Value/DataValue.h"

class CfgTreeItem;
class IDlgCfgView;
class PlainNode;

// The text shown in place of a secret value.
inline constexpr const char kCfgMasked[] = "********";

class CCfgItem {
  public:
    CCfgItem() = default;
    CCfgItem(const CCfgItem &) = delete;
    CCfgItem &operator=(const CCfgItem &) = delete;

    // Keeps pTree (null is ignored) and has the view store this item as its value.
    void AttachTreeItem(CfgTreeItem *pTree);
    // With a tree item: its label becomes "Name=<edited text>*" (the value masked
    // for a secret).
    void MarkChanged();
    // The value as users and logs may see it: text, or the mask for a secret.
    const char *Shown(const char *text) const { return m_bPassword ? kCfgMasked : text; }

    CTxt m_sName;
    CTxt m_sSect;
    CTxt m_sReg;
    CTxt m_sGroup;
    CTxt m_sDflt;
    CTxt m_sLoaded;
    CTxt m_sEdited;
    CDataValue m_oCurrent;
    CDataValue m_oDefault;
    CDataValue m_oEdited;
    int m_iType = kCfgNone;
    int m_iDecimals = 2;
    int m_iWidth = 10;
    std::uint32_t m_nStyle = kCfgBaseStyle;
    int m_iChanged = 0;
    PlainNode *m_pNode = nullptr;
    CfgTreeItem *m_pTreeItem = nullptr;

    // The value is a secret: kept in the registry store only and never shown.
    bool m_bPassword = false;
    // The edited text is a range list's failure text, which is never stored.
    bool m_bEditedFailed = false;
    // StoreParam wrote m_sStored in this run.
    bool m_bStored = false;
    CTxt m_sStored;
    // Where labels go (not owned); null without a window.
    IDlgCfgView *m_pView = nullptr;
};
