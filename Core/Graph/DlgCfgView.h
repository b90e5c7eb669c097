// DlgCfgView: what the configuration model shows in its window: the editor's text,
// the Apply and Restore captions and the tree labels. The window implements it;
// tests fake it.
#pragma once

class CfgTreeItem;
class CCfgItem;

class IDlgCfgView {
  public:
    virtual ~IDlgCfgView() = default;
    // The editor of the shown parameter shows text.
    virtual void ShowEditorText(const char *text) = 0;
    // The Apply and Restore buttons take these captions.
    virtual void SetButtonCaptions(const char *apply, const char *restore) = 0;
    // Tree item pItem (never null) takes label.
    virtual void SetTreeLabel(CfgTreeItem *pItem, const char *label) = 0;
    // Tree item pItem (never null) keeps pCfgItem as its value.
    virtual void AttachTreeValue(CfgTreeItem *pItem, CCfgItem *pCfgItem) = 0;
};
