// The broker mirror: the first load of the account file, the synchronisation of
// the position list with it on every tick, and the lookup of a position by symbol.
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/TxtArray.h"
#include "Platform/FileSystem.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/PositionLine.h"

namespace {

constexpr char kLogChannel[] = "KVT_Portfolio";
// Sync marks: not yet met by a line of the running synchronisation, met.
constexpr int kSyncUnseen = 18;
constexpr int kSyncSeen = 0;

// True for the end line: its first field (split at ',', blanks trimmed) is
// "*END" in any case.
bool IsEndLine(const char *line) {
    CTxt first;
    strfld(line, ',', 1, 0, first);
    first.Trim(' ');
    return CompareNoCase("*END", TxtStr(first), 1) == 0;
}

// Field n of a broker line, split as the line reader splits it (TAB when the
// line has more than five TAB-separated fields, else ',').
CTxt BrokerField(const char *line, int n) {
    const char delim = StrCountFields(line, '\t') > 5 ? '\t' : ',';
    CTxt out;
    strfld(line, delim, n, 0, out);
    return out;
}

// True when text, after white space and a sign, begins with a number that is no
// finite double: "nan", "inf" or "infinity" in any case, or a decimal number
// beyond the range of double (a number too small for it is 0, and finite).
bool IsNonFiniteNumber(const char *text) {
    const char *p = text;
    while (IsSpaceC(*p)) ++p;
    if (*p == '+') ++p;
    const char *end = p + std::strlen(p);
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec == std::errc()) return !std::isfinite(value);
    if (r.ec != std::errc::result_out_of_range) return false;
    long double wide = 0.0L;
    const std::from_chars_result w = std::from_chars(p, end, wide, std::chars_format::general);
    if (w.ec == std::errc()) return std::fabs(wide) > static_cast<long double>(DBL_MAX);
    // Beyond even long double: its exponent's sign tells too large from too small.
    const char *e = p;
    while (e < r.ptr && *e != 'e' && *e != 'E') ++e;
    return !(e + 1 < r.ptr && e[1] == '-');
}

}  // namespace

// ---- Account file ----

CKVTPortfolio::SBrokerFileStamp CKVTPortfolio::GetBrokerFileStamp() {
    SBrokerFileStamp stamp;
    kvt::FileInfo info;
    const int err = kvt::GetFileInfo(kBrokerFilePath, &info);
    if (err == ENOENT) return stamp;
    if (err != 0) {
        stamp.iState = -1;
        return stamp;
    }
    stamp.iState = 1;
    stamp.nSeconds = info.nModSeconds;
    stamp.nNanos =
        std::chrono::duration_cast<std::chrono::nanoseconds>(info.tLastWrite.time_since_epoch()).count();
    stamp.nSize = info.nSize;
    return stamp;
}

bool CKVTPortfolio::SBrokerFileStamp::operator==(const SBrokerFileStamp &o) const {
    return iState >= 0 && iState == o.iState && nSeconds == o.nSeconds && nNanos == o.nNanos &&
           nSize == o.nSize;
}

CKVTPosition *CKVTPortfolio::ParseBrokerLine(const char *line, int index, const char *prefix) {
    int status = kLineNoPosition;
    CTxt checkMsg;
    CKVTPosition *pos = ParsePositionLine(line, kLineBroker, this, &status, &checkMsg);
    if (status == kLineBadSymbol) {
        LogTrace(kLogChannel, 1, "%s: Skipped line %d of %s: %s", prefix, index, kBrokerFilePath,
                 TxtStr(checkMsg));
        return nullptr;
    }
    if (pos == nullptr) return nullptr;
    if (IsNonFiniteNumber(TxtStr(BrokerField(line, 3))) ||
        IsNonFiniteNumber(TxtStr(BrokerField(line, 4)))) {
        LogTrace(kLogChannel, 1, "%s: Skipped line %d of %s: price or multiplier is not a finite number",
                 prefix, index, kBrokerFilePath);
        delete pos;
        return nullptr;
    }
    return pos;
}

void CKVTPortfolio::RestoreBrokerValues(const char *path, CKVTPosition &pos) const {
    if (!m_iBroker || path == nullptr) return;
    CTxt given(path);
    if (!given.IsSameFileTxt(kBrokerExportPath, 7)) return;
    const CKVTPosition *mirrored = FindPosition(TxtStr(pos.m_sSymbol), 1);
    if (mirrored == nullptr) return;
    pos.m_dMultiplier = mirrored->m_dMultiplier;
    pos.m_dCurrent = mirrored->m_dCurrent;
}

// ---- Load and synchronisation ----

int CKVTPortfolio::LoadBrokerMirror(CTxt &path, CTxt &msg) {
    m_iBroker = 1;
    m_iDataSource = 4;
    const SBrokerFileStamp stamp = GetBrokerFileStamp();
    CTxtArray lines;
    CTxt readMsg;
    const bool bRead = lines.LoadFromFile(kBrokerFilePath, readMsg, 1) >= 0;
    if (!bRead) LogTrace(kLogChannel, 1, "LoadBrokerMirror: %s", TxtStr(readMsg));
    {
        CBusyHold busy(*this);
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        for (int i = 0; i < lines.GetSize(); ++i) {
            const char *line = lines.GetAtTxt(i);
            if (line == nullptr || IsEndLine(line)) continue;
            CKVTPosition *pos = ParseBrokerLine(line, i + 1, "LoadBrokerMirror");
            if (pos == nullptr) continue;
            if (FindPosition(TxtStr(pos->m_sSymbol), 1) != nullptr) {
                delete pos;  // the first line of a symbol wins
                continue;
            }
            m_arrPositions.Add(pos);
        }
        m_dtBrokerFile.SetDTFile(kBrokerFilePath, 'M');
        m_stBrokerFile = stamp;
        // A file that is there but could not be read is read again on the next tick.
        const bool bUnreadable = !bRead && stamp.iState != 0;
        if (bUnreadable) m_stBrokerFile.iState = -1;
        m_iBrokerReadFailLogged = bUnreadable ? 1 : 0;
    }
    path = kBrokerExportPath;
    const int result = WritePortfolioFile(kBrokerExportPath, msg);
    if (result >= 0 && !bRead) msg = readMsg;
    return result;
}

int CKVTPortfolio::IBSync() {
    const SBrokerFileStamp stamp = GetBrokerFileStamp();
    if (stamp == m_stBrokerFile) return GetPositionCount();
    CTxtArray lines;
    if (stamp.iState != 0) {
        CTxt readMsg;
        if (lines.LoadFromFile(kBrokerFilePath, readMsg, 1) < 0) {
            // Not an empty account: the mirror stays until the file can be read.
            if (!m_iBrokerReadFailLogged) LogTrace(kLogChannel, 1, "IBSync: %s", TxtStr(readMsg));
            m_iBrokerReadFailLogged = 1;
            return GetPositionCount();
        }
    }
    m_iBrokerReadFailLogged = 0;

    CBusyHold busy(*this);
    int count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
        m_stBrokerFile = stamp;
        m_dtBrokerFile.SetDTFile(kBrokerFilePath, 'M');
        const int before = m_arrPositions.GetSize();
        for (int i = 0; i < before; ++i)
            static_cast<CKVTPosition *>(m_arrPositions.GetAt(i))->m_iSyncMark = kSyncUnseen;

        for (int i = 0; i < lines.GetSize(); ++i) {
            const char *line = lines.GetAtTxt(i);
            if (line == nullptr || IsEndLine(line)) continue;
            CKVTPosition *parsed = ParseBrokerLine(line, i + 1, "IBSync");
            if (parsed == nullptr) continue;
            CKVTPosition *found = FindPosition(TxtStr(parsed->m_sSymbol), 1);
            CTxt text;
            if (found == nullptr) {
                parsed->Format(text, 6, 0);
                LogTrace(kLogChannel, 1, "IBSync: Adding Pos: %s", TxtStr(text));
                parsed->m_iSyncMark = kSyncSeen;
                m_arrPositions.Add(parsed);
                continue;
            }
            if (found->m_iShares != parsed->m_iShares || found->m_dEntry != parsed->m_dEntry) {
                CTxt from;
                found->Format(from, 6, 0);
                found->m_iShares = parsed->m_iShares;
                found->m_dEntry = parsed->m_dEntry;
                found->SetTargetStop(m_dPercentTarget, m_dPercentStop);
                found->Format(text, 6, 0);
                LogTrace(kLogChannel, 1, "IBSync: Updating Pos: %s (From: %s)", TxtStr(text),
                         TxtStr(from));
            }
            found->m_iSyncMark = kSyncSeen;
            delete parsed;
        }

        // Positions appended above lie behind the first places and stay.
        for (int i = before - 1; i >= 0; --i) {
            CKVTPosition *pos = static_cast<CKVTPosition *>(m_arrPositions.GetAt(i));
            if (pos->m_iSyncMark != kSyncUnseen) continue;
            CTxt text;
            pos->Format(text, 6, 0);
            LogTrace(kLogChannel, 1, "IBSync: Deleting Pos: %s", TxtStr(text));
            if (m_pHovered.load() == pos) m_pHovered = nullptr;
            m_arrPositions.RemoveAt(i);
            delete pos;
        }
        count = m_arrPositions.GetSize();
    }
    CTxt msg;
    if (WritePortfolioFile(kBrokerExportPath, msg) < 0)
        LogTrace(kLogChannel, 1, "IBSync: %s", TxtStr(msg));
    return count;
}

// ---- Lookup ----

CKVTPosition *CKVTPortfolio::FindPosition(const char *symbol, int n) const {
    if (symbol == nullptr || n < 1) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_mtxPositions);
    int seen = 0;
    for (int i = 0; i < m_arrPositions.GetSize(); ++i) {
        CKVTPosition *pos = static_cast<CKVTPosition *>(m_arrPositions.GetAt(i));
        if (pos != nullptr && CompareNoCase(TxtStr(pos->m_sSymbol), symbol, 1) == 0 && ++seen == n)
            return pos;
    }
    return nullptr;
}
