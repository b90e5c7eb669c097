/*
 * Registers a file extension with a freedesktop desktop for the current user. RegisterFileType
 * drives the work: it checks the program path, has BuildFileTypeEntries compose a MIME package and
 * a desktop entry as text, writes both under the data folder, and then merges the association into
 * mimeapps.list through SetMimeAppsDefault. The two text builders touch no files, and the helpers
 * above them do the escaping, parsing and line editing. The desktop's update tools run last,
 * because they scan the files written before.
 */
#include "Core/System/FileType.h"

#include <cerrno>
#include <vector>

#include "Core/Text/Fields.h"
#include "Platform/Ascii.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"
#include "Platform/Spawn.h"
#include "Platform/XdgDirs.h"

namespace {

// Starts the names of both generated files: extension "abc" gives kvt-abc.xml and kvt-abc.desktop,
// so registering it again replaces the same pair.
const char kPackagePrefix[] = "kvt-";

// Strict decoding: stray continuation bytes, cut-off sequences, overlong forms, surrogates and
// values above 0x10FFFF all fail. An empty string is valid.
bool IsValidUtf8(const std::string &s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        unsigned cp = 0;
        // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
        // character.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // Must come before the loop below, which reads up to len - 1 bytes past i.
        if (s.size() - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // The range can only be judged once the value is complete: E0 80 80 decodes to 0, an
        // overlong form, and ED A0 80 to the surrogate 0xD800. Two-byte forms need no test, as a
        // lead byte of 0xC2 or more already gives at least 0x80.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

// text as UTF-8: kept when it is valid UTF-8, else read as Latin-1.
std::string ToUtf8(const char *text) {
    std::string s = text != nullptr ? text : "";
    if (IsValidUtf8(s)) return s;
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Latin-1 codes equal Unicode code points, so two bytes are enough: 0xE9 becomes C3
            // A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Escapes text for element content only; quotes stay as they are, so the result does not suit an
// attribute value. Bytes of multi-byte UTF-8 characters pass, thanks to the unsigned comparison.
std::string XmlText(const std::string &s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                // XML has no way to carry other control characters.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
                break;
        }
    }
    return out;
}

// Works in a single pass, so replaced text is not read again: "&amp;lt;" gives "&lt;" and not "<".
// An unknown entity is copied unchanged.
std::string XmlUnescape(const std::string &s) {
    static const struct {
        const char *entity;
        char ch;
    } kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        bool bDone = false;
        if (s[i] == '&') {
            for (const auto &e : kEntities) {
                size_t n = std::char_traits<char>::length(e.entity);
                if (s.compare(i, n, e.entity) == 0) {
                    out += e.ch;
                    // The loop's own ++i steps over the last character of the entity.
                    i += n - 1;
                    bDone = true;
                    break;
                }
            }
        }
        if (!bDone) out += s[i];
    }
    return out;
}

// A string value of a desktop entry: backslash and the control characters escaped.
std::string DesktopString(const std::string &s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Readers of a desktop entry skip blanks after '=', so a leading blank survives
                // only as \s.
                if (c == ' ' && i == 0) {
                    out += "\\s";
                } else {
                    out += c;
                }
                break;
        }
    }
    return out;
}

// One argument of an Exec line: in double quotes, with '"', '`', '$' and '\'
// escaped by a backslash and '%' doubled.
std::string QuotedExecArg(const std::string &arg) {
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '%') {
            // A single '%' would start a field code such as %f.
            out += "%%";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The text between the first open and close tag, XML entities resolved; false
// when there is none.
bool XmlElementText(const std::string &xml, const char *open, const char *close, std::string *out) {
    // The tag must match exactly; an element that carries attributes, such as a translated
    // comment, is not found.
    size_t b = xml.find(open);
    if (b == std::string::npos) return false;
    b += std::char_traits<char>::length(open);
    size_t e = xml.find(close, b);
    if (e == std::string::npos) return false;
    *out = XmlUnescape(xml.substr(b, e - b));
    return true;
}

// The value of the first "key=" line; false when there is none.
bool EntryValue(const std::string &text, const std::string &key, std::string *out) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        // Comparing at the line start keeps "TryExec=" from matching "Exec". Blanks before '=' are
        // not accepted, and the value comes back with its escapes still in place.
        if (text.compare(pos, key.size() + 1, key + "=") == 0) {
            *out = text.substr(pos + key.size() + 1, end - pos - key.size() - 1);
            if (!out->empty() && out->back() == '\r') out->pop_back();
            return true;
        }
        pos = end + 1;
    }
    return false;
}

// '\r' counts as a blank, so section and key lines of a file with CR LF line ends are recognised
// too.
std::string TrimBlanks(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A list of lines that remembers whether the text ended with a line end.
struct SLines {
    std::vector<std::string> arrLines;
    bool bFinalEnd = true;
};

// "a\nb" and "a\nb\n" give the same two lines and differ only in bFinalEnd, which lets JoinLines
// restore unedited text byte for byte.
SLines SplitLines(const std::string &text) {
    SLines lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            lines.arrLines.push_back(text.substr(pos));
            lines.bFinalEnd = false;
            break;
        }
        lines.arrLines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

bool IsSectionLine(const std::string &line, std::string *name) {
    std::string t = TrimBlanks(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    *name = t.substr(1, t.size() - 2);
    return true;
}

// Blanks around the key and the value are ignored. A commented-out line does not match, because
// its '#' becomes part of the key.
bool IsKeyLine(const std::string &line, const std::string &key, std::string *value) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || TrimBlanks(line.substr(0, eq)) != key) return false;
    *value = TrimBlanks(line.substr(eq + 1));
    return true;
}

// Sets key in section of lines to the value that make gives from the old value
// ("" when the key is missing).
template <typename Make>
void SetKey(SLines *lines, const std::string &section, const std::string &key, Make make) {
    std::vector<std::string> &arr = lines->arrLines;
    // arr.size() stands for "section not found"; a real index is always smaller.
    size_t start = arr.size();
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string name;
        if (IsSectionLine(arr[i], &name) && name == section) {
            start = i;
            break;
        }
    }
    if (start == arr.size()) {
        // A blank line separates the new section from existing text, unless the list is empty or
        // already ends in one.
        if (!arr.empty() && !TrimBlanks(arr.back()).empty()) arr.push_back("");
        arr.push_back("[" + section + "]");
        arr.push_back(key + "=" + make(std::string()));
        lines->bFinalEnd = true;
        return;
    }
    // insertAt follows the last non-blank line of the section. With "[S]", "a=1", "", "[T]" it
    // ends at 2, so a new key lands right after "a=1" and the blank line still separates the
    // sections.
    size_t insertAt = start + 1;
    for (size_t i = start + 1; i < arr.size(); ++i) {
        std::string name, value;
        // The next section header ends the search, so the same key in another section is left
        // alone.
        if (IsSectionLine(arr[i], &name)) break;
        if (IsKeyLine(arr[i], key, &value)) {
            arr[i] = key + "=" + make(value);
            return;
        }
        if (!TrimBlanks(arr[i]).empty()) insertAt = i + 1;
    }
    arr.insert(arr.begin() + static_cast<std::ptrdiff_t>(insertAt),
               key + "=" + make(std::string()));
    // arr has already grown by one, so this is true when the new line is the last; it then gets a
    // line end even if the old text had none.
    if (insertAt == arr.size() - 1) lines->bFinalEnd = true;
}

std::string JoinLines(const SLines &lines) {
    std::string out;
    for (size_t i = 0; i < lines.arrLines.size(); ++i) {
        out += lines.arrLines[i];
        if (i + 1 < lines.arrLines.size() || lines.bFinalEnd) out += '\n';
    }
    return out;
}

int WriteText(const std::string &path, const std::string &text) {
    return kvt::WriteWholeFile(path, text.data(), text.size(), kvt::CFileWriter::kReplace,
                               kvt::ESync::kNoCommit);
}

}  // namespace

bool BuildFileTypeEntries(const char *extension, const std::string &programPath,
                          const char *typeName, const char *openWithName, FileTypeEntries *out) {
    // Null is treated like an empty extension and refused. *out is assigned only at the end, so a
    // refusal leaves it unchanged.
    std::string ext = extension != nullptr ? extension : "";
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    if (ext.empty()) return false;
    for (char &c : ext) {
        // The extension goes unescaped into file names, the MIME type, the glob and the XML, so
        // this set must not admit '/', quotes, '<' or ';'. One leading dot is dropped before:
        // ".ABC" becomes "abc", while "tar.gz" is refused.
        bool ok = kvt::IsAlnumA(c) || c == '_' || c == '-' || c == '+';
        if (!ok) return false;
        c = kvt::ToLowerA(c);
    }
    size_t slash = programPath.find_last_of('/');
    std::string file = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    // ToUtf8 would turn a null name into an empty one, so the program's file name is used instead.
    std::string name = openWithName != nullptr ? ToUtf8(openWithName) : ToUtf8(file.c_str());

    FileTypeEntries e;
    e.sMimeType = "application/x-" + ext;
    e.sPackageFile = kPackagePrefix + ext + ".xml";
    e.sPackageXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    e.sPackageXml +=
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    e.sPackageXml += "  <mime-type type=\"" + e.sMimeType + "\">\n";
    e.sPackageXml += "    <comment>" + XmlText(ToUtf8(typeName)) + "</comment>\n";
    e.sPackageXml += "    <glob pattern=\"*." + ext + "\"/>\n";
    e.sPackageXml += "  </mime-type>\n";
    e.sPackageXml += "</mime-info>\n";
    e.sDesktopFile = kPackagePrefix + ext + ".desktop";
    // Two layers of escaping, argument quoting first and string escaping second, because a reader
    // undoes them in reverse: a '$' in the path becomes \$ and then \\$. The %f is added after
    // quoting so that its '%' is not doubled; the desktop puts the opened file there.
    e.sExec = DesktopString(QuotedExecArg(programPath) + " %f");
    e.sDesktopEntry = "[Desktop Entry]\n";
    e.sDesktopEntry += "Type=Application\n";
    e.sDesktopEntry += "Name=" + DesktopString(name) + "\n";
    e.sDesktopEntry += "Exec=" + e.sExec + "\n";
    e.sDesktopEntry += "MimeType=" + e.sMimeType + ";\n";
    // Keeps the entry out of the application menus while it can still open files.
    e.sDesktopEntry += "NoDisplay=true\n";
    e.sDesktopEntry += "Terminal=false\n";
    *out = std::move(e);
    return true;
}

std::string SetMimeAppsDefault(const std::string &mimeapps, const std::string &mimeType,
                               const std::string &desktopFile) {
    SLines lines = SplitLines(mimeapps);
    // The default is replaced outright, whatever program was named before.
    SetKey(&lines, "Default Applications", mimeType,
           [&](const std::string &) { return desktopFile + ";"; });
    // Here the other programs are kept behind this one: for x.desktop, the old list
    // "a.desktop;x.desktop;" becomes "x.desktop;a.desktop;". Dropping the earlier mention keeps
    // repeated registration from growing the list.
    SetKey(&lines, "Added Associations", mimeType, [&](const std::string &old) {
        std::string list = desktopFile + ";";
        size_t pos = 0;
        while (pos < old.size()) {
            size_t end = old.find(';', pos);
            if (end == std::string::npos) end = old.size();
            std::string item = TrimBlanks(old.substr(pos, end - pos));
            if (!item.empty() && item != desktopFile) list += item + ";";
            pos = end + 1;
        }
        return list;
    });
    return JoinLines(lines);
}

// Returns 0 when registered and 2 when the entries were already in place. Failures give -1 for a
// missing program or config folder, -2 for the package file or mimeapps.list, -4 for an unusable
// path, extension or data folder, and -5 for the desktop entry.
int RegisterFileType(const char *extension, const char *programPath, const char *typeName,
                     CTxt &message, const char *openWithName, int force) {
    const char *given = programPath != nullptr ? programPath : "";
    std::string program = kvt::NativePath(given);
    if (program.empty() || !kvt::PathExists(program)) {
        message.Format("Cannot find EXE %s", given);
        return -1;
    }
    // The desktop may start the program from any working directory, so a relative path would not
    // be found reliably.
    if (program[0] != '/') program = kvt::AbsolutePath(program);
    // A desktop entry is UTF-8 text: the desktop refuses one whose Exec is not.
    if (!IsValidUtf8(program)) {
        message.Format("Cannot register %s: the program path is not valid UTF-8", given);
        return -4;
    }
    FileTypeEntries e;
    if (!BuildFileTypeEntries(extension, program, typeName, openWithName, &e)) return -4;

    std::string dataHome = kvt::XdgDataHome();
    std::string mimeDir = dataHome + "/mime";
    std::string packageDir = mimeDir + "/packages";
    std::string appDir = dataHome + "/applications";
    std::string packagePath = packageDir + "/" + e.sPackageFile;
    std::string desktopPath = appDir + "/" + e.sDesktopFile;

    // Without force, nothing is written when the stored type name matches, ignoring case, and the
    // stored Exec value is identical. Both sides of the Exec comparison are in escaped form. A
    // missing or unreadable file simply leads to a full registration.
    if (force == 0) {
        std::string xml, entry, comment, exec;
        if (kvt::ReadWholeFile(packagePath, &xml) == 0 &&
            XmlElementText(xml, "<comment>", "</comment>", &comment) &&
            CompareNoCase(comment.c_str(), ToUtf8(typeName).c_str(), 1) == 0 &&
            kvt::ReadWholeFile(desktopPath, &entry) == 0 && EntryValue(entry, "Exec", &exec) &&
            exec == e.sExec) {
            return 2;
        }
    }

    if (kvt::MakeFolders(packageDir) != 0) return -4;
    if (WriteText(packagePath, e.sPackageXml) != 0) return -2;
    if (kvt::MakeFolders(appDir) != 0) return -4;
    if (WriteText(desktopPath, e.sDesktopEntry) != 0) return -5;

    std::string configHome = kvt::XdgConfigHome();
    if (kvt::MakeFolders(configHome) != 0) return -1;
    std::string mimeappsPath = configHome + "/mimeapps.list";
    std::string mimeapps;
    int err = kvt::ReadWholeFile(mimeappsPath, &mimeapps);
    // A missing list counts as empty and is created. Any other read error must stop here, since
    // writing would replace the user's other associations with this one alone.
    if (err != 0 && err != ENOENT) return -2;
    if (WriteText(mimeappsPath, SetMimeAppsDefault(mimeapps, e.sMimeType, e.sDesktopFile)) != 0) {
        return -2;
    }

    // Tell the desktop that the associations changed; without the tools it learns
    // of them at its next scan.
    kvt::SpawnProgram({"update-mime-database", mimeDir}, true);
    kvt::SpawnProgram({"update-desktop-database", appDir}, true);
    // The results of both tools are ignored, so a desktop without them still gets 0.
    return 0;
}
