/*
 * Tests a node tree whose nodes live in one numbered list owned by a RootPlainNode, and the HTML
 * reader that fills the same list. The fixture builds a small tree before each of its tests, and
 * the tests then add, move, delete, sort, walk and search nodes, comparing tags, IDs and logged
 * lines. IDs follow the order of creation, so many expected numbers depend on how many nodes were
 * made earlier in the same test. Log comparisons are exact lists, so an extra line on the same
 * channel fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/Xml/RootPlainNode.h"
#include "Platform/WorkingFolder.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

// The tags of node's child slots, "-" for a deleted one.
std::string ChildTags(const PlainNode *node) {
    std::string s;
    for (int i = 0; i < node->GetNumChildren(); ++i) {
        const PlainNode *c = node->GetChild(i);
        // A slot can be null after a deletion, so the pointer is tested before its tag is read; a
        // node with slots A, deleted, C gives "A - C".
        s += (s.empty() ? "" : " ") + std::string(c != nullptr ? c->GetTag() : "-");
    }
    return s;
}

// A root whose own node has the children A, B, C; B has b1 and b2.
class PlainNodeTest : public ::testing::Test {
  protected:
    // The root must be set before the first AddNode, which otherwise logs a message and gives
    // null. The order of the calls fixes the IDs: A=1, B=2, C=3, b1=4, b2=5.
    void SetUp() override {
        kvt_test::ClearLoggedLines();
        top = m_root.GetRootNode();
        top->SetRootPlain(&m_root);
        for (const char *t : {"A", "B", "C"}) top->AddNode()->SetTag(t);
        // Children added through the root's own node are read back through m_root as well, so
        // index 1 is B.
        b = m_root.GetChild(1);
        b->AddNode()->SetTag("b1");
        b->AddNode()->SetTag("b2");
    }
    RootPlainNode m_root;
    PlainNode *top = nullptr;
    PlainNode *b = nullptr;
};

// For nodes made with AddNode the nest value is a creation number, not a depth: b1 lies below B
// yet has 4, because it was made fourth. A parent ID of 0 stands for the root's own node.
TEST_F(PlainNodeTest, IdsParentsAndNest) {
    ASSERT_EQ(m_root.GetNumNode(), 5);
    struct Want {
        const char *tag;
        unsigned int parent, nest;
    } want[] = {{"A", 0, 1}, {"B", 0, 2}, {"C", 0, 3}, {"b1", 2, 4}, {"b2", 2, 5}};
    for (unsigned int id = 1; id <= 5; ++id) {
        const PlainNode *n = m_root.GetNode(id);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->GetPlainID(), id);
        EXPECT_STREQ(n->GetTag(), want[id - 1].tag);
        EXPECT_EQ(n->GetParentID(), want[id - 1].parent);
        EXPECT_EQ(n->GetNest(), want[id - 1].nest);
        EXPECT_EQ(n->GetRootPlain(), &m_root);
    }
    EXPECT_EQ(m_root.GetNode(0), nullptr);
    EXPECT_EQ(m_root.GetNode(6), nullptr);
    // The root's own node holds the running count from which new nodes take their number, here 5
    // after five nodes.
    EXPECT_EQ(top->GetNest(), 5u);
    EXPECT_EQ(m_root.GetNode(4)->GetParent(), b);
    // B hangs directly below the root's own node, which has no ID in the list, so its parent reads
    // as null.
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(top->GetNumDesc(0), 5);
    EXPECT_EQ(b->GetDiff(), 1);
    // a node made straight in the list has no creation number of its own
    PlainNode *loose = m_root.AddNodeToRootList(0);
    EXPECT_EQ(loose->GetPlainID(), 6u);
    // The loose node shows the current count, 5, and does not raise it, although its ID moves on
    // to 6.
    EXPECT_EQ(loose->GetNest(), 5u);
    // release: IDs start at 1 again, the root node needs its root again
    m_root.ReleaseAllNodes();
    EXPECT_EQ(m_root.GetNumNode(), 0);
    EXPECT_EQ(top->GetNest(), 0u);
    // The release also cut the root's own node off from its root, so AddNode fails and leaves the
    // one log line expected next.
    EXPECT_EQ(top->AddNode(), nullptr);
    EXPECT_EQ(kvt_test::LoggedTexts("PlainNode"),
              std::vector<std::string>{"Missing m_pRootPlain!"});
    top->SetRootPlain(&m_root);
    EXPECT_EQ(top->AddNode()->GetPlainID(), 1u);
    // nest counting by hand does not go below 0
    PlainNode free;
    free.NestDecr();
    EXPECT_EQ(free.GetNest(), 0u);
    free.NestIncr();
    EXPECT_EQ(free.GetNest(), 1u);
}

// The second argument chooses the side: 1 puts the new node before the index, 0 after it. An index
// outside the list does not fail: 5 puts the node at the end and -3 at the front.
TEST_F(PlainNodeTest, InsertChildAndSibling) {
    struct Case {
        int index, before;
        const char *tags;
    } cases[] = {
        {0, 0, "b1 new b2"}, {0, 1, "new b1 b2"}, {1, 0, "b1 b2 new"},
        {1, 1, "b1 new b2"}, {5, 1, "b1 b2 new"}, {-3, 1, "new b1 b2"},
    };
    // A new root per case keeps the numbers fixed: the parent is node 1, b1 is 2, b2 is 3, and the
    // inserted node has nest value 4.
    for (const Case &c : cases) {
        RootPlainNode root;
        root.GetRootNode()->SetRootPlain(&root);
        PlainNode *p = root.GetRootNode()->AddNode();
        p->AddNode()->SetTag("b1");
        p->AddNode()->SetTag("b2");
        PlainNode *n = p->InsertChild(c.index, c.before);
        ASSERT_NE(n, nullptr);
        n->SetTag("new");
        EXPECT_EQ(ChildTags(p), c.tags) << c.index << "," << c.before;
        EXPECT_EQ(n->GetParentID(), p->GetPlainID());
        EXPECT_EQ(n->GetNest(), 4u);
    }
    PlainNode *b1 = b->GetChild(0);
    // The first call gives "b1 s0 b2", the second puts s1 in front of b1.
    b1->InsertSibling(0)->SetTag("s0");
    b1->InsertSibling(1)->SetTag("s1");
    EXPECT_EQ(ChildTags(b), "s1 b1 s0 b2");
    // failures log and give null
    EXPECT_EQ(b->InsertSibling(0), nullptr);  // a top-level node has no parent node
    PlainNode free;
    EXPECT_EQ(free.InsertSibling(0), nullptr);
    // This node carries B's ID as its parent but was never entered in B's child list, so its own
    // position cannot be found there.
    PlainNode *orphan = m_root.AddNodeToRootList(b->GetPlainID());
    EXPECT_EQ(orphan->InsertSibling(0), nullptr);
    EXPECT_EQ(
        kvt_test::LoggedTexts("PlainNode"),
        (std::vector<std::string>{"No Parent!", "Missing m_pRootPlain!", "Corrupted Child list!"}));
}

// Types 1 and 2 exchange the child with its left or right neighbour. Types 3 and 4 exchange it
// with the first or last child and do not shift the rest: C moved with type 3 gives "C B A", not
// "C A B". A child already at that end, or an unknown type such as 9, changes nothing and still
// gives 0.
TEST_F(PlainNodeTest, MoveChild) {
    struct Case {
        int type, index;
        const char *tags;
    } cases[] = {
        {1, 1, "B A C"}, {1, 0, "A B C"}, {2, 1, "A C B"}, {2, 2, "A B C"}, {3, 2, "C B A"},
        {3, 0, "A B C"}, {4, 0, "C B A"}, {4, 2, "A B C"}, {9, 1, "A B C"},
    };
    for (const Case &c : cases) {
        RootPlainNode root;
        root.GetRootNode()->SetRootPlain(&root);
        PlainNode *p = root.GetRootNode()->AddNode();
        for (const char *t : {"A", "B", "C"}) p->AddNode()->SetTag(t);
        EXPECT_EQ(root.MoveChild(c.type, p->GetChild(c.index)), 0);
        EXPECT_EQ(ChildTags(p), c.tags) << c.type << "," << c.index;
    }
    EXPECT_EQ(m_root.MoveChild(1, b), -1);  // the parent is the root's own node
    EXPECT_EQ(m_root.MoveChild(1, nullptr), -1);
}

TEST_F(PlainNodeTest, DeleteNode) {
    EXPECT_EQ(m_root.DeleteNode(top), -1);
    EXPECT_EQ(m_root.DeleteNode(nullptr), -1);
    // Drops what the two refused calls may have logged, so that the lists below hold the lines of
    // one deletion.
    kvt_test::ClearLoggedLines();
    EXPECT_EQ(m_root.DeleteNode(b), 0);
    // children before their parent, each walked and deleted
    EXPECT_EQ(kvt_test::LoggedTexts("XML"),
              (std::vector<std::string>{"Delete Node: b1 (4)", "Delete Node: b2 (5)",
                                        "Delete Node: B (2)"}));
    // The walk names a parent before its children, while the deletions logged above run the other
    // way round.
    EXPECT_EQ(kvt_test::LoggedTexts("Iterate"),
              (std::vector<std::string>{"Node: B (2)", "Node: b1 (4)", "Node: b2 (5)"}));
    // Deletion empties slots but does not shorten the list, so the count stays 5 while the three
    // IDs read as null.
    EXPECT_EQ(m_root.GetNumNode(), 5);
    for (unsigned int id : {2u, 4u, 5u}) EXPECT_EQ(m_root.GetNode(id), nullptr);
    // a top-level node keeps its slot, read as null
    EXPECT_EQ(m_root.GetNumChildren(), 3);
    EXPECT_EQ(ChildTags(top), "A - C");
    EXPECT_EQ(top->GetNumDesc(0), 2);
    // a node below another leaves its parent's list
    PlainNode *c = m_root.GetChild(2);
    PlainNode *c1 = c->AddNode();
    c1->SetTag("c1");
    c->AddNode()->SetTag("c2");
    EXPECT_EQ(m_root.DeleteNode(c1), 0);
    EXPECT_EQ(ChildTags(c), "c2");
    // IDs are not reused
    EXPECT_EQ(top->AddNode()->GetPlainID(), 8u);
}

// The deletion function receives nothing but the node, so its record has to be global; the test
// clears it first.
std::vector<PlainNode *> g_deleted;
void RecordDeletion(PlainNode *node) {
    g_deleted.push_back(node);
}

TEST_F(PlainNodeTest, DeletionFunctionForDataItems) {
    g_deleted.clear();
    m_root.SetIFDelNode(RecordDeletion);
    PlainNode *a = m_root.GetChild(0);
    a->SetDataItem(7);
    EXPECT_EQ(m_root.DeleteNode(m_root.GetChild(2)), 0);  // data item 0: not called
    EXPECT_TRUE(g_deleted.empty());
    EXPECT_EQ(m_root.DeleteNode(a), 0);
    ASSERT_EQ(g_deleted.size(), 1u);
    // Compares the address only; the node has been deleted by now and must not be read through
    // this pointer.
    EXPECT_EQ(g_deleted[0], a);
    b->GetChild(0)->SetDataItem(1);
    // Releasing the list also reports nodes with a data item: b1 is added to the record, and A,
    // deleted before, is not reported again.
    m_root.ReleaseAllNodes();
    EXPECT_EQ(g_deleted.size(), 2u);
}

// Made for a qsort-style call: each argument points to a node pointer, not to a node. The swapped
// strcmp arguments give descending order. Neither pointer is tested for null, so it must be handed
// live nodes only.
int CompareTagsDesc(const void *x, const void *y) {
    const PlainNode *a = *static_cast<PlainNode *const *>(x);
    const PlainNode *b = *static_cast<PlainNode *const *>(y);
    return std::strcmp(b->GetTag(), a->GetTag());
}

// The slots are A, deleted, C, D before the sort. The empty slot goes last and keeps the ID of the
// deleted B, 2.
TEST_F(PlainNodeTest, SortChildrenKeepsDeletedAfterTheLive) {
    top->AddNode()->SetTag("D");
    m_root.DeleteNode(b);
    EXPECT_EQ(top->SortChildren(CompareTagsDesc), 0);
    EXPECT_EQ(ChildTags(top), "D C A -");
    EXPECT_EQ(top->GetChildID(3), 2u);
}

// Logs the visited tag and gives 2 for tags beginning with a small "b", -1 for "C" and 0 for
// others; "B" therefore counts as 0.
int CountPositive(PlainNode *node, void *first, void *) {
    static_cast<std::vector<std::string> *>(first)->push_back(
        static_cast<const char *>(node->GetTag()));
    return node->GetTag()[0] == 'b' ? 2 : (node->GetTag()[0] == 'C' ? -1 : 0);
}

TEST_F(PlainNodeTest, Walks) {
    std::vector<std::string> seen;
    top->SetTag("T");
    // The walk adds up the positive results: b1 and b2 give 2 + 2 = 4, and the -1 of C is not
    // subtracted.
    EXPECT_EQ(top->IterateNodes(0, CountPositive, &seen, nullptr), 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"T", "A", "B", "b1", "b2", "C"}));
    seen.clear();
    // Flag 0x1 visits children before their parent; the sum stays the same.
    EXPECT_EQ(top->IterateNodes(0x1, CountPositive, &seen, nullptr), 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "b1", "b2", "B", "C", "T"}));
    seen.clear();
    // Flag 0x4 ends the walk at the first positive result, so it returns the 2 of b1 and never
    // reaches b2.
    EXPECT_EQ(top->IterateNodes(0x4, CountPositive, &seen, nullptr), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"T", "A", "B", "b1"}));
    // a negative result ends only its own subtree
    PlainNode *c = m_root.GetChild(2);
    c->AddNode()->SetTag("b9");
    seen.clear();
    // b9 would add 2, but C's negative result keeps the walk from going below C, so the sum is
    // still 4.
    EXPECT_EQ(top->IterateNodes(0, CountPositive, &seen, nullptr), 4);
    EXPECT_EQ(seen.back(), "C");
    // finds
    EXPECT_EQ(top->FindTag("t"), top);
    EXPECT_EQ(top->FindTag("B2"), b->GetChild(1));
    EXPECT_EQ(b->FindTag("C"), nullptr);
}

TEST_F(PlainNodeTest, AttributesAndFinds) {
    PlainNode *a = m_root.GetChild(0);
    a->AddAttr("Hex", "1F");
    a->AddAttr("Num", "12ab");
    a->AddAttr("Name", "x y");
    int v = 0;
    // Attribute names match without regard to case. "1F" is read as 1 * 16 + 15 = 31.
    EXPECT_EQ(a->GetAttrHex("hex", &v), 0);
    EXPECT_EQ(v, 31);
    // Reading a decimal number stops at the first character that is no digit, so "12ab" gives 12.
    EXPECT_EQ(a->GetAttrInt("NUM", &v), 0);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(a->GetAttrInt("none", &v), -1);
    EXPECT_EQ(a->GetAttrHex("none", &v), -1);
    CTxt t;
    EXPECT_EQ(a->GetAttrText("name", t), 3);
    EXPECT_STREQ(t, "x y");
    EXPECT_EQ(a->GetAttrText("none", t), 0);
    // The result is the number of attributes, not the length of the text.
    EXPECT_EQ(a->GetAttrList(t), 3);
    EXPECT_STREQ(t, "Hex=\"1F\", Num=\"12ab\", Name=\"x y\"");
    EXPECT_STREQ(a->GetAttr(2)->GetValue(), "x y");
    EXPECT_EQ(a->GetAttr(3), nullptr);
    PlainNode free;
    free.AddAttr("k", "v");
    EXPECT_EQ(free.GetAttr(0), nullptr);  // no root: nothing readable
    PlainNodeAttr copy;
    copy = *a->GetAttr(0);
    EXPECT_STREQ(copy.GetName(), "Hex");

    b->GetChild(0)->SetContent("Two\r\n\tLines");
    b->GetChild(1)->SetContent("some Long text");
    // Contents are compared without white space and case, so "Two", line break, tab, "Lines"
    // equals "twolines". The whole content must match; "two" alone finds nothing.
    EXPECT_EQ(b->FindChild("B1", "twolines"), b->GetChild(0));
    EXPECT_EQ(b->FindChild("b1", "two"), nullptr);
    // The lower bound is exclusive: from 4 skips b1, whose ID is 4. An upper bound of 0 or -1 sets
    // no limit. A leading "<" asks for a part of the content, so "<LONG" finds "some Long text"
    // while plain "some" does not.
    struct Case {
        const char *tag, *content;
        int from, to;
        unsigned int id;  // 0: none
    } cases[] = {
        {"b1", nullptr, 0, 0, 4}, {"b1", nullptr, 4, 0, 0},         {"b1", nullptr, 0, 3, 0},
        {"b2", "<LONG", 0, 0, 5}, {"b2", "somelongtext", 0, -1, 5}, {"b2", "some", 0, 0, 0},
    };
    for (const Case &c : cases) {
        const PlainNode *n = m_root.FindContentTag(c.tag, c.content, c.from, c.to);
        EXPECT_EQ(n != nullptr ? n->GetPlainID() : 0u, c.id) << c.tag << " " << c.from;
    }
    EXPECT_EQ(m_root.FindTag("B", 0, 0), b);
    EXPECT_EQ(m_root.FindTag("B", 2, 0), nullptr);
    EXPECT_EQ(m_root.FindContent("TWOLINES", 0, 0), b->GetChild(0));
    EXPECT_EQ(m_root.FindContent("some Long text", 0, 4), nullptr);
}

// Here tags become a flat list: an end tag is a node of its own, and the two halves of a pair name
// each other as parent. LoadChildren later builds child lists from those pairs. A new load numbers
// from 1 again, so nodes are fetched afresh after it.
TEST(PlainNodeHtm, LoosePairsAndAttributes) {
    RootPlainNode root;
    CTxt err;
    // The ">" inside the quotes does not end the tag, and the "x" before the first tag makes no
    // node.
    EXPECT_EQ(root.LoadHTM("x<a k=\"v >w\">t</a>", err), 2);
    const PlainNode *a = root.GetNode(1);
    const PlainNode *end = root.GetNode(2);
    EXPECT_STREQ(a->GetTag(), "a");
    EXPECT_STREQ(a->GetContent(), "t");
    ASSERT_EQ(a->GetNumAttr(), 1);
    EXPECT_STREQ(a->GetAttr(0)->GetName(), "k");
    EXPECT_STREQ(a->GetAttr(0)->GetValue(), "v >w");
    EXPECT_STREQ(end->GetTag(), "/a");
    EXPECT_EQ(a->GetParentID(), 2u);
    EXPECT_EQ(end->GetParentID(), 1u);
    // The data item is the offset of the tag's "<" in the text: "<a" begins at 1 and "</a>" at 14.
    EXPECT_EQ(a->GetDataItem(), 1u);
    EXPECT_EQ(end->GetDataItem(), 14u);
    EXPECT_EQ(a->GetNest(), 0u);

    const char *page = "<table><tr><td>1</td><td>2</td></tr>\n<tr><td>3</td></tr></table><p>x</P>";
    EXPECT_EQ(root.LoadHTM(page, err), 14);
    PlainNode *table = root.GetNode(1);
    EXPECT_EQ(table->GetParentID(), 12u);
    // The distance between the two halves of the pair: 12 - 1 = 11.
    EXPECT_EQ(table->GetDiff(), 11);
    // The rows are nodes 2 and 8. Cells are not taken in, since only the tag asked for between the
    // pair's halves counts.
    EXPECT_EQ(table->LoadChildren("tr"), 2);
    PlainNode *tr1 = table->GetChild(0);
    EXPECT_EQ(tr1->GetPlainID(), 2u);
    EXPECT_EQ(tr1->FindChildByTag("TD")->GetPlainID(), 3u);
    EXPECT_EQ(tr1->LoadChildren("td"), 2);
    EXPECT_EQ(table->GetChild(1)->LoadChildren("td"), 1);
    EXPECT_EQ(root.GetNode(14)->GetParentID(), 13u);    // "</P>" pairs with "<p>"
    EXPECT_STREQ(root.GetNode(7)->GetContent(), "\n");  // the text after "</tr>"

    // pairing takes the nearest unpaired tag; an unmatched end tag stays alone
    EXPECT_EQ(root.LoadHTM("<b><b></b></b></i>", err), 5);
    EXPECT_EQ(root.GetNode(2)->GetParentID(), 3u);
    EXPECT_EQ(root.GetNode(1)->GetParentID(), 4u);
    EXPECT_EQ(root.GetNode(5)->GetParentID(), 0u);
    // state changes: a blank ends the tag name, "=" the attribute name
    EXPECT_EQ(root.LoadHTM("<img src=\"a b\" alt = x noq>", err), 1);
    const PlainNode *img = root.GetNode(1);
    // after "=" only a quote begins a value: "x noq" is passed over
    ASSERT_EQ(img->GetNumAttr(), 2);
    EXPECT_STREQ(img->GetAttr(0)->GetValue(), "a b");
    EXPECT_STREQ(img->GetAttr(1)->GetName(), "alt");
    EXPECT_STREQ(img->GetAttr(1)->GetValue(), "");
    EXPECT_EQ(root.LoadHTM("", err), 0);
    // tags without name
    EXPECT_EQ(root.LoadHTM("<>x</>", err), 2);
    EXPECT_STREQ(root.GetNode(1)->GetContent(), "x");
    // The empty name and "/" pair up like any other start and end tag.
    EXPECT_EQ(root.GetNode(2)->GetParentID(), 1u);

    kvt_test::TempDrive drive;
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("p.htm"), "<a>1</a>"));
    EXPECT_EQ(root.LoadFile("C:/p.htm", err), 2);
    EXPECT_EQ(root.LoadFile("C:/none.htm", err), -1);
    EXPECT_STREQ(err, ":Cannot read C:/none.htm (-1)");
}

TEST_F(PlainNodeTest, NodeDumpAndChildLog) {
    kvt_test::TempDrive drive;
    const std::string old = kvt::GetWorkingFolder();
    // The dump goes to the working folder, so it is pointed at the temporary drive.
    ASSERT_TRUE(kvt::SetWorkingFolder("C:/"));
    b->GetChild(0)->SetContent("text");
    b->GetChild(0)->AddAttr("k", "v");
    // Node 1 gets no line in the dump, whereas the child log below still shows its slot as NULL.
    m_root.DeleteNode(m_root.GetChild(0));
    m_root.ShowNodes(0);
    EXPECT_EQ(
        kvt_test::ReadFileBytes(drive.Path("Nodes.txt")),
        "   2. B                        (Parent=0, Nest=2, Attr=0, Data=0), Content=\"\"\r\n"
        "   3. C                        (Parent=0, Nest=3, Attr=0, Data=0), Content=\"\"\r\n"
        "   4. b1                       (Parent=2, Nest=4, Attr=1, Data=0), Content=\"text\"\r\n"
        "      k=\"v\"\r\n"
        "   5. b2                       (Parent=2, Nest=5, Attr=0, Data=0), Content=\"\"\r\n");
    // Checks between the switch and this line are EXPECTs, which carry on after a mismatch, so the
    // old folder is put back either way.
    kvt::SetWorkingFolder(old);
    kvt_test::ClearLoggedLines();
    top->ShowCh();
    EXPECT_EQ(kvt_test::LoggedTexts("Nodes"),
              (std::vector<std::string>{"[ 0] NULL", "[ 1] ID=2, Tag=B, Attr=0, Ch=2",
                                        "[ 2] ID=3, Tag=C, Attr=0, Ch=0"}));
}

}  // namespace
