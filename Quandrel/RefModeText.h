// The reference mode of a portfolio as the main dialog's button shows it, and the
// button's step to the next mode.
#pragma once

class CKVTPortfolio;
class CTxt;

// Puts "Global (%)" for mode 1, "Global ($)" for mode 2 and "Local (%)" for mode 3
// into text; any other mode leaves text as it is. Result: the length of text.
int GetRefModeText(const CKVTPortfolio &portfolio, CTxt &text);

// Advances portfolio's reference mode (3 back to 1, any other mode to mode + 1,
// through CKVTPortfolio::SetRefMode, which stores it), then GetRefModeText.
// Result: the length of text.
int NextRefMode(CKVTPortfolio &portfolio, CTxt &text);
