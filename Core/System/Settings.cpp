#include "Core/System/Settings.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Platform/Profile.h"
#include "Platform/ProgramPath.h"

namespace {

bool EndsWithNoCase(const std::string &text, const char *tail) {
    size_t n = std::strlen(tail);
    return text.size() >= n && kvt::EqualNoCaseA(std::string_view(text).substr(text.size() - n), tail);
}

// A program file path split as drive ("X:" or ""), folder (up to and with the
// last separator, '/' separators) and name without extension.
struct SProgramParts {
    std::string sDrive;
    std::string sFolder;
    std::string sName;
};

SProgramParts SplitProgramPath(const std::string &programFile) {
    std::string p = programFile;
    for (char &c : p) {
        if (c == '\\') c = '/';
    }
    SProgramParts parts;
    size_t start = 0;
    if (p.size() >= 2 && p[1] == ':') {
        parts.sDrive = p.substr(0, 2);
        start = 2;
    }
    size_t slash = p.rfind('/');
    size_t nameStart = start;
    if (slash != std::string::npos && slash >= start) {
        parts.sFolder = p.substr(start, slash + 1 - start);
        nameStart = slash + 1;
    }
    std::string file = p.substr(nameStart);
    size_t dot = file.rfind('.');
    parts.sName = dot == std::string::npos ? file : file.substr(0, dot);
    return parts;
}

// The program folder and settings file, worked out once per process.
struct SProgramPaths {
    std::string sExeDir;
    std::string sIniFile;
};

const SProgramPaths &ProgramPaths() {
    static const SProgramPaths s_paths = [] {
        std::string program = kvt::GetProgramFilePath();
        return SProgramPaths{ExeDirOfProgram(program), IniFileOfProgram(program)};
    }();
    return s_paths;
}

int CopyPath(const std::string &path, char *out) {
    size_t n = path.size();
    if (n > static_cast<size_t>(kIniPathBufSize - 1)) n = kIniPathBufSize - 1;
    std::memcpy(out, path.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

std::string FileOrOwn(const char *file) {
    return file != nullptr ? std::string(file) : ProgramPaths().sIniFile;
}

// Writes through the profile layer; 0 or the negative error code.
int WriteValue(const char *section, const char *key, const char *value, const char *file) {
    if (key == nullptr) return -EINVAL;
    int err =
        kvt::WritePrivateProfileString(section, key, value, FileOrOwn(file), kvt::ESync::kCommit);
    return err == 0 ? 0 : -err;
}

// Rough exponent of the number text [b, e) (digits, point, exponent; hex digits
// and a binary 'p' exponent when bHex): above 0 for a magnitude of 1 or more.
long NumberMagnitude(const char *b, const char *e, bool bHex) {
    auto isDigit = [bHex](char c) { return bHex ? kvt::IsHexDigitA(c) : kvt::IsDigitA(c); };
    const long weight = bHex ? 4 : 1;  // a hex digit is worth 4 binary places
    const char *p = b;
    long intDigits = 0;
    long leadFracZeros = 0;
    bool bNonZero = false;
    for (; p < e && isDigit(*p); ++p) {
        if (*p != '0' || bNonZero) {
            bNonZero = true;
            ++intDigits;
        }
    }
    if (p < e && *p == '.') {
        for (++p; p < e && isDigit(*p); ++p) {
            if (bNonZero) continue;
            if (*p == '0') {
                ++leadFracZeros;
            } else {
                bNonZero = true;
            }
        }
    }
    long magnitude = weight * (intDigits > 0 ? intDigits : -leadFracZeros);
    const char expChar = bHex ? 'p' : 'e';
    if (p < e && (*p == expChar || *p == kvt::ToUpperA(expChar))) {
        ++p;
        bool bNegative = false;
        if (p < e && (*p == '+' || *p == '-')) bNegative = *p++ == '-';
        long exp = 0;
        for (; p < e && kvt::IsDigitA(*p); ++p) {
            if (exp < 1000000) exp = exp * 10 + (*p - '0');
        }
        magnitude += bNegative ? -exp : exp;
    }
    return magnitude;
}

// Floating-point number at the start of text, the way atof reads it in the C
// locale (decimal, hexadecimal after "0x", also "inf" and "nan"); a number too
// large for a double gives infinity, one too small 0.
double ParseFloatC(const char *text) {
    const char *p = text;
    while (IsSpaceC(*p)) ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = *p++ == '-';
    if (*p == '+' || *p == '-') return 0.0;
    const bool bHex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
                      (kvt::IsHexDigitA(p[2]) || (p[2] == '.' && kvt::IsHexDigitA(p[3])));
    if (bHex) p += 2;
    double value = 0.0;
    const char *end = p + std::strlen(p);
    std::from_chars_result r =
        std::from_chars(p, end, value, bHex ? std::chars_format::hex : std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0.0;
    if (r.ec == std::errc::result_out_of_range) {
        value = NumberMagnitude(p, r.ptr, bHex) > 0 ? HUGE_VAL : 0.0;
    }
    return bNegative ? -value : value;
}

// 1 for "YES" or "TRUE" in any case, else 0.
int ParseBoolC(const char *text) {
    return (CompareNoCase(text, "YES", 1) == 0 || CompareNoCase(text, "TRUE", 1) == 0) ? 1 : 0;
}

std::string BoolText(int value) {
    return value != 0 ? "YES" : "NO";
}

float ToFloat(double value) {
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    }
    return static_cast<float>(value);
}

// A typed read, of a key that is not null: the stored text (at most
// kIniTypedMaxLen characters), or normal(def) for a missing or empty key, turned
// into the value by parse; normal(value) is written back when the key was missing
// or empty or held another text. A key that needs the write-back is read again
// under the write's lock and judged there, so a concurrent write of the key
// stands.
template <typename T, typename Parse, typename Normal>
T ReadTyped(const char *section, const char *key, T def, const char *file, Parse parse,
            Normal normal) {
    const std::string path = FileOrOwn(file);
    T value = def;
    // Judges a stored text ("" for a missing or empty key); true when it needs
    // the normal form written.
    auto judge = [&](const std::string &stored, std::string *sNormal) {
        const std::string text = stored.empty() ? normal(def) : stored;
        value = parse(text.c_str());
        *sNormal = normal(value);
        return stored.empty() || !kvt::EqualNoCaseA(*sNormal, text);
    };
    char buf[kIniTypedMaxLen + 1];
    const int n = kvt::GetPrivateProfileString(section, key, "", buf, sizeof(buf), path);
    std::string sNormal;
    if (!judge(std::string(buf, static_cast<size_t>(n)), &sNormal)) return value;
    (void)kvt::UpdatePrivateProfileString(section, key, kIniTypedMaxLen + 1, judge, path,
                                          kvt::ESync::kCommit);
    return value;
}

}  // namespace

std::string ExeDirOfProgram(const std::string &programFile) {
    SProgramParts parts = SplitProgramPath(programFile);
    std::string folder = parts.sFolder;
    if (EndsWithNoCase(folder, "/Debug/")) folder.resize(folder.size() - 7);
    if (EndsWithNoCase(folder, "/Release/")) folder.resize(folder.size() - 9);
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return parts.sDrive + folder;
}

std::string IniFileOfProgram(const std::string &programFile) {
    std::string name = SplitProgramPath(programFile).sName;
    if (EndsWithNoCase(name, "Debug")) name.resize(name.size() - 5);
    if (EndsWithNoCase(name, "Release")) name.resize(name.size() - 7);
    return ExeDirOfProgram(programFile) + "/" + name + ".ini";
}

int GetExeDir(char *out) {
    return CopyPath(ProgramPaths().sExeDir, out);
}

int GetIniFile(char *out) {
    return CopyPath(ProgramPaths().sIniFile, out);
}

int ReadIniBuf(const char *section, const char *key, const char *def, char *out, int size,
               const char *file) {
    return kvt::GetPrivateProfileString(section, key, def, out, size, FileOrOwn(file));
}

int ReadIniTxt(const char *section, const char *key, const char *def, CTxt &out, const char *file) {
    char buf[kIniTxtMaxLen + 1];
    int n = ReadIniBuf(section, key, def, buf, sizeof(buf), file);
    out.SetTxt(buf);
    return n;
}

int ReadIniStr(const char *section, const char *key, const char *def, std::string &out,
               const char *file) {
    char buf[kIniTxtMaxLen + 1];
    int n = ReadIniBuf(section, key, def, buf, sizeof(buf), file);
    out.assign(buf, static_cast<size_t>(n));
    return n;
}

int ReadIniBool(const char *section, const char *key, int def, const char *file) {
    if (section == nullptr || key == nullptr) return def != 0 ? 1 : 0;
    return ReadTyped(section, key, def, file, ParseBoolC, BoolText);
}

int ReadIniInt(const char *section, const char *key, int def, const char *file) {
    if (section == nullptr || key == nullptr) return def;
    return ReadTyped(section, key, def, file, ParseIntC,
                     [](int value) { return std::to_string(value); });
}

double ReadIniDouble(const char *section, const char *key, double def, const char *file) {
    if (section == nullptr || key == nullptr) return def;
    return ReadTyped(section, key, def, file, ParseFloatC, [](double value) {
        return FormatFixedFitC(value, 4, static_cast<size_t>(kIniTypedMaxLen));
    });
}

float ReadIniFloat(const char *section, const char *key, float def, const char *file) {
    if (section == nullptr || key == nullptr) return def;
    return ToFloat(ReadIniDouble(section, key, static_cast<double>(def), file));
}

int InitIniTxt(const char *section, const char *key, const char *value, int force,
               const char *file) {
    if (force != 0) return WriteIniTxt(section, key, value, file);
    if (key == nullptr) return -EINVAL;
    std::string text = value != nullptr ? value : "";
    if (text.size() > static_cast<size_t>(kIniTxtMaxLen)) text.resize(kIniTxtMaxLen);
    int err = kvt::AddPrivateProfileString(section, key, text.c_str(), FileOrOwn(file),
                                           kvt::ESync::kCommit);
    return err == 0 ? 0 : -err;
}

int WriteIniTxt(const char *section, const char *key, const char *value, const char *file) {
    return WriteValue(section, key, value, file);
}

int WriteIniInt(const char *section, const char *key, int value, const char *file) {
    return WriteValue(section, key, std::to_string(value).c_str(), file);
}

int WriteIniBool(const char *section, const char *key, int value, const char *file) {
    return WriteValue(section, key, BoolText(value).c_str(), file);
}

int WriteIniFloat(const char *section, const char *key, float value, const char *file,
                  int decimals) {
    return WriteValue(section, key, FormatFixedC(value, decimals).c_str(), file);
}
