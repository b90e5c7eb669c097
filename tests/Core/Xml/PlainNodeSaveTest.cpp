/*
 * Tests saving node trees as XML files, reading them back, and converting single values and texts.
 * The fixture's tests mostly build a tree under top, write it with PlainNode::SaveXML to a
 * temporary drive and compare the bytes, the count returned, the log lines and the message boxes.
 * Clock and machine name are fixed in SetUp because both go into the first line of a saved file.
 * The round trip loads a file through CXML and SysDefXmlEvent, saves it, loads the result and
 * compares the two trees with TreeDiff. The PlainNodeText tests call the conversion functions
 * directly and need no drive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Core/Xml/RootPlainNode.h"
#include "Core/Xml/SysDefXmlEvent.h"
#include "Core/Xml/XML.h"
#include "Platform/DrivePath.h"
#include "Platform/FileSystem.h"
#include "Platform/MessageBox.h"
#include "Platform/WorkingFolder.h"
#include "tests/Core/Xml/RealXmlFiles.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace {

// Loads the XML file at path into root as the system-definition loader does: the
// whole file into a CTxt, then the reader in memory mode with SysDefXmlEvent.
int LoadTree(const std::string &path, RootPlainNode &root, std::string *error = nullptr) {
    CTxt text;
    // -99 stands for a file that could not be read into the text; the XML reader has not run then.
    if (text.LoadFromFile(path.c_str()) < 0) return -99;
    root.ReleaseAllNodes();
    CXML xml;
    xml.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
    const int r = xml.LoadFile(text, SysDefXmlEvent, &root);
    // Only the first error is handed on. Without one, *error keeps what it held, so callers start
    // with an empty string.
    if (error != nullptr && !xml.GetErrors().empty()) *error = xml.GetErrors()[0].sText;
    return r;
}

// Where two trees differ ("" when they are equal): tags, contents, attributes in
// order, parents and child lists of every ID, the root's own node included.
std::string TreeDiff(RootPlainNode &a, RootPlainNode &b) {
    if (a.GetNumNode() != b.GetNumNode()) {
        return "node counts " + std::to_string(a.GetNumNode()) + " and " +
               std::to_string(b.GetNumNode());
    }
    // ID 0 stands for the root's own node, which GetNumNode does not count. The loop therefore
    // includes the count itself: with 3 nodes it compares IDs 0 to 3.
    for (int id = 0; id <= a.GetNumNode(); ++id) {
        const PlainNode *x = id == 0 ? a.GetRootNode() : a.GetNode(static_cast<unsigned int>(id));
        const PlainNode *y = id == 0 ? b.GetRootNode() : b.GetNode(static_cast<unsigned int>(id));
        const std::string at = "node " + std::to_string(id) + ": ";
        // A null node is taken as deleted. One deleted on both sides counts as equal, and the next
        // line must skip it before x and y are used.
        if ((x == nullptr) != (y == nullptr)) return at + "deleted in one";
        if (x == nullptr) continue;
        if (std::string(x->GetTag()) != std::string(y->GetTag())) {
            return at + "tag " + std::string(x->GetTag()) + " / " + std::string(y->GetTag());
        }
        if (std::string(x->GetContent()) != std::string(y->GetContent())) {
            return at + "content '" + std::string(x->GetContent()) + "' / '" +
                   std::string(y->GetContent()) + "'";
        }
        if (x->GetParentID() != y->GetParentID()) return at + "parent";
        if (x->GetNumAttr() != y->GetNumAttr()) return at + "attribute count";
        for (int i = 0; i < x->GetNumAttr(); ++i) {
            if (std::string(x->GetAttr(i)->GetName()) != std::string(y->GetAttr(i)->GetName()) ||
                std::string(x->GetAttr(i)->GetValue()) != std::string(y->GetAttr(i)->GetValue())) {
                return at + "attribute " + std::string(x->GetAttr(i)->GetName()) + "='" +
                       std::string(x->GetAttr(i)->GetValue()) + "' / '" +
                       std::string(y->GetAttr(i)->GetValue()) + "'";
            }
        }
        // Children are compared by ID, not by what they hold, so two trees are equal only if their
        // nodes were also numbered in the same order.
        if (x->GetNumChildren() != y->GetNumChildren()) return at + "child count";
        for (int i = 0; i < x->GetNumChildren(); ++i) {
            if (x->GetChildID(i) != y->GetChildID(i)) return at + "child " + std::to_string(i);
        }
    }
    return "";
}

// Drops the first line, which holds date and time and so differs between saves. Without a line
// break, find gives npos, npos + 1 wraps to 0 and the whole text comes back.
std::string AfterFirstLine(const std::string &s) {
    return s.substr(s.find('\n') + 1);
}

// A temporary drive that is also the working folder; a fixed clock and machine
// name; message boxes recorded.
class PlainNodeSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_sOldFolder = kvt::GetWorkingFolder();
        ASSERT_TRUE(kvt::SetWorkingFolder("C:/"));
        kvt_test::SetZone("UTC");
        kvt_test::FixUtc(2007, 3, 5, 14, 7, 9);
        // The name holds characters that the header line must not take over as they are; kComment
        // has the expected replacement.
        setenv("USERDOMAIN", "BOX>1--2", 1);
        // Each box is answered with its default, so a test never waits for a user, and is kept for
        // the test to examine.
        m_oldSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            m_arrBoxes.push_back(r);
            return r.eDefault;
        });
        top = m_root.GetRootNode();
        // The root's own node needs its link to the tree before the tests add nodes through it.
        top->SetRootPlain(&m_root);
        kvt_test::ClearLoggedLines();
    }
    void TearDown() override {
        // The sink set in SetUp captures this, so it must be gone before the fixture is destroyed.
        kvt::SetMessageSink(m_oldSink);
        kvt::ClearFixedClock();
        unsetenv("USERDOMAIN");
        kvt::SetWorkingFolder(m_sOldFolder);
    }
    // Returns the bytes of the file, not the code from SaveXML, which goes to *result if asked
    // for. Each call writes the same out.xml, so a test can save repeatedly and compare each time.
    std::string Save(PlainNode *node, SAVE_INFO *info = nullptr, int flags = 0,
                     int *result = nullptr) {
        CTxt err;
        const int r = PlainNode::SaveXML("C:/out.xml", err, node, flags, info);
        if (result != nullptr) *result = r;
        return kvt_test::ReadFileBytes(m_drive.Path("out.xml"));
    }

    // Exists before SetUp makes C:/ the working folder, and is destroyed only after TearDown has
    // gone back to the old one.
    kvt_test::TempDrive m_drive;
    std::string m_sOldFolder;
    RootPlainNode m_root;
    PlainNode *top = nullptr;
    std::vector<kvt::MsgRequest> m_arrBoxes;
    kvt::MsgSink m_oldSink;
};

// The header line for the time fixed in SetUp. In "BOX>1--2" the ">" and both "-" become "_",
// giving BOX_1__2; XML does not allow "--" inside a comment.
const char kComment[] = "<!--- Date=\"20070305\" Time=\"140709\" Machine=\"BOX_1__2\" -->\r\n";

TEST_F(PlainNodeSaveTest, SmallAndEmptyTrees) {
    int r = 0;
    // The top element is written as ROOT, not under the node's own tag: the later saves still give
    // ROOT although the tag is NOTAG by then.
    EXPECT_EQ(Save(top, nullptr, 0, &r), std::string(kComment) + "<ROOT/>\r\n");
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(top->GetTag(), "NOTAG");  // an empty tag is replaced in the node itself
    PlainNode *item = top->AddNode();
    item->SetTag("item");
    item->AddAttr("id", "7");
    item->SetContent("x");
    EXPECT_EQ(Save(top, nullptr, 0, &r),
              std::string(kComment) + "<ROOT>\r\n   <item id=\"7\">x</item>\r\n</ROOT>\r\n");
    EXPECT_EQ(r, 2);
    // nested nodes, attributes without name, contents of parents, a node without tag,
    // deleted children
    PlainNode *group = top->AddNode();
    group->SetTag("g");
    group->AddAttr("", "dropped");
    group->AddAttr("Name", "G");
    group->SetContent("gc");
    PlainNode *leaf = group->AddNode();
    PlainNode *gone = group->AddNode();
    group->AddNode()->SetTag("e");
    m_root.DeleteNode(gone);
    EXPECT_EQ(Save(top, nullptr, 0, &r), std::string(kComment) +
                                             "<ROOT>\r\n"
                                             "   <item id=\"7\">x</item>\r\n"
                                             "   <g Name=\"G\">gc\r\n"
                                             "      <NOTAG/>\r\n"
                                             "      <e/>\r\n"
                                             "   </g>\r\n"
                                             "</ROOT>\r\n");
    // The result counts the nodes written, the top one included: top, item, g, the untagged leaf
    // and e make 5. The deleted child is neither written nor counted.
    EXPECT_EQ(r, 5);
    EXPECT_STREQ(leaf->GetTag(), "NOTAG");
    // a top node with content and no children
    RootPlainNode other;
    other.GetRootNode()->SetContent("t");
    EXPECT_EQ(Save(other.GetRootNode()), std::string(kComment) + "<ROOT>t</ROOT>\r\n");
}

TEST_F(PlainNodeSaveTest, DepthSkipListCountAndLog) {
    PlainNode *a = top->AddNode();
    a->SetTag("a");
    a->AddNode()->SetTag("a1");
    PlainNode *s = top->AddNode();
    s->SetTag("Secret");
    s->AddNode()->SetTag("s1");
    top->AddNode()->SetTag("c");
    SAVE_INFO info;
    // The top node has depth 0, so a limit of 1 writes a and c but not a1, and a is closed as if
    // it had no children.
    info.iMaxDepth = 1;
    info.nFlags = 0x2;
    // Names to skip match regardless of case: SECRET leaves out the node Secret, and its child s1
    // goes with it.
    info.arrSkip.Add("SECRET");
    int r = 0;
    EXPECT_EQ(Save(top, &info, 0, &r),
              std::string(kComment) + "<ROOT>\r\n   <a/>\r\n   <c/>\r\n</ROOT>\r\n");
    EXPECT_EQ(r, 3);
    EXPECT_EQ(kvt_test::LoggedTexts("Persist"),
              (std::vector<std::string>{"PersistSaveIt: [0] NOTAG", "PersistSaveIt: [1] a",
                                        "PersistSaveIt: [1] c"}));
    // the count is not reset by a given info
    Save(top, &info, 0, &r);
    EXPECT_EQ(r, 6);
    // A negative depth means no limit, so a1 appears now. The skip list still applies.
    info.iMaxDepth = -1;
    info.nCount = 0;
    EXPECT_EQ(Save(top, &info, 0, &r),
              std::string(kComment) +
                  "<ROOT>\r\n   <a>\r\n      <a1/>\r\n   </a>\r\n   <c/>\r\n</ROOT>\r\n");
    info.iMaxDepth = 0;
    EXPECT_EQ(Save(top, &info), std::string(kComment) + "<ROOT/>\r\n");
}

TEST_F(PlainNodeSaveTest, EncodingOfValuesAndContents) {
    PlainNode *n = top->AddNode();
    n->SetTag("n");
    // Covers the characters with a named entity, a byte above the ASCII range and a backslash. The
    // backslash is written as a code because the reader would take a bare one followed by n or t
    // as an escape.
    n->AddAttr("v", "a\"b&c\xE9<>'\\");
    n->SetContent("line 1\r\nline 2\\");
    EXPECT_EQ(Save(top), std::string(kComment) +
                             "<ROOT>\r\n   <n v=\"a&quot;b&amp;c&#xE9;&lt;&gt;&apos;&#x5C;\">line "
                             "1&#x0D;&#x0A;line 2&#x5C;</n>\r\n</ROOT>\r\n");
    // what is written reads back as it was
    RootPlainNode back;
    ASSERT_EQ(LoadTree(m_drive.Path("out.xml"), back), 0);
    ASSERT_EQ(back.GetNumNode(), 1);
    PlainNode *m = back.GetNode(1);
    ASSERT_EQ(m->GetNumAttr(), 1);
    EXPECT_STREQ(m->GetAttr(0)->GetValue(), "a\"b&c\xE9<>'\\");
    EXPECT_STREQ(m->GetContent(), "");  // depth 2: contents are kept from depth 3
}

TEST_F(PlainNodeSaveTest, BackupCopy) {
    top->AddNode()->SetTag("a");
    CTxt err;
    EXPECT_EQ(PlainNode::SaveXML("C:/sub/out.xml", err, top, 0x10, nullptr), -2);
    // The tree has two nodes, and the count runs on from the file to its backup: 2 + 2 = 4.
    EXPECT_EQ(PlainNode::SaveXML("C:/out.xml", err, top, 0x10, nullptr), 4);  // counted on
    const std::string main = kvt_test::ReadFileBytes(m_drive.Path("out.xml"));
    // The backup's name is the fixed date and time in front of the file's own name.
    EXPECT_EQ(kvt_test::ReadFileBytes(m_drive.Path("Backup/20070305_140709_out.xml")), main);
    // a backup that fails is logged; the save's own result stands
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Backup/20070305_140709_x.xml/f"), ""));
    kvt_test::ClearLoggedLines();
    // The file f written above turns the backup's name into a folder, so the backup cannot be
    // opened. Only the 2 nodes of the main file are counted.
    EXPECT_EQ(PlainNode::SaveXML("C:/x.xml", err, top, 0x10, nullptr), 2);
    ASSERT_EQ(kvt_test::LoggedTexts("Persist").size(), 1u);
    // rfind with position 0 tests whether the line starts with this text; what follows it is left
    // open.
    EXPECT_EQ(kvt_test::LoggedTexts("Persist")[0].rfind(
                  "SaveXML: Backup failed: Save: Cannot open file", 0),
              0u);
}

TEST_F(PlainNodeSaveTest, FailuresLeaveTheOldFile) {
    top->AddNode()->SetTag("a");
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("out.xml"), "old"));
    CTxt err;
    kvt::SetWriteFailures(0, 1);
    // A write error gives -3 and the old file keeps its content. In the log the top node stands
    // before and after its child, since its element is written around it.
    EXPECT_EQ(PlainNode::SaveXML("C:/out.xml", err, top, 0x20, nullptr), -3);
    // Writing must work again for the save under the default name at the end of this test.
    kvt::SetWriteFailures(0, 0);
    EXPECT_STREQ(err, "Save: Error -3 in file 'C:/out.xml'");
    EXPECT_EQ(kvt_test::ReadFileBytes(m_drive.Path("out.xml")), "old");
    ASSERT_EQ(m_arrBoxes.size(), 1u);
    EXPECT_EQ(m_arrBoxes[0].sCaption, "SavXML");
    // every write after the failure fails too, and each is logged
    EXPECT_EQ(kvt_test::LoggedTexts("Persist"),
              (std::vector<std::string>{"PersistSaveIt: Write error in Node 'NOTAG'",
                                        "PersistSaveIt: Write error in Node 'a'",
                                        "PersistSaveIt: Write error in Node 'NOTAG'"}));
    // a folder that does not exist
    m_arrBoxes.clear();
    EXPECT_EQ(PlainNode::SaveXML("C:/no/such/out.xml", err, top, 0x20, nullptr), -2);
    EXPECT_EQ(std::string(err).rfind("Save: Cannot open file 'C:/no/such/out.xml' (", 0), 0u);
    ASSERT_EQ(m_arrBoxes.size(), 1u);
    EXPECT_EQ(m_arrBoxes[0].sCaption, "SaveXML");
    EXPECT_EQ(PlainNode::SaveXML("C:/out.xml", err, nullptr, 0, nullptr), -1);
    EXPECT_EQ(kvt_test::ReadFileBytes(m_drive.Path("out.xml")), "old");
    // the default name
    EXPECT_EQ(PlainNode::SaveXML(nullptr, err, top, 0, nullptr), 2);
    // The default name has no folder, so the file lands in the working folder, which SetUp made
    // C:/.
    EXPECT_FALSE(kvt_test::ReadFileBytes(m_drive.Path("Save.xml")).empty());
}

TEST(PlainNodeText, EncodeAndDecode) {
    // Each text goes through two encoders. SaveTxt2XML takes a backslash as a plain character:
    // x\ny becomes x&#x5C;ny. Txt2XML first resolves \b, \f, \n, \r and \t, so the same text
    // becomes x&#x0A;y; an unknown pair such as \q, or a backslash at the end, keeps its backslash
    // as &#x5C;.
    struct Case {
        const char *plain, *xml, *txt2xml;
    } cases[] = {
        {"a<b>&'\"", "a&lt;b&gt;&amp;&apos;&quot;", "a&lt;b&gt;&amp;&apos;&quot;"},
        {"\x01\x7F\xFF~ ", "&#x01;&#x7F;&#xFF;~ ", "&#x01;&#x7F;&#xFF;~ "},
        {"x\\ny", "x&#x5C;ny", "x&#x0A;y"},
        {"\\b\\f\\r\\t\\q\\", "&#x5C;b&#x5C;f&#x5C;r&#x5C;t&#x5C;q&#x5C;",
         "&#x08;&#x0C;&#x0D;&#x09;&#x5C;q&#x5C;"},
        {"", "", ""},
    };
    // Both functions return the length of their output. They take their arguments in opposite
    // order, and the second call must replace what the first left in out.
    for (const Case &c : cases) {
        CTxt out;
        EXPECT_EQ(PlainNode::SaveTxt2XML(out, c.plain),
                  static_cast<int>(std::string(c.xml).size()));
        EXPECT_STREQ(out, c.xml) << c.plain;
        EXPECT_EQ(PlainNode::Txt2XML(c.plain, out),
                  static_cast<int>(std::string(c.txt2xml).size()));
        EXPECT_STREQ(out, c.txt2xml) << c.plain;
    }
    // Decoding leaves alone what it does not recognise: decimal codes, unknown names, a missing
    // semicolon, a code with one hex digit. It is a single pass: the backslash from &#x5C; does
    // not join the n after it to form a line break.
    struct Dec {
        const char *xml, *plain;
    } decs[] = {
        {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
        {"&#x41;&#X4a;&#x0A;", "AJ\n"},
        {"a\\tb\\nc\\q\\", "a\tb\nc\\q\\"},
        {"&#65; &x &amp &#x4; &", "&#65; &x &amp &#x4; &"},
        {"&#x5C;n", "\\n"},
    };
    for (const Dec &d : decs) {
        CTxt out;
        EXPECT_EQ(PlainNode::XML2Txt(d.xml, out), static_cast<int>(std::string(d.plain).size()));
        EXPECT_STREQ(out, d.plain) << d.xml;
    }
    PlainNode n;
    CTxt bin("keep");
    // Without content the result is 0 and the target is emptied, so the old "keep" does not
    // survive.
    EXPECT_EQ(n.GetContentBin(bin), 0);
    EXPECT_STREQ(bin, "");
    n.SetContent("a&#x0D;&#x0A;b\\t");
    // Codes and escapes are both resolved: a, CR, LF, b and tab make 5 characters.
    EXPECT_EQ(n.GetContentBin(bin), 5);
    EXPECT_STREQ(bin, "a\r\nb\t");
}

TEST(PlainNodeText, SaveBTOA) {
    std::vector<kvt::MsgRequest> boxes;
    kvt::MsgSink old = kvt::SetMessageSink([&](const kvt::MsgRequest &r) {
        boxes.push_back(r);
        return r.eDefault;
    });
    const CTxt txt("a&b");
    const char *text = "<x>";
    const std::int8_t i8 = -5;
    const std::int16_t i16 = -300, b16 = 0, rgb16[3] = {1, -2, 3};
    const std::int32_t i32 = -70000, neg = -5, zero = 0, pos = 9;
    const std::int64_t i64 = -5000000000LL;
    // The unsigned values lie above the range of the signed type of the same size, 4000000000
    // against 2147483647 for instance, so reading them as signed would show up as a negative
    // number.
    const std::uint32_t h32 = 0xBEEF, u32 = 4000000000u, b32 = 2;
    const std::uint8_t u8 = 250, b8 = 1;
    const std::uint16_t u16 = 65000;
    const std::uint64_t u64 = 18000000000000000000ull;
    const float f = 1.5f;
    // 2.0 must come out as "2", without point or zeros, and the large value in full, without an
    // exponent.
    const double d = 3.25, two = 2.0, big = 1234567.125;
    const unsigned char rgb[3] = {255, 0, 16};
    // The value travels as an untyped pointer, so the type number alone decides how many bytes are
    // read and how. It must fit the variable: 19 reads three 16-bit values, 20 three bytes. Type 0
    // takes the address of a CTxt, type 1 the characters themselves, and both encode the text for
    // XML.
    struct Case {
        const void *value;
        int type;
        const char *text;
    } cases[] = {
        {&txt, 0, "a&amp;b"},
        {text, 1, "&lt;x&gt;"},
        {&i8, 2, "-5"},
        {&i16, 3, "-300"},
        {&i32, 5, "-70000"},
        {&i64, 6, "-5000000000"},
        {&h32, 7, "0000BEEF"},
        {&u8, 8, "250"},
        {&u16, 9, "65000"},
        {&u32, 11, "4000000000"},
        {&u64, 12, "18000000000000000000"},
        {&f, 13, "1.5"},
        {&d, 14, "3.25"},
        {&two, 14, "2"},
        {&big, 14, "1234567.125"},
        {&b8, 15, "TRUE"},
        {&b16, 16, "FALSE"},
        {&b32, 17, "TRUE"},
        {&neg, 18, "-"},
        {&zero, 18, "?"},
        {&pos, 18, "+"},
        {rgb16, 19, "1,-2,3"},
        {rgb, 20, "255,0,16"},
    };
    for (const Case &c : cases) {
        CTxt out;
        EXPECT_EQ(PlainNode::SaveBTOA(c.value, out, c.type, "v"),
                  static_cast<int>(std::string(c.text).size()));
        EXPECT_STREQ(out, c.text) << c.type;
    }
    EXPECT_TRUE(boxes.empty());
    // 4 and 10 are gaps in the table above, 21 and -1 lie outside it. Each returns -1 and brings
    // up one box that names the type and the field.
    for (int type : {4, 10, 21, -1}) {
        CTxt out;
        EXPECT_EQ(PlainNode::SaveBTOA(&i32, out, type, "Width"), -1);
    }
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].sText, "Persist: Data Type 4 for Width needs to be implemented!");
    // There is no TearDown here, and the sink refers to the local boxes, so it must be replaced
    // before the test ends.
    kvt::SetMessageSink(old);
    CTxt out;
    // Blanks in front and zeros after the decimal point go: "  12.500000" leaves "12.5", 4
    // characters. "100" below has no point and keeps its zeros.
    EXPECT_EQ(PlainNode::SaveBTOASqueeze(out, "  12.500000"), 4);
    EXPECT_STREQ(out, "12.5");
    EXPECT_EQ(PlainNode::SaveBTOASqueeze(out, "100"), 3);
    EXPECT_STREQ(out, "100");
}

TEST_F(PlainNodeSaveTest, EventFunctionBuildsTheTree) {
    ASSERT_TRUE(kvt_test::WriteFileBytes(
        m_drive.Path("def.xml"),
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<Any top=\"1\">dropped\n <SysDef k=\"v\">dropped "
        "too\n"
        "  <Title> My Title </Title>\n  <Empty>\n  </Empty>\n </SysDef>\n</Any>\n"));
    std::string error;
    // The file's top element gets no node of its own: its attribute goes to the root's own node,
    // while its name and text are dropped. SysDef, Title and Empty become IDs 1 to 3.
    ASSERT_EQ(LoadTree(m_drive.Path("def.xml"), m_root, &error), 0) << error;
    EXPECT_EQ(m_root.GetRootNode()->GetRootPlain(), &m_root);
    EXPECT_STREQ(m_root.GetRootNode()->GetTag(), "");
    EXPECT_STREQ(m_root.GetRootNode()->GetContent(), "");
    EXPECT_STREQ(m_root.GetRootNode()->FindAttr("top")->GetValue(), "1");
    ASSERT_EQ(m_root.GetNumNode(), 3);
    PlainNode *sys = m_root.GetNode(1);
    EXPECT_STREQ(sys->GetTag(), "SysDef");
    EXPECT_STREQ(sys->GetContent(), "");
    EXPECT_STREQ(sys->GetAttr(0)->GetValue(), "v");
    // Text at depth 3 is kept with its blanks, whereas the line break and blanks inside Empty
    // count as no content.
    EXPECT_STREQ(m_root.GetNode(2)->GetContent(), " My Title ");
    EXPECT_EQ(m_root.GetNode(2)->GetParentID(), 1u);
    EXPECT_STREQ(m_root.GetNode(3)->GetContent(), "");
    // the reader without a current tag
    CXML xml;
    xml.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
    // Called directly on a reader that has read nothing, the function must report an error instead
    // of using a tag.
    EXPECT_EQ(SysDefXmlEvent(&xml, &m_root), -1);
    ASSERT_EQ(xml.GetErrors().size(), 1u);
    EXPECT_EQ(xml.GetErrors()[0].sCause, "Received NULL Tag");
}

// Load, save, load again: the same tree; a second save is the first but for its
// comment line.
void RoundTrip(const std::string &path, const std::string &out) {
    RootPlainNode first, second;
    std::string error;
    // A failed ASSERT leaves only this function; the caller goes on with its next file.
    ASSERT_EQ(LoadTree(path, first, &error), 0) << path << error;
    ASSERT_GT(first.GetNumNode(), 0) << path;
    CTxt err;
    const int written = PlainNode::SaveXML(out.c_str(), err, first.GetRootNode(), 0, nullptr);
    // SaveXML also counts the root's own node, which GetNumNode leaves out.
    EXPECT_EQ(written, first.GetNumNode() + 1) << path << err;
    const std::string save1 = kvt_test::ReadFileBytes(kvt::NativePath(out));
    ASSERT_EQ(LoadTree(kvt::NativePath(out), second, &error), 0) << path << error;
    second.GetRootNode()->SetTag("NOTAG");  // the first save named the first root node so
    EXPECT_EQ(TreeDiff(first, second), "") << path;
    // Moves the fixed clock on so that the second header must differ, 14:07:09 becoming 14:08:10
    // on the first call. That difference also proves that the second save really replaced the
    // file.
    kvt::SetFixedClock(kvt::ClockNow() + std::chrono::seconds(61));
    EXPECT_EQ(PlainNode::SaveXML(out.c_str(), err, second.GetRootNode(), 0, nullptr), written);
    const std::string save2 = kvt_test::ReadFileBytes(kvt::NativePath(out));
    EXPECT_NE(save1.substr(0, save1.find('\n')), save2.substr(0, save2.find('\n')));
    // Compared inside EXPECT_TRUE, so a failure prints the path and not two whole files.
    EXPECT_TRUE(AfterFirstLine(save1) == AfterFirstLine(save2)) << path;
}

TEST_F(PlainNodeSaveTest, RealFilesRoundTrip) {
    RoundTrip(kvt_test::MimeDatabasePath(), "C:/mime.xml");
    for (const std::string &path : kvt_test::IsoCodesPaths()) {
        // A list file that yields no bytes is passed over. The MIME database above has no such way
        // out and must be present.
        if (kvt_test::ReadFileBytes(path).empty()) continue;
        RoundTrip(path, "C:/iso.xml");
    }
}

}  // namespace
