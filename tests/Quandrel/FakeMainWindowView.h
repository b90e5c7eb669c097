// Test helper: a main window without a toolkit that keeps its rectangle and records
// what the main dialog asks of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Quandrel/DialogLogic.h"
#include "Quandrel/MainWindowView.h"
#include "tests/Quandrel/FakeDialogFields.h"

namespace kvt_test {

class CFakeMainWindowView : public CMainWindowView {
  public:
    SPixelRect rcWindow{0, 0, 720, 340};  // the template's size
    bool bFixedPosition = false;          // a window system that ignores placement
    std::vector<std::string> captions;
    std::vector<std::string> statusTexts;
    std::vector<std::string> refModeTexts;
    std::vector<EPlayImage> playImages;
    int nInvalidates = 0;
    int iTimerId = 0, iTimerMs = 0;
    int iEndCode = -1;
    bool bFocused = false;
    bool bDialogAnswer = true;      // the position dialogs' OK (true) or Cancel
    int nPositionDialogs = 0;
    SPixelRect rcFrame;

    // The configuration dialog: fnConfig (when set) plays the user on the loaded
    // definition; the result is its count, else iConfigChanges.
    std::function<int(CDlgCfg &, const char *)> fnConfig;
    int iConfigChanges = 0;
    int nConfigDialogs = 0;
    int nWindowFocus = 0;
    std::string sConfigInitial;
    int RunConfigDialog(CDlgCfg &loader, const char *initialName) override {
        ++nConfigDialogs;
        sConfigInitial = initialName ? initialName : "";
        return fnConfig ? fnConfig(loader, initialName) : iConfigChanges;
    }
    void FocusWindow() override { ++nWindowFocus; }

    SPixelRect GetWindowRect() override { return rcWindow; }
    void MoveWindow(int left, int top, int width, int height) override {
        if (bFixedPosition) {
            left = rcWindow.left;
            top = rcWindow.top;
        }
        rcWindow = {left, top, left + width, top + height};
    }
    void SetCaption(const std::string &caption) override { captions.push_back(caption); }
    void SetStatusText(const std::string &text) override { statusTexts.push_back(text); }
    void SetRefModeText(const std::string &text) override { refModeTexts.push_back(text); }
    void SetPlayImage(EPlayImage image) override { playImages.push_back(image); }
    SPixelRect SizeFrame(int width, int height) override {
        rcFrame = {0, 0, width, height};
        return rcFrame;
    }
    bool CreatePortfolioWindow(CKVTPortfolio &, const SPixelRect &) override { return true; }
    void InvalidateFrame() override { ++nInvalidates; }
    void FocusRefModeButton() override { bFocused = true; }
    int StartTimer(int id, int ms) override {
        iTimerId = id;
        iTimerMs = ms;
        return id;
    }
    void EndDialog(int exitCode) override { iEndCode = exitCode; }
    kvt::WindowHandle Handle() override { return this; }
    // Runs logic on a fake field set: OnInitDialog, then fnDialog (when set) plays
    // the user; without it, bDialogAnswer presses OK (once) or Cancel. Result: the
    // code the logic ended with, kDialogCancel when it did not end.
    int RunDialog(CDialogLogic &logic) override {
        ++nPositionDialogs;
        CFakeDialogFields fields;
        CKVTDateTime now;
        now.SetNow();
        for (const SDialogControl &c : logic.GetTemplate().arrControls) {
            if (c.eKind == EDialogControl::kDateTime) fields.dates[c.iId] = now;
        }
        logic.SetFields(&fields);
        logic.OnInitDialog();
        if (fnDialog) {
            fnDialog(logic, fields);
        } else if (bDialogAnswer) {
            logic.OnOK();
        } else {
            logic.OnCancel();
        }
        logic.SetFields(nullptr);
        lastFields = fields;
        return fields.iResult != 0 ? fields.iResult : kDialogCancel;
    }
    bool ChooseFile(bool bSave, const std::string &filter, const std::string &proposed,
                    std::string *chosen) override {
        chooserCalls.push_back({bSave, filter, proposed});
        if (sChosen.empty()) return false;
        *chosen = sChosen;
        return true;
    }
    void BeginWaitCursor() override { ++iWaitDepth; }
    void EndWaitCursor() override { --iWaitDepth; }

    struct SChooserCall {
        bool bSave;
        std::string sFilter, sProposed;
    };
    std::function<void(CDialogLogic &, CFakeDialogFields &)> fnDialog;
    CFakeDialogFields lastFields;       // the fields of the last dialog run
    std::vector<SChooserCall> chooserCalls;
    std::string sChosen;                // the file chooser's answer; empty: cancelled
    int iWaitDepth = 0;
};

}  // namespace kvt_test
