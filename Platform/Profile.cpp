#include "Platform/Profile.h"

#ifdef _WIN32
#include <windows.h>
// Our profile functions carry the names that windows.h maps to its own.
#undef GetPrivateProfileSection
#undef GetPrivateProfileString
#undef WritePrivateProfileString
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
#include "Platform/Environment.h"
#include "Platform/FileSystem.h"

namespace kvt {

namespace {

const char kLineEnd[] = "\r\n";

enum class ELineKind { kOther, kSection, kKey };

// One line of the file: [nStart, nStart + nLen) is its text without the line
// end, nNext the offset after its line end.
struct SLine {
    size_t nStart = 0;
    size_t nLen = 0;
    size_t nNext = 0;
    ELineKind eKind = ELineKind::kOther;
    std::string sName;   // section or key name, trimmed
    std::string sValue;  // key value, trimmed and unquoted
};

// "\r" is included, so stray carriage returns at the end of a line are trimmed away with the
// blanks.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(const char *p, size_t n) {
    size_t b = 0;
    while (b < n && IsBlank(p[b])) ++b;
    while (n > b && IsBlank(p[n - 1])) --n;
    return std::string(p + b, n - b);
}

// Needs nStart and nLen set. Blank lines, ";" comments, lines without "=" and lines with nothing
// before it stay kOther, and the lookups pass over them.
void ClassifyLine(const std::string &content, SLine *line) {
    const char *p = content.data() + line->nStart;
    size_t n = line->nLen;
    size_t b = 0;
    while (b < n && IsBlank(p[b])) ++b;
    if (b == n || p[b] == ';') return;
    if (p[b] == '[') {
        const char *close = static_cast<const char *>(std::memchr(p + b + 1, ']', n - b - 1));
        // A header without "]" runs to the end of its line, so "[Main" still names Main. Text
        // after the "]" is ignored.
        size_t end = close != nullptr ? static_cast<size_t>(close - p) : n;
        line->eKind = ELineKind::kSection;
        line->sName = Trim(p + b + 1, end - b - 1);
        return;
    }
    // The first "=" divides the line, so "a = b=c" gives the name "a" and the value "b=c".
    const char *eq = static_cast<const char *>(std::memchr(p + b, '=', n - b));
    if (eq == nullptr) return;
    size_t e = static_cast<size_t>(eq - p);
    std::string name = Trim(p + b, e - b);
    if (name.empty()) return;
    line->eKind = ELineKind::kKey;
    line->sName = std::move(name);
    line->sValue = Trim(p + e + 1, n - e - 1);
    const std::string &v = line->sValue;
    // One matching pair of quotes is removed after trimming, so blanks inside the quotes survive.
    // The size test keeps a lone quote from serving as both ends.
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) {
        line->sValue = v.substr(1, v.size() - 2);
    }
}

std::vector<SLine> SplitLines(const std::string &content) {
    std::vector<SLine> lines;
    size_t pos = 0;
    // Empty content gives no lines, and a final line end starts no extra one: "a\nb\n" gives two.
    while (pos < content.size()) {
        SLine line;
        line.nStart = pos;
        size_t nl = content.find('\n', pos);
        if (nl == std::string::npos) {
            line.nLen = content.size() - pos;
            line.nNext = content.size();
        } else {
            line.nLen = nl - pos;
            // Each line is checked for its own CR, so a file may mix both kinds of line end.
            if (line.nLen > 0 && content[nl - 1] == '\r') --line.nLen;
            line.nNext = nl + 1;
        }
        ClassifyLine(content, &line);
        pos = line.nNext;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Marks "not found" in results that are otherwise line indexes.
constexpr size_t kNone = static_cast<size_t>(-1);

size_t FindSection(const std::vector<SLine> &lines, const char *section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].eKind == ELineKind::kSection && EqualNoCaseA(lines[i].sName, section)) return i;
    }
    return kNone;
}

// Index of the line after the last line of the section whose header is at sec.
size_t SectionEnd(const std::vector<SLine> &lines, size_t sec) {
    size_t i = sec + 1;
    while (i < lines.size() && lines[i].eKind != ELineKind::kSection) ++i;
    // For the last section this is lines.size(), so callers test it before using it as an index.
    return i;
}

size_t FindKey(const std::vector<SLine> &lines, size_t sec, const char *key) {
    size_t end = SectionEnd(lines, sec);
    for (size_t i = sec + 1; i < end; ++i) {
        if (lines[i].eKind == ELineKind::kKey && EqualNoCaseA(lines[i].sName, key)) return i;
    }
    return kNone;
}

// The content with bytes [from, to) replaced by text.
std::string Splice(const std::string &content, size_t from, size_t to, const std::string &text) {
    std::string out;
    out.reserve(content.size() + text.size());
    // Needs from <= to <= content.size(). Equal offsets insert, and an empty text deletes.
    out.append(content, 0, from);
    out += text;
    out.append(content, to, std::string::npos);
    return out;
}

// The content with text inserted after line i (after the whole content when i
// is kNone and the file has lines, at the start when it has none).
std::string InsertAfter(const std::string &content, const std::vector<SLine> &lines, size_t i,
                        const std::string &text) {
    size_t at = (i == kNone) ? content.size() : lines[i].nNext;
    const SLine *prev = (i == kNone) ? (lines.empty() ? nullptr : &lines.back()) : &lines[i];
    // A last line without a line end gets one before anything follows it.
    bool bNeedsEnd = prev != nullptr && prev->nNext == content.size() &&
                     (content.empty() || content.back() != '\n');
    // Adding y=2 after the last line of "[a]\nx=1" gives "[a]\nx=1\r\ny=2\r\n"; without the extra
    // line end the two entries would run together as "x=1y=2".
    return Splice(content, at, at, bNeedsEnd ? kLineEnd + text : text);
}

bool HasAny(const char *text, const char *chars) {
    return std::strpbrk(text, chars) != nullptr;
}

// Checks trimmed names and the value of a write.
int CheckNames(const std::string &section, const std::string *key, const char *value) {
    // Each refused character would make the line read back differently: "]" ends a section name
    // early, "=" cuts a key short, a leading "[" or ";" turns a key into a header or a comment,
    // and a line break starts a new line.
    if (section.empty() || HasAny(section.c_str(), "]\r\n")) return EINVAL;
    if (key != nullptr) {
        if (key->empty() || (*key)[0] == '[' || (*key)[0] == ';' || HasAny(key->c_str(), "=\r\n")) {
            return EINVAL;
        }
    }
    if (value != nullptr && HasAny(value, "\r\n")) return EINVAL;
    return 0;
}

enum class EWriteMode { kSet, kAddMissing };

// The content after one change; the content itself when nothing changes.
std::string ApplyChange(const std::string &content, const char *section, const char *key,
                        const char *value, EWriteMode eMode) {
    std::vector<SLine> lines = SplitLines(content);
    size_t sec = FindSection(lines, section);
    // A null key removes the section from its header up to the next header, with the comments in
    // between. When the section comes last, the cut runs to the end of the content.
    if (key == nullptr) {
        if (sec == kNone) return content;
        size_t end = SectionEnd(lines, sec);
        size_t to = end < lines.size() ? lines[end].nStart : content.size();
        return Splice(content, lines[sec].nStart, to, std::string());
    }
    size_t at = sec == kNone ? kNone : FindKey(lines, sec, key);
    if (value == nullptr) {
        if (at == kNone) return content;
        return Splice(content, lines[at].nStart, lines[at].nNext, std::string());
    }
    if (at != kNone) {
        if (eMode == EWriteMode::kAddMissing) return content;
        const SLine &line = lines[at];
        // A line that already reads as this value stays as it is.
        if (line.sValue == value) return content;
        // The name keeps the spelling it has in the file, while the old blanks and quotes around
        // the value go and the line end becomes CR LF.
        return Splice(content, line.nStart, line.nNext, line.sName + "=" + value + kLineEnd);
    }
    std::string entry = std::string(key) + "=" + value + kLineEnd;
    if (sec == kNone) {
        return InsertAfter(content, lines, kNone,
                           "[" + std::string(section) + "]" + kLineEnd + entry);
    }
    // A new key goes behind the section's last key, so blank lines and comments ahead of the next
    // header stay below it. In a section without keys it follows the header directly.
    size_t last = sec;
    size_t end = SectionEnd(lines, sec);
    for (size_t i = sec + 1; i < end; ++i) {
        if (lines[i].eKind == ELineKind::kKey) last = i;
    }
    return InsertAfter(content, lines, last, entry);
}

// The lookup key of a section and key: both in lower case, joined by a line
// feed (which no name in a file can hold).
std::string LookupKey(const std::string &section, const std::string &key) {
    std::string k;
    k.reserve(section.size() + key.size() + 1);
    for (char c : section) k += ToLowerA(c);
    k += '\n';
    for (char c : key) k += ToLowerA(c);
    return k;
}

// A settings file as read, with the status it had, and (bIndexed) its values by
// lookup key (the first section of a name and the first key of a name in it, as
// the lookups above take them). A file that this process wrote is kept without
// the index until it is read.
struct SParsedFile {
    FileInfo info;
    std::string sContent;
    bool bIndexed = false;
    std::unordered_map<std::string, std::string> mapValues;
};

bool SameStatus(const FileInfo &a, const FileInfo &b) {
    return a.nDevice == b.nDevice && a.nInode == b.nInode && a.nSize == b.nSize &&
           a.nModSeconds == b.nModSeconds && a.nModNanos == b.nModNanos;
}

std::shared_ptr<const SParsedFile> Unindexed(std::string content, const FileInfo &info) {
    auto kept = std::make_shared<SParsedFile>();
    kept->info = info;
    kept->sContent = std::move(content);
    return kept;
}

std::shared_ptr<const SParsedFile> Parse(std::string content, const FileInfo &info) {
    auto parsed = std::make_shared<SParsedFile>();
    parsed->info = info;
    parsed->bIndexed = true;
    std::vector<SLine> lines = SplitLines(content);
    std::unordered_map<std::string, bool> seenSections;
    bool bTaken = false;  // the current section is the first of its name
    std::string lowSection;
    for (SLine &line : lines) {
        if (line.eKind == ELineKind::kSection) {
            lowSection = LookupKey(line.sName, std::string());
            bTaken = seenSections.emplace(lowSection, true).second;
        } else if (line.eKind == ELineKind::kKey && bTaken) {
            std::string k = lowSection;
            for (char c : line.sName) k += ToLowerA(c);
            parsed->mapValues.emplace(std::move(k), std::move(line.sValue));
        }
    }
    parsed->sContent = std::move(content);
    return parsed;
}

// The parsed settings files of the process by native path, each valid while the
// file's status is unchanged.
struct SFileCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const SParsedFile>> mapFiles;
};

SFileCache &Cache() {
    static SFileCache s_cache;
    return s_cache;
}

void Remember(const std::string &native, std::shared_ptr<const SParsedFile> parsed) {
    SFileCache &c = Cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (parsed) {
        c.mapFiles[native] = std::move(parsed);
    } else {
        c.mapFiles.erase(native);
    }
}

// The file at native path whose status is info: from the cache when it is still
// valid, else read; indexed when bIndex. Null when it cannot be read (*err then set).
std::shared_ptr<const SParsedFile> Load(const std::string &native, const FileInfo &info,
                                        bool bIndex, int *err) {
    *err = 0;
    std::string content;
    {
        SFileCache &c = Cache();
        std::lock_guard<std::mutex> lock(c.mutex);
        auto it = c.mapFiles.find(native);
        if (it != c.mapFiles.end() && SameStatus(it->second->info, info)) {
            if (it->second->bIndexed || !bIndex) return it->second;
            it->second = Parse(it->second->sContent, info);
            return it->second;
        }
    }
    if ((*err = ReadWholeFile(native, &content)) != 0) {
        Remember(native, nullptr);
        return nullptr;
    }
    std::shared_ptr<const SParsedFile> parsed = Parse(std::move(content), info);
    Remember(native, parsed);
    return parsed;
}

// The value of key in section of file into *value; false when it is missing.
bool LookUp(const SParsedFile &file, const char *section, const char *key, std::string *value) {
    const std::string sSection = Trim(section, std::strlen(section));
    const std::string sKey = Trim(key, std::strlen(key));
    if (file.bIndexed) {
        auto it = file.mapValues.find(LookupKey(sSection, sKey));
        if (it == file.mapValues.end()) return false;
        *value = it->second;
        return true;
    }
    std::vector<SLine> lines = SplitLines(file.sContent);
    const size_t sec = FindSection(lines, sSection.c_str());
    const size_t at = sec == kNone ? kNone : FindKey(lines, sec, sKey.c_str());
    if (at == kNone) return false;
    *value = std::move(lines[at].sValue);
    return true;
}

std::mutex &ProfileMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

#ifdef _WIN32
// Holds the exclusive lock of a profile file: a named mutex of the session, named
// by a hash of the file's full path without regard to case, so every name of one
// file takes the same lock.
class CFileLock {
  public:
    CFileLock() = default;
    ~CFileLock() {
        if (m_hMutex != nullptr) {
            ReleaseMutex(m_hMutex);
            CloseHandle(m_hMutex);
        }
    }
    CFileLock(const CFileLock &) = delete;
    CFileLock &operator=(const CFileLock &) = delete;

    int Lock(const std::string &native) {
        std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
        for (char c : AbsolutePath(native)) {
            h ^= static_cast<unsigned char>(c == '\\' ? '/' : ToLowerA(c));
            h *= 1099511628211ULL;
        }
        char name[64];
        std::snprintf(name, sizeof(name), "Local\\kvt-profile-%016llx",
                      static_cast<unsigned long long>(h));
        HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
        if (mutex == nullptr) return EACCES;
        const DWORD wait = WaitForSingleObject(mutex, INFINITE);
        if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
            CloseHandle(mutex);
            return EIO;
        }
        m_hMutex = mutex;
        return 0;
    }

  private:
    HANDLE m_hMutex = nullptr;
};
#else
// The folder of the lock files: the user's runtime folder, else a folder of the
// user's own in /tmp; "" when neither can be had.
const std::string &LockFolder() {
    static const std::string s_folder = [] {
        std::string base;
        struct stat st;
        if (!GetEnvVar("XDG_RUNTIME_DIR", &base) || base.empty() || base[0] != '/' ||
            stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            base = "/tmp/kvt-" + std::to_string(static_cast<unsigned long>(getuid()));
            if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
            if (lstat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
                return std::string();
            }
        }
        std::string folder = base + "/kvt-locks";
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
        return folder;
    }();
    return s_folder;
}

// The lock file of the file that native path reaches, named by a hash of the
// identity (device and inode) of its folder and its name there, links at its end
// followed, so every name of one file takes the same lock. The lock files stay in
// the lock folder, so that taking a lock creates and removes nothing.
std::string LockPathOf(const std::string &native) {
    std::string key;
    FileInfo folder;
    std::string target = LinkTarget(native);
    const size_t slash = target.rfind('/');
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : target.substr(0, slash);
    if (GetFileInfo(parent, &folder) == 0) {
        key = std::to_string(folder.nDevice) + ":" + std::to_string(folder.nInode) + "/" +
              target.substr(slash == std::string::npos ? 0 : slash + 1);
    } else {
        key = target;
    }
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "/%016llx.lock", static_cast<unsigned long long>(h));
    return LockFolder() + name;
}

// Holds the exclusive lock of a profile file.
class CFileLock {
  public:
    CFileLock() = default;
    ~CFileLock() {
        if (m_iFd >= 0) ::close(m_iFd);  // closing releases the lock
    }
    CFileLock(const CFileLock &) = delete;
    CFileLock &operator=(const CFileLock &) = delete;

    int Lock(const std::string &native) {
        if (LockFolder().empty()) return EACCES;
        m_iFd = ::open(LockPathOf(native).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_iFd < 0) return errno;
        while (::flock(m_iFd, LOCK_EX) != 0) {
            if (errno != EINTR) return errno;
        }
        return 0;
    }

  private:
    int m_iFd = -1;
};

#endif

// What one locked change writes: the value for the key, or (bRemove) its removal.
struct SChange {
    bool bWrite = false;
    const char *pValue = nullptr;  // null removes the key (or the section)
};

// The change of a locked read-modify-write, decided from the present file.
using DecideFn = std::function<SChange(const SParsedFile *present)>;

int LockedChange(const char *section, const char *key, const std::string &file, ESync eSync,
                 EWriteMode eMode, const DecideFn &decide) {
    if (section == nullptr) return EINVAL;
    std::string sSection = Trim(section, std::strlen(section));
    std::string sKey = key != nullptr ? Trim(key, std::strlen(key)) : std::string();
    if (int err = CheckNames(sSection, key != nullptr ? &sKey : nullptr, nullptr)) return err;
    if (file.empty()) return ENOENT;
    std::lock_guard<std::mutex> guard(ProfileMutex());
    std::string native;
    FileInfo info;
    int err = ResolveFile(file, &native, &info);
    if (err != 0 && err != ENOENT) return err;
    CFileLock lock;
    if ((err = lock.Lock(native)) != 0) return err;
    // The status again under the lock: another process may have written.
    err = ResolveFile(file, &native, &info);
    bool bExists = err == 0;
    if (err != 0 && err != ENOENT) return err;
    std::shared_ptr<const SParsedFile> present;
    if (bExists) {
        present = Load(native, info, false, &err);
        if (!present && err != ENOENT) return err;
        bExists = present != nullptr;  // gone since its status was taken
    }
    SChange change = decide(present.get());
    if (!change.bWrite) return 0;
    if (change.pValue != nullptr && HasAny(change.pValue, "\r\n")) return EINVAL;
    static const std::string kEmpty;
    const std::string &content = present ? present->sContent : kEmpty;
    std::string updated = ApplyChange(
        content, sSection.c_str(), key != nullptr ? sKey.c_str() : nullptr, change.pValue, eMode);
    if (bExists && updated == content) return 0;
    if (!bExists && updated.empty()) return 0;
    if ((err = WriteWholeFile(native, updated.data(), updated.size(), CFileWriter::kReplace,
                              eSync)) != 0) {
        Remember(native, nullptr);
        return err;
    }
    const std::string written = native;
    if (ResolveFile(written, &native, &info) == 0) {
        Remember(native, Unindexed(std::move(updated), info));
    } else {
        Remember(native, nullptr);
    }
    return 0;
}

}  // namespace

int GetPrivateProfileString(const char *section, const char *key, const char *def, char *out,
                            int size, const std::string &file) {
    if (out == nullptr || size < 1) return 0;
    std::string value;
    bool bFound = false;
    if (section != nullptr && key != nullptr && !file.empty()) {
        std::string native;
        FileInfo info;
        int err = 0;
        std::shared_ptr<const SParsedFile> parsed;
        if (ResolveFile(file, &native, &info) == 0) parsed = Load(native, info, true, &err);
        if (parsed) bFound = LookUp(*parsed, section, key, &value);
    }
    if (!bFound && def != nullptr) {
        value = def;
        while (!value.empty() && IsBlank(value.back())) value.pop_back();
    }
    size_t n = value.size();
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

int GetPrivateProfileSection(const char *section, const std::string &file,
                             std::vector<std::pair<std::string, std::string>> *keys) {
    keys->clear();
    std::string content;
    const int err = file.empty() ? ENOENT : ReadWholeFile(file, &content);
    if (err != 0) return err;
    if (section == nullptr) return 0;
    std::vector<SLine> lines = SplitLines(content);
    const std::string sSection = Trim(section, std::strlen(section));
    const size_t sec = FindSection(lines, sSection.c_str());
    if (sec == kNone) return 0;
    const size_t end = SectionEnd(lines, sec);
    for (size_t i = sec + 1; i < end; ++i) {
        if (lines[i].eKind != ELineKind::kKey) continue;
        keys->emplace_back(std::move(lines[i].sName), std::move(lines[i].sValue));
    }
    return 0;
}

int WritePrivateProfileString(const char *section, const char *key, const char *value,
                              const std::string &file, ESync eSync) {
    if (value != nullptr && HasAny(value, "\r\n")) return EINVAL;
    return LockedChange(section, key, file, eSync, EWriteMode::kSet, [value](const SParsedFile *) {
        return SChange{true, value};
    });
}

int AddPrivateProfileString(const char *section, const char *key, const char *value,
                            const std::string &file, ESync eSync) {
    if (key == nullptr || value == nullptr || HasAny(value, "\r\n")) return EINVAL;
    return LockedChange(section, key, file, eSync, EWriteMode::kAddMissing,
                        [value](const SParsedFile *) {
                            return SChange{true, value};
                        });
}

int UpdatePrivateProfileString(const char *section, const char *key, int size,
                               const UpdateFn &decide, const std::string &file, ESync eSync) {
    if (key == nullptr || section == nullptr) return EINVAL;
    std::string newValue;
    return LockedChange(section, key, file, eSync, EWriteMode::kSet,
                        [&](const SParsedFile *present) {
                            std::string current;
                            if (present != nullptr) LookUp(*present, section, key, &current);
                            if (size >= 1 && current.size() > static_cast<size_t>(size - 1)) {
                                current.resize(static_cast<size_t>(size - 1));
                            }
                            if (!decide(current, &newValue)) return SChange{};
                            return SChange{true, newValue.c_str()};
                        });
}

}  // namespace kvt
