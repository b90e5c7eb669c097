// CClosePositionDlg: the logic of the dialog "Close Position": it proposes the
// current price and the whole share count, and on OK checks and hands back the
// exit price, exit date and the number of shares to close.
#pragma once

#include "Core/Time/KVTDateTime.h"
#include "Quandrel/DialogLogic.h"

class CKVTPortfolio;
class CKVTPosition;

// Messages go to an error box (ShowMsg kind 2) owned by the dialog, which then
// stays open. The dialog changes nothing itself: the caller closes the shares.
// UI thread only.
class CClosePositionDlg : public CDialogLogic {
  public:
    // Control ids of the dialog.
    enum { kIdExitDate = 1012, kIdExitPrice = 1013, kIdShares = 1014 };

    // The dialog's layout (140 x 89 dialog units, "Close Position").
    static const SDialogTemplate &Template();

    // The position to close and its portfolio (may be null); not owned, set
    // before the modal run and outliving it.
    void SetPosition(CKVTPosition *pos) { m_pPosition = pos; }
    void SetPortfolio(CKVTPortfolio *portfolio) { m_pPortfolio = portfolio; }

    const SDialogTemplate &GetTemplate() const override { return Template(); }

    // Exit price: the position's current price with its precision ("%.*f"); shares:
    // the absolute share count; exit date: the present local time. Result: 1.
    // REQUIRES: fields and position set.
    int OnInitDialog() override;

    // Exit date from the picker; exit price above 0, else "Exit Exit Price missing
    // in: %s"; shares above 0, else "Exit Shares missing in: %s", and at most the
    // position's, else "Exit Shares more than position in: %s" (each with the
    // field's text). Then the dialog ends with kDialogOk.
    void OnOK() override;

    // The values taken by OnOK.
    double GetExitPrice() const { return m_dExitPrice; }
    const CKVTDateTime &GetExitDate() const { return m_dtExit; }
    int GetExitShares() const { return m_iExitShares; }

  private:
    CKVTPosition *m_pPosition = nullptr;  // not owned
    CKVTDateTime m_dtExit;
    double m_dExitPrice = 0.0;
    int m_iExitShares = 0;
    CKVTPortfolio *m_pPortfolio = nullptr;  // not owned
};
