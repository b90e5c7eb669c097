// CKVTPortfolio: the open portfolio, the owner of its position list and of the
// portfolio file state, with the file operations (load and import, save with its
// backup copy, mirror, new portfolio, snapshot export, closed-trade journal), the
// list operations that save at once, the sort of the list, and the logic of the
// portfolio window (settings, mouse, context menu and commands, painter), which a
// thin toolkit window (Quandrel/PortfolioWindow.h) shows.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "Core/Time/KVTDateTime.h"
#include "Platform/ColorRef.h"
#include "Quandrel/PortfolioMenu.h"
#include "Quandrel/Position.h"

class CKVTPortfolioHost;
class CKVTPortfolioView;
namespace kvt {
class CDrawSurface;
}

// The data folder of the portfolio files.
constexpr char kPortfolioDataFolder[] = "C:/Database/QUMA";
// The portfolio that the timer road exports in broker mode.
constexpr char kBrokerExportPath[] = "C:/Database/QUMA/VQ_IB.quma";
// The broker account file that an outside bridge writes (only read here).
constexpr char kBrokerFilePath[] = "C:/Database/QUMA/VQ_IB.txt";

// Sort types of SortPositions (the commands of the portfolio menu).
enum EPortfolioSort {
    kSortProfitAsc = 64004,
    kSortPercentAsc = 64005,
    kSortSymbolAsc = 64006,
    kSortProfitDesc = 64007,
    kSortPercentDesc = 64008,
    kSortSymbolDesc = 64009,
};

// The portfolio. Files: the portfolio file (any path, extension "quma"), its
// mirror "Mirror.quma", backups <name>-YYYYMMDD_hhmmss.txt in the folder "Backup",
// <name>_Snapshot.csv and the journal <name>_History.csv, all in the data folder
// (<name> is the portfolio file's name without folder and extension). Every
// rewrite of the portfolio file and the mirror goes to a temporary file that is
// renamed over the old one, so a failed write leaves the old file whole.
//
// Threads: the list is guarded by a mutex (LockPositions); every operation here
// takes it while it reads or changes the list, and another thread that walks the
// list holds it too. The busy flag (IsBusy) is held while the list is changed or
// sorted; threads that update prices skip their work while it is set. Message
// boxes are shown without the lock held. Operations that change the portfolio
// file run on one thread (the user-interface thread) at a time, as do the window
// operations (mouse, menu, commands, paint); the painter only tries the lock and
// draws nothing while another thread holds it or the portfolio is busy.
//
// Construction also writes the default colours, pens and fonts (COLOR, PEN, FONT)
// and loads the graphic object registry; destruction sets the stop flag and
// releases that registry (CKVTGraph::Release(1)).
class CKVTPortfolio {
  public:
    // Results of LoadPortfolio.
    enum { kLoadRefused = -1, kLoadDemo = -5 };
    // Exit code of the program when a missing path restarts it in demo mode.
    enum { kDemoRestartExitCode = 105 };

    // Holds the busy flag for its lifetime; holds may nest and overlap between
    // threads (the flag stays set until the last hold ends).
    class CBusyHold {
      public:
        explicit CBusyHold(CKVTPortfolio &portfolio) : m_rPortfolio(portfolio) {
            ++m_rPortfolio.m_iBusy;
        }
        ~CBusyHold() { --m_rPortfolio.m_iBusy; }
        CBusyHold(const CBusyHold &) = delete;
        CBusyHold &operator=(const CBusyHold &) = delete;

      private:
        CKVTPortfolio &m_rPortfolio;
    };

    // Empty portfolio without file path. Reads "Portfolio"/"PercentTarget" (default
    // 3.0), "PercentStop" (2.0), "ShowTT" (YES), "DataSource" (1) and "RefMode" (1),
    // writing the defaults back, creates the data folder when it is missing, and
    // sets up the graphic objects (SetDefaultGraphObjects; the background colour
    // "ColorBackground").
    CKVTPortfolio();
    // Sets the stop flag, destroys every position and releases the graphic object
    // registry. REQUIRES: threads that use the portfolio have been joined.
    ~CKVTPortfolio();
    CKVTPortfolio(const CKVTPortfolio &) = delete;
    CKVTPortfolio &operator=(const CKVTPortfolio &) = delete;

    // ---- Portfolio files ----

    // Loads (or imports) the file at path. The file's lines are read into a new
    // list (header lines switch the import layout, see Quandrel/PositionLine.h; a
    // line whose symbol fails the symbol check is skipped, logged and counted);
    // the positions are sorted by "Portfolio"/"SortType" (default 64004, also the
    // process-wide sort type afterwards), and written in native form to the
    // portfolio path: path in '/' form with the extension "quma" (list.txt gives
    // list.quma beside it). An existing file there whose content would change is
    // copied to the backup folder first, and not replaced when that copy fails.
    // Then the new list replaces the old one, the path becomes the portfolio's
    // file path and "Portfolio"/"LastFile", and the mirror is written.
    // Results and msg:
    //   the count: "Loaded %d positions from: %s" (count, file path), followed by
    //     " (skipped %d lines with an invalid symbol)" when lines were skipped;
    //   kLoadRefused: "Cannot open Mirror file itself (%s" (the mirror path) for
    //     the mirror in any letter case or any path that reaches its file; "Cannot find Portfolio file: %s" when path
    //     is no regular file; "Cannot open %s (%s)" when the file cannot be read,
    //     the portfolio path cannot be written, or the backup copy before that
    //     rewrite cannot be written (the backup's path); "No position loaded from
    //     %s: %d lines with an invalid symbol (%s)" (path, count, the first line's
    //     message) when lines were skipped and none gave a position, so the file
    //     is not rewritten. List, file path,
    //     "LastFile" and files then stay as they were (settings the load consults,
    //     such as "SortType", may have had their normal form written back);
    //   kLoadDemo for a null path: the running program is started in demo mode
    //     (StartDemoInstance, Quandrel/DemoRestart.h),
    //     the quit handler is called with kDemoRestartExitCode, and after 1000 ms
    //     msg is "Starting demo module ()".
    int LoadPortfolio(const char *path, CTxt &msg);

    // Starts a new empty portfolio "New.quma" in the data folder: writes the
    // empty file (an existing New.quma with content is first copied to the backup
    // folder), empties the list, records the path as file path and
    // "Portfolio"/"LastFile", and takes the sort type as LoadPortfolio does.
    // Result: 0 with msg "Started new empty Portfolio (%s)"; -1 with msg "Cannot
    // open %s (%s)" when the file or its backup copy cannot be written (nothing
    // changed then).
    int NewPortfolio(CTxt &msg);

    // Copies the portfolio file to <name>-YYYYMMDD_hhmmss.txt in the backup folder
    // (-1, -2 ... after the stamp when that name is taken; a failed copy is logged
    // on channel "Portfolio" and the save goes on), writes the mirror, then the
    // portfolio file, and logs "UpdatePortfolio(%d): %s". Result and msg: those of
    // WritePortfolioFile for the portfolio file.
    int SavePortfolio(CTxt &msg);

    // WritePortfolioFile to the mirror path, then logs "Mirror(%d): %s" on channel
    // "Portfolio". Result and msg: those of WritePortfolioFile.
    int WriteMirror(CTxt &msg);

    // Writes one native line (position text form 4) and CR LF per position, in
    // list order, as the new content of path (an empty list gives an empty file).
    // Result: the number of lines with msg "Saved %d lines to %s" ("line" for 0
    // or 1); -1 with msg "Cannot open %s (%s)", the old file then staying whole.
    int WritePortfolioFile(const char *path, CTxt &msg);

    // Writes one snapshot line (position text form 7) per position as the new
    // file <name>_Snapshot.csv of the data folder, no header line; positions
    // without a valid entry date get the present time as theirs. Result: the
    // number of lines with msg the snapshot's path; -1 with msg "Cannot open %s
    // (%s)".
    int ExportSnapshot(CTxt &msg);

    // ---- List operations (each saves the portfolio at once) ----

    // Takes ownership of pos, looks up its multiplier, appends it and saves; a
    // failed save is shown in an error box. Result: 0; -1 for a null pos.
    int AddPosition(CKVTPosition *pos);

    // Removes pos (found by identity; it need not be valid memory when it is not
    // in the list), logs "UpdatePortfolio: Deleting: %s" (text form 6), destroys
    // it and saves; a failed save is shown in an error box. Result: the number of
    // positions removed (0 or 1).
    int RemovePosition(CKVTPosition *pos);

    // Closes count shares of pos at exitPrice and exitTime: the closed-trade line
    // (prices with 8 decimals) is appended to <name>_History.csv in the data
    // folder first (committed to the disk; an append that fails leaves the
    // journal as it was); only when that write succeeded do the shares change. A
    // part close logs "ClosePartPos: %s (File: %s)" and saves; a whole close logs
    // "ClosePos: %s (File: %s)" and removes the position as RemovePosition does.
    // When that save fails, the close is undone: the shares (or the position, at
    // its place) come back, the journal line is taken back and the mirror is
    // rewritten, so file, journal and list agree; the save's message is shown in
    // an error box. Results: 1 part closed, 0 closed and removed (msg then holds
    // the save's message); -1 with pos unchanged and msg "Error: GetCloseCSV
    // (%d)" (nothing to close), the append's "Cannot open '%s' (%s)", the failed
    // save's message, or "Position not in the portfolio" when pos is not in the list.
    int ClosePosition(CKVTPosition *pos, double exitPrice, const CKVTDateTime &exitTime, int count,
                      CTxt &msg);

    // Destroys every position and empties the list (no save).
    void DeleteAllPositions();

    // The position at index, still owned by the portfolio; null outside the list.
    CKVTPosition *GetPosition(int index) const;
    // Number of positions.
    int GetPositionCount() const;

    // ---- Sorting ----

    // Sorts the list by sortType (EPortfolioSort; other values sort by percent
    // profit descending) and makes it the process-wide sort type. Fewer than 2
    // positions: nothing changes, result 0. Result: the number of positions.
    int SortPositions(int sortType);
    // The process-wide sort type (64004 until a sort or load sets it).
    static int GetSortType();
    // The order of a and b for sortType: negative, 0 or positive as a sorts before,
    // with or after b. Money profit P and percent profit Q at the current prices:
    // 64004 P ascending, 64007 P descending, 64005 Q ascending, 64008 and any other
    // type Q descending, ties broken by the symbol ascending and then P (ascending
    // for 64004, else descending); 64006 and 64009 the symbol alone, ascending and
    // descending. Symbols compare without regard to case.
    static int ComparePositions(const CKVTPosition &a, const CKVTPosition &b, int sortType);

    // ---- State ----

    // Holds the list's lock; positions and their pointers stay valid while held.
    std::unique_lock<std::recursive_mutex> LockPositions() const {
        return std::unique_lock<std::recursive_mutex>(m_mtxPositions);
    }
    // 1 while a busy hold exists, else 0.
    int IsBusy() const { return m_iBusy.load() > 0 ? 1 : 0; }
    // The portfolio file path ('/' form; empty before the first load).
    const CTxt &GetFilePath() const { return m_sFilePath; }
    // Makes path (in '/' form) the portfolio file path; nothing is read or written.
    void SetFilePath(const char *path) { m_sFilePath = path; }
    double GetPercentTarget() const { return m_dPercentTarget; }
    double GetPercentStop() const { return m_dPercentStop; }
    const CTxt &GetQuotesFolder() const { return m_sQuotesFolder; }
    const CTxt &GetBackupFolder() const { return m_sBackupFolder; }
    const CTxt &GetMirrorPath() const { return m_sMirrorPath; }

    // Installs the function that ends the program's event loop with an exit code
    // (the application's quit message); without one a demo restart only logs.
    void SetQuitHandler(std::function<void(int exitCode)> fn) { m_fnQuit = std::move(fn); }

    // ---- Portfolio window: settings, host, mouse, menu and commands ----
    // (Quandrel/PortfolioWindowOps.cpp; the toolkit window is CKVTPortfolioWindow.)

    // The window that shows the portfolio (not owned; null: none), and the host
    // that holds it (not owned; null: none). Each must outlive its use here or be
    // cleared first.
    void SetView(CKVTPortfolioView *view) { m_pView = view; }
    CKVTPortfolioView *GetView() const { return m_pView; }
    void SetHost(CKVTPortfolioHost *host) { m_pHost = host; }
    CKVTPortfolioHost *GetHost() const { return m_pHost; }

    // Stores the rectangle the main dialog gives the window.
    void SetOuterRect(const SPixelRect &rect) { m_rcOuter = rect; }
    const SPixelRect &GetOuterRect() const { return m_rcOuter; }
    // Sets the painter's first and second margin (5 and 10 until set).
    void SetMargins(int first, int second);
    // Gives the window the width and height of rect and shows it (no move).
    void MoveToRect(const SPixelRect &rect);

    // Sets the distance of new targets (stops) from the price in percent; a new
    // value is written to "Portfolio"/"PercentTarget" ("PercentStop") with four
    // decimals. Result: 0; -1 for a value below 1 (nothing changes).
    int SetPercentTarget(double percent);
    int SetPercentStop(double percent);
    // Target and stop at the percentages from price: side 1 long (target above,
    // stop below the price), any other side short. Result: 0.
    int CalcTargetStop(double price, double &target, double &stop, int side) const;

    // Reference mode of the painter: 1 global percent, 2 global money, 3 local
    // percent. A new mode is logged "Ref Mode Changed: %d -> %d" on channel
    // "Portfolio" and written to "Portfolio"/"RefMode". Result: 1 changed, 0 equal.
    int SetRefMode(int mode);
    int GetRefMode() const { return m_iRefMode; }
    // Data source: 1 Internet, 2 TradeStation, 3 MultiCharts, 4 broker. A new
    // source is logged "Source Changed: %s(%d) -> %s(%d)" on channel "Portfolio"
    // and written to "Portfolio"/"DataSource". Result: 1 changed, 0 equal.
    int SetDataSource(int source);
    int GetDataSource() const { return m_iDataSource; }

    // The first position whose row rectangle (of the last paint) contains point,
    // or null. The position stays owned by the portfolio.
    CKVTPosition *HitTest(const SPixelPoint &point) const;

    // Mouse moved to point (window pixels): sets the cursor price and, with details
    // shown, the tooltip text (see BuildTooltipText); a new hovered position
    // repaints the window.
    void OnMouseMove(const SPixelPoint &point);
    // Left button went down or up (kMsgLButtonDown or kMsgLButtonUp) at point:
    // passed on to the host's OnMouseButton with the position there, or null.
    void OnLButton(int message, const SPixelPoint &point);
    // Left double-click at point: over a position, it becomes the hovered one and
    // the command of "Portfolio"/"PositionDoubleClick" (default 1) runs: 2 gives
    // 64010, 3 64011, 4 64012, any other 64002. Elsewhere nothing happens.
    void OnLDoubleClick(const SPixelPoint &point);
    // Right button up at point: the position there (or null) becomes the hovered
    // one and the context menu (BuildContextMenu) is shown by the view.
    void OnContextMenu(const SPixelPoint &point);

    // The context menu for the present state (hovered position, details, scale,
    // data source, reference mode) into menu.
    void BuildContextMenu(CPortfolioMenu &menu) const;
    // The tooltip text of pos at cursorPrice: the host's text when it gives one,
    // else text form 8 of pos and "Cursor: %.*f (%.2f$ %.2f%%)"; cut to 1014
    // characters. REQUIRES: pos not null.
    void BuildTooltipText(CKVTPosition *pos, double cursorPrice, CTxt &text);
    // The page of command id (64010 chart Google, 64011 Yahoo, 64012 WSJ, 64013
    // fundamentals) for symbol: the template "Portfolio"/"URLGoogle", "URLYahoo",
    // "URLWSJ" or "URLFUND" (its default written when missing) with every "%s"
    // replaced by the percent-encoded symbol. Result: 0; -1 for another id.
    static int BuildPageUrl(int id, const char *symbol, CTxt &url);
    // Carries out context command id (64001..64023) on the hovered position.
    void OnPortfolioCommand(int id);

    // Writes the portfolio's default colours, pens and fonts to the settings file
    // (an existing entry stays, COLOR "1" is always "Default|Black") and loads the
    // graphic objects. Result: 0.
    int SetDefaultGraphObjects();

    // The position under the mouse at the last move or click, or null; forgotten
    // when positions are removed or the list is replaced.
    CKVTPosition *GetHoveredPosition() const { return m_pHovered; }
    double GetCursorPrice() const { return m_dCursorPrice; }
    int IsShowDetails() const { return m_iShowDetails; }
    const CTxt &GetFooter() const { return m_sFooter; }
    void SetFooter(const char *text) { m_sFooter = text; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }

    // Flags that other threads read: the stop flag (set once the window goes
    // away; threads end on it), the broker flag and demo pause.
    int IsStopping() const { return m_iStop; }
    void SetStopFlag(int value) { m_iStop = value; }
    int GetBrokerFlag() const { return m_iBroker; }
    void SetBrokerFlag(int value) { m_iBroker = value; }
    int IsDemoPaused() const { return m_iDemoPaused; }
    void SetDemoPaused(int value) { m_iDemoPaused = value; }

    // ---- Portfolio painter (Quandrel/PortfolioPaint.cpp) ----

    // Paints the window into dc, whose client rectangle is client: the background,
    // the outline and PaintPositions. UI thread only.
    void OnPaint(kvt::CDrawSurface &dc, const SPixelRect &client);
    // Draws the totals line, sort line, footer and one row per position into dc and
    // stores each position's row, bar and scale. Draws nothing while the portfolio
    // is busy or stopping, or while another thread holds the list.
    void PaintPositions(kvt::CDrawSurface &dc);
    // The rectangle of the last paint, top and bottom moved inward by the painter.
    const SPixelRect &GetPaintRect() const { return m_rcPaint; }
    // 1 when the last paint drew the cursor line inside the hovered bar.
    int IsCursorLineShown() const { return m_iCursorLineShown; }
    // A scale step of 1, 2, 5 or 10 times a power of ten near range / count (count
    // limited to 20; count 1 or less takes the range).
    static double NiceScaleStep(int count, double range);
    // The scale label of tick j with value for mode (see the painter) into out.
    // Result: its length.
    static int FormatScaleLabel(int mode, int j, double value, double range, CTxt &out);
    // 1 when value >= threshold, -1 when value <= -threshold, else 0.
    static int CompareWithThreshold(double value, double threshold);

    // ---- Price feed: quote files, Internet refresh and the timer road ----
    // (Quandrel/PortfolioFeed.cpp)

    // The quote file of symbol in the quotes folder (Core/Quotes/QuoteFile.h):
    // loaded whole into text. Result: the number at its start (0 when none); -1
    // when it cannot be read (text emptied).
    double ReadQuoteFile(const char *symbol, CTxt &text) const;
    // Writes price with precision decimals and the letter "I" as the quote file of
    // symbol, folders made first, through a temporary file. Result: the bytes
    // written; a negative EQuoteResult (the old file stays).
    int WriteQuoteFile(const char *symbol, double price, int precision);
    // Deletes the quote file of symbol (a missing file is no error). Result: 0; a
    // negative EQuoteResult.
    int DeleteQuoteFile(const char *symbol);

    // The Internet refresh (the price update thread's work): at once 0 while the
    // portfolio is busy. Otherwise copies every position's symbol and precision
    // under the lock, then, without it, downloads each symbol's page
    // (GetInternetPrice with kind "Portfolio"/"GoogleQuote", default NO) and
    // writes an accepted price to its quote file; stops as soon as the portfolio
    // turns busy or fnCancelled (when not empty) answers true. Failed downloads and
    // pages without a price leave the quote file as it was. Result: 0.
    int RefreshFromInternet(const std::function<bool()> &fnCancelled = {});

    // The timer road (the main dialog's 500 ms tick, UI thread): at once while
    // the portfolio is busy; else, unless a demo runs, each position whose quote
    // file is accepted takes its price as current price with the present time as
    // update time (refused files are logged once on channel "Quotes"); in data
    // source 4 (broker) a move of 1 % or more from the current price also sets
    // new target and stop, writes the portfolio to kBrokerExportPath and logs
    // "SetTargetStop: ...". Then the positions are sorted by GetSortType().
    void UpdateFromQuoteFiles();

    // ---- Demo director (Quandrel/DemoDirector.cpp) ----

    // What the director needs of the world: its waits and its message boxes.
    // Tests put in a fake that records and answers at once.
    class CDemoEnvironment {
      public:
        virtual ~CDemoEnvironment() = default;
        // Waits ms milliseconds. Result: false when the demo is to stop (then
        // possibly before the time is up).
        virtual bool Sleep(int ms) = 0;
        // Shows text in an information box without owner and returns once it is
        // closed, or once the demo is to stop.
        virtual void ShowMessage(const char *text) = 0;
    };

    // Demo states (IsDemoRunning: above kDemoNone).
    enum { kDemoNone = 0, kDemoStarted = 1, kDemoLoaded = 2, kDemoBuilding = 3, kDemoRunning = 4 };
    // Results of DemoStep besides the number of UPD items.
    enum { kDemoStepInit = 99, kDemoStepNoLine = -2, kDemoStepStopped = -3 };

    // Installs "Demo.txt" of the program into the data folder when it is missing,
    // loads it into the demo script, then starts the director thread (which builds
    // the demo and plays a line per second until StopDemo). Result: 0; -1 with
    // "Missing demo file: %s" (the path) in msg when the script has fewer than two
    // lines (the thread still runs); -1 with msg left empty, logged "View Thread
    // start failed" on channel "BkBld", when no thread could be made. A second
    // call while the director runs changes nothing (0).
    int StartDemo(CTxt &msg);
    // Sets the stop flag, ends the director's waits (also its wait for a message
    // box; a box not shown yet is never shown) and joins its thread. Safe to call
    // more than once and without a demo.
    void StopDemo();

    // Loads the demo script from path (the data folder's "Demo.txt" for null),
    // installing the program's own script first when that file is missing.
    // Result: the number of lines; -1 with msg "Missing demo file: %s" when it
    // has fewer than two. Sets the demo state to kDemoLoaded on success.
    int LoadDemoScript(const char *path, CTxt &msg);
    // The director's thread routine: logs "Starting Demo Director Loop", builds
    // (DemoBuild 0), then until stopped waits a second and plays DemoStep unless
    // paused; logs "Ending Demo Director Loop". Runs on any thread; result 0.
    int DemoDirectorLoop();

    // Mode 1 rewinds to the saved line (loop count + 1). Any other mode deletes
    // every position and plays the script from its start up to and with its
    // first INIT line (or to its end, or a failing line); mode 0 then sets the
    // reference mode 3 in memory, writes the positions to "Demo_YYYYMMDD.quma" in
    // the data folder (the new file path) and logs "Created %d demo positions: %s".
    // The state is kDemoRunning afterwards. Result: 0.
    int DemoBuild(int mode);
    // Plays the next script line, after its end (a 2 s wait and "Demo has ended
    // (Loop#%d)") from the saved line on. Result: kDemoStepInit when the line held
    // INIT, else the item count of its last UPD, else 0; kDemoStepNoLine when
    // there is no line; kDemoStepStopped when stopping.
    int DemoStep();
    // Applies the ADD items (KEY=VALUE, blanks already removed) to pos. Result: 0;
    // -1 " Missing data items (%d)"; -2 "Cannot get price for %s"; -3 "Price
    // missing for %s (%s)"; -4 the symbol check's message (Core/Quotes/
    // SymbolCheck.h) when the Entry item meets a symbol that cannot name a quote
    // file (nothing deleted or written then). REQUIRES: pos not null.
    int DemoParseAdd(CKVTPosition *pos, const CTxtArray &items, CTxt &msg);
    // Item "symbol=price" of UPD: ApplyPriceUpdate with the price text for every
    // position of that symbol (without regard to case). Result: their number.
    int DemoSetPrices(const char *item);
    // 1 while a demo is loaded or running (state above kDemoNone), else 0.
    int IsDemoRunning() const { return m_iDemoState.load() > kDemoNone ? 1 : 0; }
    int GetDemoState() const { return m_iDemoState.load(); }
    // The loop count, the line played last and the script: for the director's
    // thread, or once it has been stopped.
    int GetDemoLoop() const { return m_iDemoLoop; }
    int GetDemoIndex() const { return m_iDemoLine; }
    const CTxtArray &GetDemoScript() const { return m_arrDemoScript; }
    // Replaces the director's waits and boxes (null: the real ones). Not owned.
    // REQUIRES: no director thread runs.
    void SetDemoEnvironment(CDemoEnvironment *env) { m_pDemoEnvOverride = env; }

    // ---- Broker mirror (Quandrel/BrokerMirror.cpp) ----
    // The list follows the account file kBrokerFilePath, which is only read. Its
    // lines: "*END" as first field (split at ',', blanks trimmed, any case) is
    // skipped and the lines after it are read; every other line is a broker line
    // (kLineBroker, Quandrel/PositionLine.h). A broker line whose symbol fails the
    // symbol check, or whose price or multiplier is "nan", "inf" or beyond the
    // range of double, is skipped with a log line; comments and lines without a
    // symbol are skipped silently. Log lines go to channel "KVT_Portfolio",
    // level 1. A change of the file is a different modification time (to the
    // nanosecond), a different size, or the file appearing or going.

    // The first load of broker-mirror mode: sets the broker flag and data source 4
    // (in memory only; "Portfolio"/"DataSource" stays), appends a position for the
    // first line of each symbol (symbols compared as parsed: quotes trimmed, upper
    // case), stores the file's time, and writes the list to
    // kBrokerExportPath, which path receives. A file that cannot be read gives no
    // positions, its reader's message logged; a missing file is then taken as the
    // known state, an unreadable one makes the next IBSync read again.
    // Result: the write's (lines written, or -1). msg: the write's message ("Cannot
    // open %s (%s)" on failure); after a successful write the reader's message
    // ("Cannot open %s (%s)") when the file could not be read.
    // While the broker flag is set, LoadPortfolio of kBrokerExportPath gives each
    // position the multiplier and current price that the mirror in memory holds for
    // its symbol, which its native line does not carry.
    int LoadBrokerMirror(CTxt &path, CTxt &msg);

    // One synchronisation with the account file (UI thread, each timer tick).
    // Nothing happens while the file is unchanged. A file that exists but cannot
    // be read changes nothing either (logged once until it is read again or goes
    // missing; the next call tries again). Otherwise, under the busy flag and the
    // list's lock: a line whose symbol has no position appends one ("IBSync:
    // Adding Pos: %s"); a line whose symbol's first position differs in shares or
    // entry price (compared exactly) gives that position the line's shares and
    // entry, target and stop from the percentages, and logs "IBSync: Updating
    // Pos: %s (From: %s)" (description, multiplier and current price stay);
    // positions that were there before and met no line are deleted ("IBSync:
    // Deleting Pos: %s"; the hovered position is forgotten). A missing file deletes
    // every position. Texts are position text form 6. Then the list is written to
    // kBrokerExportPath; a failure there leaves the old file whole and is logged.
    // Result: the number of positions afterwards.
    int IBSync();

    // The n-th position (counting from 1, in list order) whose symbol equals
    // symbol without regard to case; null when there are fewer, n is below 1 or
    // symbol is null. The position stays owned by the portfolio.
    CKVTPosition *FindPosition(const char *symbol, int n) const;

    // The account file's modification time at the last load or synchronisation
    // (empty: the file was missing).
    const CKVTDateTime &GetBrokerFileTime() const { return m_dtBrokerFile; }

    // Painting of the rows and totals: the portfolio painter.
    // Quote files, Internet refresh and the timer road: the price feed.
    // Synchronisation with the broker's account file: the broker mirror.
    // Demo script and its steps: the demo director.

  private:
    // Construction and destruction of the window's graphic objects: the defaults,
    // the background colour; the release of the graphic object registry.
    void InitWindowObjects();
    void ReleaseWindowObjects();
    // The backup name of path (see SavePortfolio): the first free one, or the last
    // one tried when every counter is taken.
    CTxt BackupPathFor(const char *path) const;
    // Copies the file at path to the backup folder (see SavePortfolio). Result: 0
    // copied; 1 there is no such file; -1 the copy failed (logged).
    int BackupFile(const char *path);
    // Writes content, the present content of the file at path, as its backup.
    // Result: 0; -1 with msg "Cannot open %s (%s)" (backup path, system error
    // text; logged as BackupFile logs).
    int BackupContent(const char *path, const std::string &content, CTxt &msg);
    // Writes content as the new content of path. With old (the file's present
    // content) not null, old is written to the backup folder once the new content
    // is in the temporary file and before that replaces the file; when the backup
    // fails the file is not replaced. Result: 0; -1 with msg "Cannot open %s (%s)"
    // of the file that failed (path or backup), path then keeping its old content.
    int RewriteFile(const char *path, const std::string &content, const std::string *old,
                    CTxt &msg);
    // Appends text form form of each position of list to lines.
    static void FormatLines(const SPtrArray &list, int form, CTxtArray &lines);
    // The native lines of list, each with CR LF (see WritePortfolioFile).
    static std::string NativeContent(const SPtrArray &list);
    // Sorts list by sortType.
    static void SortList(SPtrArray &list, int sortType);
    // <data folder>/<name>_<suffix>.
    CTxt DataFilePath(const char *suffix) const;
    // RemovePosition with the save's message in msg.
    int RemovePositionMsg(CKVTPosition *pos, CTxt &msg);
    // The sort type "Portfolio"/"SortType" (default 64004, written back).
    static int ReadSortType();
    // Deletes the positions of list and empties it.
    static void DestroyList(SPtrArray &list);
    // Makes sortType the one GetSortType returns.
    static void SetCurrentSortType(int sortType);

    // ---- Fields of the portfolio window (in the order of its field list) ----
    CTxt m_sFilePath;                             // current portfolio file
    CTxt m_sFooter;                               // text the painter shows at the bottom
    std::atomic<int> m_iShowDetails{1};           // tooltips with position details
    // the busy flag: m_iBusy below
    std::atomic<int> m_iCursorLineShown{0};       // last paint drew the cursor line
    std::atomic<int> m_iBroker{0};                // set by the broker mirror
    // the target and stop percentages: m_dPercentTarget, m_dPercentStop below
    CKVTDateTime m_dtBrokerFile;                  // time of the broker mirror's input file
    double m_dFlatThreshold = 0.1;                // percent band the painter shows as flat
    std::atomic<int> m_iDemoPaused{0};            // demo director paused
    std::atomic<int> m_iStop{0};                  // window gone; threads end on it
    SPixelRect m_rcOuter;                         // rectangle given by the main dialog
    SPixelRect m_rcPaint;                         // client rectangle of the last paint, adjusted
    int m_iMargin1 = 5;                           // the painter's first margin
    int m_iMargin2 = 10;                          // the painter's second margin
    COLORREF m_crBackground = 0;                  // window background, "ColorBackground"
    // the background brush is made from m_crBackground at each paint;
    // the quotes, backup and mirror paths: below
    std::atomic<int> m_iDataSource{1};            // 1 Internet, 2 TradeStation, 3 MultiCharts, 4 broker
    // the tooltip, the parent window and the menu belong to the view
    CKVTPortfolioView *m_pView = nullptr;         // the window that shows the portfolio
    std::atomic<int> m_iRefMode{1};               // 1 global %, 2 global $, 3 local %
    // the positions: m_arrPositions below
    CTxtArray m_arrDemoScript;                    // lines of the demo script
    int m_iDemoLine = -1;                         // demo line index
    int m_iDemoSavedLine = -1;                    // saved demo line index
    CKVTPortfolioHost *m_pHost = nullptr;         // the main dialog, not owned
    std::atomic<CKVTPosition *> m_pHovered{nullptr};  // under the mouse at the last move or click
    double m_dCursorPrice = 0.0;                  // price under the mouse on the hovered bar
    std::atomic<int> m_iDemoState{0};             // demo director state (kDemoNone...)
    int m_iDemoLoop = 0;                          // demo builds and rewinds so far
    int m_iDemoInitSeen = 0;                      // the build met its INIT line
    // ---- end of the fields of the portfolio window ----

    std::atomic<int> m_iBusy{0};                  // number of busy holds
    double m_dPercentTarget = 3.0;                // distance of new targets from the price
    double m_dPercentStop = 2.0;                  // distance of new stops from the price
    CTxt m_sQuotesFolder;                         // quote files
    CTxt m_sBackupFolder;                         // backup copies
    CTxt m_sMirrorPath;                           // mirror file
    SPtrArray m_arrPositions;                     // owned CKVTPosition, in display order
    mutable std::recursive_mutex m_mtxPositions;  // guards m_arrPositions
    std::function<void(int)> m_fnQuit;            // the application's quit message

    // ---- Demo director ----
    // The director's environment in use: the override, else the real one.
    CDemoEnvironment &DemoEnv();
    // The lines of the generated price path of every position with demo
    // parameters (see DemoDirector.cpp), appended to lines.
    void GenerateDemoPath(CTxtArray &lines) const;
    // One command of a script line; result as DemoStep's for that command.
    int DemoCommand(const CTxt &name, const CTxt &args, int result);
    // The Entry item of ADD (see DemoParseAdd) with value for pos of direction
    // (1 long, -1 short). Result: 0, -2 or -3 with msg.
    int ParseDemoEntry(CKVTPosition *pos, const char *value, int direction, CTxt &msg);

    CDemoEnvironment *m_pDemoEnvOverride = nullptr;  // tests' environment, not owned
    std::shared_ptr<CDemoEnvironment> m_pDemoRunEnv;  // the real waits and boxes
    std::thread m_thrDemo;                            // the director thread

    // ---- Broker mirror ----
    // What tells a change of the account file.
    struct SBrokerFileStamp {
        int iState = 0;             // 0 missing, 1 there (the fields below), -1 unknown
        std::int64_t nSeconds = 0;  // modification time in whole seconds since 1970
        std::int64_t nNanos = 0;    // modification time point, nanoseconds since 1970
        std::int64_t nSize = 0;
        // Equal states and fields; an unknown state equals nothing.
        bool operator==(const SBrokerFileStamp &o) const;
    };
    // The stamp of the account file as it is now.
    static SBrokerFileStamp GetBrokerFileStamp();
    // Parses line (index counting from 1) of the account file as a broker line;
    // a skipped bad line is logged with prefix. Result: a new position owned by
    // the caller, or null.
    CKVTPosition *ParseBrokerLine(const char *line, int index, const char *prefix);
    // In broker-mirror mode, for a position read from kBrokerExportPath (path in any
    // form and case), whose native line holds neither: the multiplier and current
    // price of the mirror's first position of its symbol, when there is one.
    void RestoreBrokerValues(const char *path, CKVTPosition &pos) const;

    SBrokerFileStamp m_stBrokerFile;                  // the account file at the last sync
    int m_iBrokerReadFailLogged = 0;                  // the read failure is logged
};
