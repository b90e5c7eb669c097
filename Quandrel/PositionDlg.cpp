// The position dialog's layout, start, kill-focus checks and OK.
#include "Quandrel/PositionDlg.h"

#include <mutex>
#include <string>

#include "Core/Quotes/QuoteFile.h"
#include "Core/System/MsgBox.h"
#include "Core/Text/NumberC.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/Position.h"
#include "Quandrel/QuotePage.h"

// The table is built on the first call and then shared by reference. Controls with id -1 are
// captions and the frame, which the code never addresses; every field that is read or written has
// an id of its own. The texts are those for adding, and OnInitDialog changes title and button when
// a position is modified.
const SDialogTemplate &CPositionDlg::Template() {
    using K = EDialogControl;
    static const SDialogTemplate s_template{
        227,
        139,
        "Add new Position",
        {
            {-1, K::kLabel, "Symbol:", 7, 10, 52, 9},
            {kIdSymbol, K::kEdit, "", 61, 8, 50, 13},
            {-1, K::kLabel, "Shares:", 7, 26, 52, 9},
            {kIdShares, K::kEdit, "", 61, 24, 50, 13},
            {-1, K::kGroupBox, "Prices:", 4, 36, 216, 56},
            {-1, K::kLabel, "Entry Price:", 9, 48, 50, 9},
            {kIdEntry, K::kEdit, "", 61, 46, 50, 13},
            {-1, K::kLabel, "Date:", 117, 49, 22, 9},
            {kIdDate, K::kDateTime, "", 141, 47, 79, 14},
            {-1, K::kLabel, "Target Price:", 9, 63, 50, 9},
            {kIdTarget, K::kEdit, "", 61, 61, 50, 13},
            {-1, K::kLabel, "Range:", 117, 63, 24, 9},
            {kIdTargetRange, K::kEdit, "", 142, 61, 40, 12},
            {-1, K::kLabel, "(%)", 185, 63, 16, 9},
            {-1, K::kLabel, "Stop Price:", 9, 77, 50, 9},
            {kIdStop, K::kEdit, "", 61, 75, 50, 13},
            {-1, K::kLabel, "Range:", 117, 78, 24, 9},
            {kIdStopRange, K::kEdit, "", 142, 76, 40, 12},
            {-1, K::kLabel, "(%)", 185, 78, 16, 9},
            {-1, K::kLabel, "Description:", 7, 98, 54, 9},
            {kIdDescription, K::kEdit, "", 62, 96, 156, 13},
            {kDialogOk, K::kDefaultButton, "&Add", 66, 118, 44, 14},
            {kDialogCancel, K::kButton, "Cancel", 7, 118, 50, 14},
        },
    };
    return s_template;
}

// ---- Helpers ----

void CPositionDlg::SetPrice(int id, double value) {
    // Uses the precision of the moment, so m_iPrecision has to be set before a price is shown.
    m_pFields->SetText(id, FormatFixedC(value, m_iPrecision));
}

void CPositionDlg::Message(const char *text) const {
    ShowMsg(text, 2, m_pFields->Handle());
}

// Reads the symbol, and writes the trimmed upper-case text back so that the field shows exactly
// what is used. When adding, it also resets the precision for later prices, so callers run it
// before they format any.
CTxt CPositionDlg::TakeSymbol() {
    CTxt symbol = TrimmedText(kIdSymbol);
    symbol.MakeUpper();
    m_pFields->SetText(kIdSymbol, TxtStr(symbol));
    if (m_iMode == kModeAdd) {
        CKVTPosition probe;
        probe.m_sSymbol = symbol;
        // Only a currency pair brings its own 5 decimals. The explicit 2 matters when a pair was
        // typed first and then replaced by another kind of symbol.
        m_iPrecision = probe.DetectInstrumentType() == 3 ? probe.m_iPrecision : 2;
    }
    return symbol;
}

// ---- Start ----

int CPositionDlg::OnInitDialog() {
    // Only this mode reads m_pPosition at the start, so it must be set by then; when adding, the
    // fields keep the template's empty texts.
    if (m_iMode == kModeModify) {
        const CKVTPosition &pos = *m_pPosition;
        // Comes first because the SetPrice calls below format with it.
        m_iPrecision = pos.m_iPrecision;
        m_pFields->SetText(kIdSymbol, TxtStr(pos.m_sSymbol));
        m_pFields->SetText(kIdShares, std::to_string(pos.m_iShares));
        SetPrice(kIdEntry, pos.m_dEntry);
        SetPrice(kIdTarget, pos.m_dTarget);
        SetPrice(kIdStop, pos.m_dStop);
        // Works on a copy, so filling in the present time for the field does not alter the
        // position if the user cancels.
        CKVTDateTime date = pos.m_dtEntry;
        if (!date.IsValid()) date.SetNow();
        m_pFields->SetDateTime(kIdDate, date);
        m_pFields->SetText(kIdDescription, TxtStr(pos.m_sDescription));
        m_pFields->SetText(kDialogOk, "&Modify");
        m_pFields->SetTitle("Modify Position");
    }
    // Without a portfolio both range fields stay empty.
    if (m_pPortfolio != nullptr) {
        SetPrice(kIdTargetRange, m_pPortfolio->GetPercentTarget());
        SetPrice(kIdStopRange, m_pPortfolio->GetPercentStop());
    }
    return 1;
}

// ---- Kill focus ----

bool CPositionDlg::WantsKillFocus(int id) const {
    // Names the same fields as the switch in OnKillFocus; a new check needs an entry in both
    // places.
    return id == kIdEntry || id == kIdTargetRange || id == kIdStopRange || id == kIdSymbol;
}

void CPositionDlg::OnKillFocus(int id) {
    switch (id) {
        case kIdEntry:
            OnKillFocusEntry();
            break;
        case kIdTargetRange:
            OnKillFocusTargetRange();
            break;
        case kIdStopRange:
            OnKillFocusStopRange();
            break;
        case kIdSymbol:
            OnKillFocusSymbol();
            break;
        default:
            break;
    }
}

// Checks entry and shares, then proposes a target and a stop from the two range percentages. Each
// failed check shows a message and ends the method, so nothing is stored or proposed from
// half-filled fields.
void CPositionDlg::OnKillFocusEntry() {
    if (m_pPortfolio == nullptr) return;
    CTxt entry = TrimmedText(kIdEntry);
    double price = ReadLeadingNumber(TxtStr(entry));
    // A single "?" asks for the price to be looked up by symbol. The wait cursor object lives
    // until the end of this block and so spans the lookup.
    if (std::string(TxtStr(entry)) == "?") {
        CWaitCursorHold wait(*m_pFields);
        // Taken before SetPrice, since it may change the number of decimals in which the price is
        // shown.
        const CTxt symbol = TakeSymbol();
        price = GetInternetPrice(TxtStr(symbol), 0, 0);
        SetPrice(kIdEntry, price);
        // Read again so that a message below quotes the price now in the field and not the "?".
        entry = TrimmedText(kIdEntry);
    }
    CTxt msg;
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // prices.
    if (!(price > 0)) {
        msg.Format("Entry Price missing in: %s", TxtStr(entry));
        Message(TxtStr(msg));
        return;
    }
    const CTxt sharesText = TrimmedText(kIdShares);
    const int shares = ParseIntC(TxtStr(sharesText));
    if (shares == 0) {
        msg.Format("Number of shares missing in: %s", TxtStr(sharesText));
        Message(TxtStr(msg));
        return;
    }
    // CalcTargetStop is handed no percentages, so the ones in the fields go into the portfolio
    // before it is called.
    m_pPortfolio->SetPercentTarget(ReadLeadingNumber(TxtStr(TrimmedText(kIdTargetRange))));
    m_pPortfolio->SetPercentStop(ReadLeadingNumber(TxtStr(TrimmedText(kIdStopRange))));
    double target = 0.0;
    double stop = 0.0;
    // Only the direction counts here: -300 shares are passed as -1.
    m_pPortfolio->CalcTargetStop(price, target, stop, shares > 0 ? 1 : -1);
    // Proposals fill empty fields only. A target or stop that is already there stays, even when
    // the entry price is changed afterwards.
    if (TrimmedText(kIdTarget).IsEmpty()) SetPrice(kIdTarget, target);
    if (TrimmedText(kIdStop).IsEmpty()) SetPrice(kIdStop, stop);
}

// Shared check of both range fields; the member pointer picks the portfolio setter and what names
// the field in the message.
void CPositionDlg::RangeLeft(int id, int (CKVTPortfolio::*set)(double), const char *what) {
    if (m_pPortfolio == nullptr) return;
    const CTxt text = TrimmedText(id);
    const double percent = ReadLeadingNumber(TxtStr(text));
    // The limit itself is refused: 1.0 brings the message, 1.01 is accepted. An accepted value is
    // written back with two decimals, so "5" becomes "5.00".
    if (percent > 1.0) {
        m_pFields->SetText(id, FormatFixedC(percent, 2));
        (m_pPortfolio->*set)(percent);
        return;
    }
    CTxt msg;
    msg.Format("%s Range Percent missing or too small (%.2f%%) in: %s", what, 1.0, TxtStr(text));
    Message(TxtStr(msg));
}

void CPositionDlg::OnKillFocusTargetRange() {
    RangeLeft(kIdTargetRange, &CKVTPortfolio::SetPercentTarget, "Target");
}

void CPositionDlg::OnKillFocusStopRange() {
    RangeLeft(kIdStopRange, &CKVTPortfolio::SetPercentStop, "Stop");
}

void CPositionDlg::OnKillFocusSymbol() {
    const CTxt symbol = TakeSymbol();
    CTxt msg;
    // Only warns and leaves the text as it is; OnOK runs the same check again and refuses to close
    // on it.
    if (CheckSymbol(TxtStr(symbol), msg) < 0) Message(TxtStr(msg));
}

// ---- OK ----

void CPositionDlg::OnOK() {
    // Input is gathered in a temporary position. Any failed check returns before the copy at the
    // end, so the edited position is untouched and the dialog stays open for correction.
    CKVTPosition temp;
    CTxt msg;
    // Also brings m_iPrecision up to date, which the price messages below use.
    temp.m_sSymbol = TakeSymbol();
    if (CheckSymbol(TxtStr(temp.m_sSymbol), msg) < 0) {
        Message(TxtStr(msg));
        return;
    }
    const CTxt sharesText = TrimmedText(kIdShares);
    temp.m_iShares = ParseIntC(TxtStr(sharesText));
    // Negative counts are accepted, as the sign is what makes the position short; only 0, which
    // has no side, is refused.
    if (temp.m_iShares == 0) {
        msg.Format("Number of shares missing in: %s", TxtStr(sharesText));
        Message(TxtStr(msg));
        return;
    }
    temp.m_dtEntry = m_pFields->GetDateTime(kIdDate);

    const CTxt entryText = TrimmedText(kIdEntry);
    temp.m_dEntry = ReadLeadingNumber(TxtStr(entryText));
    if (!(temp.m_dEntry > 0)) {
        msg.Format("Entry Price missing in: %s", TxtStr(entryText));
        Message(TxtStr(msg));
        return;
    }
    const bool bLong = temp.m_iShares > 0;
    const int p = m_iPrecision;

    const CTxt targetText = TrimmedText(kIdTarget);
    temp.m_dTarget = ReadLeadingNumber(TxtStr(targetText));
    if (!(temp.m_dTarget > 0)) {
        msg.Format("Target Price missing in: %s", TxtStr(targetText));
        Message(TxtStr(msg));
        return;
    }
    // The comparison is strict, so a target equal to the entry is refused too. Long at 50.00
    // passes with target 55 and stop 45, short at 50.00 with target 45 and stop 55.
    if (bLong && !(temp.m_dTarget > temp.m_dEntry)) {
        msg.Format("Target Price(%.*f) below Long Entry Price(%.*f)", p, temp.m_dTarget, p,
                   temp.m_dEntry);
        Message(TxtStr(msg));
        return;
    }
    if (!bLong && !(temp.m_dTarget < temp.m_dEntry)) {
        msg.Format("Target Price(%.*f) above Short Entry Price(%.*f)", p, temp.m_dTarget, p,
                   temp.m_dEntry);
        Message(TxtStr(msg));
        return;
    }

    const CTxt stopText = TrimmedText(kIdStop);
    temp.m_dStop = ReadLeadingNumber(TxtStr(stopText));
    // Tested apart from the side check, because a long stop of 0 would pass as lying below the
    // entry.
    if (!(temp.m_dStop > 0)) {
        msg.Format("Stop Price missing in: %s", TxtStr(stopText));
        Message(TxtStr(msg));
        return;
    }
    if (bLong && !(temp.m_dStop < temp.m_dEntry)) {
        msg.Format("Stop Price(%.*f) above Long Entry Price(%.*f)", p, temp.m_dStop, p,
                   temp.m_dEntry);
        Message(TxtStr(msg));
        return;
    }
    if (!bLong && !(temp.m_dStop > temp.m_dEntry)) {
        msg.Format("Stop Price(%.*f) below Short Entry Price(%.*f)", p, temp.m_dStop, p,
                   temp.m_dEntry);
        Message(TxtStr(msg));
        return;
    }

    // Goes through SetDescription so that commas and line breaks typed here cannot split the saved
    // line.
    temp.SetDescription(m_pFields->GetText(kIdDescription).c_str());
    {
        // Starts out holding no mutex, so the same block serves a dialog without a portfolio. With
        // one, the list stays locked while the fields are copied, and other threads that take this
        // lock never see a half-changed position.
        std::unique_lock<std::recursive_mutex> lock;
        if (m_pPortfolio != nullptr) lock = m_pPortfolio->LockPositions();
        m_pPosition->CopyValues(temp);
    }
    // Reached only when every check has passed, and after the block above has released the lock.
    m_pFields->EndDialog(kDialogOk);
}
