#include "Platform/Profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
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

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(const char *p, size_t n) {
    size_t b = 0;
    while (b < n && IsBlank(p[b])) ++b;
    while (n > b && IsBlank(p[n - 1])) --n;
    return std::string(p + b, n - b);
}

void ClassifyLine(const std::string &content, SLine *line) {
    const char *p = content.data() + line->nStart;
    size_t n = line->nLen;
    size_t b = 0;
    while (b < n && IsBlank(p[b])) ++b;
    if (b == n || p[b] == ';') return;
    if (p[b] == '[') {
        const char *close = static_cast<const char *>(std::memchr(p + b + 1, ']', n - b - 1));
        size_t end = close != nullptr ? static_cast<size_t>(close - p) : n;
        line->eKind = ELineKind::kSection;
        line->sName = Trim(p + b + 1, end - b - 1);
        return;
    }
    const char *eq = static_cast<const char *>(std::memchr(p + b, '=', n - b));
    if (eq == nullptr) return;
    size_t e = static_cast<size_t>(eq - p);
    std::string name = Trim(p + b, e - b);
    if (name.empty()) return;
    line->eKind = ELineKind::kKey;
    line->sName = std::move(name);
    line->sValue = Trim(p + e + 1, n - e - 1);
    const std::string &v = line->sValue;
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) {
        line->sValue = v.substr(1, v.size() - 2);
    }
}

std::vector<SLine> SplitLines(const std::string &content) {
    std::vector<SLine> lines;
    size_t pos = 0;
    while (pos < content.size()) {
        SLine line;
        line.nStart = pos;
        size_t nl = content.find('\n', pos);
        if (nl == std::string::npos) {
            line.nLen = content.size() - pos;
            line.nNext = content.size();
        } else {
            line.nLen = nl - pos;
            if (line.nLen > 0 && content[nl - 1] == '\r') --line.nLen;
            line.nNext = nl + 1;
        }
        ClassifyLine(content, &line);
        pos = line.nNext;
        lines.push_back(std::move(line));
    }
    return lines;
}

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
    return Splice(content, at, at, bNeedsEnd ? kLineEnd + text : text);
}

bool HasAny(const char *text, const char *chars) {
    return std::strpbrk(text, chars) != nullptr;
}

// Checks trimmed names and the value of a write.
int CheckNames(const std::string &section, const std::string *key, const char *value) {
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
        return Splice(content, line.nStart, line.nNext, line.sName + "=" + value + kLineEnd);
    }
    std::string entry = std::string(key) + "=" + value + kLineEnd;
    if (sec == kNone) {
        return InsertAfter(content, lines, kNone,
                           "[" + std::string(section) + "]" + kLineEnd + entry);
    }
    size_t last = sec;
    size_t end = SectionEnd(lines, sec);
    for (size_t i = sec + 1; i < end; ++i) {
        if (lines[i].eKind == ELineKind::kKey) last = i;
    }
    return InsertAfter(content, lines, last, entry);
}

std::mutex &ProfileMutex() {
    static std::mutex s_mutex;
    return s_mutex;
}

// Holds the exclusive lock of a profile file's side lock file.
class CFileLock {
  public:
    CFileLock() = default;
    ~CFileLock() {
        if (m_iFd >= 0) ::close(m_iFd);  // closing releases the lock
    }
    CFileLock(const CFileLock &) = delete;
    CFileLock &operator=(const CFileLock &) = delete;

    int Lock(const std::string &native) {
        std::string path = native + ".lock";
        m_iFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_iFd < 0) return errno;
        while (::flock(m_iFd, LOCK_EX) != 0) {
            if (errno != EINTR) return errno;
        }
        return 0;
    }

  private:
    int m_iFd = -1;
};

int WriteChange(const char *section, const char *key, const char *value, const std::string &file,
                EWriteMode eMode) {
    if (section == nullptr) return EINVAL;
    std::string sSection = Trim(section, std::strlen(section));
    std::string sKey = key != nullptr ? Trim(key, std::strlen(key)) : std::string();
    if (int err = CheckNames(sSection, key != nullptr ? &sKey : nullptr, value)) return err;
    if (file.empty()) return ENOENT;
    std::lock_guard<std::mutex> guard(ProfileMutex());
    std::string native = NativePath(file);
    CFileLock lock;
    if (int err = lock.Lock(native)) return err;

    std::string content;
    int err = ReadWholeFile(native, &content);
    bool bExists = err == 0;
    if (err != 0 && err != ENOENT) return err;
    std::string updated = ApplyChange(content, sSection.c_str(),
                                      key != nullptr ? sKey.c_str() : nullptr, value, eMode);
    if (bExists && updated == content) return 0;
    if (!bExists && updated.empty()) return 0;
    return WriteWholeFile(native, updated.data(), updated.size(), CFileWriter::kReplace);
}

}  // namespace

int GetPrivateProfileString(const char *section, const char *key, const char *def, char *out,
                            int size, const std::string &file) {
    if (out == nullptr || size < 1) return 0;
    std::string value;
    bool bFound = false;
    if (section != nullptr && key != nullptr && !file.empty()) {
        std::string content;
        if (ReadWholeFile(file, &content) == 0) {
            std::vector<SLine> lines = SplitLines(content);
            std::string sSection = Trim(section, std::strlen(section));
            std::string sKey = Trim(key, std::strlen(key));
            size_t sec = FindSection(lines, sSection.c_str());
            size_t at = sec == kNone ? kNone : FindKey(lines, sec, sKey.c_str());
            if (at != kNone) {
                value = std::move(lines[at].sValue);
                bFound = true;
            }
        }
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
                              const std::string &file) {
    return WriteChange(section, key, value, file, EWriteMode::kSet);
}

int AddPrivateProfileString(const char *section, const char *key, const char *value,
                            const std::string &file) {
    if (key == nullptr || value == nullptr) return EINVAL;
    return WriteChange(section, key, value, file, EWriteMode::kAddMissing);
}

}  // namespace kvt
