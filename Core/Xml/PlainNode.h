// PlainNode and PlainNodeAttr: one element of a node tree (tag, content, named
// text attributes, children by ID) and its attributes; with the tree's XML writer
// and the text encodings between plain text and its XML form (PlainNodeSave.cpp).
// The nodes of a tree are owned by its RootPlainNode (Core/Xml/RootPlainNode.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"

class PlainNode;
class RootPlainNode;
namespace kvt {
class CFileWriter;
}

// The function of the node walks: called with a node and the walk's two pointers.
using PlainNodeWalkFunc = int (*)(PlainNode *node, void *first, void *second);
// The comparison of SortChildren: two pointers to node pointers, as qsort passes them.
using PlainNodeCompareFunc = int (*)(const void *a, const void *b);

// The state of one SaveXML.
struct SAVE_INFO {
    int iMaxDepth = 9999;  // children of a node at level n are written while n < this (or < 0)
    int nFlags = 0;        // 0x2: log every node written
    int nCount = 0;        // nodes written so far
    CTxtArray arrSkip;     // tags (any case) whose nodes and subtrees are not written
    kvt::CFileWriter *pFile = nullptr;  // the open output
};

// Value types of PlainNode::SaveBTOA; the value is read from the address given.
enum XMLPersistDType : int {
    kPersistCTxt = 0,  // a CTxt, entity-encoded
    kPersistText = 1,  // a zero-terminated text, entity-encoded
    kPersistInt8 = 2,
    kPersistInt16 = 3,
    kPersistInt32 = 5,
    kPersistInt64 = 6,
    kPersistHex32 = 7,  // "%08X"
    kPersistUInt8 = 8,
    kPersistUInt16 = 9,
    kPersistUInt32 = 11,
    kPersistUInt64 = 12,
    kPersistFloat = 13,   // "%f", squeezed
    kPersistDouble = 14,  // "%f", squeezed
    kPersistBool8 = 15,   // "TRUE" / "FALSE"
    kPersistBool16 = 16,
    kPersistBool32 = 17,
    kPersistSign32 = 18,   // "?" for 0, "+", "-"
    kPersistInt16x3 = 19,  // "%d,%d,%d"
    kPersistRGB = 20,      // three bytes, "%d,%d,%d"
};

// A named text attribute of a node; owned by its node.
class PlainNodeAttr {
  public:
    PlainNodeAttr() = default;
    PlainNodeAttr(const char *name, const char *value) : m_sName(name), m_sValue(value) {}
    // Copies both texts.
    PlainNodeAttr &operator=(const PlainNodeAttr &other) = default;
    PlainNodeAttr(const PlainNodeAttr &other) = default;

    const CTxt &GetName() const { return m_sName; }
    const CTxt &GetValue() const { return m_sValue; }
    void SetName(const char *name) { m_sName = name; }
    void SetValue(const char *value) { m_sValue = value; }

    // Appends ' name="<value encoded by SaveTxt2XML>"' to buffer (level and index
    // change nothing). Result: the length of the piece appended.
    int SaveAttr(CTxt &buffer, int level, int index) const;

    CTxt m_sName;
    CTxt m_sValue;
};

// One node. Its children and attributes are reached through its root: a node
// without root has none readable. IDs are positions in the root's node list
// (ID 0: the root's own node, or a node of no tree).
class PlainNode {
  public:
    PlainNode() = default;
    // ResetNode.
    ~PlainNode();
    PlainNode(const PlainNode &) = delete;
    PlainNode &operator=(const PlainNode &) = delete;

    // With a non-zero data item and a root with a deletion function, calls that
    // function with this node first; then frees the attributes, empties the child
    // list, and sets the IDs, data item and nest to 0 and the root to null. Tag and
    // content stay.
    void ResetNode();

    const CTxt &GetTag() const { return m_sTag; }
    void SetTag(const char *tag) { m_sTag = tag; }
    const CTxt &GetContent() const { return m_sContent; }
    void SetContent(const char *content) { m_sContent = content; }
    unsigned int GetPlainID() const { return m_nPlainID; }
    unsigned int GetParentID() const { return m_nParentID; }
    unsigned int GetNest() const { return m_nNest; }
    RootPlainNode *GetRootPlain() const { return m_pRootPlain; }
    void SetRootPlain(RootPlainNode *root) { m_pRootPlain = root; }
    unsigned int GetDataItem() const { return m_nDataItem; }
    void SetDataItem(unsigned int value) { m_nDataItem = value; }
    // nest + 1; nest - 1, not below 0.
    void NestIncr() { ++m_nNest; }
    void NestDecr() {
        if (m_nNest > 0) --m_nNest;
    }
    int GetNumAttr() const { return static_cast<int>(m_arrAttr.size()); }
    // Child slots, deleted children included.
    int GetNumChildren() const { return static_cast<int>(m_arrChildIDs.size()); }
    // Result: 0; does nothing.
    int PersistPreSave(CTxt &text);

    // A new child at the end of the child list: the root node's creation counter + 1,
    // then a node of the root's list with this node as parent. Result: the new node
    // (the root owns it); null, logging "Missing m_pRootPlain!" on channel
    // "PlainNode", without root.
    PlainNode *AddNode();
    // As AddNode, with the new ID inserted at index (before not 0) or index + 1
    // (before 0); an index outside the list counts as its nearer end.
    PlainNode *InsertChild(int index, int before);
    // InsertChild on this node's parent, beside this node. Null, logging on channel
    // "PlainNode" level 0, for "Missing m_pRootPlain!" (no root), "No Parent!" (no
    // parent node, also for a top-level node) and "Corrupted Child list!" (this
    // node is not among its parent's children).
    PlainNode *InsertSibling(int before);
    // Removes node's ID from the child list. Result: its former index; -1 when node
    // is not a child (or null).
    int DeleteChild(PlainNode *node);
    // The child at index; null outside 0..count-1, without root, or when deleted.
    PlainNode *GetChild(int index) const;
    // ID of the child slot at index; 0 outside the list.
    unsigned int GetChildID(int index) const;
    // Index of node among the children; -1 when absent.
    int GetChildIdx(const PlainNode *node) const;
    // The node whose ID is the parent ID; null for a top-level node or without root.
    PlainNode *GetParent() const;
    // Parent ID minus plain ID when positive, else 1.
    int GetDiff() const;
    // Number of all live descendants. depth is only passed down.
    int GetNumDesc(int depth) const;
    // With two or more children: sorts the live children by compare (qsort on
    // pointers to node pointers) and rewrites the child list in that order, deleted
    // children after them. Result: 0.
    int SortChildren(PlainNodeCompareFunc compare);
    // Logs every child on channel "Nodes" level 1: "[%2d] ID=%d, Tag=%s, Attr=%d,
    // Ch=%d", or "[%2d] NULL" for a deleted one.
    void ShowCh() const;

    // Appends a new attribute. Result: it (the node owns it).
    PlainNodeAttr *AddAttr(const char *name, const char *value);
    // The attribute at index; null when index is outside the list or without root.
    PlainNodeAttr *GetAttr(int index) const;
    // The first attribute whose name equals name (any case); null when none.
    PlainNodeAttr *FindAttr(const char *name) const;
    // -1 when absent; else *value = the leading decimal integer of the value, 0.
    int GetAttrInt(const char *name, int *value) const;
    // -1 when absent; else *value = HexTextToInt of the value, 0.
    int GetAttrHex(const char *name, int *value) const;
    // text = the value ("" when absent). Result: its length.
    int GetAttrText(const char *name, CTxt &text) const;
    // text = every attribute as name="value", separated by ", ". Result: the count.
    int GetAttrList(CTxt &text) const;

    // The first node of this subtree in pre-order, this node included, whose tag
    // equals tag (any case); null when none.
    PlainNode *FindTag(const char *tag);
    // The first child whose tag equals tag and whose content without CR, LF, tabs
    // and blanks equals content (any case); null when none.
    PlainNode *FindChild(const char *tag, const char *content) const;
    // In a LoadHTM list: the first node with an ID between this node's and its
    // parent ID (both excluded) whose tag equals tag; null when none.
    PlainNode *FindChildByTag(const char *tag) const;
    // In a LoadHTM list: the child list becomes the IDs of all nodes between this
    // node's ID and its parent ID (both excluded) whose tag equals tag. Result: the
    // child count.
    int LoadChildren(const char *tag);

    // Walks this subtree: flag 0x1 post-order (else pre-order), 0x2 logs "Node: %s
    // (%d)" on channel "Iterate" at level 0 for each node, 0x4 ends at the first
    // positive result. Deleted children are skipped. Result: the sum of the
    // function's positive results.
    int IterateNodes(unsigned short flags, PlainNodeWalkFunc fn, void *first, void *second);
    // The walk itself: positive results are added to sum. Result: a negative result
    // of fn on this node; with 0x4 the first positive result or child total; in
    // post-order fn's result on this node; else 0. With 0x1 and a function that
    // frees the node, the node is not touched after that call.
    int IterateNodesDescend(unsigned short flags, PlainNodeWalkFunc fn, void *first, void *second,
                            int &sum);

    // ---- XML writer and text encodings (PlainNodeSave.cpp) ----

    // Writes node and its subtree to fileName ("Save.xml" when null) through a
    // temporary file committed to the disk and renamed over the old one. flags
    // 0x10: then also a copy "Backup/<YYYYMMDD_hhmmss>_<name.ext>" in the current
    // folder; 0x20: failures shown with LogBox. info null: a fresh SAVE_INFO with the flags. Result: the
    // info's count after the save (after the backup when one was written; a failed
    // backup is only logged); -1 no first node or no buffer for it ("Save: Error %d
    // in file '%s'"); -2 the file cannot be created ("Save: Cannot open file '%s'
    // (%s)"); -3 a write or the close failed ("Save: Error %d in file '%s'"), the
    // old file then stays. The text goes into errorText.
    static int SaveXML(const char *fileName, CTxt &errorText, PlainNode *node, int flags,
                       SAVE_INFO *info);
    // Writes node at level and, below the depth limit, its live children. Result: 0;
    // -1 for a missing output. REQUIRES: info.pFile is open.
    static int SaveXMLPersistSaveIterate(PlainNode *node, int level, SAVE_INFO &info);
    // Append this node's opening text, its content part and its closing text to
    // buffer (with children or not as bChildren says). Result: the piece's length.
    int SaveOpen(CTxt &buffer, int level);
    int SaveContent(CTxt &buffer, int level, bool bChildren);
    int SaveClose(CTxt &buffer, int level, bool bChildren, bool bSelfClosed);

    // output = text entity-encoded ("<>&'\"" as named entities, "\" and every byte
    // outside 0x20..0x7E as "&#xHH;"). Result: the length of output.
    static int SaveTxt2XML(CTxt &output, const char *text);
    // As SaveTxt2XML, with "\b" "\f" "\n" "\r" "\t" read as those control bytes.
    static int Txt2XML(const char *text, CTxt &output);
    // output = text decoded: the five named entities, "&#xHH;", the backslash forms
    // of Txt2XML; any other "&" or backslash stays as it is. Result: its length.
    static int XML2Txt(const char *text, CTxt &output);
    // text = XML2Txt of the content. Result: its length (0 for an empty content).
    int GetContentBin(CTxt &text) const;
    // output = the value at value of type (XMLPersistDType) as text. Result: its
    // length; -1 for a type not served, after the box "Persist: Data Type %d for %s
    // needs to be implemented!" (type, name). REQUIRES: value points to that type.
    static int SaveBTOA(const void *value, CTxt &output, int type, const char *name);
    // output = text ("%f" form) without trailing zeros after the point, without a
    // point that ends it, and without leading blanks. Result: the length of output.
    static int SaveBTOASqueeze(CTxt &output, const char *text);

  private:
    friend class RootPlainNode;
    // A child node of this node's root (AddNode and InsertChild).
    PlainNode *NewChild(std::size_t at);

    CTxt m_sTag;
    CTxt m_sContent;
    unsigned int m_nPlainID = 0;
    unsigned int m_nParentID = 0;
    unsigned int m_nDataItem = 0;
    unsigned int m_nNest = 0;
    std::vector<std::uint32_t> m_arrChildIDs;
    std::vector<std::unique_ptr<PlainNodeAttr>> m_arrAttr;
    RootPlainNode *m_pRootPlain = nullptr;
};
