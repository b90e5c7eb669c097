// CKVTPortfolioHost: the interface through which the portfolio window reaches the
// window that holds it (the main dialog), and the mouse messages it passes on.
#pragma once

class CKVTPortfolio;
class CKVTPosition;
class CTxt;

// Mouse messages that OnMouseButton reports, numbered as the window system's.
enum EPortfolioMouseMsg {
    kMsgLButtonDown = 0x0201,
    kMsgLButtonUp = 0x0202,
};

// The host of the portfolio window. The window holds a non-owning pointer to its
// host; the host outlives the window or clears the pointer first. All operations
// run on the user-interface thread. Positions handed over stay owned by the
// portfolio, except the new position of AddPosition (see there).
class CKVTPortfolioHost {
  public:
    virtual ~CKVTPortfolioHost() = default;

    // The tooltip text for pos (never null) into text. When the host leaves text
    // empty, the window builds its own tooltip text. Result: the host's own (not read).
    virtual int GetTooltipText(CKVTPosition *pos, CTxt &text) = 0;

    // The left mouse button went down or up (message kMsgLButtonDown or
    // kMsgLButtonUp) in window; pos is the position under the mouse, or null.
    // Result: the host's own (not read).
    virtual int OnMouseButton(CKVTPortfolio *window, int message, CKVTPosition *pos) = 0;

    // Slots kept for the order of the interface; the window never calls them.
    virtual int ReservedSlot3(int, int, int, int, int, int, int, int, int) { return 0; }
    virtual int ReservedSlot4(void *) { return 0; }

    // Lets the user fill in pos, a new empty position that the caller owns.
    // Result: 0 confirmed (the window then takes pos into the portfolio), -1
    // cancelled (the window destroys pos).
    virtual int AddPosition(CKVTPosition *pos) = 0;

    // Lets the user change pos (may be null: no position under the mouse); the host
    // decides what to do with null. Result: 0 confirmed (the window saves the
    // portfolio), -1 cancelled.
    virtual int ModifyPosition(CKVTPosition *pos) = 0;

    // Lets the user close pos (may be null, as for ModifyPosition); the host closes
    // it in the portfolio. Result: 0 confirmed, -1 cancelled.
    virtual int ClosePosition(CKVTPosition *pos) = 0;
};
