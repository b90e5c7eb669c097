#include "Platform/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
#include "Platform/Environment.h"
#include "Platform/FileSystem.h"
#include "Platform/Profile.h"
#include "Platform/XdgDirs.h"

namespace kvt {

namespace {

// The line that holds a key's class. Escaped names never contain a '%' that is
// not followed by two upper-case hexadecimal digits, so neither this name nor
// the unnamed value's can meet a value name.
const char kClassLine[] = "%Class";
const char kUnnamedValue[] = "%";

// A text that no stored value can be: stored values hold no control characters.
const char kMissing[] = "\x01";

enum class EPart { kSection, kName, kValue };

// The '%' itself is always escaped, or stored text could be mistaken for an escape. Blanks and
// quotes matter only at the ends of a text, where the ini reader would strip them, so bEnd limits
// their escaping: the value "a b" with its quotes is stored as %22a b%22. Bytes from 0x80 up pass
// unchanged.
bool MustEscape(unsigned char c, EPart ePart, bool bEnd) {
    if (c < 0x20 || c == 0x7F || c == '%') return true;
    if (bEnd && c == ' ') return true;
    switch (ePart) {
        case EPart::kSection:
            return c == '[' || c == ']';
        case EPart::kName:
            return c == '=' || c == '[' || c == ']' || c == ';';
        case EPart::kValue:
            return bEnd && (c == '"' || c == '\'');
    }
    return false;
}

// The text as stored: every character that the ini syntax would read differently
// as "%XX" (its code in upper-case hexadecimal).
std::string Escape(const std::string &text, EPart ePart) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A single character is both first and last, so it gets the stricter end rules.
        bool bEnd = i == 0 || i + 1 == text.size();
        if (MustEscape(c, ePart, bEnd)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Unescape(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValueA(text[i + 1]) >= 0 &&
            HexDigitValueA(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValueA(text[i + 1]) * 16 + HexDigitValueA(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A caller's name "%Class" becomes "%25Class", so it cannot reach the class line.
std::string StoredName(const std::string &sName) {
    return sName.empty() ? std::string(kUnnamedValue) : Escape(sName, EPart::kName);
}

// The stored text of key in section; false when it is missing.
bool ReadStored(const std::string &file, const std::string &section, const std::string &key,
                std::string *out) {
    std::vector<char> buf(10000);
    for (;;) {
        int n = GetPrivateProfileString(section.c_str(), key.c_str(), kMissing, buf.data(),
                                        static_cast<int>(buf.size()), file);
        // A result that fills the buffer may have been cut, so the read is repeated with twice the
        // room; a text of exactly 9999 characters also takes a second pass with 20000. An empty
        // stored value gives n = 0 and counts as present, while a missing one comes back as
        // kMissing.
        if (static_cast<size_t>(n) + 1 < buf.size()) {
            out->assign(buf.data(), static_cast<size_t>(n));
            return *out != kMissing;
        }
        buf.resize(buf.size() * 2);
    }
}

// Makes the store's folder when missing and keeps folder and file owner-only
// (0700 and 0600, a wider mode narrowed), since the store holds secrets; an empty
// store file is made with 0600 so that every later replacement keeps that mode.
int MakeStoreFolder(const std::string &file) {
    size_t slash = file.find_last_of('/');
    if (slash != std::string::npos && slash != 0) {
        const std::string folder = file.substr(0, slash);
        int err = MakeFolders(folder);
        if (err != 0) return err;
        std::string native = NativePath(folder);
        struct stat st;
        if (stat(native.c_str(), &st) == 0 && st.st_uid == getuid() && (st.st_mode & 077) != 0)
            (void)chmod(native.c_str(), st.st_mode & 07700);
    }
    std::string native = NativePath(file);
    int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno == ELOOP ? 0 : errno;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        (void)fchmod(fd, st.st_mode & 07700);
    ::close(fd);
    return 0;
}

}  // namespace

std::string RegistryFilePath() {
    std::string env;
    if (GetEnvVar("KVT_REGISTRY", &env) && !env.empty()) return env;
    return XdgConfigHome() + "/kvt/registry.ini";
}

int CRegKey::Open(const std::string &sKey, EAccess eAccess) {
    Close();
    std::string file = RegistryFilePath();
    std::string section = Escape(sKey, EPart::kSection);
    std::string cls;
    if (!ReadStored(file, section, kClassLine, &cls)) {
        // Tell a missing store from one that cannot be read.
        std::string content;
        int err = ReadWholeFile(file, &content);
        // A readable store without the class line also gives ENOENT.
        return err != 0 && err != ENOENT && err != ENOTDIR ? err : ENOENT;
    }
    m_sFile = file;
    m_sSection = section;
    m_eAccess = eAccess;
    m_bOpen = true;
    return 0;
}

int CRegKey::Create(const std::string &sKey, const std::string &sClass) {
    Close();
    std::string file = RegistryFilePath();
    std::string section = Escape(sKey, EPart::kSection);
    std::string cls;
    if (!ReadStored(file, section, kClassLine, &cls)) {
        int err = MakeStoreFolder(file);
        if (err == 0) {
            err = AddPrivateProfileString(section.c_str(), kClassLine,
                                          Escape(sClass, EPart::kValue).c_str(), file,
                                          ESync::kCommit);
        }
        if (err != 0) return err;
    }
    m_sFile = file;
    m_sSection = section;
    m_eAccess = kAllAccess;
    m_bOpen = true;
    return 0;
}

void CRegKey::Close() {
    m_bOpen = false;
    m_sFile.clear();
    m_sSection.clear();
}

int CRegKey::QueryValue(const std::string &sName, std::string *pValue) const {
    pValue->clear();
    if (!m_bOpen) return EBADF;
    std::string stored;
    if (!ReadStored(m_sFile, m_sSection, StoredName(sName), &stored)) return ENOENT;
    *pValue = Unescape(stored);
    return 0;
}

int CRegKey::SetValue(const std::string &sName, const std::string &sValue) {
    if (!m_bOpen) return EBADF;
    if (m_eAccess != kAllAccess) return EACCES;
    int err = MakeStoreFolder(m_sFile);
    if (err != 0) return err;
    return WritePrivateProfileString(m_sSection.c_str(), StoredName(sName).c_str(),
                                     Escape(sValue, EPart::kValue).c_str(), m_sFile,
                                     ESync::kCommit);
}

int CRegKey::QueryClass(std::string *pClass) const {
    pClass->clear();
    if (!m_bOpen) return EBADF;
    std::string stored;
    // The file is read afresh, so a section removed after opening gives ENOENT here although the
    // object still counts as open.
    if (!ReadStored(m_sFile, m_sSection, kClassLine, &stored)) return ENOENT;
    *pClass = Unescape(stored);
    return 0;
}

}  // namespace kvt
