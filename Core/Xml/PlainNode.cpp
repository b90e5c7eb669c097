#include "Core/Xml/PlainNode.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Core/System/Log.h"
#include "Core/Text/HexText.h"
#include "Core/Text/NumberC.h"
#include "Core/Xml/NodeText.h"
#include "Core/Xml/RootPlainNode.h"
#include "Platform/Ascii.h"

namespace {

int FindTagStep(PlainNode *node, void *first, void *second) {
    if (!NodeTextEqual(node->GetTag(), static_cast<const char *>(second))) return 0;
    *static_cast<PlainNode **>(first) = node;
    return 1;
}

}  // namespace

PlainNode::~PlainNode() {
    ResetNode();
}

void PlainNode::ResetNode() {
    if (m_nDataItem != 0 && m_pRootPlain != nullptr && m_pRootPlain->m_pfnDelNode != nullptr) {
        m_pRootPlain->m_pfnDelNode(this);
    }
    m_arrAttr.clear();
    m_arrChildIDs.clear();
    m_nPlainID = 0;
    m_nParentID = 0;
    m_nDataItem = 0;
    m_nNest = 0;
    m_pRootPlain = nullptr;
}

int PlainNode::PersistPreSave(CTxt &) {
    return 0;
}

PlainNode *PlainNode::NewChild(std::size_t at) {
    if (m_pRootPlain == nullptr) {
        LogTrace("PlainNode", 0, "Missing m_pRootPlain!");
        return nullptr;
    }
    m_pRootPlain->m_oRootNode.NestIncr();
    PlainNode *node = m_pRootPlain->AddNodeToRootList(m_nPlainID);
    if (at > m_arrChildIDs.size()) at = m_arrChildIDs.size();
    m_arrChildIDs.insert(m_arrChildIDs.begin() + static_cast<std::ptrdiff_t>(at), node->m_nPlainID);
    return node;
}

PlainNode *PlainNode::AddNode() {
    return NewChild(m_arrChildIDs.size());
}

PlainNode *PlainNode::InsertChild(int index, int before) {
    const long long at = before != 0 ? index : static_cast<long long>(index) + 1;
    return NewChild(at < 0 ? 0 : static_cast<std::size_t>(at));
}

PlainNode *PlainNode::InsertSibling(int before) {
    if (m_pRootPlain == nullptr) {
        LogTrace("PlainNode", 0, "Missing m_pRootPlain!");
        return nullptr;
    }
    PlainNode *parent = GetParent();
    if (parent == nullptr) {
        LogTrace("PlainNode", 0, "No Parent!");
        return nullptr;
    }
    const int index = parent->GetChildIdx(this);
    if (index < 0) {
        LogTrace("PlainNode", 0, "Corrupted Child list!");
        return nullptr;
    }
    return parent->InsertChild(index, before);
}

int PlainNode::DeleteChild(PlainNode *node) {
    const int index = GetChildIdx(node);
    if (index >= 0) m_arrChildIDs.erase(m_arrChildIDs.begin() + index);
    return index;
}

PlainNode *PlainNode::GetChild(int index) const {
    if (index < 0 || index >= GetNumChildren() || m_pRootPlain == nullptr) return nullptr;
    return m_pRootPlain->GetNode(m_arrChildIDs[static_cast<std::size_t>(index)]);
}

unsigned int PlainNode::GetChildID(int index) const {
    if (index < 0 || index >= GetNumChildren()) return 0;
    return m_arrChildIDs[static_cast<std::size_t>(index)];
}

int PlainNode::GetChildIdx(const PlainNode *node) const {
    if (node == nullptr || node->m_nPlainID == 0) return -1;
    const auto it = std::find(m_arrChildIDs.begin(), m_arrChildIDs.end(), node->m_nPlainID);
    return it == m_arrChildIDs.end() ? -1 : static_cast<int>(it - m_arrChildIDs.begin());
}

PlainNode *PlainNode::GetParent() const {
    if (m_pRootPlain == nullptr) return nullptr;
    return m_pRootPlain->GetNode(m_nParentID);
}

int PlainNode::GetDiff() const {
    const long long diff = static_cast<long long>(m_nParentID) - m_nPlainID;
    return diff > 0 ? static_cast<int>(diff) : 1;
}

int PlainNode::GetNumDesc(int depth) const {
    int count = 0;
    for (int i = 0; i < GetNumChildren(); ++i) {
        if (const PlainNode *child = GetChild(i)) count += 1 + child->GetNumDesc(depth + 1);
    }
    return count;
}

int PlainNode::SortChildren(PlainNodeCompareFunc compare) {
    if (GetNumChildren() < 2 || compare == nullptr) return 0;
    std::vector<PlainNode *> live;
    std::vector<std::uint32_t> gone;
    for (int i = 0; i < GetNumChildren(); ++i) {
        if (PlainNode *child = GetChild(i)) {
            live.push_back(child);
        } else {
            gone.push_back(m_arrChildIDs[static_cast<std::size_t>(i)]);
        }
    }
    if (live.size() >= 2) std::qsort(live.data(), live.size(), sizeof(PlainNode *), compare);
    m_arrChildIDs.clear();
    for (PlainNode *child : live) m_arrChildIDs.push_back(child->m_nPlainID);
    m_arrChildIDs.insert(m_arrChildIDs.end(), gone.begin(), gone.end());
    return 0;
}

void PlainNode::ShowCh() const {
    for (int i = 0; i < GetNumChildren(); ++i) {
        const PlainNode *child = GetChild(i);
        if (child == nullptr) {
            LogTrace("Nodes", 1, "[%2d] NULL", i);
        } else {
            LogTrace("Nodes", 1, "[%2d] ID=%d, Tag=%s, Attr=%d, Ch=%d", i,
                     static_cast<int>(child->m_nPlainID), static_cast<const char *>(child->m_sTag),
                     child->GetNumAttr(), child->GetNumChildren());
        }
    }
}

PlainNodeAttr *PlainNode::AddAttr(const char *name, const char *value) {
    m_arrAttr.push_back(std::make_unique<PlainNodeAttr>(name, value));
    return m_arrAttr.back().get();
}

PlainNodeAttr *PlainNode::GetAttr(int index) const {
    if (index < 0 || index >= GetNumAttr() || m_pRootPlain == nullptr) return nullptr;
    return m_arrAttr[static_cast<std::size_t>(index)].get();
}

PlainNodeAttr *PlainNode::FindAttr(const char *name) const {
    for (const auto &attr : m_arrAttr) {
        if (NodeTextEqual(attr->m_sName, name)) return attr.get();
    }
    return nullptr;
}

int PlainNode::GetAttrInt(const char *name, int *value) const {
    const PlainNodeAttr *attr = FindAttr(name);
    if (attr == nullptr) return -1;
    if (value != nullptr) *value = ParseIntC(attr->m_sValue);
    return 0;
}

int PlainNode::GetAttrHex(const char *name, int *value) const {
    const PlainNodeAttr *attr = FindAttr(name);
    if (attr == nullptr) return -1;
    if (value != nullptr) *value = HexTextToInt(attr->m_sValue);
    return 0;
}

int PlainNode::GetAttrText(const char *name, CTxt &text) const {
    text.Empty();
    if (const PlainNodeAttr *attr = FindAttr(name)) text = attr->m_sValue;
    return text.GetLength();
}

int PlainNode::GetAttrList(CTxt &text) const {
    std::string list;
    for (const auto &attr : m_arrAttr) {
        if (!list.empty()) list += ", ";
        list += static_cast<const char *>(attr->m_sName);
        list += "=\"";
        list += static_cast<const char *>(attr->m_sValue);
        list += "\"";
    }
    text = list.c_str();
    return GetNumAttr();
}

PlainNode *PlainNode::FindTag(const char *tag) {
    PlainNode *found = nullptr;
    IterateNodes(0x4, FindTagStep, &found, const_cast<char *>(tag != nullptr ? tag : ""));
    return found;
}

PlainNode *PlainNode::FindChild(const char *tag, const char *content) const {
    const std::string want = NodeTextWithout(content != nullptr ? content : "", "\r\n\t ");
    for (int i = 0; i < GetNumChildren(); ++i) {
        PlainNode *child = GetChild(i);
        if (child != nullptr && NodeTextEqual(child->m_sTag, tag) &&
            NodeTextEqual(NodeTextWithout(child->m_sContent, "\r\n\t ").c_str(), want.c_str())) {
            return child;
        }
    }
    return nullptr;
}

PlainNode *PlainNode::FindChildByTag(const char *tag) const {
    if (m_pRootPlain == nullptr) return nullptr;
    for (unsigned int id = m_nPlainID + 1; id < m_nParentID; ++id) {
        PlainNode *node = m_pRootPlain->GetNode(id);
        if (node != nullptr && NodeTextEqual(node->m_sTag, tag)) return node;
    }
    return nullptr;
}

int PlainNode::LoadChildren(const char *tag) {
    m_arrChildIDs.clear();
    if (m_pRootPlain == nullptr) return 0;
    for (unsigned int id = m_nPlainID + 1; id < m_nParentID; ++id) {
        const PlainNode *node = m_pRootPlain->GetNode(id);
        if (node != nullptr && NodeTextEqual(node->m_sTag, tag)) m_arrChildIDs.push_back(id);
    }
    return GetNumChildren();
}

int PlainNode::IterateNodes(unsigned short flags, PlainNodeWalkFunc fn, void *first, void *second) {
    int sum = 0;
    IterateNodesDescend(flags, fn, first, second, sum);
    return sum;
}

int PlainNode::IterateNodesDescend(unsigned short flags, PlainNodeWalkFunc fn, void *first,
                                   void *second, int &sum) {
    if (flags & 0x2) {
        LogTrace("Iterate", 0, "Node: %s (%d)", static_cast<const char *>(m_sTag),
                 static_cast<int>(m_nPlainID));
    }
    if (!(flags & 0x1) && fn != nullptr) {
        const int r = fn(this, first, second);
        if (r < 0) return r;
        if (r > 0) {
            sum += r;
            if (flags & 0x4) return r;
        }
    }
    for (int i = 0; i < GetNumChildren(); ++i) {
        PlainNode *child = GetChild(i);
        if (child == nullptr) continue;
        const int total = child->IterateNodes(flags, fn, first, second);
        if (total > 0) {
            sum += total;
            if (flags & 0x4) return total;
        }
    }
    if ((flags & 0x1) && fn != nullptr) {
        const int r = fn(this, first, second);  // may free this node: nothing after it
        if (r > 0) sum += r;
        return r;
    }
    return 0;
}
