// RootPlainNode: the owner of a node tree. It keeps every node in one flat list
// (a node's ID is its 1-based position there) and its own node (ID 0), whose
// children are the top-level nodes; with the loose-markup loader and the node dump.
#pragma once

#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Core/Xml/PlainNode.h"

// Called with a node that is reset while its data item is not 0.
using IFDelNode = void (*)(PlainNode *node);

// A tree. Deleted nodes leave their list entry null; IDs are not reused before
// ReleaseAllNodes. Texts compare without regard to case. One thread at a time.
class RootPlainNode {
  public:
    // Empty tree, no deletion function.
    RootPlainNode();
    // ReleaseAllNodes.
    ~RootPlainNode();
    RootPlainNode(const RootPlainNode &) = delete;
    RootPlainNode &operator=(const RootPlainNode &) = delete;

    // Destroys every node (each reset first), empties the list and resets the
    // root's own node (its root pointer too: give it again with SetRootPlain).
    void ReleaseAllNodes();
    // A new node at the end of the list: ID = the new count, parent ID as given,
    // nest = the root node's creation counter. Result: it (the root owns it).
    PlainNode *AddNodeToRootList(unsigned int parentID);
    // The node with ID; null for 0, for an ID above the count, or when deleted.
    PlainNode *GetNode(unsigned int id) const;
    // List count, deleted entries included.
    int GetNumNode() const { return m_arrNodes.GetSize(); }
    // The root's own node (ID 0).
    PlainNode *GetRootNode() { return &m_oRootNode; }
    const PlainNode *GetRootNode() const { return &m_oRootNode; }
    // Those of the root's own node.
    int GetNumChildren() const { return m_oRootNode.GetNumChildren(); }
    PlainNode *GetChild(int index) const { return m_oRootNode.GetChild(index); }

    // The first live node at list index from .. to - 1 (to 0 or below: to the end)
    // whose tag equals tag; null when none.
    PlainNode *FindTag(const char *tag, int from, int to) const;
    // The same range: the first node whose content without CR, LF and tabs equals
    // content.
    PlainNode *FindContent(const char *content, int from, int to) const;
    // The same range: the first node whose tag equals tag and, for a content given,
    // whose content without CR, LF, tabs and blanks equals it, or for a content
    // beginning with "<", holds the rest of it (any case).
    PlainNode *FindContentTag(const char *tag, const char *content, int from, int to) const;

    // Moves node among its siblings: 1 up, 2 down, 3 swapped with the first child,
    // 4 swapped with the last; other types nothing. Result: 0; -1 when node has no
    // parent node.
    int MoveChild(int type, PlainNode *node);
    // Removes node from its parent's child list (a top-level node keeps its slot in
    // the root node's list), then destroys it and its subtree, children first, each
    // logged. Result: 0; -1 for null, the root's own node or a node of another tree.
    int DeleteNode(PlainNode *node);
    // One step of DeleteNode: logs "Delete Node: %s (%d)" on channel "XML" level 0,
    // clears the node's list entry and destroys it. Result: 1. REQUIRES: root is
    // the node's RootPlainNode.
    static int DeleteNodeIt(PlainNode *node, void *root, void *unused);

    // Reads the file at path as text and builds LoadHTM of it. Result: LoadHTM's;
    // -1 with error ":Cannot read %s (%d)" (path, the read result) when it is empty
    // or cannot be read.
    int LoadFile(const char *path, CTxt &error);
    // Releases all nodes, then reads loose markup into a flat list of tag nodes:
    // each "<" starts a node (data item = its position), attributes are read from
    // the tag, text after a ">" becomes that node's content, and a closing tag is
    // paired with the nearest earlier unpaired tag of its name (each takes the
    // other's ID as parent ID). Child lists are not built. Result: the node count.
    int LoadHTM(const char *text, CTxt &error);
    // Writes every live node to "Nodes.txt" in the current folder and, with launch
    // 1, opens it (LaunchFile with error boxes). Nothing when it cannot be written.
    void ShowNodes(int launch);
    void SetIFDelNode(IFDelNode fn) { m_pfnDelNode = fn; }
    IFDelNode GetIFDelNode() const { return m_pfnDelNode; }

  private:
    friend class PlainNode;

    PlainNode m_oRootNode;
    SPtrArray m_arrNodes;
    IFDelNode m_pfnDelNode = nullptr;
};
