/*
 * Tests CXML, an event-driven XML reader, with short texts, with damaged input and with real files
 * beside expat. Most tests load a text in memory mode or a file, and a callback with a user
 * pointer records what each event shows. The callback's result steers the load, so the same
 * recorder also serves to stop it. The fixture catches message boxes in a list and clears the log
 * lines before each of its tests. Expected texts, positions and result codes are compared exactly,
 * so a change in the wording or timing of an event shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/Xml/XML.h"
#include "Platform/MessageBox.h"
#include "tests/Core/Xml/RealXmlFiles.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::XmlElement;

// Every event as one short text: "O:tag", "A:name=value", "D:text", "E:tag", "C:tag".
struct Recorder {
    std::vector<std::string> arrEvents;
    // Counted from 0 within one load. The default -1 matches no recorded event, so nothing fails.
    int iFailAt = -1;  // index of the event that returns iFailValue
    int iFailValue = -7;
};

int RecordEvent(CXML *x, void *user) {
    auto *rec = static_cast<Recorder *>(user);
    // The current tag can be null, so the name is made with a fallback before the event is looked
    // at.
    const XML_TAGITEM *tag = x->GetCurrTag();
    const std::string name = tag != nullptr ? tag->sTag : "(null)";
    switch (x->GetXMLEvent()) {
        case XMLEvent::OpenTag:
            rec->arrEvents.push_back("O:" + name);
            break;
        case XMLEvent::NewAttr:
            rec->arrEvents.push_back(std::string("A:") + x->GetAttrID() + "=" + x->GetAttrTxt());
            break;
        case XMLEvent::Data:
            rec->arrEvents.push_back(std::string("D:") + x->GetAttrTxt());
            break;
        case XMLEvent::EndTag:
            rec->arrEvents.push_back("E:" + name);
            break;
        case XMLEvent::CloseTag:
            rec->arrEvents.push_back("C:" + name);
            break;
    }
    // The event has been recorded by now, so its index is the size less one; the failing event
    // itself still appears in the list.
    if (static_cast<int>(rec->arrEvents.size()) - 1 == rec->iFailAt) return rec->iFailValue;
    return 0;
}

std::string Join(const std::vector<std::string> &v) {
    std::string s;
    for (const std::string &e : v) s += (s.empty() ? "" : " ") + e;
    return s;
}

// The elements of a text as CXML reports them, in the form of ExpatElements.
struct ElementCollector {
    std::vector<XmlElement> arrElements;
};

// Builds the flat element list from the events. The tag's pNode carries the element's index plus
// one from OpenTag to the later events: the first element stores 1, so that null can mean that no
// element belongs to the tag. An index also stays valid when the vector grows, which a pointer
// would not.
int CollectElement(CXML *x, void *user) {
    auto *col = static_cast<ElementCollector *>(user);
    XML_TAGITEM *tag = x->GetCurrTag();
    // Comments, declarations and processing instructions are left out, since expat's list holds
    // elements only.
    if (tag == nullptr || tag->sTag[0] == '!' || tag->sTag[0] == '?') return 0;
    switch (x->GetXMLEvent()) {
        case XMLEvent::OpenTag: {
            // Tag 1 is the one just outside the current tag. It is marked as soon as a child
            // opens, so that its text can be dropped when it closes.
            XML_TAGITEM *parent = x->GetTag(1);
            if (parent != nullptr && parent->pNode != nullptr) {
                col->arrElements[reinterpret_cast<std::size_t>(parent->pNode) - 1].bHasChildren =
                    true;
            }
            XmlElement e;
            e.sName = tag->sTag;
            e.iLine = x->GetLine();
            col->arrElements.push_back(e);
            tag->pNode = reinterpret_cast<void *>(col->arrElements.size());
            break;
        }
        case XMLEvent::NewAttr:
            // The length is passed along, so the copy does not depend on finding a terminator.
            col->arrElements[reinterpret_cast<std::size_t>(tag->pNode) - 1].arrAttrs.emplace_back(
                x->GetAttrID(), std::string(x->GetAttrTxt(), x->GetAttrTxtLen()));
            break;
        case XMLEvent::Data:
            col->arrElements[reinterpret_cast<std::size_t>(tag->pNode) - 1].sText.append(
                x->GetAttrTxt(), x->GetAttrTxtLen());
            break;
        case XMLEvent::CloseTag: {
            XmlElement &e = col->arrElements[reinterpret_cast<std::size_t>(tag->pNode) - 1];
            // CXML does not deliver the text after a child while expat does, so the text of such
            // elements is dropped on both sides to make them comparable.
            if (e.bHasChildren) e.sText.clear();
            break;
        }
        default:
            break;
    }
    return 0;
}

// Message boxes are recorded; log lines are collected.
class XMLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink answers with the default button, so no box waits for a user.
        m_oldSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            m_arrBoxes.push_back(r);
            return r.eDefault;
        });
        kvt_test::ClearLoggedLines();
    }
    // The sink holds a pointer to this fixture and must not stay installed after the fixture is
    // gone.
    void TearDown() override { kvt::SetMessageSink(m_oldSink); }

    // Reads text in memory mode with the given extra flags; the events go to m_rec.
    int Read(const std::string &text, unsigned int flags = CXML::kNoErrorBoxes) {
        // Clearing the events makes iFailAt count from the start of this load; iFailAt itself is
        // kept, so a test sets it before the call.
        m_rec.arrEvents.clear();
        m_xml.SetFlg(CXML::kMemory | flags);
        return m_xml.LoadFile(text.c_str(), RecordEvent, &m_rec);
    }
    std::string FirstCause() const {
        // Later errors often only follow from the first, so the tests look at that one.
        return m_xml.GetErrors().empty() ? "" : m_xml.GetErrors()[0].sCause;
    }

    CXML m_xml;
    Recorder m_rec;
    std::vector<kvt::MsgRequest> m_arrBoxes;
    kvt::MsgSink m_oldSink;
};

// Each pair is a text and its complete event list. An empty "D:" is a real event: in "<a><b>" the
// text of a ends at the "<" of b and is delivered with no characters. An empty element such as
// "<b/>" gives no EndTag, but "<e />" and one with attributes do.
TEST_F(XMLTest, EventSequences) {
    struct Case {
        const char *text;
        const char *events;
    } cases[] = {
        {"<a><b>x</b></a>", "O:a E:a D: O:b E:b D:x C:b C:a"},
        {"<a k=\"v\">t</a>", "O:a A:k=v E:a D:t C:a"},
        {"<a k='v' l=\"w\"></a>", "O:a A:k=v A:l=w E:a D: C:a"},
        // text after an end tag or an empty element is not delivered
        {"<a><b/>lost<c></c>lost too</a>", "O:a E:a D: O:b C:b O:c E:c D: C:c C:a"},
        // an end tag closes its element without regard to case
        {"<Item></ITEM>", "O:Item E:Item D: C:Item"},
        // "/>" after an attribute, and after white space with or without one
        {"<r><e a=\"1\"/></r>", "O:r E:r D: O:e A:a=1 E:e C:e D: C:r"},
        {"<r><e a=\"1\" /> t <f/></r>", "O:r E:r D: O:e A:a=1 E:e C:e D: t  O:f C:f C:r"},
        {"<r><e /></r>", "O:r E:r D: O:e E:e C:e D: C:r"},
        // attributes after line breaks and tabs, carriage returns inside a start tag
        {"<e\na=\"1\"\r\nb=\"2\"\tc=\"3\"></e>", "O:e A:a=1 A:b=2 A:c=3 E:e D: C:e"},
        // line breaks inside a value are kept
        {"<e a=\"x\ny\"/>", "O:e A:a=x\ny E:e C:e"},
        // "?" and "!" tags are popped without CloseTag; a DOCTYPE runs to the end
        // of its first declaration, the next one is read as a tag of its own
        {"<?xml version=\"1.0\"?><a/>", "O:?xml E:?xml O:a C:a"},
        {"<!DOCTYPE a [\n<!ELEMENT a EMPTY>\n<!ATTLIST a k CDATA \"1\">]><a/>",
         "O:!DOCTYPE E:!DOCTYPE O:!ATTLIST E:!ATTLIST O:a C:a"},
        // comments run to their "-->", whatever they hold
        {"<a><!-- <b> & </c> --></a>", "O:a E:a D: O:!-- E:!-- D: C:a"},
        {"<a>x<!--y-->z</a>", "O:a E:a D:x O:!-- E:!-- D:z C:a"},
        {"<!--<x>--><a/>", "O:!-- E:!-- O:a C:a"},
        // entities
        {"<a>&lt;&gt;&amp;&apos;&quot;&#x41;&#X4a;</a>", "O:a E:a D:<>&'\"AJ C:a"},
        {"<a k=\"&quot;&#x41;&amp;\"/>", "O:a A:k=\"A& E:a C:a"},
        // other "&" forms keep the "&" alone
        {"<a>&#65; &#x4; &#x41 &Amp; &x & ok</a>", "O:a E:a D:&#65; &#x4; &#x41 &Amp; &x & ok C:a"},
        {"<a k=\"a&b\"/>", "O:a A:k=a&b E:a C:a"},
        // a backslash keeps itself and the next character
        {"<a k=\"x\\\"y\" l=\"\\&quot;\"/>", "O:a A:k=x\\\"y A:l=\\&quot; E:a C:a"},
        // text before the first tag is ignored
        {"junk <a>1</a>", "O:a E:a D:1 C:a"},
        // digits may begin a name
        {"<1a.b-c:d></1a.b-c:d>", "O:1a.b-c:d E:1a.b-c:d D: C:1a.b-c:d"},
    };
    // For the entity cases, "&#x41;" is 65, "A", and "&#X4a;" is 74, "J". A decimal reference, a
    // single hex digit or a missing semicolon leaves the characters as they are.
    for (const Case &c : cases) {
        EXPECT_EQ(Read(c.text), 0) << c.text << "\n" << FirstCause();
        EXPECT_EQ(Join(m_rec.arrEvents), c.events) << c.text;
    }
}

// Checks what a callback can see of the enclosing tags: index 0 is the current tag, 1 the one
// around it, and the depth includes the current tag.
TEST_F(XMLTest, TagStackDuringEvents) {
    struct Seen {
        int iDepth;
        std::string sTop, sParent;
        unsigned int nFlags;
    };
    std::vector<Seen> seen;
    // A lambda without captures can be passed as a plain function, so the result vector travels
    // through the user pointer.
    auto fn = [](CXML *x, void *user) {
        auto *v = static_cast<std::vector<Seen> *>(user);
        if (x->GetXMLEvent() != XMLEvent::OpenTag) return 0;
        Seen s{x->GetDepth(), x->GetCurrTag()->sTag, x->GetTag(1) ? x->GetTag(1)->sTag : "-",
               x->GetCurrTag()->nFlags};
        v->push_back(s);
        return 0;
    };
    m_xml.SetFlg(CXML::kMemory);
    ASSERT_EQ(m_xml.LoadFile("<a><b><c/></b></a>", fn, &seen), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].iDepth, 1);
    EXPECT_EQ(seen[0].sParent, "-");
    // The flag is already set at OpenTag: 1 for "<a>", which has an end tag, and 0 for the empty
    // "<c/>".
    EXPECT_EQ(seen[0].nFlags, 1u);
    EXPECT_EQ(seen[2].iDepth, 3);
    EXPECT_EQ(seen[2].sTop, "c");
    EXPECT_EQ(seen[2].sParent, "b");
    EXPECT_EQ(seen[2].nFlags, 0u);
    // Once the load is over the stack is empty and there is no current tag.
    EXPECT_EQ(m_xml.GetDepth(), 0);
    EXPECT_EQ(m_xml.GetCurrTag(), nullptr);
    // the stack by hand
    CXML x;
    EXPECT_EQ(x.GetTag(0), nullptr);
    // Closing with nothing open is allowed and leaves the depth at 0.
    x.CloseTag();
    EXPECT_EQ(x.GetDepth(), 0);
    ASSERT_NE(x.AddTag("p"), nullptr);
    ASSERT_NE(x.AddTag("q"), nullptr);
    EXPECT_EQ(x.GetTag(0)->sTag, "q");
    EXPECT_EQ(x.GetTag(1)->sTag, "p");
    // An index beyond the outermost tag or below 0 gives null, so callers can probe for a parent
    // without asking for the depth.
    EXPECT_EQ(x.GetTag(2), nullptr);
    EXPECT_EQ(x.GetTag(-1), nullptr);
    x.CloseTag();
    EXPECT_EQ(x.GetCurrTag()->sTag, "p");
}

// Lines and columns count from 1, and the column is that of the last character read. In the second
// line two blanks come first, "<" is column 3, "b" 4, and the closing quote of k is column 10.
TEST_F(XMLTest, LineAndColumn) {
    std::vector<std::pair<int, int>> at;
    auto fn = [](CXML *x, void *user) {
        static_cast<std::vector<std::pair<int, int>> *>(user)->emplace_back(x->GetLine(),
                                                                            x->GetCol());
        return 0;
    };
    m_xml.SetFlg(CXML::kMemory);
    ASSERT_EQ(m_xml.LoadFile("<a>\n  <b k=\"1\"\n/></a>", fn, &at), 0);
    // OpenTag a after "<a", EndTag at ">", Data at "<" of b, OpenTag b, NewAttr at
    // the closing quote, EndTag and CloseTag after "/>", Data of a at "<",
    // CloseTag a.
    std::vector<std::pair<int, int>> want = {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {2, 10},
                                             {3, 2}, {3, 2}, {3, 3}, {3, 6}};
    // EndTag and CloseTag of "<b .../>" share one position, as both are sent after the "/>" has
    // been read.
    EXPECT_EQ(at, want);
}

// A quoted excerpt in a message runs from the place of the fault to the end of the text; for
// attributes it begins with the blank before the name. In "<?xml?>" the second "?" becomes part of
// the name, so the tag counts as still open at the end.
TEST_F(XMLTest, SyntaxFaults) {
    struct Case {
        const char *text;
        const char *cause;
        int line;
    } cases[] = {
        {"<a>< b></a>", "Missing tag in '< b></a>'", 1},
        {"<a><-b/></a>", "Tag contains invalid character '-' in '<-b/></a>'", 1},
        {"<a/b></a>", "Invalid character 'b' after tag closing slash in '<a/b></a>'", 1},
        {"<a x=\"1\"/b>", "Invalid character 'b' after tag closing slash in ' x=\"1\"/b>'", 1},
        {"<a /b>", "Invalid character 'b' after tag closing slash in ' /b>'", 1},
        {"</a>", "Closing Tag has no parent in '</a>'", 1},
        {"<a>\n</b>", "Closing Tag mismatch, expected 'a' in '</b>'", 2},
        {"<a x =\"1\"/>", "Attribute contains invalid character ' ' in ' x =\"1\"/>'", 1},
        {"<a checked>", "Attribute contains invalid character '>' in ' checked>'", 1},
        {"<a x=1/>", "Value is missing opening quote, found '1' in ' x=1/>'", 1},
        {"<a x=\"1\n", "Value for attribute 'x' is  missing closing quote", 2},
        {"<a>", "Tag not closed: a", 1},
        {"<a><b>", "2 Tag(s) not closed:\na, b", 1},
        {"<?xml?><a/>", "Tag not closed: ?xml?", 1},
        {"<!--x", "Tag not closed: !--", 1},
        // the text ends inside a tag name, after an attribute name, after "="
        {"\na*/><!!", "Tag not closed: !!", 2},
        {"<r><a", "2 Tag(s) not closed:\nr, a", 1},
        {"<a k", "Tag not closed: a", 1},
        {"<a k=", "Tag not closed: a", 1},
        {"<a k=\"1\"/", "Tag not closed: a", 1},
    };
    // Only the first error is compared, because a fault inside open tags adds a second one about
    // them.
    for (const Case &c : cases) {
        EXPECT_EQ(Read(c.text), -103) << c.text;
        ASSERT_FALSE(m_xml.GetErrors().empty()) << c.text;
        EXPECT_EQ(FirstCause(), c.cause) << c.text;
        EXPECT_EQ(m_xml.GetErrors()[0].iLine, c.line) << c.text;
        EXPECT_EQ(m_xml.GetErrors()[0].iResult, -103) << c.text;
    }
    // The message and its log line; a fault with tags open adds the open-tag error.
    EXPECT_EQ(Read("<r>\n <a>\n</b>"), -103);
    // The list holds just the two errors of this load: memory loads begin with an empty list, and
    // the numbering restarts at 1. Open tags are named from the outside in.
    ASSERT_EQ(m_xml.GetErrors().size(), 2u);
    EXPECT_EQ(m_xml.GetErrors()[0].sText,
              std::string("ERROR#1:\nClosing Tag mismatch, expected 'a' in '</b>'\n\nLine 3, "
                          "Column 4\nFile ") +
                  m_xml.GetFileName());
    EXPECT_EQ(m_xml.GetErrors()[1].sCause, "2 Tag(s) not closed:\nr, a");
    EXPECT_EQ(m_xml.GetErrors()[1].sText.rfind("ERROR#2:\n", 0), 0u);
    std::vector<std::string> logged = kvt_test::LoggedTexts("XML");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("ERROR#2:"), std::string::npos);
}

// Tests each limit on both sides: the longest accepted input passes and one more fails.
TEST_F(XMLTest, Limits) {
    const std::string name64(64, 'n');
    const std::string name65(65, 'n');
    EXPECT_EQ(Read("<" + name64 + "/>"), 0);
    EXPECT_EQ(Read("<" + name65 + "/>"), -103);
    EXPECT_EQ(FirstCause(), "Tagname '" + name65 + "' is too long (max 64)");

    std::string deep, deep21;
    for (int i = 0; i < 20; ++i) deep += "<t>";
    for (int i = 0; i < 20; ++i) deep += "</t>";
    EXPECT_EQ(Read(deep), 0);
    // The 20 nested t fit alone; with u around them the innermost one would be tag 21.
    EXPECT_EQ(Read("<u>" + deep + "</u>"), -103);
    EXPECT_EQ(FirstCause(), "Too many nested tags in 't' (max depth 20)");

    const std::string attr63(63, 'a');
    const std::string attr64(64, 'a');
    EXPECT_EQ(Read("<e " + attr63 + "=\"1\"/>"), 0);
    EXPECT_EQ(Read("<e " + attr64 + "=\"1\"/>"), -103);
    // The message shows only the first 50 characters of a name that is too long.
    EXPECT_EQ(
        FirstCause().rfind("Attribute name '" + attr64.substr(0, 50) + "' is too long (max 63", 0),
        0u);

    const std::string v99999(99999, 'v');
    EXPECT_EQ(Read("<e k=\"" + v99999 + "\"/>"), 0);
    // The event text is "A:" and "k=" before the value, so 2 + 2 + 99999 characters. Event 0 is
    // OpenTag.
    EXPECT_EQ(m_rec.arrEvents[1].size(), 2u + 2u + 99999u);
    EXPECT_EQ(Read("<e k=\"" + v99999 + "w\"/>"), -103);
    EXPECT_EQ(FirstCause(), "Value for attribute 'k' is too long (max 99999 characters)");
    // "&amp;" is decoded to one character, and that one already makes 100000.
    EXPECT_EQ(Read("<e k=\"" + v99999 + "&amp;\"/>"), -103);

    EXPECT_EQ(Read("<e>" + v99999 + "</e>"), 0);
    // A line break counts as a character of the text like any other.
    EXPECT_EQ(Read("<e>" + v99999 + "\n</e>"), -103);
    EXPECT_EQ(FirstCause(), "Text of element 'e' is too long (max 99999 characters)");
    // text outside every element is not kept, so it has no limit
    EXPECT_EQ(Read("<?x y?>" + v99999 + v99999 + "<e/>"), 0);
}

TEST_F(XMLTest, FileMode) {
    kvt_test::TempDrive drive;
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("ok.xml"), "<a k=\"1\">t</a>"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("empty.xml"), ""));
    // No flags are set here, so the argument is a path and errors do show boxes.
    CXML x;
    Recorder rec;
    // "C:/" leads to the temporary drive, where the same file was written through drive.Path.
    EXPECT_EQ(x.LoadFile("C:/ok.xml", RecordEvent, &rec), 0);
    EXPECT_EQ(Join(rec.arrEvents), "O:a A:k=1 E:a D:t C:a");
    EXPECT_STREQ(x.GetFileName(), "C:/ok.xml");
    EXPECT_TRUE(m_arrBoxes.empty());

    struct Case {
        const char *path;
        int result;
        const char *cause;
    } cases[] = {
        {"C:/missing.xml", -1, "LoadFile: File 'C:/missing.xml' does not exist"},
        {"", -1, "LoadFile: File '' does not exist"},
        {"C:/empty.xml", -5, "LoadFile: File 'C:/empty.xml' is empty"},
    };
    for (const Case &c : cases) {
        // A new reader per case, since these early failures add to the error list instead of
        // starting a new one.
        CXML y;
        m_arrBoxes.clear();
        EXPECT_EQ(y.LoadFile(c.path, RecordEvent, &rec), c.result) << c.path;
        ASSERT_EQ(y.GetErrors().size(), 1u);
        EXPECT_EQ(y.GetErrors()[0].sCause, c.cause);
        EXPECT_EQ(y.GetErrors()[0].iResult, c.result);
        ASSERT_EQ(m_arrBoxes.size(), 1u);
        // The box shows the same full text that is kept in the error list, not just the cause.
        EXPECT_EQ(m_arrBoxes[0].sText, y.GetErrors()[0].sText);
        EXPECT_EQ(m_arrBoxes[0].eIcon, kvt::EMsgIcon::kError);
    }
    // the early failures keep the messages of earlier loads; flag 0x1 shows no box
    m_arrBoxes.clear();
    x.SetFlg(CXML::kNoErrorBoxes);
    EXPECT_EQ(x.LoadFile("C:/missing.xml", nullptr, nullptr), -1);
    EXPECT_EQ(x.LoadFile("C:/empty.xml", nullptr, nullptr), -5);
    // The successful load left no error, and both failures are kept and numbered on, the second as
    // ERROR#2.
    EXPECT_EQ(x.GetErrors().size(), 2u);
    EXPECT_EQ(x.GetErrors()[1].sText.rfind("ERROR#2:", 0), 0u);
    EXPECT_TRUE(m_arrBoxes.empty());
    // a folder cannot be read as a file
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("dir/f"), "x"));
    CXML z;
    z.SetFlg(CXML::kNoErrorBoxes);
    const int r = z.LoadFile("C:/dir", nullptr, nullptr);
    // Opening or reading may be the step that fails for a folder, so both result codes are
    // accepted.
    EXPECT_TRUE(r == -3 || r == -4) << r;
    ASSERT_EQ(z.GetErrors().size(), 1u);
    EXPECT_EQ(z.GetErrors()[0].sCause.rfind("LoadFile: ", 0), 0u);
}

TEST_F(XMLTest, AtMostTwelveBoxesAndWarnings) {
    CXML x;
    auto fn = [](CXML *xml, void *) {
        if (xml->GetXMLEvent() != XMLEvent::OpenTag) return 0;
        // 15 calls are more than the limit of 12 boxes, so the test can tell the number recorded
        // from the number shown.
        for (int i = 0; i < 15; ++i) {
            xml->AddErr("e");
            xml->AddWarn("w");
        }
        return 0;
    };
    x.SetFlg(CXML::kMemory);
    // Errors added by the callback do not fail the load; only its result could, and that is 0.
    EXPECT_EQ(x.LoadFile("<a/>", fn, nullptr), 0);
    EXPECT_EQ(x.GetErrors().size(), 15u);
    EXPECT_EQ(m_arrBoxes.size(), 12u);
    // Entry 14 is number 15. The file name of a memory load gives the size of the text, 4 bytes
    // for "<a/>".
    EXPECT_EQ(x.GetWarnings()[14].sText.rfind(
                  "WARNING#15:\nw\n\nLine 1, Column 3\nFile (4 Bytes RAM, ", 0),
              0u)
        << x.GetWarnings()[14].sText;
    m_arrBoxes.clear();
    x.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes | CXML::kWarningBoxes);
    EXPECT_EQ(x.LoadFile("<a/>", fn, nullptr), 0);
    // The box count starts again with each load, so the 12 boxes of the first load do not use up
    // those of the second.
    ASSERT_EQ(m_arrBoxes.size(), 12u);
    EXPECT_EQ(m_arrBoxes[0].sText.rfind("WARNING#1:", 0), 0u);
    m_arrBoxes.clear();
    x.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes | CXML::kWarningBoxes | CXML::kIgnoreWarnings);
    EXPECT_EQ(x.LoadFile("<a/>", fn, nullptr), 0);
    // With this flag warnings are not even recorded, so the box flag beside it has nothing to
    // show.
    EXPECT_TRUE(x.GetWarnings().empty());
    EXPECT_TRUE(m_arrBoxes.empty());
}

// The progress function gets no user pointer, so its record is global and is cleared before each
// use.
std::vector<float> g_progress;
int RecordProgress(float f, const char *) {
    g_progress.push_back(f);
    return 0;
}

// A load that gets as far as reading reports -1 first, then percentages, then 200 at the end. For
// 1000 characters the step is 100, not 1000 / 200 = 5, which gives ten reports from 10 to 100.
TEST_F(XMLTest, Progress) {
    // The 7 characters taken off are those of "<a>" and "</a>".
    std::string text = "<a>" + std::string(1000 - 7, 'x') + "</a>";
    ASSERT_EQ(text.size(), 1000u);
    g_progress.clear();
    m_xml.SetProgressFunc(RecordProgress);
    EXPECT_EQ(Read(text), 0);
    std::vector<float> want = {-1.0f};
    for (int i = 1; i <= 10; ++i) want.push_back(i * 10.0f);
    want.push_back(200.0f);
    EXPECT_EQ(g_progress, want);
    // a larger text steps by length / 200; a failed load still ends with 200
    g_progress.clear();
    CXML y;
    y.SetProgressFunc(RecordProgress);
    y.SetFlg(CXML::kNoErrorBoxes);
    EXPECT_EQ(y.LoadFile("C:/nowhere/x.xml", nullptr, nullptr), -1);
    // A missing file is found before the -1 report, so only the final 200 is left.
    EXPECT_EQ(g_progress, std::vector<float>({200.0f}));
    g_progress.clear();
    std::string big = "<a>" + std::string(40000 - 7, 'x') + "</a>";
    EXPECT_EQ(Read(big), 0);
    // 40000 / 200 gives a step of 200 characters: the first report, 200 percentages and the last
    // one.
    EXPECT_EQ(g_progress.size(), 1u + 200u + 1u);
    m_xml.SetProgressFunc(nullptr);
}

// A callback can name a tag as the hook node, and with kStopAtHook the load ends right after that
// event.
TEST_F(XMLTest, StopAtHookNode) {
    auto fn = [](CXML *x, void *user) {
        auto *seen = static_cast<std::vector<std::string> *>(user);
        if (x->GetXMLEvent() == XMLEvent::OpenTag) {
            seen->push_back(x->GetCurrTag()->sTag);
            if (x->GetCurrTag()->sTag == "want") x->SetNodeTop(x->GetCurrTag());
        }
        return 0;
    };
    std::vector<std::string> seen;
    m_xml.SetFlg(CXML::kMemory | CXML::kStopAtHook);
    // The text has no "</r>", yet the result is 0: stopping at the hook skips the check for open
    // tags. Neither b nor c is reached.
    EXPECT_EQ(m_xml.LoadFile("<r><a/><want k=\"1\"><b/></want><c/>", fn, &seen), 0);
    EXPECT_EQ(Join(seen), "r a want");
    EXPECT_TRUE(m_xml.GetErrors().empty());
    EXPECT_NE(m_xml.GetNodeTop(), nullptr);
    std::vector<std::string> logged = kvt_test::LoggedTexts("XML");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Exit after creating requested hook node");
    // without the flag the hook node changes nothing; the next load clears it
    seen.clear();
    // SetFlg replaces the whole set, so leaving kStopAtHook out turns it off.
    m_xml.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
    EXPECT_EQ(m_xml.LoadFile("<r><want/><c/></r>", fn, &seen), 0);
    EXPECT_EQ(Join(seen), "r want c");
    seen.clear();
    EXPECT_EQ(m_xml.LoadFile("<r/>", fn, &seen), 0);
    EXPECT_EQ(m_xml.GetNodeTop(), nullptr);
}

// Stops the load at each of the seven events in turn. The recorder's -7 comes through only from
// the Data event; in the other cases the tag still on the stack adds an error, and its -103 is
// returned instead.
TEST_F(XMLTest, NegativeEventResultStops) {
    const char *text = "<a k=\"1\">t<b/></a>";
    // events: O:a A:k=1 E:a D:t O:b C:b C:a
    struct Case {
        int at;
        int result;
        const char *events;
    } cases[] = {
        {0, -103, "O:a"},  // tags left open replace the result
        {1, -103, "O:a A:k=1"},
        {2, -103, "O:a A:k=1 E:a"},
        {3, -7, "O:a A:k=1 E:a D:t"},  // during Data: no open-tag check
        {4, -103, "O:a A:k=1 E:a D:t O:b"},
        {5, -103, "O:a A:k=1 E:a D:t O:b C:b"},
        {6, -103, "O:a A:k=1 E:a D:t O:b C:b C:a"},  // a is still open,
    };
    for (const Case &c : cases) {
        m_rec.iFailAt = c.at;
        EXPECT_EQ(Read(text), c.result) << c.at;
        EXPECT_EQ(Join(m_rec.arrEvents), c.events) << c.at;
    }
    m_rec.iFailAt = -1;
}

// The real files, in file and memory mode, element by element beside expat.
void CompareWithExpat(const std::string &path, const std::string &expatText, int skipAllowed) {
    std::vector<XmlElement> want;
    std::string error;
    ASSERT_TRUE(kvt_test::ExpatElements(expatText, &want, &error)) << path << ": " << error;
    const std::string text = kvt_test::ReadFileBytes(path);
    for (int memory = 0; memory < 2; ++memory) {
        CXML x;
        ElementCollector col;
        x.SetFlg(CXML::kNoErrorBoxes | (memory ? CXML::kMemory : 0u));
        const int r = x.LoadFile(memory ? text.c_str() : path.c_str(), CollectElement, &col);
        ASSERT_EQ(r, 0) << path << (x.GetErrors().empty() ? "" : x.GetErrors()[0].sText);
        // Must stop here on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(col.arrElements.size(), want.size()) << path;
        int differ = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            // The comparison leaves out the line number, which serves only for the messages.
            if (col.arrElements[i] == want[i]) continue;
            ++differ;
            if (differ > skipAllowed) {
                ADD_FAILURE() << path << " element " << i << " <" << want[i].sName << "> at line "
                              << want[i].iLine;
                break;
            }
            // the one kind of difference allowed: a backslash before "&quot;"
            bool backslashQuote = false;
            for (const auto &a : col.arrElements[i].arrAttrs) {
                // CXML keeps a backslash and the "&" after it, so "quot;" is left as text, while
                // expat decodes the entity to a quote.
                backslashQuote |= a.second.find("\\&quot;") != std::string::npos;
            }
            EXPECT_TRUE(backslashQuote) << path << " line " << want[i].iLine;
        }
        // Fewer differences than allowed fail as well, so a change in how backslashes are read is
        // noticed.
        EXPECT_EQ(differ, skipAllowed) << path;
    }
}

TEST_F(XMLTest, MimeDatabaseReadsAsExpatReadsIt) {
    const std::string path = kvt_test::MimeDatabasePath();
    ASSERT_FALSE(kvt_test::ReadFileBytes(path).empty())
        << path << " is missing: scripts/install-deps installs shared-mime-info";
    // 15 elements of the installed database hold a backslash before "&quot;"; another edition of
    // the file may need another number.
    CompareWithExpat(path, kvt_test::ReadFileBytes(path), 15);
}

TEST_F(XMLTest, IsoCodesReadAsExpatReadsThem) {
    const std::vector<std::string> paths = kvt_test::IsoCodesPaths();
    ASSERT_GE(paths.size(), 8u) << "scripts/install-deps installs iso-codes";
    for (const std::string &path : paths) {
        const std::string text = kvt_test::ReadFileBytes(path);
        // An installed table may be empty. expat has nothing to compare then, so the result for an
        // empty file is checked instead.
        if (text.empty()) {
            CXML x;
            x.SetFlg(CXML::kNoErrorBoxes);
            EXPECT_EQ(x.LoadFile(path.c_str(), nullptr, nullptr), -5) << path;
            ASSERT_EQ(x.GetErrors().size(), 1u);
            EXPECT_EQ(x.GetErrors()[0].sCause, "LoadFile: File '" + path + "' is empty");
            continue;
        }
        std::string forExpat = text;
        if (path.find("iso_3166-2") != std::string::npos) {
            std::vector<XmlElement> ignored;
            std::string error;
            // Makes sure that expat really rejects the raw text, so the escaping is not kept once
            // it is no longer needed.
            EXPECT_FALSE(kvt_test::ExpatElements(text, &ignored, &error));
            // The escaped copy goes to expat alone; CXML reads the original, where a bare "&"
            // stands for itself, so both end with the same characters.
            forExpat = kvt_test::EscapeBareAmpersands(text);
        }
        CompareWithExpat(path, forExpat, 0);
    }
}

TEST_F(XMLTest, DamagedMimeDatabase) {
    const std::string text = kvt_test::ReadFileBytes(kvt_test::MimeDatabasePath());
    ASSERT_FALSE(text.empty());
    // line of a byte offset
    auto lineAt = [&](std::size_t off) {
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + off, '\n'));
    };
    // cut in the middle of the file: tags stay open
    {
        const std::string cut = text.substr(0, text.size() / 2);
        CXML x;
        x.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
        EXPECT_EQ(x.LoadFile(cut.c_str(), nullptr, nullptr), -103);
        ASSERT_FALSE(x.GetErrors().empty());
        // Looks at the last error, because the cut can fall anywhere and may cause another fault
        // first.
        EXPECT_NE(x.GetErrors().back().sCause.find("not closed"), std::string::npos);
        EXPECT_EQ(x.GetErrors().back().iLine, lineAt(cut.size()));
    }
    // a stray end tag after the first glob
    {
        const std::size_t at = text.find("<glob ");
        ASSERT_NE(at, std::string::npos);
        // The tag goes in just before the first "<glob ", where mime-type is the innermost open
        // element.
        const std::string stray = text.substr(0, at) + "</x>" + text.substr(at);
        CXML x;
        x.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
        EXPECT_EQ(x.LoadFile(stray.c_str(), nullptr, nullptr), -103);
        ASSERT_FALSE(x.GetErrors().empty());
        EXPECT_EQ(
            x.GetErrors()[0].sCause.rfind("Closing Tag mismatch, expected 'mime-type' in '</x>", 0),
            0u);
        // The inserted tag has no line break and the text before it is unchanged, so the line
        // found in the original still holds.
        EXPECT_EQ(x.GetErrors()[0].iLine, lineAt(at));
    }
    // cut inside an attribute value
    {
        // The searched text has 9 characters, so adding 12 keeps the opening quote and three
        // characters of the value.
        const std::size_t at = text.find("pattern=\"") + 12;
        const std::string cut = text.substr(0, at);
        CXML x;
        x.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
        EXPECT_EQ(x.LoadFile(cut.c_str(), nullptr, nullptr), -103);
        EXPECT_EQ(x.GetErrors()[0].sCause,
                  "Value for attribute 'pattern' is  missing closing quote");
        EXPECT_EQ(x.GetErrors()[0].iLine, lineAt(at));
    }
}

}  // namespace
