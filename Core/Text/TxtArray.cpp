#include "Core/Text/TxtArray.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/LineReader.h"
#include "Core/Text/NumberC.h"
#include "Core/System/Log.h"
#include "Core/Text/StrPrintf.h"
#include "Platform/Ascii.h"
#include "Platform/Clock.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"

namespace {

const std::uintptr_t kFreedPattern = 0xFEEEFEEE;

// Line buffer of the file loaders: lines are cut at kLineMax - 1 characters.
constexpr int kLineMax = 100000;
// Room for a key of a key|value line.
constexpr int kKeySize = 100;

const char *TextOf(const CTxt *entry) {
    if (entry == nullptr) return nullptr;
    return entry->GetData();
}

const char *TextOrEmpty(const CTxt *entry) {
    const char *t = TextOf(entry);
    return t != nullptr ? t : "";
}

void SetMsg(CTxt &msg, const std::string &text) {
    msg.SetTxt(text.c_str());
}

std::string OpenError(const std::string &path, int code) {
    return StrPrintf("Cannot open %s (%s)", path.c_str(), kvt::SysErrorText(code).c_str());
}

// The key of a key|value line.
void KeyOf(const char *line, char *key) {
    strfld(line, '|', 1, 1, key, kKeySize);
}

// Extension of a file name (after its last '.', none after the last separator).
std::string ExtOf(const std::string &path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

// Folder identities (device, inode) from the top folder of a listing down to the
// folder being listed.
using FolderId = std::pair<std::uint64_t, std::uint64_t>;

}  // namespace

struct CTxtArray::FolderChain {
    std::vector<FolderId> arrIds;

    // A chain that starts at folder dir (empty when dir has no status).
    explicit FolderChain(const char *dir) {
        kvt::FileInfo info;
        if (dir != nullptr && kvt::GetFileInfo(dir, &info) == 0)
            arrIds.emplace_back(info.nDevice, info.nInode);
    }

    bool Contains(const FolderId &id) const {
        return std::find(arrIds.begin(), arrIds.end(), id) != arrIds.end();
    }
};

// ---- Lifetime, access and editing ----

CTxtArray::CTxtArray() : m_iProcessId(0), m_iSortStyle(0) {}

CTxtArray::~CTxtArray() {
    RemoveAll();
}

void CTxtArray::SetSizeInit(int size, int grow) {
    m_arrLines.SetSizeInit(size, grow);
}

CTxt *CTxtArray::Entry(int index) const {
    if (index < 0 || index >= m_arrLines.GetSize()) return nullptr;
    void *p = m_arrLines.GetAt(index);
    if (reinterpret_cast<std::uintptr_t>(p) == kFreedPattern) return nullptr;
    return static_cast<CTxt *>(p);
}

void CTxtArray::DeleteEntry(CTxt *entry) {
    if (entry != nullptr && reinterpret_cast<std::uintptr_t>(entry) != kFreedPattern) delete entry;
}

CTxt *CTxtArray::GetAt(int index) const {
    return Entry(index);
}

const char *CTxtArray::GetAtTxt(int index) const {
    return TextOf(Entry(index));
}

int CTxtArray::Add(const char *text) {
    CTxt *entry = new CTxt(text);
    int count = m_arrLines.GetSize();
    int index = m_arrLines.Add(entry);
    if (m_arrLines.GetSize() == count) delete entry;  // no storage for the slot
    return index;
}

void CTxtArray::Insert(int index, const char *text) {
    if (index < 0) index = 0;
    CTxt *entry = new CTxt(text);
    int count = m_arrLines.GetSize();
    m_arrLines.InsertAt(index, entry, 1);
    if (m_arrLines.GetSize() == count) delete entry;
}

int CTxtArray::SetAt(int index, const char *text) {
    if (index < 0) return -1;
    if (CTxt *entry = Entry(index)) {
        entry->SetTxt(text);
        return 0;
    }
    CTxt *entry = new CTxt(text);
    m_arrLines.SetAtGrow(index, entry);
    if (index >= m_arrLines.GetSize() || m_arrLines.GetAt(index) != entry) delete entry;
    return 0;
}

int CTxtArray::RemoveAt(int index) {
    if (index < 0 || index >= m_arrLines.GetSize()) return -1;
    DeleteEntry(static_cast<CTxt *>(m_arrLines.GetAt(index)));
    m_arrLines.RemoveAt(index, 1);
    return 0;
}

void CTxtArray::RemoveAll() {
    for (int i = 0; i < m_arrLines.GetSize(); ++i) {
        DeleteEntry(static_cast<CTxt *>(m_arrLines.GetAt(i)));
    }
    m_arrLines.RemoveAll();
}

int CTxtArray::GetDelimTxt(CTxt &out, char delim) const {
    std::string s;
    int count = GetSize();
    for (int i = 0; i < count; ++i) {
        s += TextOrEmpty(Entry(i));
        s += delim;
    }
    out.SetTxt(s.c_str());
    return count;
}

int CTxtArray::Compare(const CTxtArray *other) const {
    if (other == nullptr || other->GetSize() != GetSize()) return -1;
    for (int i = 0; i < GetSize(); ++i) {
        const char *a = GetAtTxt(i);
        const char *b = other->GetAtTxt(i);
        if (a == nullptr || b == nullptr || kvt::CompareNoCaseA(a, b) != 0) return -2;
    }
    return 0;
}

// ---- Searching ----

int CTxtArray::FindString(const char *text) const {
    if (text == nullptr) return -1;
    for (int i = 0; i < GetSize(); ++i) {
        const char *line = GetAtTxt(i);
        if (line != nullptr && kvt::CompareNoCaseA(line, text) == 0) return i;
    }
    return -1;
}

int CTxtArray::FindStringStart(const char *text, int flag) const {
    if (text == nullptr) return -1;
    int count = GetSize();
    for (int k = 0; k < count; ++k) {
        int i = flag != 0 ? count - 1 - k : k;
        if (CompareNoCase(text, TextOrEmpty(Entry(i)), 2) == 0) return i;
    }
    return -1;
}

int CTxtArray::FindStringSegment(const char *text) const {
    if (text == nullptr) return -1;
    for (int i = 0; i < GetSize(); ++i) {
        if (FindNoCase(TextOrEmpty(Entry(i)), text) >= 0) return i;
    }
    return -1;
}

int CTxtArray::AddIfNew(const char *text) {
    if (FindString(text) >= 0) return 0;
    Add(text);
    return 1;
}

int CTxtArray::AddIfNewIdx(const char *text) {
    int index = FindString(text);
    return index >= 0 ? index : Add(text);
}

// ---- key|value lines ----

int CTxtArray::FindValue(const char *key, CTxt &value, int report) {
    std::string k = key != nullptr ? key : "";
    char lineKey[kKeySize];
    for (int i = 0; i < GetSize(); ++i) {
        const char *line = GetAtTxt(i);
        if (line == nullptr) continue;
        KeyOf(line, lineKey);
        if (kvt::CompareNoCaseA(lineKey, k.c_str()) != 0) continue;
        strfld(line, '|', 2, 99, value);
        return i;
    }
    if (report == 1) SetMsg(value, k + " to found");
    return -1;
}

int CTxtArray::FindValueReset(const char *key, CTxt &value, int report) {
    std::string k = key != nullptr ? key : "";
    value.Empty();
    return FindValue(k.c_str(), value, report);
}

int CTxtArray::FindValueInt(const char *key) {
    CTxt value;
    if (FindValue(key, value, 0) < 0) return -1;
    return std::atoi(value);
}

int CTxtArray::SetValue(const char *key, const char *value) {
    std::string k = key != nullptr ? key : "";
    CTxt old;
    int index = FindValue(k.c_str(), old, 0);
    if (value == nullptr) {
        if (index >= 0) RemoveAt(index);
        return index;
    }
    std::string line = k + "|" + value;
    if (index >= 0) {
        SetAt(index, line.c_str());
        return index;
    }
    return Add(line.c_str());
}

int CTxtArray::AddCnt(const char *key) {
    std::string k = key != nullptr ? key : "";
    CTxt old;
    int index = FindValue(k.c_str(), old, 0);
    // A counter at the top of the int range stays there.
    int n = 1;
    if (index >= 0) {
        n = ParseIntC(old);
        if (n < INT_MAX) ++n;
    }
    std::string line = StrPrintf("%s|%d", k.c_str(), n);
    if (index >= 0) {
        SetAt(index, line.c_str());
        return index;
    }
    return Add(line.c_str());
}

// ---- Sorting ----

int CTxtArray::CompareTxtSlotNoCase(const void *a, const void *b) {
    return kvt::CompareNoCaseA(static_cast<const char *>(a), static_cast<const char *>(b));
}

namespace {

// Sorts texts through a block of equal-width slots (longest line + 1 bytes each)
// with the C library's quicksort; when no such block can be had, sorts pointers
// to the texts with the same comparison. The result is the sorted texts.
int (*g_ptrCompare)(const void *, const void *) = nullptr;

int ComparePtrs(const void *a, const void *b) {
    return g_ptrCompare(*static_cast<const char *const *>(a), *static_cast<const char *const *>(b));
}

std::vector<std::string> SortTexts(const std::vector<const char *> &texts,
                                   int (*compare)(const void *, const void *)) {
    size_t width = 1;
    for (const char *t : texts) width = std::max(width, std::strlen(t) + 1);
    std::vector<std::string> out;
    out.reserve(texts.size());
    size_t slots = texts.size() + 10;
    char *block = nullptr;
    if (width <= SIZE_MAX / slots) block = static_cast<char *>(std::calloc(slots, width));
    if (block != nullptr) {
        for (size_t i = 0; i < texts.size(); ++i) {
            std::memcpy(block + i * width, texts[i], std::strlen(texts[i]) + 1);
        }
        std::qsort(block, texts.size(), width, compare);
        for (size_t i = 0; i < texts.size(); ++i) out.emplace_back(block + i * width);
        std::free(block);
        return out;
    }
    static std::mutex s_mutex;  // guards g_ptrCompare
    std::lock_guard<std::mutex> lock(s_mutex);
    std::vector<const char *> ptrs(texts);
    g_ptrCompare = compare;
    std::qsort(ptrs.data(), ptrs.size(), sizeof(const char *), ComparePtrs);
    for (const char *t : ptrs) out.emplace_back(t);
    return out;
}

}  // namespace

void CTxtArray::Sort() {
    int count = GetSize();
    std::vector<const char *> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) texts.push_back(TextOrEmpty(Entry(i)));
    std::vector<std::string> sorted = SortTexts(texts, CompareTxtSlotNoCase);
    RemoveAll();
    m_arrLines.SetSizeInit(count + 100, count + 100);
    for (const std::string &s : sorted) Add(s.c_str());
}

void CTxtArray::SortCust(int (*compare)(const void *, const void *)) {
    if (compare == nullptr) return;
    int count = GetSize();
    std::vector<const char *> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) texts.push_back(TextOrEmpty(Entry(i)));
    std::vector<std::string> sorted = SortTexts(texts, compare);
    for (int i = 0; i < count; ++i) {
        DeleteEntry(static_cast<CTxt *>(m_arrLines.GetAt(i)));
        m_arrLines.SetAt(i, new CTxt(sorted[static_cast<size_t>(i)].c_str()));
    }
}

// ---- Saving ----

int CTxtArray::SaveToFile(const char *path, CTxt &msg, int max, int append) {
    return SaveLines(path, msg, max, append, kvt::ESync::kNoCommit);
}

int CTxtArray::SaveToFileCommit(const char *path, CTxt &msg, int max, int append) {
    return SaveLines(path, msg, max, append, kvt::ESync::kCommit);
}

int CTxtArray::SaveLines(const char *path, CTxt &msg, int max, int append, kvt::ESync eSync) {
    std::string p = path != nullptr ? path : "";
    int count = GetSize();
    int lines = (max > 0 && max < count) ? max : count;
    kvt::CFileWriter writer;
    int err =
        writer.Open(p, append == 1 ? kvt::CFileWriter::kAppend : kvt::CFileWriter::kReplace, eSync);
    for (int i = 0; err == 0 && i < lines; ++i) {
        const char *line = TextOrEmpty(Entry(i));
        err = writer.Write(line, std::strlen(line));
        if (err == 0) err = writer.Write("\r\n", 2);
    }
    int closeErr = writer.Close();
    if (err == 0) err = closeErr;
    if (err != 0) {
        SetMsg(msg, OpenError(p, err));
        return -1;
    }
    SetMsg(msg,
           StrPrintf(count > 1 ? "Saved %d lines to %s" : "Saved %d line to %s", count, p.c_str()));
    return 0;
}

int CTxtArray::SaveToNextFile(const char *pattern, CTxt &msg) {
    CTxt name;
    if (name.GetNextFile(pattern) < 0) {
        msg.SetTxt(name.GetData());
        return -10;
    }
    return SaveToFile(name.GetData(), msg, 0, 0);
}

// ---- Loading ----

int CTxtArray::LoadFromFile(const char *path, CTxt &msg, int flag) {
    std::string p = path != nullptr ? path : "";
    // A folder (EISDIR) or a missing file is refused before the list is touched.
    std::FILE *file = nullptr;
    if (int openErr = kvt::OpenReadStream(p, &file)) {
        SetMsg(msg, OpenError(p, openErr));
        return -1;
    }
    RemoveAll();
    std::vector<char> buf(static_cast<size_t>(kLineMax) + 1);
    for (;;) {
        int n = ReadFileLine(buf.data(), kLineMax, file);
        if (n < 0) {
            if (flag != 0) Add(buf.data());
            break;
        }
        Add(buf.data());
    }
    bool bReadError = std::ferror(file) != 0;
    int err = kvt::GetLastSysError();
    std::fclose(file);
    if (bReadError) {
        SetMsg(msg, OpenError(p, err != 0 ? err : EIO));
        return -1;
    }
    return GetSize();
}

int CTxtArray::LoadFromFileBuf(const char *path, CTxt &msg, int max) {
    std::string p = path != nullptr ? path : "";
    CLineReader reader;
    kvt::SetLastSysError(0);
    int opened = p.empty() ? 0 : reader.Open(p.c_str());
    if (opened != 1) {
        int err = kvt::GetLastSysError();
        if (opened == -2) err = ENOMEM;
        if (err == 0) err = kvt::IsFolder(p) ? EISDIR : ENOENT;
        SetMsg(msg, OpenError(p, err));
        return -1;
    }
    if (max >= 0) RemoveAll();
    std::vector<char> buf(static_cast<size_t>(kLineMax) + 1);
    while (reader.GetLine(buf.data(), kLineMax) >= 0) {
        Add(buf.data());
        if (max > 0 && GetSize() >= max) break;
    }
    reader.Close();
    return GetSize();
}

int CTxtArray::LoadFromCSV(const char *path, CTxt &msg) {
    int count = LoadFromFileBuf(path, msg, 0);
    if (count < 0) return count;
    for (int i = 0; i < count; ++i) {
        CTxt *entry = Entry(i);
        const char *line = TextOf(entry);
        if (line == nullptr) continue;
        std::string out;
        bool bQuoted = false;
        for (const char *s = line; *s != '\0'; ++s) {
            if (*s == '"') {
                bQuoted = !bQuoted;
            } else if (*s == ',' && !bQuoted) {
                out += '\t';
            } else {
                out += *s;
            }
        }
        entry->SetTxt(out.c_str());
    }
    return count;
}

int CTxtArray::LoadFromTxt(const char *text) {
    RemoveAll();
    if (text == nullptr) return 0;
    std::string line;
    for (const char *s = text; *s != '\0'; ++s) {
        if (*s == '\n') {
            Add(line.c_str());
            line.clear();
        } else if (*s != '\r') {
            line += *s;
        }
    }
    if (!line.empty()) Add(line.c_str());
    return GetSize();
}

int CTxtArray::LoadFromFields(const char *text, char delim, int clear) {
    std::string copy = text != nullptr ? text : "";  // text may be one of this list's lines
    if (clear == 1) RemoveAll();
    if (text == nullptr) return GetSize();
    int n = StrCountFields(copy.c_str(), delim);
    CTxt field;
    for (int i = 1; i <= n; ++i) {
        strfld(copy.c_str(), delim, i, i, field);
        field.Trim(' ');
        if (field.GetLength() > 0) Add(field.GetData());
    }
    return GetSize();
}

int CTxtArray::LoadFromTxtArray(const CTxtArray *other, int append) {
    if (other == this) {
        if (append == 0) return GetSize();
        int count = GetSize();
        for (int i = 0; i < count; ++i) {
            std::string copy = TextOrEmpty(Entry(i));
            Add(GetAtTxt(i) != nullptr ? copy.c_str() : nullptr);
        }
        return GetSize();
    }
    if (append == 0) RemoveAll();
    if (other == nullptr) return GetSize();
    for (int i = 0; i < other->GetSize(); ++i) Add(other->GetAtTxt(i));
    return GetSize();
}

int CTxtArray::LoadFromStrArray(const CStringArray &strings) {
    RemoveAll();
    for (const std::string &s : strings) Add(s.c_str());
    return GetSize();
}

// ---- Directory listings ----

bool CTxtArray::AddFileLine(const char *path) {
    CTxt name(path);
    name.MakeFn();
    const char *p = name;
    if (m_iSortStyle == kSortCreated || m_iSortStyle == kSortLastWrite ||
        m_iSortStyle == kSortModSeconds) {
        kvt::FileInfo info;
        if (kvt::GetFileInfo(p, &info) != 0) return false;
        if (m_iSortStyle == kSortModSeconds) {
            Add(StrPrintf("%09u|%s", static_cast<unsigned>(info.nModSeconds), p).c_str());
        } else {
            kvt::SysTime t =
                kvt::ToLocalSysTime(m_iSortStyle == kSortCreated ? info.tCreated : info.tLastWrite);
            Add(StrPrintf("%04d%02d%02d|%02d%02d%02d.%03d|%s", t.iYear, t.iMonth, t.iDay, t.iHour,
                          t.iMinute, t.iSecond, t.iMilliseconds, p)
                    .c_str());
        }
        return true;
    }
    Add(p);
    return true;
}

int CTxtArray::ListDir(const char *Dir, int Desc, int File, const char *Path, int nLev, int log,
                       FolderChain *chain) {
    std::string dir = Dir != nullptr ? Dir : "";
    std::string path = Path != nullptr ? Path : "";
    if (log > 0) {
        LogTrace("LoadFromDir", 1, "Dir=%s, Desc=%d, File=%d, Path=%s, nLev=%d", dir.c_str(), Desc,
                 File, path.c_str(), nLev);
    }
    bool bFilter = !path.empty() && path[0] == '!';
    std::string filterExt = bFilter ? path.substr(1) : "";
    std::string wildcard = (path.empty() || bFilter) ? "*" : path;
    std::vector<kvt::FolderEntry> entries;
    int err = kvt::ListFolder(dir, wildcard, &entries);
    if (log > 0) {
        std::string search = dir + "/" + wildcard;
        LogTrace("LoadFromDir", 1,
                 "Dir=%s, Desc=%d, File=%d, Path=%s, nLev=%d, hFindFn=%p, File=%s", dir.c_str(),
                 Desc, File, search.c_str(), nLev,
                 err == 0 ? static_cast<const void *>(&entries) : nullptr,
                 entries.empty() ? "" : entries[0].sName.c_str());
    }
    if (err != 0) return GetSize();
    for (const kvt::FolderEntry &e : entries) {
        std::string full = dir + "/" + e.sName;
        if (log > 1) {
            LogTrace("LoadFromDir", 1, "Dir=%s, nLev=%d, File=%s", dir.c_str(), nLev, full.c_str());
        }
        if (e.eKind == kvt::EFileKind::kNone) continue;  // status unreadable
        if (e.eKind == kvt::EFileKind::kFolder) {
            FolderId id(e.nDevice, e.nInode);
            if (Desc == 1 && !chain->Contains(id)) {
                chain->arrIds.push_back(id);
                ListDir(full.c_str(), Desc, File, Path, nLev + 1, log, chain);
                chain->arrIds.pop_back();
            }
            if (File != 1 && !bFilter) Add(full.c_str());
            continue;
        }
        if (bFilter && !kvt::EqualNoCaseA(ExtOf(e.sName), filterExt)) continue;
        if (AddFileLine(full.c_str()) && log > 0) {
            LogTrace("LoadFromDir", 1, "Dir=%s, nLev=%d, Found File=%s", dir.c_str(), nLev,
                     full.c_str());
        }
    }
    return GetSize();
}

int CTxtArray::LoadFromDirNoSort(const char *Dir, int Desc, int File, const char *Path, int nLev,
                                 int log) {
    FolderChain chain(Dir);
    return ListDir(Dir, Desc, File, Path, nLev, log, &chain);
}

int CTxtArray::SortedListing(const char *Dir, int Desc, int File, const char *Path, int nLev,
                             int log, int listLog) {
    LoadFromDirNoSort(Dir, Desc, File, Path, nLev, listLog);
    if (nLev != 0) return GetSize();
    const char *dir = Dir != nullptr ? Dir : "";
    const char *path = Path != nullptr ? Path : "";
    if (log > 0) {
        LogTrace("LoadFromDir", 1, "Dir=%s, Desc=%d, File=%d, Path=%s, nLev=%d, Sort %d Files", dir,
                 Desc, File, path, 0, GetSize());
    }
    Sort();
    if (log > 0) {
        LogTrace("LoadFromDir", 1,
                 "Dir=%s, Desc=%d, File=%d, Path=%s, nLev=%d, Sort %d Files - Completed", dir, Desc,
                 File, path, 0, GetSize());
    }
    return GetSize();
}

int CTxtArray::LoadFromDir(const char *Dir, int Desc, int File, const char *Path, int nLev,
                           int log) {
    return SortedListing(Dir, Desc, File, Path, nLev, log, log);
}

int CTxtArray::LoadFromDirSortTime(const char *Dir, int Desc, int File, const char *Path, int nLev,
                                   int log) {
    m_iSortStyle = kSortCreated;
    return SortedListing(Dir, Desc, File, Path, nLev, log, 0);
}

int CTxtArray::LoadFromDirSortTimeStyle(int style, const char *Dir, int Desc, int File,
                                        const char *Path, int nLev, int log) {
    m_iSortStyle = style;
    return SortedListing(Dir, Desc, File, Path, nLev, log, 0);
}

int CTxtArray::ListTree(const char *Dir, const char *Ext, int nLev, int log, int flag,
                        FolderChain *chain) {
    std::string dir = Dir != nullptr ? Dir : "";
    std::string ext = Ext != nullptr ? Ext : "";
    if (log > 0) {
        LogTrace("LoadFromTree", 1, "Dir=%s, Ext=%s, nLev=%d", dir.c_str(), ext.c_str(), nLev);
    }
    std::vector<kvt::FolderEntry> entries;
    int err = kvt::ListFolder(dir, "*", &entries);
    if (log > 0) {
        std::string search = dir + "/*";
        LogTrace("LoadFromTree", 1, "Dir=%s, Path=%s, nLev=%d, hFindFn=%p, File=%s", dir.c_str(),
                 search.c_str(), nLev, err == 0 ? static_cast<const void *>(&entries) : nullptr,
                 entries.empty() ? "" : entries[0].sName.c_str());
    }
    if (err != 0) return GetSize();
    for (const kvt::FolderEntry &e : entries) {
        std::string full = dir + "/" + e.sName;
        if (log > 1) {
            LogTrace("LoadFromTree", 1, "Dir=%s, nLev=%d, File=%s", dir.c_str(), nLev,
                     full.c_str());
        }
        if (e.eKind == kvt::EFileKind::kNone) continue;
        if (e.eKind == kvt::EFileKind::kFolder) {
            FolderId id(e.nDevice, e.nInode);
            if (flag == 1 && !chain->Contains(id)) {
                chain->arrIds.push_back(id);
                ListTree(full.c_str(), Ext, nLev + 1, log, flag, chain);
                chain->arrIds.pop_back();
            }
            continue;
        }
        if (!ext.empty() && !kvt::EqualNoCaseA(ExtOf(e.sName), ext)) continue;
        if (AddFileLine(full.c_str()) && log > 0) {
            LogTrace("LoadFromTree", 1, "Dir=%s, nLev=%d, Found File=%s", dir.c_str(), nLev,
                     full.c_str());
        }
    }
    return GetSize();
}

int CTxtArray::LoadFromFilesFromTree(const char *Dir, const char *Ext, int nLev, int log,
                                     int flag) {
    FolderChain chain(Dir);
    return ListTree(Dir, Ext, nLev, log, flag, &chain);
}

int CTxtArray::LoadFromLC(kvt::WindowHandle window, CTxt &msg, int) {
    RemoveAll();
    SetMsg(msg, StrPrintf("HWND %p not SysListView32", window));
    return -1;
}
