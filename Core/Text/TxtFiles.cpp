// CTxt members that treat the string as a path name, move it to and from files,
// and convert its text (line ends, escapes, XML entities, form-encoded text).
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Text/Fields.h"
#include "Core/Text/PathParts.h"
#include "Core/Text/PathSlashes.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"
#include "Platform/ProgramPath.h"
#include "Platform/SysError.h"

namespace {

constexpr size_t kMaxPathPart = 255;
constexpr size_t kMaxExePath = 259;

// Part code of path, each part cut at kMaxPathPart characters.
std::string PartOf(std::string_view path, int code) {
    return PathPart(SplitPath(path), code, kMaxPathPart);
}

// The path in '/' form (CTxt::MakeFn).
std::string ToSlashForm(std::string s) {
    s.resize(ConvertSlashes(&s[0], s.size(), ESlashForm::kSlash, 0));
    return s;
}

std::string OpenError(const std::string &path, int code) {
    return StrPrintf("Cannot open '%s' (%s)", path.c_str(), kvt::SysErrorText(code).c_str());
}

void PutLE32(unsigned char *p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::int32_t GetLE32(const unsigned char *p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// Size of the file at path; -1 when it has no status, -2 for an empty path.
long long SizeCode(const std::string &path) {
    if (path.empty()) return -2;
    kvt::FileInfo info;
    if (kvt::GetFileInfo(path, &info) != 0) return -1;
    return info.nSize;
}

char Shown(unsigned char c) {
    return c >= 32 && c <= 126 ? static_cast<char>(c) : '?';
}

}  // namespace

// ---- Paths ----

int CTxt::GetFileTxt(int code, CTxt &out) const {
    std::string part;
    if (m_iLen > 0) part = PartOf(m_pBuf, code);
    if (part.empty()) {
        out.MakeEmpty();
    } else {
        out.SetRaw(part.data(), static_cast<int>(part.size()));
    }
    return out.GetLength();
}

int CTxt::IsSameFileTxt(const char *other, int code) {
    std::string otherPath = other != nullptr ? other : "";
    if (code == 7) {
        MakeFn();
        otherPath = ToSlashForm(otherPath);
    }
    std::string mine = m_iLen > 0 ? PartOf(m_pBuf, code) : "";
    std::string theirs = otherPath.empty() ? "" : PartOf(otherPath, code);
    return kvt::EqualNoCaseA(mine, theirs) ? 1 : 0;
}

void CTxt::MakeFn() {
    if (m_iLen <= 0) return;
    m_iLen = static_cast<int>(ConvertSlashes(m_pBuf, std::strlen(m_pBuf), ESlashForm::kSlash, 0));
}

void CTxt::MakeFnDOS() {
    if (m_iLen <= 0) return;
    m_iLen =
        static_cast<int>(ConvertSlashes(m_pBuf, std::strlen(m_pBuf), ESlashForm::kBackslash, 0));
}

int CTxt::MakeFileExt(const char *ext) {
    std::string e = ext != nullptr ? ext : "";
    const std::string path = m_iLen > 0 ? m_pBuf : "";
    const SPathParts p = SplitPath(path);
    if (kvt::EqualNoCaseA(p.svExt.substr(0, kMaxPathPart), e)) return 1;
    std::string s = PathPart(p, 6, kMaxPathPart);
    if (!e.empty()) s += "." + e;
    SetRaw(s.data(), static_cast<int>(s.size()));
    return 0;
}

int CTxt::MakeFileName(const char *name, const char *ext) {
    const std::string path = m_iLen > 0 ? m_pBuf : "";
    const SPathParts p = SplitPath(path);
    std::string folder = PathPart(p, 4, kMaxPathPart);
    std::string e = ext != nullptr ? std::string(ext) : PathPart(p, 3, kMaxPathPart);
    std::string s = folder;
    // A path without folder stays in its folder; one with a folder gets a separator.
    if (!s.empty() && s.back() != '/' && s.back() != '\\' && s.back() != ':') s += '/';
    s += name != nullptr ? name : "";
    if (!e.empty()) s += "." + e;
    SetRaw(s.data(), static_cast<int>(s.size()));
    MakeFn();
    return 0;
}

int CTxt::AddToFn(const char *text, int dash) {
    const std::string path = m_iLen > 0 ? m_pBuf : "";
    const SPathParts p = SplitPath(path);
    std::string t = text != nullptr ? text : "";
    std::string s = PathPart(p, 6, kMaxPathPart) + (dash != 0 ? "-" : "") + t;
    if (p.bDot) s += "." + PathPart(p, 3, kMaxPathPart);
    SetRaw(s.data(), static_cast<int>(s.size()));
    return m_iLen;
}

int CTxt::InsertToFn(const char *text, int dash) {
    const std::string path = m_iLen > 0 ? m_pBuf : "";
    const SPathParts p = SplitPath(path);
    std::string t = text != nullptr ? text : "";
    std::string s =
        PathPart(p, 4, kMaxPathPart) + t + (dash != 0 ? "-" : "") + PathPart(p, 5, kMaxPathPart);
    SetRaw(s.data(), static_cast<int>(s.size()));
    return m_iLen;
}

void CTxt::GetExeName(CTxt &out, int code) {
    std::string exe = kvt::GetProgramFilePath();
    if (exe.size() > kMaxExePath) exe.resize(kMaxExePath);
    exe = ToSlashForm(exe);
    // A "/Release/" folder anywhere in the path is cut out.
    for (;;) {
        size_t at = std::string::npos;
        for (size_t i = 0; i + 9 <= exe.size(); ++i) {
            if (kvt::StartsNoCaseA(std::string_view(exe).substr(i), "/Release/")) {
                at = i;
                break;
            }
        }
        if (at == std::string::npos) break;
        exe.erase(at, 8);
    }
    std::string part = exe.empty() ? "" : PartOf(exe, code);
    if (part.empty()) {
        out.MakeEmpty();
    } else {
        out.SetRaw(part.data(), static_cast<int>(part.size()));
    }
}

int CTxt::GetNextFile(const char *pattern) {
    std::string pat = pattern != nullptr ? pattern : "";
    size_t start = pat.find("%%");
    if (start == std::string::npos) {
        std::string msg = StrPrintf("Missing Sequence Placeholder (%%) in: %s", pat.c_str());
        SetRaw(msg.data(), static_cast<int>(msg.size()));
        return -1;
    }
    size_t end = pat.find_first_not_of('%', start);
    if (end == std::string::npos) end = pat.size();
    int width = static_cast<int>(end - start);
    std::string head = pat.substr(0, start);
    std::string tail = pat.substr(end);
    for (int n = 1; n > 0; ++n) {
        std::string name = StrPrintf("%s%0*d%s", head.c_str(), width, n, tail.c_str());
        if (!kvt::PathExists(name)) {
            SetRaw(name.data(), static_cast<int>(name.size()));
            return n;
        }
    }
    return -1;
}

// ---- Files ----

int CTxt::LoadFromFile(const char *path) {
    std::string p = path != nullptr ? path : "";
    Free();
    kvt::CFileReader reader;
    int err = reader.Open(p);
    std::int64_t size = err == 0 ? reader.Size() : -1;
    if (err == 0 && size < 0) err = kvt::GetLastSysError() != 0 ? kvt::GetLastSysError() : EIO;
    if (err == 0 && size > INT32_MAX - 2) err = EFBIG;
    if (err == 0 && !Reserve(static_cast<int>(size) + 2)) err = ENOMEM;
    size_t got = 0;
    if (err == 0) err = reader.Read(m_pBuf, static_cast<size_t>(size), &got);
    if (err != 0) {
        std::string msg = OpenError(p, err);
        SetRaw(msg.data(), static_cast<int>(msg.size()));
        return -1;
    }
    // A file that shrank since its status was read gives what is there.
    m_pBuf[got] = '\0';
    m_iLen = static_cast<int>(got);
    return m_iLen;
}

int CTxt::SaveToFile(const char *path, int mode) {
    return SaveText(path, mode, false);
}

int CTxt::SaveToFileCommit(const char *path, int mode) {
    return SaveText(path, mode, true);
}

int CTxt::SaveText(const char *path, int mode, bool bSync) {
    if (path == nullptr || *path == '\0') {
        SetTxt("Missing filename");
        return -1;
    }
    std::string p = path;
    int err =
        kvt::WriteWholeFile(p, m_pBuf, m_pBuf != nullptr ? static_cast<size_t>(m_iLen) : 0,
                            mode == 1 ? kvt::CFileWriter::kAppend : kvt::CFileWriter::kReplace,
                            bSync ? kvt::ESync::kCommit : kvt::ESync::kNoCommit);
    if (err != 0) {
        std::string msg = OpenError(p, err);
        SetRaw(msg.data(), static_cast<int>(msg.size()));
        return -1;
    }
    return m_iLen;
}

int CTxt::LoadFromArray(CTxtArray *lines, const char *sep) {
    return NoThrowEdit(-1, [&]() -> int {
        int count = lines != nullptr ? lines->GetSize() : 0;
        if (count <= 0) {
            Free();
            return 0;
        }
        std::string s = sep != nullptr ? sep : "\r\n";
        std::string out;
        for (int i = 0; i < count; ++i) {
            if (const char *line = lines->GetAtTxt(i)) out += line;
            out += s;
        }
        SetRaw(out.data(), static_cast<int>(out.size()));
        return count;
    });
}

int CTxt::BinarySave(std::FILE *file) {
    std::int32_t n = m_pBuf != nullptr ? m_iLen + 1 : 1;
    unsigned char head[4];
    PutLE32(head, static_cast<std::uint32_t>(n));
    if (file == nullptr || std::fwrite(head, 1, 4, file) != 4) return -1;
    if (m_pBuf == nullptr) {
        if (std::fputc(0, file) == EOF) return -2;
    } else if (std::fwrite(m_pBuf, 1, static_cast<size_t>(n), file) != static_cast<size_t>(n)) {
        return -2;
    }
    return 4 + n;
}

int CTxt::BinaryRead(std::FILE *file) {
    return NoThrowEdit(-1, [&]() -> int {
        Free();
        unsigned char head[4];
        if (file == nullptr || std::fread(head, 1, 4, file) != 4) return -1;
        std::int32_t n = GetLE32(head);
        if (n < 1 || n > INT32_MAX - 2) return -1;
        // Read in pieces so that a wrong count cannot claim more memory than the file holds.
        std::string bytes;
        char chunk[64 * 1024];
        while (bytes.size() < static_cast<size_t>(n)) {
            size_t want = std::min(sizeof(chunk), static_cast<size_t>(n) - bytes.size());
            size_t got = std::fread(chunk, 1, want, file);
            bytes.append(chunk, got);
            if (got < want) return -1;
        }
        SetRaw(bytes.data(), n - 1);
        return 0;
    });
}

int CTxt::BinaryRead(const unsigned char *memory, int size) {
    return NoThrowEdit(-1, [&]() -> int {
        std::int32_t n = memory != nullptr && size >= 4 ? GetLE32(memory) : 0;
        if (n < 1 || n > size - 4) {
            Free();
            return -1;
        }
        // memory may lie in this string's own storage, so it is copied before the release.
        std::string text(reinterpret_cast<const char *>(memory) + 4, static_cast<size_t>(n - 1));
        Free();
        SetRaw(text.data(), n - 1);
        return 4 + n;
    });
}

int CTxt::PrintFile(const char *path, int width, int mode) {
    std::string p = path != nullptr ? path : "";
    long long size = SizeCode(p);
    std::string msg;
    auto fail = [this, &msg](int code) {
        SetRaw(msg.data(), static_cast<int>(msg.size()));
        return code;
    };
    if (width < 1 || width > 4) {
        msg = StrPrintf("Invalid item width %d", width);
        return fail(-5);
    }
    if (size < 1) {
        msg = StrPrintf("Empty or missing file %s (%d)", p.c_str(), static_cast<int>(size));
        return fail(-1);
    }
    // Offsets are written as int, so larger files are beyond what a dump can show.
    if (size > INT32_MAX) {
        msg = StrPrintf("File too large to dump %s (%lld bytes)", p.c_str(), size);
        return fail(-6);
    }
    kvt::CFileReader reader;
    if (int err = reader.Open(p)) {
        msg = StrPrintf("Cannot open file %s (%s)", p.c_str(), kvt::SysErrorText(err).c_str());
        return fail(-2);
    }
    try {
        CTxt outPath(p.c_str());
        outPath.MakeFileExt("txt");
        outPath.AddToFn(StrPrintf("%d", width).c_str(), 1);
        const std::string target = outPath.GetData() != nullptr ? outPath.GetData() : "";
        // The file is read and its dump written a block at a time, so memory stays
        // small whatever the file's size; a failed read leaves no dump behind.
        kvt::CFileWriter writer;
        writer.Open(target, kvt::CFileWriter::kReplace, kvt::ESync::kNoCommit);
        std::string out = StrPrintf("FILE:\t%s\r\n", p.c_str());
        out += StrPrintf("\r\nLENGTH=%d:\r\n", width);
        std::vector<unsigned char> block(static_cast<size_t>(width) * 16384);
        CTxt hex;
        long long pos = 0;
        while (pos < size) {
            size_t got = 0;
            const size_t want = static_cast<size_t>(
                std::min<long long>(static_cast<long long>(block.size()), size - pos));
            if (reader.Read(block.data(), want, &got) != 0 || got < want) {
                writer.Abort();
                msg = StrPrintf("Read error in workspace file %s", p.c_str());
                return fail(-3);
            }
            for (size_t at = 0; at < got; at += static_cast<size_t>(width), pos += width) {
                if (pos % 1000 == 0) out += StrPrintf("POS%lld:\r\n", pos);
                unsigned char b[4] = {0, 0, 0, 0};
                std::uint32_t v = 0;
                for (int i = 0; i < width; ++i) {
                    if (at + static_cast<size_t>(i) < got)
                        b[i] = block[at + static_cast<size_t>(i)];
                    v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
                }
                std::string prefix = mode == 1 ? StrPrintf("[%9lld]: ", pos) : std::string();
                hex.MakeHexValue(static_cast<int>(v), width * 2);
                const char *h = hex;
                if (width == 2) {
                    out += StrPrintf("%s%s - %6u - %c%c\r\n", prefix.c_str(), h, v, Shown(b[0]),
                                     Shown(b[1]));
                } else if (width == 4) {
                    out += StrPrintf("%s%s - %12u - %c%c%c%c\r\n", prefix.c_str(), h, v,
                                     Shown(b[0]), Shown(b[1]), Shown(b[2]), Shown(b[3]));
                } else {
                    // Width 1 shows its byte and a blank, width 3 its first two bytes.
                    out += StrPrintf("%s%s - %3u - %c%c\r\n", prefix.c_str(), h, v, Shown(b[0]),
                                     width == 3 ? Shown(b[1]) : ' ');
                }
            }
            writer.Write(out);
            out.clear();
        }
        reader.Close();
        if (int err = writer.Close()) {
            msg = StrPrintf("Cannot open file %s (%s)", target.c_str(),
                            kvt::SysErrorText(err).c_str());
            return fail(-4);
        }
    } catch (const std::bad_alloc &) {
        msg = StrPrintf("Not enough memory to dump file %s", p.c_str());
        return fail(-6);
    }
    return 0;
}

// ---- Conversions ----

int CTxt::InsertCR() {
    return NoThrowEdit(m_iLen, [&]() -> int {
        if (m_iLen <= 0) return 0;
        std::string out;
        out.reserve(static_cast<size_t>(m_iLen) * 2);
        for (int i = 0; i < m_iLen; ++i) {
            if (m_pBuf[i] == '\n' && (i == 0 || m_pBuf[i - 1] != '\r')) out += '\r';
            out += m_pBuf[i];
        }
        SetRaw(out.data(), static_cast<int>(out.size()));
        return m_iLen;
    });
}

int CTxt::ConvCRLF(int mode) {
    return NoThrowEdit(m_iLen, [&]() -> int {
        if (m_iLen <= 0) return 0;
        std::string out;
        const char *s = m_pBuf;
        if (mode == 0) {
            for (; *s != '\0'; ++s) {
                if (*s == '\r') {
                    out += "\\r";
                } else if (*s == '\n') {
                    out += "\\n";
                } else if (*s == '\t') {
                    out += "\\t";
                } else {
                    out += *s;
                }
            }
        } else {
            for (; *s != '\0'; ++s) {
                if (*s != '\\') {
                    out += *s;
                    continue;
                }
                if (s[1] == '\0') break;
                ++s;
                if (*s == 'n') out += '\n';
                if (*s == 'r') out += '\r';
                if (*s == 't') out += '\t';
            }
        }
        SetRaw(out.data(), static_cast<int>(out.size()));
        return m_iLen;
    });
}

int CTxt::ConvTxt2XML() {
    return NoThrowEdit(m_iLen, [&]() -> int {
        if (m_iLen <= 0) return 0;
        std::string out;
        static const char kHex[] = "0123456789ABCDEF";
        for (const char *s = m_pBuf; *s != '\0'; ++s) {
            unsigned char c = static_cast<unsigned char>(*s);
            switch (c) {
                case '"':
                    out += "&quot;";
                    break;
                case '&':
                    out += "&amp;";
                    break;
                case '\'':
                    out += "&apos;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                default:
                    if (c < 32 || c >= 127) {
                        out += "&#x";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                        out += ';';
                    } else {
                        out += static_cast<char>(c);
                    }
            }
        }
        SetRaw(out.data(), static_cast<int>(out.size()));
        return m_iLen;
    });
}

int CTxt::ConvXML2Txt() {
    return 0;
}

int CTxt::ConvHTM2TXT() {
    return NoThrowEdit(m_iLen, [&]() -> int {
        if (m_iLen <= 0) return 0;
        std::string out;
        for (const char *s = m_pBuf; *s != '\0'; ++s) {
            if (*s == '&' && kvt::StartsNoCaseA(s, "&nbsp;")) {
                out += ' ';
                s += 5;
            } else if (*s == '&' && kvt::StartsNoCaseA(s, "&amp;")) {
                out += '&';
                s += 4;
            } else if (*s == '\\') {
                if (s[1] == '\0') break;
                out += *++s;
            } else if (*s == '+') {
                out += ' ';
            } else if (*s == '%') {
                if (s[1] == '%') {
                    out += '%';
                    ++s;
                } else if (s[1] == '\0' || s[2] == '\0') {
                    break;  // an escape cut off by the end of the text
                } else {
                    // A character that is no hexadecimal digit counts as 0; a zero byte
                    // ends the text, as it ends what every reader of the text sees.
                    const int value = std::max(kvt::HexDigitValueA(s[1]), 0) * 16 +
                                      std::max(kvt::HexDigitValueA(s[2]), 0);
                    if (value == 0) break;
                    out += static_cast<char>(value);
                    s += 2;
                }
            } else {
                out += *s;
            }
        }
        SetRaw(out.data(), static_cast<int>(out.size()));
        return m_iLen;
    });
}
