// The node tree's XML writer and the text encodings of PlainNode.
#include <cstdint>
#include <cstring>
#include <string>

#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/PathParts.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Xml/PlainNode.h"
#include "Platform/Ascii.h"
#include "Platform/Clock.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"

namespace {

const char kHex[] = "0123456789ABCDEF";

// Appends text entity-encoded; with bEscapes the backslash forms of Txt2XML are
// read as their control bytes.
void AppendEncoded(std::string &out, const char *text, bool bEscapes) {
    if (text == nullptr) return;
    for (const char *p = text; *p != '\0'; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (bEscapes && c == '\\') {
            const char *esc = std::strchr("bfnrt", p[1]);
            if (p[1] != '\0' && esc != nullptr) {
                c = static_cast<unsigned char>("\b\f\n\r\t"[esc - "bfnrt"]);
                ++p;
            }
        }
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                if (c >= 0x20 && c <= 0x7E && c != '\\') {
                    out.push_back(static_cast<char>(c));
                } else {
                    out += "&#x";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                    out.push_back(';');
                }
        }
    }
}

// Appends piece to buffer. Result: the piece's length.
int AppendPiece(CTxt &buffer, const std::string &piece) {
    buffer.AddTxt(piece.c_str());
    return static_cast<int>(piece.size());
}

// The machine name as the comment line holds it: ">" and "--" would end the
// comment, so their characters become "_".
std::string CommentSafeMachine() {
    std::string name(1000, '\0');
    if (GetUserDomainName(&name[0]) < 0) name[0] = '\0';
    name.resize(std::strlen(name.c_str()));
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '>') name[i] = '_';
        if (name[i] == '-' && i + 1 < name.size() && name[i + 1] == '-')
            name[i] = name[i + 1] = '_';
    }
    return name;
}

bool HasLiveChild(const PlainNode *node) {
    for (int i = 0; i < node->GetNumChildren(); ++i) {
        if (node->GetChild(i) != nullptr) return true;
    }
    return false;
}

// One write of the open output; a failure is logged and the save goes on.
void WritePiece(SAVE_INFO &info, const CTxt &text, const PlainNode *node) {
    if (text.GetLength() <= 0) return;
    if (info.pFile->Write(text.GetData(), static_cast<std::size_t>(text.GetLength())) != 0) {
        LogTrace("Persist", 0, "PersistSaveIt: Write error in Node '%s'",
                 static_cast<const char *>(node->GetTag()));
    }
}

}  // namespace

int PlainNodeAttr::SaveAttr(CTxt &buffer, int, int) const {
    std::string piece = " ";
    piece += static_cast<const char *>(m_sName);
    piece += "=\"";
    AppendEncoded(piece, m_sValue, false);
    piece += "\"";
    return AppendPiece(buffer, piece);
}

int PlainNode::SaveOpen(CTxt &buffer, int level) {
    std::string piece;
    if (level == 0) {
        const kvt::SysTime t = kvt::LocalTimeNow();
        piece = StrPrintf(
            "<!--- Date=\"%04d%02d%02d\" Time=\"%02d%02d%02d\" Machine=\"%s\" -->\r\n<%s", t.iYear,
            t.iMonth, t.iDay, t.iHour, t.iMinute, t.iSecond, CommentSafeMachine().c_str(), "ROOT");
    } else {
        piece.assign(static_cast<std::size_t>(3 * level), ' ');
        piece += "<";
        piece += static_cast<const char *>(m_sTag);
    }
    int len = AppendPiece(buffer, piece);
    for (int i = 0; i < GetNumAttr(); ++i) {
        const PlainNodeAttr &attr = *m_arrAttr[static_cast<std::size_t>(i)];
        if (attr.GetName().IsFilled()) len += attr.SaveAttr(buffer, level, i);
    }
    return len;
}

int PlainNode::SaveContent(CTxt &buffer, int, bool bChildren) {
    std::string piece;
    if (m_sContent.IsEmpty()) {
        piece = bChildren ? ">\r\n" : "/>\r\n";
    } else {
        piece = ">";
        AppendEncoded(piece, m_sContent, false);
        if (bChildren) piece += "\r\n";
    }
    return AppendPiece(buffer, piece);
}

int PlainNode::SaveClose(CTxt &buffer, int level, bool bChildren, bool bSelfClosed) {
    std::string piece;
    const std::string indent(static_cast<std::size_t>(3 * level), ' ');
    if (level == 0) {
        if (!bSelfClosed) piece = "</ROOT>\r\n";
    } else if (m_sContent.IsFilled()) {
        piece = (bChildren ? indent : std::string()) + "</" + static_cast<const char *>(m_sTag) +
                ">\r\n";
    } else if (bChildren) {
        piece = indent + "</" + static_cast<const char *>(m_sTag) + ">\r\n";
    }
    return AppendPiece(buffer, piece);
}

int PlainNode::SaveXMLPersistSaveIterate(PlainNode *node, int level, SAVE_INFO &info) {
    if (node == nullptr) return 0;
    if (node->m_sTag.IsEmpty()) node->m_sTag = "NOTAG";
    if (info.arrSkip.FindString(node->m_sTag) >= 0) return 0;
    if (info.nFlags & 0x2) {
        LogTrace("Persist", 0, "PersistSaveIt: [%d] %s", level,
                 static_cast<const char *>(node->m_sTag));
    }
    if (info.pFile == nullptr) {
        LogTrace("Persist", 0, "PersistSaveIt: Out of memory in Node '%s'",
                 static_cast<const char *>(node->m_sTag));
        return -1;
    }
    const bool bDeeper = level < info.iMaxDepth || info.iMaxDepth < 0;
    const bool bChildren = bDeeper && HasLiveChild(node);
    CTxt buffer;
    node->SaveOpen(buffer, level);
    node->SaveContent(buffer, level, bChildren);
    const bool bSelfClosed = !bChildren && node->m_sContent.IsEmpty();
    ++info.nCount;
    WritePiece(info, buffer, node);
    if (bChildren) {
        for (int i = 0; i < node->GetNumChildren(); ++i) {
            if (PlainNode *child = node->GetChild(i))
                SaveXMLPersistSaveIterate(child, level + 1, info);
        }
    }
    buffer.Empty();
    node->SaveClose(buffer, level, bChildren, bSelfClosed);
    WritePiece(info, buffer, node);
    return 0;
}

int PlainNode::SaveXML(const char *fileName, CTxt &errorText, PlainNode *node, int flags,
                       SAVE_INFO *info) {
    const char *name = fileName != nullptr ? fileName : "Save.xml";
    SAVE_INFO fresh;
    if (info == nullptr) {
        fresh.nFlags = flags;
        info = &fresh;
    }
    kvt::CFileWriter file;
    const int openErr = file.Open(name, kvt::CFileWriter::kReplace, kvt::ESync::kCommit);
    if (openErr != 0) {
        errorText.Format("Save: Cannot open file '%s' (%s)", name,
                         kvt::SysErrorText(openErr).c_str());
        if (flags & 0x20) LogBox("SaveXML", "%s", static_cast<const char *>(errorText));
        return -2;
    }
    info->pFile = &file;
    int result = node != nullptr ? SaveXMLPersistSaveIterate(node, 0, *info) : -1;
    info->pFile = nullptr;
    if (result < 0) {
        file.Abort();
    } else if (file.Close() != 0) {
        result = -3;
    } else {
        result = info->nCount;
    }
    if (result < 0) {
        errorText.Format("Save: Error %d in file '%s'", result, name);
        if (flags & 0x20) LogBox("SavXML", "%s", static_cast<const char *>(errorText));
        return result;
    }
    if (flags & 0x10) {
        MakeDirs("Backup", 0);
        CKVTDateTime now;
        now.SetNow();
        CTxt stamp;
        now.GetTxt(stamp, 10);
        CTxt base;
        SplitPathPart(name, 5, base);
        const std::string backup = StrPrintf("Backup/%s_%s", static_cast<const char *>(stamp),
                                             static_cast<const char *>(base));
        CTxt backupError;
        const int backupResult = SaveXML(backup.c_str(), backupError, node, flags & ~0x10, info);
        if (backupResult < 0) {
            LogTrace("Persist", 0, "SaveXML: Backup failed: %s",
                     static_cast<const char *>(backupError));
        } else {
            result = backupResult;
        }
    }
    return result;
}

int PlainNode::SaveTxt2XML(CTxt &output, const char *text) {
    std::string out;
    AppendEncoded(out, text, false);
    output = out.c_str();
    return static_cast<int>(out.size());
}

int PlainNode::Txt2XML(const char *text, CTxt &output) {
    std::string out;
    AppendEncoded(out, text, true);
    output = out.c_str();
    return static_cast<int>(out.size());
}

int PlainNode::XML2Txt(const char *text, CTxt &output) {
    std::string out;
    static const struct {
        const char *name;
        std::size_t len;
        char ch;
    } kNamed[] = {{"&lt;", 4, '<'},
                  {"&gt;", 4, '>'},
                  {"&amp;", 5, '&'},
                  {"&apos;", 6, '\''},
                  {"&quot;", 6, '"'}};
    for (const char *p = text != nullptr ? text : ""; *p != '\0';) {
        if (*p == '&') {
            bool bDone = false;
            for (const auto &e : kNamed) {
                if (std::strncmp(p, e.name, e.len) == 0) {
                    out.push_back(e.ch);
                    p += e.len;
                    bDone = true;
                    break;
                }
            }
            if (!bDone && p[1] == '#' && (p[2] == 'x' || p[2] == 'X') && kvt::IsHexDigitA(p[3]) &&
                kvt::IsHexDigitA(p[4]) && p[5] == ';') {
                out.push_back(
                    static_cast<char>(kvt::HexDigitValueA(p[3]) * 16 + kvt::HexDigitValueA(p[4])));
                p += 6;
                bDone = true;
            }
            if (!bDone) out.push_back(*p++);
        } else if (*p == '\\' && p[1] != '\0' && std::strchr("bfnrt", p[1]) != nullptr) {
            out.push_back("\b\f\n\r\t"[std::strchr("bfnrt", p[1]) - "bfnrt"]);
            p += 2;
        } else {
            out.push_back(*p++);
        }
    }
    output = out.c_str();
    return static_cast<int>(out.size());
}

int PlainNode::GetContentBin(CTxt &text) const {
    if (m_sContent.IsEmpty()) {
        text.Empty();
        return 0;
    }
    return XML2Txt(m_sContent, text);
}

int PlainNode::SaveBTOASqueeze(CTxt &output, const char *text) {
    std::string s = text != nullptr ? text : "";
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    const std::size_t start = s.find_first_not_of(' ');
    s = start == std::string::npos ? std::string() : s.substr(start);
    output = s.c_str();
    return static_cast<int>(s.size());
}

namespace {

template <typename T>
T ValueAt(const void *value) {
    T v;
    std::memcpy(&v, value, sizeof v);
    return v;
}

}  // namespace

int PlainNode::SaveBTOA(const void *value, CTxt &output, int type, const char *name) {
    std::string s;
    switch (type) {
        case kPersistCTxt:
            return SaveTxt2XML(output, *static_cast<const CTxt *>(value));
        case kPersistText:
            return SaveTxt2XML(output, static_cast<const char *>(value));
        case kPersistInt8:
            s = std::to_string(ValueAt<std::int8_t>(value));
            break;
        case kPersistInt16:
            s = std::to_string(ValueAt<std::int16_t>(value));
            break;
        case kPersistInt32:
            s = std::to_string(ValueAt<std::int32_t>(value));
            break;
        case kPersistInt64:
            s = std::to_string(ValueAt<std::int64_t>(value));
            break;
        case kPersistHex32:
            s = StrPrintf("%08X", ValueAt<std::uint32_t>(value));
            break;
        case kPersistUInt8:
            s = std::to_string(ValueAt<std::uint8_t>(value));
            break;
        case kPersistUInt16:
            s = std::to_string(ValueAt<std::uint16_t>(value));
            break;
        case kPersistUInt32:
            s = std::to_string(ValueAt<std::uint32_t>(value));
            break;
        case kPersistUInt64:
            s = std::to_string(ValueAt<std::uint64_t>(value));
            break;
        case kPersistFloat:
            return SaveBTOASqueeze(output, FormatFixedC(ValueAt<float>(value), 6).c_str());
        case kPersistDouble:
            return SaveBTOASqueeze(output, FormatFixedC(ValueAt<double>(value), 6).c_str());
        case kPersistBool8:
            s = ValueAt<std::uint8_t>(value) != 0 ? "TRUE" : "FALSE";
            break;
        case kPersistBool16:
            s = ValueAt<std::uint16_t>(value) != 0 ? "TRUE" : "FALSE";
            break;
        case kPersistBool32:
            s = ValueAt<std::uint32_t>(value) != 0 ? "TRUE" : "FALSE";
            break;
        case kPersistSign32: {
            const std::int32_t v = ValueAt<std::int32_t>(value);
            s = v == 0 ? "?" : (v > 0 ? "+" : "-");
            break;
        }
        case kPersistInt16x3: {
            std::int16_t v[3];
            std::memcpy(v, value, sizeof v);
            s = StrPrintf("%d,%d,%d", v[0], v[1], v[2]);
            break;
        }
        case kPersistRGB: {
            const auto *b = static_cast<const unsigned char *>(value);
            s = StrPrintf("%d,%d,%d", b[0], b[1], b[2]);
            break;
        }
        default:
            ShowMsg(StrPrintf("Persist: Data Type %d for %s needs to be implemented!", type,
                              name != nullptr ? name : "")
                        .c_str(),
                    2);
            return -1;
    }
    output = s.c_str();
    return static_cast<int>(s.size());
}
