// CPositionDlg: the logic of the dialog "Add new Position" / "Modify Position":
// it edits a temporary position, fills in target and stop from the portfolio's
// percentages once an entry price is known (fetched from the quote page for "?"),
// checks every field in a fixed order on OK and only then copies the values into
// the real position.
#pragma once

#include "Core/Text/Txt.h"
#include "Quandrel/DialogLogic.h"

class CKVTPortfolio;
class CKVTPosition;

// Messages go to an error box (ShowMsg kind 2) owned by the dialog; after a
// message the dialog stays open with the texts as entered. The range fields hand
// their percentages to the portfolio at once (stored also when the dialog is then
// cancelled). UI thread only.
class CPositionDlg : public CDialogLogic {
  public:
    // Control ids of the dialog.
    enum {
        kIdSymbol = 1005,
        kIdEntry = 1006,
        kIdTarget = 1007,
        kIdStop = 1008,
        kIdShares = 1009,
        kIdDate = 1010,
        kIdTargetRange = 1011,
        kIdStopRange = 1012,
        kIdDescription = 1013,
    };
    enum { kModeAdd = 0, kModeModify = 1 };

    // The dialog's layout (227 x 139 dialog units, "Add new Position").
    static const SDialogTemplate &Template();

    // The caller sets position, mode and portfolio before the modal run; the
    // position and the portfolio (may be null) are not owned and outlive the run.
    void SetPosition(CKVTPosition *pos) { m_pPosition = pos; }
    void SetMode(int mode) { m_iMode = mode; }
    void SetPortfolio(CKVTPortfolio *portfolio) { m_pPortfolio = portfolio; }
    // Decimals of the prices the dialog writes: 2, the position's own in modify
    // mode, and in add mode 5 once the symbol is a currency pair.
    int GetPrecision() const { return m_iPrecision; }

    const SDialogTemplate &GetTemplate() const override { return Template(); }

    // Modify mode: the position's precision, symbol, shares ("%d"), entry, target
    // and stop ("%.*f"), entry date (the present time when invalid), description,
    // button 1 "&Modify", title "Modify Position". Add mode leaves them empty.
    // Both modes: the range fields show the portfolio's percentages ("%.*f" with
    // the precision). Result: 1. REQUIRES: fields and position set.
    int OnInitDialog() override;

    // Checks symbol, shares, entry, target (above a long entry, below a short
    // one), stop (below a long entry, above a short one) in this order and stops
    // at the first failure with its message. Then the description (trimmed, ','
    // made '_') and the values go into the position (CKVTPosition::CopyValues,
    // under the portfolio's list lock; the current price becomes 0) and the
    // dialog ends with kDialogOk.
    void OnOK() override;

    // With a portfolio: "?" fetches the symbol's price from its quote page into
    // the entry field; an entry price above 0 and a share count not 0 set the
    // percentages from the range fields and fill the empty target and stop
    // fields from them. Messages: "Entry Price missing in: %s", "Number of shares
    // missing in: %s".
    void OnKillFocusEntry();
    // With a portfolio: a percentage above 1 is written back "%.2f" and stored;
    // else "Target Range Percent missing or too small (%.2f%%) in: %s" ("Stop
    // Range ..." for the stop).
    void OnKillFocusTargetRange();
    void OnKillFocusStopRange();
    // The symbol trimmed and upper-cased in its field; CheckSymbol's message on
    // failure.
    void OnKillFocusSymbol();

    void OnKillFocus(int id) override;
    bool WantsKillFocus(int id) const override;

  private:
    // Writes "%.*f" of value with the dialog's precision into control id.
    void SetPrice(int id, double value);
    // The symbol field trimmed and upper-cased, written back; in add mode the
    // precision follows its instrument type. Result: the symbol.
    CTxt TakeSymbol();
    // A range field left: check and store through set (SetPercentTarget or
    // SetPercentStop), the message starting with what.
    void RangeLeft(int id, int (CKVTPortfolio::*set)(double), const char *what);
    // Shows text in an error box owned by the dialog.
    void Message(const char *text) const;

    CKVTPosition *m_pPosition = nullptr;  // the position added or changed, not owned
    int m_iMode = kModeAdd;
    int m_iPrecision = 2;
    CKVTPortfolio *m_pPortfolio = nullptr;  // percentages and target/stop, not owned
};
