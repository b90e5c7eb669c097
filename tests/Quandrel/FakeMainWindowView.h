// Test helper: a main window without a toolkit that keeps its rectangle and records
// what the main dialog asks of it.
#pragma once

#include <string>
#include <vector>

#include "Quandrel/MainWindowView.h"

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
    bool RunPositionDialog(bool, CKVTPosition &, CKVTPortfolio &) override {
        ++nPositionDialogs;
        return bDialogAnswer;
    }
    bool RunCloseDialog(CKVTPosition &position, CKVTPortfolio &, double *exitPrice, CKVTDateTime *exitTime,
                        int *exitCount) override {
        ++nPositionDialogs;
        *exitPrice = position.m_dCurrent;
        exitTime->SetNow();
        *exitCount = position.m_iShares;
        return bDialogAnswer;
    }
};

}  // namespace kvt_test
