#include "Core/Xml/XML.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Core/System/MsgBox.h"
#include "Core/Text/HexText.h"
#include "Core/Text/StrPrintf.h"
#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"

namespace {

constexpr int kSyntaxFault = -103;

// Character classes of the reader, by byte.
enum : unsigned char {
    kName = 0x1,      // a name character: C-locale letter, digit or "-._:"
    kTagChar = 0x2,   // a character of a tag's name run: a name character or "/?!"
    kTextStop = 0x4,  // ends a run of plain element text: "<", "&", line feed, zero
};

struct CharTable {
    unsigned char arr[256] = {};
    CharTable() {
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            if (kvt::IsAlnumA(ch) || (c != 0 && std::strchr("-._:", c) != nullptr))
                arr[c] |= kName | kTagChar;
        }
        arr[static_cast<unsigned char>('/')] |= kTagChar;
        arr[static_cast<unsigned char>('?')] |= kTagChar;
        arr[static_cast<unsigned char>('!')] |= kTagChar;
        for (unsigned char c : {'<', '&', '\n', '\0'}) arr[c] |= kTextStop;
    }
};
const CharTable g_chars;

inline unsigned char Class(char c) {
    return g_chars.arr[static_cast<unsigned char>(c)];
}

// At most 50 characters of the input from p, as "%-.50s" shows them.
std::string Snip(const char *p) {
    std::size_t n = 0;
    while (n < 50 && p[n] != '\0') ++n;
    return std::string(p, n);
}

}  // namespace

// One load: the input, the position and the reader's states.
class CXML::Parser {
  public:
    Parser(CXML &xml, const char *text, std::size_t len, XMLEventFunc fn, void *user)
        : m_x(xml),
          m_pBegin(text),
          m_p(text),
          m_pLine(text),
          m_nLen(len),
          m_pfn(fn),
          m_pUser(user) {}

    // The main loop. Result as LoadFile's before the open-tag check; *pSkipOpenCheck
    // tells whether that check is left out.
    int Run(bool *pSkipOpenCheck);

  private:
    // Brings the reader's line, column and count up to the position.
    void Sync() {
        m_x.m_iCount = static_cast<int>(m_p - m_pBegin);
        m_x.m_iCol = static_cast<int>(m_p - m_pLine);
    }
    int Fire(XMLEvent e) {
        m_x.m_eEvent = e;
        if (m_pfn == nullptr) return 0;
        Sync();
        return m_pfn(&m_x, m_pUser);
    }
    int Fault(const std::string &text) {
        Sync();
        m_x.AddErr(text.c_str(), kSyntaxFault);
        return kSyntaxFault;
    }
    // Reads the character at the position; a line feed counts a line.
    char Take() {
        const char c = *m_p++;
        if (c == '\n') NewLine();
        return c;
    }
    void NewLine() {
        ++m_x.m_iLine;
        m_pLine = m_p;
    }
    void StartText() {
        m_x.m_sAttrID.clear();
        m_x.m_sAttrTxt.clear();
        m_bCollect = true;
        m_x.m_eEvent = XMLEvent::Data;
    }
    void Progress();
    int ReadText();
    int ReadTag();
    int ReadComment();
    int WhiteInTag();
    int SkipDeclaration();
    int ReadAttr(const char *start);
    int CloseAfterSlash(const char *start);
    int SlashInMarkup();
    int CloseElement(const std::string &name, const char *start);
    // Fault when no tag is open or the top tag is not name (without regard to case).
    int CheckClose(const std::string &name, const char *start);
    // The end of a "!" or "?" tag: EndTag, pop without CloseTag, collect text.
    int EndDeclaration();
    // Decodes the entity at the position ("&...") into out.
    void Entity(std::string &out);

    CXML &m_x;
    const char *m_pBegin;
    const char *m_p;      // the next character to read
    const char *m_pLine;  // the character after the last line feed
    std::size_t m_nLen;
    XMLEventFunc m_pfn;
    void *m_pUser;
    bool m_bCollect = false;
    bool m_bAfterTagEnd = true;
    bool m_bDataStop = false;
    std::string m_sLastTag;
    std::string m_sName;
    std::size_t m_nStep = 0;
    std::size_t m_nNextProgress = 0;
};

void CXML::Parser::Progress() {
    if (m_x.m_pfnProgress == nullptr) return;
    if (m_nStep == 0) {
        m_nStep = m_nLen / 200 < 100 ? 100 : m_nLen / 200;
        m_nNextProgress = m_nStep;
    }
    const std::size_t count = static_cast<std::size_t>(m_p - m_pBegin);
    while (count >= m_nNextProgress) {
        m_x.m_pfnProgress(static_cast<float>(m_nNextProgress * 100.0 / m_nLen),
                          m_x.m_sFileName.c_str());
        m_nNextProgress += m_nStep;
    }
}

void CXML::Parser::Entity(std::string &out) {
    const char *q = m_p + 1;
    int used = 1;
    char ch = '&';
    if (q[0] == '#' && (q[1] == 'x' || q[1] == 'X') && kvt::IsHexDigitA(q[2]) &&
        kvt::IsHexDigitA(q[3]) && q[4] == ';') {
        const char digits[3] = {q[2], q[3], '\0'};
        ch = static_cast<char>(HexToInt(digits));
        used = 6;
    } else {
        static const struct {
            const char *name;
            int len;
            char ch;
        } kNamed[] = {{"lt;", 3, '<'},
                      {"gt;", 3, '>'},
                      {"amp;", 4, '&'},
                      {"apos;", 5, '\''},
                      {"quot;", 5, '"'}};
        for (const auto &e : kNamed) {
            if (std::strncmp(q, e.name, static_cast<std::size_t>(e.len)) == 0) {
                ch = e.ch;
                used = 1 + e.len;
                break;
            }
        }
    }
    out.push_back(ch);
    m_p += used;
}

// Element text up to its "<"; the "<" is then read as markup.
int CXML::Parser::ReadText() {
    std::string &text = m_x.m_sAttrTxt;
    const bool keep = m_x.m_iDepth >= 1;
    for (;;) {
        const char *run = m_p;
        while ((Class(*m_p) & kTextStop) == 0) ++m_p;
        if (keep) text.append(run, static_cast<std::size_t>(m_p - run));
        const char c = *m_p;
        if (c == '\0') return 0;
        if (c == '\n') {
            ++m_p;
            NewLine();
            if (keep) text.push_back('\n');
        } else if (c == '&') {
            if (keep) {
                Entity(text);
            } else {
                std::string drop;
                Entity(drop);
            }
        } else {
            break;
        }
        if (keep && text.size() > static_cast<std::size_t>(kMaxText)) {
            return Fault(StrPrintf("Text of element '%s' is too long (max %d characters)",
                                   m_x.m_pCurrTag ? m_x.m_pCurrTag->sTag.c_str() : "", kMaxText));
        }
    }
    if (keep && text.size() > static_cast<std::size_t>(kMaxText)) {
        return Fault(StrPrintf("Text of element '%s' is too long (max %d characters)",
                               m_x.m_pCurrTag ? m_x.m_pCurrTag->sTag.c_str() : "", kMaxText));
    }
    ++m_p;  // the "<"
    m_bCollect = false;
    if (keep) {
        const int r = Fire(XMLEvent::Data);
        if (r < 0) {
            m_bDataStop = true;
            return r;
        }
    }
    return ReadTag();
}

// A comment runs from "<!--" to the first "-->" after it.
int CXML::Parser::ReadComment() {
    m_p += 3;
    if (m_x.AddTag("!--") == nullptr) return kSyntaxFault;
    int r = Fire(XMLEvent::OpenTag);
    if (r < 0) return r;
    for (;;) {
        const char c = *m_p;
        if (c == '\0') return 0;  // left open: reported at the end
        if (c == '-' && m_p[1] == '-' && m_p[2] == '>') break;
        Take();
    }
    m_p += 3;
    return EndDeclaration();
}

int CXML::Parser::EndDeclaration() {
    m_bAfterTagEnd = true;
    const int r = Fire(XMLEvent::EndTag);
    if (r < 0) return r;
    m_x.CloseTag();
    StartText();
    return 0;
}

// At "<" (already read): a start tag, an end tag or an empty element.
int CXML::Parser::ReadTag() {
    const char *start = m_p - 1;
    m_bAfterTagEnd = false;
    if (m_p[0] == '!' && m_p[1] == '-' && m_p[2] == '-') return ReadComment();
    const char *run = m_p;
    while (Class(*m_p) & kTagChar) ++m_p;
    std::string &name = m_sName;
    name.assign(run, static_cast<std::size_t>(m_p - run));
    bool bEnd = false;
    if (!name.empty() && name[0] == '/') {
        bEnd = true;
        name.erase(0, 1);
    }
    if (name.empty()) return Fault(StrPrintf("Missing tag in '%s'", Snip(start).c_str()));
    const char first = name[0];
    if (!kvt::IsAlnumA(first) && first != '?' && first != '!') {
        return Fault(
            StrPrintf("Tag contains invalid character '%c' in '%s'", first, Snip(start).c_str()));
    }
    bool bEmpty = false;
    const std::size_t slash = name.find('/');
    if (slash != std::string::npos) {
        if (slash + 1 < name.size()) {
            return Fault(StrPrintf("Invalid character '%c' after tag closing slash in '%s'",
                                   name[slash + 1], Snip(start).c_str()));
        }
        name.pop_back();
        bEmpty = true;
    }
    if (!bEnd) {
        if (m_x.AddTag(name.c_str()) == nullptr) return kSyntaxFault;
        m_sLastTag = name;
        const int r = Fire(XMLEvent::OpenTag);
        if (r < 0 || !bEmpty) return r;
    }
    if (*m_p != '\0') Take();  // the ">"
    m_bAfterTagEnd = true;
    return CloseElement(name, start);
}

int CXML::Parser::CheckClose(const std::string &name, const char *start) {
    if (m_x.m_iDepth <= 0) {
        return Fault(StrPrintf("Closing Tag has no parent in '%s'", Snip(start).c_str()));
    }
    if (!kvt::EqualNoCaseA(m_x.m_pCurrTag->sTag, name)) {
        return Fault(StrPrintf("Closing Tag mismatch, expected '%s' in '%s'",
                               m_x.m_pCurrTag->sTag.c_str(), Snip(start).c_str()));
    }
    return 0;
}

// Pops the element name after its end tag or its empty-element end.
int CXML::Parser::CloseElement(const std::string &name, const char *start) {
    if (CheckClose(name, start) < 0) return kSyntaxFault;
    const int r = Fire(XMLEvent::CloseTag);
    if (r < 0) return r;
    m_x.CloseTag();
    return 0;
}

// A "!" or "?" tag runs to its next ">".
int CXML::Parser::SkipDeclaration() {
    for (;;) {
        const char c = *m_p;
        if (c == '\0') return 0;  // left open: reported at the end
        Take();
        if (c == '>') break;
    }
    return EndDeclaration();
}

// A blank, tab, carriage return or line feed (already read) inside a start tag.
int CXML::Parser::WhiteInTag() {
    const char first = m_x.m_pCurrTag->sTag[0];
    if (first == '!' || first == '?') return SkipDeclaration();
    return ReadAttr(m_p - 1);
}

// One attribute after the white space at start; then a "/>" that closes the element.
int CXML::Parser::ReadAttr(const char *start) {
    std::string &id = m_x.m_sAttrID;
    id.clear();
    char c = *m_p;
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Take();
        c = *m_p;
    }
    if (c == '/') return CloseAfterSlash(start);
    if (c == '>' || c == '\0') return 0;
    const char *run = m_p;
    while (Class(*m_p) & kName) ++m_p;
    id.assign(run, static_cast<std::size_t>(m_p - run));
    if (id.size() > static_cast<std::size_t>(kMaxAttrName)) {
        return Fault(StrPrintf("Attribute name '%.50s' is too long (max %d characters) in '%s'",
                               id.c_str(), kMaxAttrName, Snip(start).c_str()));
    }
    c = *m_p;
    if (c == '\0') return 0;  // the open tag is reported at the end
    if (c != '=') {
        return Fault(
            StrPrintf("Attribute contains invalid character '%c' in '%s'", c, Snip(start).c_str()));
    }
    ++m_p;
    const char quote = *m_p;
    if (quote == '\0') return 0;
    if (quote != '"' && quote != '\'') {
        return Fault(StrPrintf("Value is missing opening quote, found '%c' in '%s'", quote,
                               Snip(start).c_str()));
    }
    ++m_p;
    std::string &value = m_x.m_sAttrTxt;
    value.clear();
    for (;;) {
        const char *vrun = m_p;
        while (*m_p != quote && *m_p != '&' && *m_p != '\\' && *m_p != '\n' && *m_p != '\0') ++m_p;
        value.append(vrun, static_cast<std::size_t>(m_p - vrun));
        c = *m_p;
        if (c == quote) {
            ++m_p;
            break;
        }
        if (c == '\0') {
            return Fault(
                StrPrintf("Value for attribute '%s' is  missing closing quote", id.c_str()));
        }
        if (c == '&') {
            Entity(value);
        } else if (c == '\\') {
            value.push_back(Take());
            if (*m_p != '\0') value.push_back(Take());
        } else {
            value.push_back(Take());
        }
        if (value.size() > static_cast<std::size_t>(kMaxText)) {
            return Fault(StrPrintf("Value for attribute '%s' is too long (max %d characters)",
                                   id.c_str(), kMaxText));
        }
    }
    if (value.size() > static_cast<std::size_t>(kMaxText)) {
        return Fault(StrPrintf("Value for attribute '%s' is too long (max %d characters)",
                               id.c_str(), kMaxText));
    }
    const int r = Fire(XMLEvent::NewAttr);
    if (r < 0) return r;
    if (*m_p == '/') return CloseAfterSlash(start);
    return 0;
}

// At the "/" after an attribute or after white space in a start tag: "/>" closes
// the element.
int CXML::Parser::CloseAfterSlash(const char *start) {
    ++m_p;
    const char c = *m_p;
    if (c == '\0') return 0;  // the open tag is reported at the end
    if (c != '>') {
        return Fault(StrPrintf("Invalid character '%c' after tag closing slash in '%s'", c,
                               Snip(start).c_str()));
    }
    ++m_p;
    m_bAfterTagEnd = true;
    if (CheckClose(m_sLastTag, start) < 0) return kSyntaxFault;
    int r = Fire(XMLEvent::EndTag);
    if (r < 0) return r;
    r = Fire(XMLEvent::CloseTag);
    if (r < 0) return r;
    m_x.CloseTag();
    StartText();
    return 0;
}

// A "/" in markup inside a start tag, not after an attribute.
int CXML::Parser::SlashInMarkup() {
    const char *start = m_p - 1;
    int r = Fire(XMLEvent::EndTag);
    if (r < 0) return r;
    const char c = *m_p;
    if (c == '\0') return 0;  // the open tag is reported at the end
    if (c != '>') {
        return Fault(StrPrintf("Invalid character '%c' after tag closing slash in '%s'", c,
                               Snip(start).c_str()));
    }
    ++m_p;
    m_bAfterTagEnd = true;
    r = Fire(XMLEvent::CloseTag);
    if (r < 0) return r;
    m_x.CloseTag();
    return 0;
}

int CXML::Parser::Run(bool *pSkipOpenCheck) {
    int result = 0;
    for (;;) {
        Progress();
        if (m_bCollect) {
            result = ReadText();
            if (m_bDataStop) {
                *pSkipOpenCheck = true;
                break;
            }
        } else {
            const char c = *m_p;
            if (c == '\0') break;
            ++m_p;
            switch (c) {
                case '\n':
                    NewLine();
                    [[fallthrough]];
                case ' ':
                case '\t':
                case '\r':
                    if (!m_bAfterTagEnd && m_x.m_pCurrTag != nullptr) result = WhiteInTag();
                    break;
                case '/':
                    if (!m_bAfterTagEnd && m_x.m_pCurrTag != nullptr) result = SlashInMarkup();
                    break;
                case '<':
                    result = ReadTag();
                    break;
                case '>':
                    m_bAfterTagEnd = true;
                    if (m_x.m_pCurrTag != nullptr) {
                        result = Fire(XMLEvent::EndTag);
                        if (result >= 0) StartText();
                    }
                    break;
                default:
                    break;
            }
        }
        if (result < 0) break;
        if ((m_x.m_nFlg & kStopAtHook) && m_x.m_pNodeTop != nullptr) {
            LogTrace("XML", 0, "Exit after creating requested hook node");
            break;
        }
        if (*m_p == '\0') break;
    }
    Progress();
    Sync();
    return result;
}

CXML::CXML() : m_arrTags(kMaxDepth) {
    Clear();
}

CXML::~CXML() {
    Clear();
}

void CXML::Clear() {
    m_iLine = 0;
    m_iCol = 0;
    m_iCount = 0;
    m_iDepth = 0;
    for (XML_TAGITEM &item : m_arrTags) item = XML_TAGITEM();
    m_pCurrTag = nullptr;
    m_pNodeTop = nullptr;
    m_sFileName.clear();
    m_sAttrID.clear();
    m_sAttrTxt.clear();
    m_arrErrors.clear();
    m_arrWarnings.clear();
}

XML_TAGITEM *CXML::AddTag(const char *name) {
    if (name == nullptr) name = "";
    if (std::strlen(name) > static_cast<std::size_t>(kMaxTagName)) {
        AddErr(StrPrintf("Tagname '%s' is too long (max %d)", name, kMaxTagName).c_str(),
               kSyntaxFault);
        return nullptr;
    }
    if (m_iDepth < 0) m_iDepth = 0;
    if (m_iDepth >= kMaxDepth) {
        AddErr(StrPrintf("Too many nested tags in '%s' (max depth %d)", name, kMaxDepth).c_str(),
               kSyntaxFault);
        return nullptr;
    }
    XML_TAGITEM &item = m_arrTags[static_cast<std::size_t>(m_iDepth)];
    item.sTag.assign(name);
    item.pNode = nullptr;
    item.pParentNode = nullptr;
    item.nFlags = m_iDepth == 0 ? 0x1u : 0u;
    ++m_iDepth;
    m_pCurrTag = &item;
    return &item;
}

XML_TAGITEM *CXML::GetTag(int n) {
    if (n < 0 || m_iDepth - n < 1) return nullptr;
    const int at = (m_iDepth > kMaxDepth ? kMaxDepth : m_iDepth) - 1 - n;
    if (at < 0) return nullptr;
    return &m_arrTags[static_cast<std::size_t>(at)];
}

XML_TAGITEM *CXML::GetCurrTag() {
    if (m_iDepth > kMaxDepth) m_iDepth = kMaxDepth;
    if (m_iDepth <= 0) return nullptr;
    return &m_arrTags[static_cast<std::size_t>(m_iDepth - 1)];
}

void CXML::CloseTag() {
    if (m_iDepth > kMaxDepth) m_iDepth = kMaxDepth;
    if (m_iDepth <= 0) return;
    XML_TAGITEM &item = m_arrTags[static_cast<std::size_t>(m_iDepth - 1)];
    item.sTag.clear();
    item.pNode = nullptr;
    item.pParentNode = nullptr;
    item.nFlags = 0;
    --m_iDepth;
    m_pCurrTag = m_iDepth > 0 ? &m_arrTags[static_cast<std::size_t>(m_iDepth - 1)] : nullptr;
}

void CXML::Record(std::vector<XMLMessage> &list, const char *kind, const char *text, int result) {
    XMLMessage msg;
    msg.sCause = text != nullptr ? text : "";
    msg.iLine = m_iLine;
    msg.iCol = m_iCol;
    msg.iResult = result;
    msg.sText = StrPrintf("%s#%d:\n%s\n\nLine %d, Column %d\nFile %s", kind,
                          static_cast<int>(list.size()) + 1, msg.sCause.c_str(), m_iLine, m_iCol,
                          m_sFileName.c_str());
    LogTrace("XML", 0, "%s", msg.sText.c_str());
    list.push_back(std::move(msg));
}

int CXML::AddErr(const char *text, int result) {
    Record(m_arrErrors, "ERROR", text, result);
    return 0;
}

int CXML::AddWarn(const char *text) {
    if (m_nFlg & kIgnoreWarnings) return 0;
    Record(m_arrWarnings, "WARNING", text, 0);
    return 0;
}

void CXML::ShowBoxes() const {
    if (!(m_nFlg & kNoErrorBoxes)) {
        for (std::size_t i = 0; i < m_arrErrors.size() && i < kMaxBoxes; ++i) {
            ShowMsg(m_arrErrors[i].sText.c_str(), 2);
        }
    }
    if (m_nFlg & kWarningBoxes) {
        for (std::size_t i = 0; i < m_arrWarnings.size() && i < kMaxBoxes; ++i) {
            ShowMsg(m_arrWarnings[i].sText.c_str(), 1);
        }
    }
}

int CXML::LoadFile(const char *source, XMLEventFunc fn, void *user) {
    std::string file;
    const char *text = nullptr;
    std::size_t len = 0;
    int result = 0;
    bool bPrepared = false;
    if (m_nFlg & kMemory) {
        text = source != nullptr ? source : "";
        len = std::strlen(text);
        Clear();
        m_sFileName =
            StrPrintf("(%d Bytes RAM, %p)", static_cast<int>(len), static_cast<const void *>(text));
        bPrepared = true;
    } else {
        const char *name = source != nullptr ? source : "";
        const std::int64_t size = FileSizeOf(name);
        if (size < 0) {
            AddErr(StrPrintf("LoadFile: File '%s' does not exist", name).c_str(), -1);
            result = -1;
        } else if (size == 0) {
            AddErr(StrPrintf("LoadFile: File '%s' is empty", name).c_str(), -5);
            result = -5;
        } else {
            try {
                file.assign(static_cast<std::size_t>(size) + 10, '\0');
            } catch (const std::exception &) {
                AddErr(StrPrintf("LoadFile: Out of memory, file '%s' (%d bytes)", name,
                                 static_cast<int>(size))
                           .c_str(),
                       -2);
                result = -2;
            }
        }
        if (result == 0) {
            Clear();
            kvt::CFileReader reader;
            const int err = reader.Open(name);
            std::size_t got = 0;
            if (err != 0) {
                AddErr(StrPrintf("LoadFile: Cannot open file '%s' (%s)", name,
                                 kvt::SysErrorText(err).c_str())
                           .c_str(),
                       -3);
                result = -3;
            } else if (reader.Read(&file[0], static_cast<std::size_t>(size), &got) != 0 ||
                       got != static_cast<std::size_t>(size)) {
                AddErr(StrPrintf("LoadFile: Read error %d, file '%s' (%d bytes)",
                                 static_cast<int>(got), name, static_cast<int>(size))
                           .c_str(),
                       -4);
                result = -4;
            } else {
                m_sFileName = name;
                text = file.c_str();
                len = static_cast<std::size_t>(size);
                bPrepared = true;
            }
        }
    }
    if (bPrepared) {
        m_iLine = 1;
        m_iCol = 0;
        m_iCount = 0;
        if (m_pfnProgress != nullptr) m_pfnProgress(-1.0f, m_sFileName.c_str());
        Parser parser(*this, text, len, fn, user);
        bool bSkipOpenCheck = false;
        result = parser.Run(&bSkipOpenCheck);
        if (!bSkipOpenCheck && !(m_nFlg & kStopAtHook) && m_iDepth > 0) {
            std::string msg;
            if (m_iDepth == 1) {
                msg = "Tag not closed: " + m_arrTags[0].sTag;
            } else {
                msg = StrPrintf("%d Tag(s) not closed:\n", m_iDepth);
                for (int i = 0; i < m_iDepth && i < kMaxDepth; ++i) {
                    if (i > 0) msg += ", ";
                    msg += m_arrTags[static_cast<std::size_t>(i)].sTag;
                }
            }
            AddErr(msg.c_str(), kSyntaxFault);
            result = kSyntaxFault;
        }
    }
    std::string().swap(file);
    ShowBoxes();
    if (m_pfnProgress != nullptr) m_pfnProgress(200.0f, m_sFileName.c_str());
    return result;
}
