// CKVTPortfolio: the open portfolio, the owner of its position list and of the
// portfolio file state, with the file operations (load and import, save with its
// backup copy, mirror, new portfolio, snapshot export, closed-trade journal), the
// list operations that save at once, and the sort of the list.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Quandrel/Position.h"

class CTxtArray;

// The data folder of the portfolio files.
constexpr char kPortfolioDataFolder[] = "C:/Database/QUMA";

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
// file run on one thread (the user-interface thread) at a time.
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
    // 3.0) and "Portfolio"/"PercentStop" (default 2.0), writing the defaults back,
    // and creates the data folder when it is missing.
    CKVTPortfolio();
    // Destroys every position.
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
    //     the mirror in any letter case; "Cannot find Portfolio file: %s" when path
    //     is no regular file; "Cannot open %s (%s)" when the file cannot be read,
    //     the portfolio path cannot be written, or the backup copy before that
    //     rewrite cannot be written (the backup's path). List, file path,
    //     "LastFile" and files then stay as they were (settings the load consults,
    //     such as "SortType", may have had their normal form written back);
    //   kLoadDemo for a null path: the installed program is started in demo mode,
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
    double GetPercentTarget() const { return m_dPercentTarget; }
    double GetPercentStop() const { return m_dPercentStop; }
    const CTxt &GetQuotesFolder() const { return m_sQuotesFolder; }
    const CTxt &GetBackupFolder() const { return m_sBackupFolder; }
    const CTxt &GetMirrorPath() const { return m_sMirrorPath; }

    // Installs the function that ends the program's event loop with an exit code
    // (the application's quit message); without one a demo restart only logs.
    void SetQuitHandler(std::function<void(int exitCode)> fn) { m_fnQuit = std::move(fn); }

    // Window, menu, tooltip, percentages, data source and host: the portfolio window.
    // Painting of the rows and totals: the portfolio painter.
    // Quote files, Internet refresh and the timer road: the price feed.
    // Synchronisation with the broker's account file: the broker mirror.
    // Demo script and its steps: the demo director.

  private:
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

    CTxt m_sFilePath;                             // current portfolio file
    std::atomic<int> m_iBusy{0};                  // number of busy holds
    double m_dPercentTarget = 3.0;                // distance of new targets from the price
    double m_dPercentStop = 2.0;                  // distance of new stops from the price
    CTxt m_sQuotesFolder;                         // quote files
    CTxt m_sBackupFolder;                         // backup copies
    CTxt m_sMirrorPath;                           // mirror file
    SPtrArray m_arrPositions;                     // owned CKVTPosition, in display order
    mutable std::recursive_mutex m_mtxPositions;  // guards m_arrPositions
    std::function<void(int)> m_fnQuit;            // the application's quit message
};
