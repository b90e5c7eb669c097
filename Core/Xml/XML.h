// CXML: the event-driven reader of the system's XML dialect. It reads a file or a
// text in memory in one pass, keeps a stack of the open tags and reports what it
// meets (start tag, attribute, element text, end of a start tag, element close)
// to the caller's event function. No namespaces, CDATA, DTD or character sets:
// text is bytes.
#pragma once

#include <string>
#include <vector>

class CXML;

// The events of the reader, in the order in which the text delivers them.
enum class XMLEvent : int {
    OpenTag = 0,   // a start tag's name has been read and pushed
    NewAttr = 1,   // an attribute value is complete
    Data = 2,      // the text after a start tag is complete; also the state of collecting it
    EndTag = 3,    // the ">" of a start tag (or the "/>" of an element with attributes)
    CloseTag = 4,  // an element closes; its item is popped after the event
};

// One open tag of the reader's stack. A free item is all empty.
struct XML_TAGITEM {
    std::string sTag;             // the tag name, at most CXML::kMaxTagName characters
    void *pNode = nullptr;        // free for the event function (its node)
    void *pParentNode = nullptr;  // free for the event function (its parent's node)
    unsigned int nFlags = 0;      // 0x1 marks the outermost item; other bits are the caller's
};

// Called for every event with the reader and the caller's pointer. A negative
// result stops the reading.
using XMLEventFunc = int (*)(CXML *pXml, void *pUser);
// Called with the progress in percent (-1 at the start, 200 at the end) and the
// reader's file name. Its result is not used.
using XMLProgressFunc = int (*)(float fPercent, const char *fileName);

// One recorded error or warning.
struct XMLMessage {
    std::string sText;   // the formatted message ("ERROR#%d:\n%s\n\nLine %d, ...")
    std::string sCause;  // the text given to AddErr or AddWarn
    int iLine = 0;       // the reader's line when it was recorded
    int iCol = 0;        // the reader's column when it was recorded
    int iResult = 0;     // the load result that the fault gives (0 for warnings)
};

// The reader. One object serves one load at a time on one thread.
class CXML {
  public:
    // Flags read by the reader; other bits are free for the event function.
    enum : unsigned int {
        kNoErrorBoxes = 0x1,     // no message boxes for errors at the end of LoadFile
        kWarningBoxes = 0x2,     // message boxes for warnings at the end of LoadFile
        kStopAtHook = 0x8,       // stop once the hook node is set; no open-tag check
        kIgnoreWarnings = 0x20,  // AddWarn records nothing
        kMemory = 0x1000,        // LoadFile's source is the text itself
    };
    // Limits of the dialect, in characters.
    static constexpr int kMaxTagName = 64;
    static constexpr int kMaxAttrName = 63;
    static constexpr int kMaxText = 99999;
    static constexpr int kMaxDepth = 20;
    // Message boxes shown at most per list at the end of LoadFile.
    static constexpr int kMaxBoxes = 12;

    // Empty lists, flags 0, no progress function, then Clear.
    CXML();
    // Clear.
    virtual ~CXML();
    CXML(const CXML &) = delete;
    CXML &operator=(const CXML &) = delete;

    // Line, column, count and depth 0; the tag stack, hook node, file name,
    // attribute name and value and both message lists emptied. Flags and the
    // progress function stay.
    void Clear();

    // Reads source: a file name, or with flag kMemory the text itself (up to its
    // terminating zero; it is not changed). fn (may be null: no events) is called
    // with this reader and user for every event; a negative result of it stops the
    // reading and becomes the result, unless tags left open replace it by -103
    // (not checked after a stop during Data). Result: 0 read to the end, also after
    // a stop by kStopAtHook. Failures: -1 file missing, -2 no memory for it, -3 it
    // cannot be opened, -4 short read, -5 empty file, -103 a syntax fault, a limit
    // exceeded or tags left open. Every fault is recorded (GetErrors) and, without
    // kNoErrorBoxes, the first kMaxBoxes are shown in message boxes.
    int LoadFile(const char *source, XMLEventFunc fn, void *user);

    // Pushes a tag: the item at the current depth is cleared and gets name; the
    // outermost item gets flag 0x1; depth + 1. Result: the item (the reader keeps
    // it); null, with an error recorded, when name is longer than kMaxTagName or
    // kMaxDepth tags are open.
    XML_TAGITEM *AddTag(const char *name);
    // The item n places below the top (0 the top, 1 its parent); null when
    // depth - n is below 1 or n is negative.
    XML_TAGITEM *GetTag(int n);
    // The top item; null at depth 0.
    XML_TAGITEM *GetCurrTag();
    // Pops the top item (cleared); nothing at depth 0.
    void CloseTag();

    // Records text as an error: "ERROR#%d:\n%s\n\nLine %d, Column %d\nFile %s" with
    // the error's number, text, line, column and file name, logged on channel
    // "XML" at level 0. result is stored with it (see XMLMessage). Result: 0.
    int AddErr(const char *text, int result = 0);
    // The same for warnings ("WARNING#%d:..."); nothing with kIgnoreWarnings.
    int AddWarn(const char *text);

    // The errors and warnings recorded since the last Clear, in order.
    const std::vector<XMLMessage> &GetErrors() const { return m_arrErrors; }
    const std::vector<XMLMessage> &GetWarnings() const { return m_arrWarnings; }

    // Name of the attribute just completed.
    const char *GetAttrID() const { return m_sAttrID.c_str(); }
    // The attribute value (NewAttr) or the element text (Data), decoded.
    const char *GetAttrTxt() const { return m_sAttrTxt.c_str(); }
    // Its length in bytes (a decoded "&#x00;" makes a zero byte inside it).
    int GetAttrTxtLen() const { return static_cast<int>(m_sAttrTxt.size()); }
    // The file name; in memory mode "(%d Bytes RAM, %p)".
    const char *GetFileName() const { return m_sFileName.c_str(); }
    int GetDepth() const { return m_iDepth; }
    unsigned int GetFlg() const { return m_nFlg; }
    // Stores the flags. Result: value.
    unsigned int SetFlg(unsigned int value) {
        m_nFlg = value;
        return m_nFlg;
    }
    // 1-based line of the character last read.
    int GetLine() const { return m_iLine; }
    // Characters read since the last line feed.
    int GetCol() const { return m_iCol; }
    XMLEvent GetXMLEvent() const { return m_eEvent; }
    void *GetNodeTop() const { return m_pNodeTop; }
    // The hook node: set by the event function when it has built what was asked.
    void SetNodeTop(void *node) { m_pNodeTop = node; }
    void SetProgressFunc(XMLProgressFunc fn) { m_pfnProgress = fn; }

  private:
    class Parser;
    friend class Parser;

    void Record(std::vector<XMLMessage> &list, const char *kind, const char *text, int result);
    void ShowBoxes() const;

    std::vector<XMLMessage> m_arrErrors;
    std::vector<XMLMessage> m_arrWarnings;
    XMLEvent m_eEvent = XMLEvent::OpenTag;
    std::string m_sAttrID;
    std::string m_sAttrTxt;
    std::string m_sFileName;
    unsigned int m_nFlg = 0;
    int m_iLine = 0;
    int m_iCol = 0;
    int m_iCount = 0;
    int m_iDepth = 0;
    XML_TAGITEM *m_pCurrTag = nullptr;
    std::vector<XML_TAGITEM> m_arrTags;
    void *m_pNodeTop = nullptr;
    XMLProgressFunc m_pfnProgress = nullptr;
};
