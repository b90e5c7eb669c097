/*
 * Gives the display text of a portfolio's mode and steps the mode round from 1 to 3.
 */
#include "Quandrel/RefModeText.h"

#include "Core/Text/Txt.h"
#include "Quandrel/Portfolio.h"

int GetRefModeText(const CKVTPortfolio &portfolio, CTxt &text) {
    switch (portfolio.GetRefMode()) {
        case 1:
            text = "Global (%)";
            break;
        case 2:
            text = "Global ($)";
            break;
        case 3:
            text = "Local (%)";
            break;
        default:
            // Other modes leave text untouched, so the result is the length of what the caller
            // passed in.
            break;
    }
    return text.GetLength();
}

int NextRefMode(CKVTPortfolio &portfolio, CTxt &text) {
    const int mode = portfolio.GetRefMode();
    portfolio.SetRefMode(mode == 3 ? 1 : mode + 1);
    return GetRefModeText(portfolio, text);
}
