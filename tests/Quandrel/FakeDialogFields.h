// Test helper: the controls of a dialog without a toolkit: texts and date-time
// values by id, the title, the wait cursor's depth and the end of the run.
#pragma once

#include <map>
#include <set>
#include <string>

#include "Quandrel/DialogLogic.h"

namespace kvt_test {

class CFakeDialogFields : public CDialogFields {
  public:
    std::map<int, std::string> texts;
    std::map<int, CKVTDateTime> dates;
    std::set<int> disabled;
    std::string sTitle;
    int iWaitDepth = 0;  // wait cursors shown now
    int nWaits = 0;      // wait cursors shown in all
    int iFocused = 0;
    int iResult = 0;  // 0 while the dialog runs
    int nEnds = 0;

    std::string GetText(int id) override { return texts[id]; }
    void SetText(int id, const std::string &text) override { texts[id] = text; }
    CKVTDateTime GetDateTime(int id) override { return dates[id]; }
    void SetDateTime(int id, const CKVTDateTime &value) override {
        if (value.IsValid()) dates[id] = value;
    }
    void EnableControl(int id, bool bEnable) override {
        if (bEnable) {
            disabled.erase(id);
        } else {
            disabled.insert(id);
        }
    }
    void FocusControl(int id) override { iFocused = id; }
    void SetTitle(const std::string &title) override { sTitle = title; }
    void BeginWaitCursor() override {
        ++iWaitDepth;
        ++nWaits;
    }
    void EndWaitCursor() override { --iWaitDepth; }
    kvt::WindowHandle Handle() override { return this; }
    void EndDialog(int result) override {
        iResult = result;
        ++nEnds;
    }
};

}  // namespace kvt_test
