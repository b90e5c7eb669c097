// The portfolio's files: load, new, save with backups, mirror, snapshot and the
// journal of closed trades.
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "Core/System/FileUtil.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/System/Launch.h"
#include "Core/System/Progress.h"
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/Quotes/Multiplier.h"
#include "Core/System/Settings.h"
#include "Core/Text/TxtArray.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"
#include "Quandrel/DemoRestart.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PositionLine.h"

namespace {

constexpr char kLogChannel[] = "Portfolio";
// Text form of the backup stamp: "%04d%02d%02d_%02d%02d%02d".
constexpr int kBackupStampForm = 10;
// Most numbered backup names tried after the stamp.
constexpr int kMaxBackupCounter = 1000;

// The name of path without folder and extension.
CTxt FileName(const CTxt &path) {
    CTxt name;
    path.GetFileTxt(2, name);
    return name;
}

// True when both paths reach one existing file (a native path and the drive
// path of the same file, or two links to it).
bool IsSameFile(const char *a, const char *b) {
    // A path that cannot be looked up makes the answer false, so a mirror that does not exist yet
    // matches nothing here. Device and inode are compared together because inode numbers repeat
    // from one file system to the next.
    kvt::FileInfo infoA;
    kvt::FileInfo infoB;
    return kvt::GetFileInfo(a, &infoA) == 0 && kvt::GetFileInfo(b, &infoB) == 0 &&
           infoA.eKind == kvt::EFileKind::kFile && infoA.nDevice == infoB.nDevice &&
           infoA.nInode == infoB.nInode;
}

}  // namespace

// ---- Helpers ----

CTxt CKVTPortfolio::DataFilePath(const char *suffix) const {
    // The name comes from the portfolio file without its folder: for Main.quma the suffix
    // History.csv gives Main_History.csv in the data folder. Portfolios of the same name in
    // different folders therefore share these files.
    CTxt path;
    path.Format("%s/%s_%s", kPortfolioDataFolder, TxtStr(FileName(m_sFilePath)), suffix);
    return path;
}

int CKVTPortfolio::ReadSortType() {
    return ReadIniInt("Portfolio", "SortType", kSortProfitAsc);
}

void CKVTPortfolio::FormatLines(const SPtrArray &list, int form, CTxtArray &lines) {
    lines.SetSizeInit(list.GetSize() + 1, 0);
    CTxt line;
    for (int i = 0; i < list.GetSize(); ++i) {
        static_cast<CKVTPosition *>(list.GetAt(i))->Format(line, form, 0);
        lines.Add(TxtStr(line));
    }
}

std::string CKVTPortfolio::NativeContent(const SPtrArray &list) {
    // Form 4 is also what WritePortfolioFile uses. The text is built in memory so that
    // LoadPortfolio can compare it with the bytes on disk and then write the same bytes.
    CTxtArray lines;
    FormatLines(list, 4, lines);
    CTxt content;
    content.LoadFromArray(&lines, "\r\n");
    return TxtStr(content);
}

int CKVTPortfolio::RewriteFile(const char *path, const std::string &content, const std::string *old,
                               CTxt &msg) {
    // The new content goes to the temporary file first, then the old content goes to a backup, and
    // only Close puts the new file in place. A failure before Close leaves the file at path as it
    // was.
    kvt::CFileWriter writer;  // abandons the temporary file unless closed
    int err = writer.Open(path, kvt::CFileWriter::kReplace, kvt::ESync::kCommit);
    if (err == 0) err = writer.Write(content);
    // A null old means that there is nothing to back up. When the backup fails, msg already holds
    // the text from BackupContent, so the function returns without the message below.
    if (err == 0 && old != nullptr && BackupContent(path, *old, msg) < 0) return -1;
    if (err == 0) err = writer.Close();
    if (err != 0) {
        msg.Format("Cannot open %s (%s)", path, kvt::SysErrorText(err).c_str());
        return -1;
    }
    return 0;
}

CTxt CKVTPortfolio::BackupPathFor(const char *path) const {
    CKVTDateTime now;
    now.SetNow();
    CTxt stamp;
    now.GetTxt(stamp, kBackupStampForm);
    CTxt base;
    base.Format("%s/%s-%s", TxtStr(m_sBackupFolder), TxtStr(FileName(CTxt(path))), TxtStr(stamp));
    CTxt backup;
    backup.Format("%s.txt", TxtStr(base));
    // Main.quma gives Main-<stamp>.txt, then Main-<stamp>-1.txt, Main-<stamp>-2.txt and so on.
    // With all the numbers taken, the last name is returned although it exists, so callers test
    // the name again before they write.
    for (int n = 1; kvt::PathExists(TxtStr(backup)) && n <= kMaxBackupCounter; ++n)
        backup.Format("%s-%d.txt", TxtStr(base), n);
    return backup;
}

int CKVTPortfolio::BackupFile(const char *path) {
    // A result of 1 means that there was no regular file to copy, which is not a failure.
    if (path == nullptr || !kvt::IsRegularFile(path)) return 1;
    const CTxt backup = BackupPathFor(path);
    // Stays -1 when the name is still taken, so an existing backup is reported as a failure and
    // not overwritten.
    int result = -1;
    if (!kvt::PathExists(TxtStr(backup))) {
        MakeDirs(TxtStr(backup), 1);
        result = CopyFileDataCommit(path, TxtStr(backup));
    }
    if (result < 0) {
        LogTrace(kLogChannel, 1, "Backup of %s to %s failed (%d)", path, TxtStr(backup), result);
        return -1;
    }
    return 0;
}

// Takes content that the caller has already read, where BackupFile copies the file from disk. It
// fills msg because RewriteFile gives up when this step fails.
int CKVTPortfolio::BackupContent(const char *path, const std::string &content, CTxt &msg) {
    const CTxt backup = BackupPathFor(path);
    // This start value supplies the error text when no free name was found; the write below runs
    // in replace mode and must not reach an existing backup.
    int err = EEXIST;
    if (!kvt::PathExists(TxtStr(backup))) {
        MakeDirs(TxtStr(backup), 1);
        err = kvt::WriteWholeFile(TxtStr(backup), content.data(), content.size(),
                                  kvt::CFileWriter::kReplace, kvt::ESync::kCommit);
    }
    if (err != 0) {
        LogTrace(kLogChannel, 1, "Backup of %s to %s failed (%d)", path, TxtStr(backup), -err);
        msg.Format("Cannot open %s (%s)", TxtStr(backup), kvt::SysErrorText(err).c_str());
        return -1;
    }
    return 0;
}

// ---- Portfolio files ----

int CKVTPortfolio::LoadPortfolio(const char *path, CTxt &msg) {
    // A null path asks for the demo: another instance is started and this one is told to quit. The
    // positions and m_sFilePath stay unchanged, and the calling thread is held for one second
    // before the return.
    if (path == nullptr) {
        StartDemoInstance();
        if (m_fnQuit) {
            m_fnQuit(kDemoRestartExitCode);
        } else {
            LogTrace(kLogChannel, 1, "Demo restart: no quit handler installed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        msg.Format("Starting demo module (%s)", "");
        return kLoadDemo;
    }
    CTxt asGiven(path);
    // The mirror is refused because a load ends by writing the mirror again. Names are compared
    // first and file identity second, since two different spellings can reach one file.
    if (asGiven.IsSameFileTxt(TxtStr(m_sMirrorPath), 7) ||
        IsSameFile(path, TxtStr(m_sMirrorPath))) {
        msg.Format("Cannot open Mirror file itself (%s", TxtStr(m_sMirrorPath));
        return kLoadRefused;
    }
    if (!kvt::IsRegularFile(path)) {
        msg.Format("Cannot find Portfolio file: %s", path);
        return kLoadRefused;
    }

    CTxtArray lines;
    if (lines.LoadFromFile(path, msg, 1) < 0) return kLoadRefused;

    // Parsed positions are collected here and belong to this list until the swap below, so
    // m_arrPositions keeps the old portfolio whenever the load is refused.
    SPtrArray list;
    CMultiplierMemo multipliers;  // the multiplier file is read once per load
    int format = kLineNative;
    int skipped = 0;
    CTxt firstSkipped;  // the check's message of the first skipped line
    const int count = lines.GetSize();
    for (int i = 0; i < count; ++i) {
        const char *line = lines.GetAtTxt(i);
        if (line == nullptr) continue;
        // A header line sets the format for the lines after it, up to the next header. Lines
        // before the first header are read as native.
        const int header = GetHeaderLineFormat(line);
        if (header != 0) {
            format = header;
            continue;
        }
        CTxt progress("Loading: ");
        progress += line;
        ProgressUpdate(TxtStr(progress), i, count);
        int status = kLineNoPosition;
        CTxt checkMsg;
        CKVTPosition *pos =
            ParsePositionLine(line, format, this, &status, &checkMsg, &multipliers);
        if (pos != nullptr) {
            pos->LoadMultiplier(&multipliers);
            RestoreBrokerValues(path, *pos);
            list.Add(pos);
        } else if (status == kLineBadSymbol) {
            if (++skipped == 1) firstSkipped = checkMsg;
            LogTrace(kLogChannel, 1, "Skipped line %d of %s: %s", i + 1, path, TxtStr(checkMsg));
        }
    }
    CloseProgress();
    if (list.GetSize() == 0 && skipped > 0) {
        // Nothing but refused positions: the file stays as it is.
        msg.Format("No position loaded from %s: %d lines with an invalid symbol (%s)", path,
                   skipped, TxtStr(firstSkipped));
        return kLoadRefused;
    }

    CTxt filePath(path);
    filePath.MakeFn();
    // The portfolio continues under the quma extension: after loading trades.csv, both the
    // rewritten file and m_sFilePath are named trades.quma.
    filePath.MakeFileExt("quma");
    const int sortType = ReadSortType();
    // Sorting comes before NativeContent, so the file is compared and written in the order in
    // which the list will be shown.
    SortList(list, sortType);

    const std::string content = NativeContent(list);
    std::string old;
    // The old content is backed up only when it differs from the new text; loading an unchanged
    // native file leaves no backup behind.
    const bool bChanges = kvt::ReadWholeFile(TxtStr(filePath), &old) == 0 && old != content;
    if (RewriteFile(TxtStr(filePath), content, bChanges ? &old : nullptr, msg) < 0) {
        DestroyList(list);
        return kLoadRefused;
    }

    // Counted now because the local list is emptied during the swap.
    const int loaded = list.GetSize();
    {
        CBusyHold busy(*this);
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        // The hovered pointer refers to a position of the old list, so it is cleared under the
        // lock before those positions are destroyed.
        m_pHovered = nullptr;
        DestroyList(m_arrPositions);
        m_arrPositions.Copy(list);
        // After Copy both arrays hold the same pointers. Emptying the local one leaves
        // m_arrPositions as the only owner.
        list.RemoveAll();
    }
    m_sFilePath = filePath;
    WriteIniTxt("Portfolio", "LastFile", TxtStr(m_sFilePath));
    SetCurrentSortType(sortType);
    // A separate message text keeps a failed mirror from replacing the result of the load.
    CTxt mirrorMsg;
    WriteMirror(mirrorMsg);

    msg.Format("Loaded %d positions from: %s", loaded, TxtStr(m_sFilePath));
    if (skipped > 0) {
        CTxt note;
        note.Format(" (skipped %d lines with an invalid symbol)", skipped);
        msg += TxtStr(note);
    }
    return loaded;
}

int CKVTPortfolio::NewPortfolio(CTxt &msg) {
    CBusyHold busy(*this);
    CTxt filePath;
    filePath.Format("%s/New.quma", kPortfolioDataFolder);
    std::string old;
    const bool bFilled = kvt::ReadWholeFile(TxtStr(filePath), &old) == 0 && !old.empty();
    // The file is emptied before the positions are deleted, so a failed write leaves the current
    // portfolio loaded.
    if (RewriteFile(TxtStr(filePath), std::string(), bFilled ? &old : nullptr, msg) < 0) return -1;

    DeleteAllPositions();
    m_sFilePath = filePath;
    WriteIniTxt("Portfolio", "LastFile", TxtStr(m_sFilePath));
    SetCurrentSortType(ReadSortType());
    msg.Format("Started new empty Portfolio (%s)", TxtStr(m_sFilePath));
    return GetPositionCount();
}

int CKVTPortfolio::SavePortfolio(CTxt &msg) {
    // The backup must come before the write, as it copies what is on disk now. Its failure is
    // logged but does not stop the save.
    BackupFile(TxtStr(m_sFilePath));
    CTxt mirrorMsg;
    WriteMirror(mirrorMsg);
    const int result = WritePortfolioFile(TxtStr(m_sFilePath), msg);
    LogTrace(kLogChannel, 1, "UpdatePortfolio(%d): %s", result, TxtStr(msg));
    return result;
}

int CKVTPortfolio::WriteMirror(CTxt &msg) {
    const int result = WritePortfolioFile(TxtStr(m_sMirrorPath), msg);
    LogTrace(kLogChannel, 1, "Mirror(%d): %s", result, TxtStr(msg));
    return result;
}

int CKVTPortfolio::WritePortfolioFile(const char *path, CTxt &msg) {
    CTxtArray lines;
    {
        // The lock covers the formatting only and is released before the slow write to disk.
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        FormatLines(m_arrPositions, 4, lines);
    }
    if (lines.SaveToFileCommit(path, msg) < 0) return -1;
    return lines.GetSize();
}

int CKVTPortfolio::ExportSnapshot(CTxt &msg) {
    const CTxt path = DataFilePath("Snapshot.csv");
    MakeDirs(TxtStr(path), 1);
    CTxtArray lines;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        FormatLines(m_arrPositions, 7, lines);
    }
    if (lines.SaveToFileCommit(TxtStr(path), msg) < 0) return -1;
    // On success msg is just the path of the snapshot.
    msg = path;
    return lines.GetSize();
}

int CKVTPortfolio::ClosePosition(CKVTPosition *pos, double exitPrice, const CKVTDateTime &exitTime,
                                 int count, CTxt &msg) {
    CBusyHold busy(*this);
    std::unique_lock<std::recursive_mutex> lock(m_mtxPositions);
    // Membership is tested by pointer value before pos is dereferenced, so a position that has
    // left the list is refused.
    if (pos == nullptr || m_arrPositions.GetPtrIndex(pos) < 0) {
        msg = "Position not in the portfolio";
        return -1;
    }
    // GetCloseCSV works on a copy; the remaining shares and entry time reach the live position
    // only after the journal line is on disk.
    CKVTPosition closed(*pos);
    CTxt line;
    const int result = closed.GetCloseCSV(line, exitPrice, exitTime, count, 8);
    if (result < 0) {
        msg.Format("Error: GetCloseCSV (%d)", result);
        return -1;
    }
    const CTxt history = DataFilePath("History.csv");
    // The size before the append is kept so that a failed save can cut the new line off again.
    kvt::FileInfo journal;
    const bool bHadJournal = kvt::GetFileInfo(TxtStr(history), &journal) == 0;
    // A second copy is written because a failed call leaves its message in the text, while line is
    // still needed for the log.
    CTxt record(line);
    if (record.SaveToFileCommit(TxtStr(history), 1) < 0) {
        msg = record;
        return -1;
    }
    const int oldShares = pos->m_iShares;
    const CKVTDateTime oldEntry = pos->m_dtEntry;
    pos->m_iShares = closed.m_iShares;
    pos->m_dtEntry = closed.m_dtEntry;

    int index = -1;
    if (result == 1) {
        LogTrace(kLogChannel, 1, "ClosePartPos: %s (File: %s)", TxtStr(line), TxtStr(history));
    } else {
        LogTrace(kLogChannel, 1, "ClosePos: %s (File: %s)", TxtStr(line), TxtStr(history));
        index = m_arrPositions.GetPtrIndex(pos);
        CTxt text;
        pos->Format(text, 6, 0);
        LogTrace(kLogChannel, 1, "UpdatePortfolio: Deleting: %s", TxtStr(text));
        // The position leaves the list but is not deleted yet: if the save fails, it goes back in
        // at the same index.
        m_arrPositions.RemoveAt(index);
    }
    // SavePortfolio takes the lock itself while it formats the lines; the busy hold stays in force
    // during the file writes.
    lock.unlock();
    // Closing the last position saves 0 lines, which is a success, so only a negative result
    // counts as failure. After a full close pos is deleted and the caller must drop its pointer.
    if (SavePortfolio(msg) >= 0) {
        if (result != 1) delete pos;
        return result == 1 ? 1 : 0;
    }

    // The portfolio file keeps the shares: so do the list and the journal.
    lock.lock();
    pos->m_iShares = oldShares;
    pos->m_dtEntry = oldEntry;
    if (index >= 0) m_arrPositions.InsertAt(index, pos);
    lock.unlock();
    // A journal that existed is cut back to its earlier size; one created by this call is removed.
    const int undo = bHadJournal
                         ? kvt::TruncateFile(TxtStr(history), journal.nSize, kvt::ESync::kCommit)
                         : kvt::RemovePath(TxtStr(history));
    if (undo != 0) {
        LogTrace(kLogChannel, 1, "Cannot take the line back from %s (%s)", TxtStr(history),
                 kvt::SysErrorText(undo).c_str());
    }
    CTxt mirrorMsg;
    // SavePortfolio writes the mirror before the portfolio file, so the mirror may already lack
    // the restored shares and is written again.
    WriteMirror(mirrorMsg);
    ShowMsg(TxtStr(msg), 2);
    return -1;
}
