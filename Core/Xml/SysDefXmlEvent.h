// SysDefXmlEvent: the event function that builds a node tree from the XML event
// reader, as the system-definition file is loaded.
#pragma once

class CXML;

// The event function of CXML::LoadFile with a RootPlainNode as user: "!" and "?"
// tags make no node; the outermost element is the root's own node (its tag is not
// stored; the root node gets its root at that start tag); every other start tag
// adds a child with the tag to the node of the element above it (kept in the tag
// item: pNode the node, pParentNode its parent); attributes are added to the
// element's node; element text becomes the content of elements at depth 3 or
// deeper, unless it is only blanks, tabs, CR and LF. Result: 0; -1 after
// recording "Received NULL Tag" when the reader has no current tag.
int SysDefXmlEvent(CXML *xml, void *root);
