// The close dialog's layout, start and OK.
#include "Quandrel/ClosePositionDlg.h"

#include <cstdlib>
#include <string>

#include "Core/Quotes/QuoteFile.h"
#include "Core/System/MsgBox.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/Txt.h"
#include "Quandrel/Position.h"

// The template is a function-local static, built at the first call and then shared by each dialog.
// Rows with id -1 are plain labels that no code looks up.
const SDialogTemplate &CClosePositionDlg::Template() {
    using K = EDialogControl;
    static const SDialogTemplate s_template{
        140,
        89,
        "Close Position",
        {
            {-1, K::kLabel, "Exit Price:", 4, 9, 41, 9},
            {kIdExitPrice, K::kEdit, "", 46, 7, 43, 12},
            {-1, K::kLabel, "Exit Date:", 4, 24, 41, 9},
            {kIdExitDate, K::kDateTime, "", 46, 22, 79, 14},
            {-1, K::kLabel, "Shares:", 4, 45, 41, 9},
            {kIdShares, K::kEdit, "", 46, 43, 43, 12},
            {kDialogOk, K::kDefaultButton, "&Close Position", 66, 68, 55, 14},
            {kDialogCancel, K::kButton, "&Keep Position", 7, 68, 50, 14},
        },
    };
    return s_template;
}

int CClosePositionDlg::OnInitDialog() {
    m_pFields->SetText(kIdExitPrice,
                       FormatFixedC(m_pPosition->m_dCurrent, m_pPosition->m_iPrecision));
    // A short position holds a negative count, so -300 is proposed as 300.
    m_pFields->SetText(kIdShares, std::to_string(std::abs(m_pPosition->m_iShares)));
    m_dtExit.SetNow();
    m_pFields->SetDateTime(kIdExitDate, m_dtExit);
    return 1;
}

// The price is checked before the shares, and one message at most is shown per click. Date and
// price are stored before the share check, so the getters count only after the dialog has ended
// with kDialogOk.
void CClosePositionDlg::OnOK() {
    m_dtExit = m_pFields->GetDateTime(kIdExitDate);
    CTxt msg;
    const CTxt priceText = TrimmedText(kIdExitPrice);
    const double price = ReadLeadingNumber(TxtStr(priceText));
    // Written as a negation so that NaN is refused too.
    if (!(price > 0)) {
        msg.Format("Exit Exit Price missing in: %s", TxtStr(priceText));
        ShowMsg(TxtStr(msg), 2, m_pFields->Handle());
        return;
    }
    m_dExitPrice = price;
    const CTxt sharesText = TrimmedText(kIdShares);
    const int shares = ParseIntC(TxtStr(sharesText));
    if (shares <= 0) {
        msg.Format("Exit Shares missing in: %s", TxtStr(sharesText));
    } else if (shares > std::abs(m_pPosition->m_iShares)) {
        msg.Format("Exit Shares more than position in: %s", TxtStr(sharesText));
    }
    if (msg.IsFilled()) {
        ShowMsg(TxtStr(msg), 2, m_pFields->Handle());
        return;
    }
    m_iExitShares = shares;
    m_pFields->EndDialog(kDialogOk);
}
