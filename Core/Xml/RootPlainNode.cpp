#include "Core/Xml/RootPlainNode.h"

#include <string>
#include <string_view>

#include "Core/System/Launch.h"
#include "Core/System/Log.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Xml/NodeText.h"
#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"

namespace {

// The end of a search range of list indexes.
int RangeEnd(int to, int count) {
    return to <= 0 || to > count ? count : to;
}

}  // namespace

RootPlainNode::RootPlainNode() {
    m_arrNodes.SetSizeInit(10, 50);
}

RootPlainNode::~RootPlainNode() {
    ReleaseAllNodes();
}

void RootPlainNode::ReleaseAllNodes() {
    for (int i = 0; i < m_arrNodes.GetSize(); ++i) {
        auto *node = static_cast<PlainNode *>(m_arrNodes.GetAt(i));
        if (node == nullptr) continue;
        node->ResetNode();
        delete node;
        m_arrNodes.SetAt(i, nullptr);
    }
    m_arrNodes.RemoveAll();
    m_oRootNode.ResetNode();
}

PlainNode *RootPlainNode::AddNodeToRootList(unsigned int parentID) {
    auto *node = new PlainNode;
    m_arrNodes.Add(node);
    node->m_nPlainID = static_cast<unsigned int>(m_arrNodes.GetSize());
    node->m_nParentID = parentID;
    node->m_pRootPlain = this;
    node->m_nNest = m_oRootNode.m_nNest;
    return node;
}

PlainNode *RootPlainNode::GetNode(unsigned int id) const {
    if (id == 0 || id > static_cast<unsigned int>(m_arrNodes.GetSize())) return nullptr;
    return static_cast<PlainNode *>(m_arrNodes.GetAt(static_cast<int>(id) - 1));
}

PlainNode *RootPlainNode::FindTag(const char *tag, int from, int to) const {
    for (int i = from < 0 ? 0 : from; i < RangeEnd(to, GetNumNode()); ++i) {
        auto *node = static_cast<PlainNode *>(m_arrNodes.GetAt(i));
        if (node != nullptr && NodeTextEqual(node->GetTag(), tag)) return node;
    }
    return nullptr;
}

PlainNode *RootPlainNode::FindContent(const char *content, int from, int to) const {
    for (int i = from < 0 ? 0 : from; i < RangeEnd(to, GetNumNode()); ++i) {
        auto *node = static_cast<PlainNode *>(m_arrNodes.GetAt(i));
        if (node != nullptr &&
            NodeTextEqual(NodeTextWithout(node->GetContent(), "\r\n\t").c_str(), content)) {
            return node;
        }
    }
    return nullptr;
}

PlainNode *RootPlainNode::FindContentTag(const char *tag, const char *content, int from,
                                         int to) const {
    for (int i = from < 0 ? 0 : from; i < RangeEnd(to, GetNumNode()); ++i) {
        auto *node = static_cast<PlainNode *>(m_arrNodes.GetAt(i));
        if (node == nullptr || !NodeTextEqual(node->GetTag(), tag)) continue;
        if (content == nullptr) return node;
        const std::string have = NodeTextWithout(node->GetContent(), "\r\n\t ");
        if (content[0] == '<') {
            if (kvt::LowerA(have).find(kvt::LowerA(content + 1)) != std::string::npos) return node;
        } else if (NodeTextEqual(have.c_str(), content)) {
            return node;
        }
    }
    return nullptr;
}

int RootPlainNode::MoveChild(int type, PlainNode *node) {
    PlainNode *parent = node != nullptr ? node->GetParent() : nullptr;
    if (parent == nullptr) return -1;
    const int i = parent->GetChildIdx(node);
    const int last = parent->GetNumChildren() - 1;
    if (i < 0) return 0;
    int with = -1;
    switch (type) {
        case 1:
            with = i > 0 ? i - 1 : -1;
            break;
        case 2:
            with = i < last ? i + 1 : -1;
            break;
        case 3:
            with = i > 0 ? 0 : -1;
            break;
        case 4:
            with = i < last ? last : -1;
            break;
        default:
            break;
    }
    if (with >= 0) {
        std::swap(parent->m_arrChildIDs[static_cast<std::size_t>(i)],
                  parent->m_arrChildIDs[static_cast<std::size_t>(with)]);
    }
    return 0;
}

int RootPlainNode::DeleteNode(PlainNode *node) {
    if (node == nullptr || node == &m_oRootNode || node->GetRootPlain() != this ||
        GetNode(node->GetPlainID()) != node) {
        return -1;
    }
    if (PlainNode *parent = node->GetParent()) parent->DeleteChild(node);
    node->IterateNodes(0x1 | 0x2, DeleteNodeIt, this, nullptr);
    return 0;
}

int RootPlainNode::DeleteNodeIt(PlainNode *node, void *root, void *) {
    auto *owner = static_cast<RootPlainNode *>(root);
    LogTrace("XML", 0, "Delete Node: %s (%d)", static_cast<const char *>(node->GetTag()),
             static_cast<int>(node->GetPlainID()));
    const unsigned int id = node->GetPlainID();
    if (id >= 1 && id <= static_cast<unsigned int>(owner->m_arrNodes.GetSize())) {
        owner->m_arrNodes.SetAt(static_cast<int>(id) - 1, nullptr);
    }
    delete node;
    return 1;
}

int RootPlainNode::LoadFile(const char *path, CTxt &error) {
    CTxt text;
    const int len = text.LoadFromFile(path);
    if (len > 0) return LoadHTM(text, error);
    error.Format(":Cannot read %s (%d)", path != nullptr ? path : "", len);
    return -1;
}

namespace {

// The text being collected for one CTxt of the tree; written into it when the
// reader turns to another one, and at the end.
class PendingText {
  public:
    ~PendingText() { Flush(); }
    void Put(CTxt *target, char c) {
        if (target != m_pTarget) {
            Flush();
            m_pTarget = target;
            m_sText = static_cast<const char *>(*target);
        }
        m_sText.push_back(c);
    }
    void Flush() {
        if (m_pTarget != nullptr) *m_pTarget = m_sText.c_str();
        m_pTarget = nullptr;
    }

  private:
    CTxt *m_pTarget = nullptr;
    std::string m_sText;
};

}  // namespace

int RootPlainNode::LoadHTM(const char *text, CTxt &) {
    ReleaseAllNodes();
    m_arrNodes.SetSizeInit(1000, 1000);
    m_arrNodes.SetSize(1000);
    if (text == nullptr) return 0;
    int state = 0;
    bool bQuote = false;
    PlainNode *cur = nullptr;
    PlainNodeAttr *attr = nullptr;
    PendingText pending;
    for (unsigned int pos = 0; text[pos] != '\0'; ++pos) {
        const char c = text[pos];
        if (c == '"') {
            bQuote = !bQuote;
            if (bQuote && state == 4) state = 5;
            if (!bQuote && state == 5) state = 2;
            continue;
        }
        if (state == 5) {
            if (attr != nullptr) pending.Put(&attr->m_sValue, c);
            continue;
        }
        if (c == '<') {
            if (state == 0) {
                pending.Flush();
                cur = AddNodeToRootList(0);
                cur->SetDataItem(pos);
                attr = nullptr;
                state = 1;
            }
        } else if (c == '>') {
            state = 0;
            pending.Flush();
            if (cur != nullptr && static_cast<const char *>(cur->GetTag())[0] == '/') {
                const char *name = static_cast<const char *>(cur->GetTag()) + 1;
                for (unsigned int id = cur->GetPlainID() - 1; id >= 1; --id) {
                    PlainNode *open = GetNode(id);
                    if (open != nullptr && open->GetParentID() == 0 &&
                        NodeTextEqual(open->GetTag(), name)) {
                        cur->m_nParentID = open->GetPlainID();
                        open->m_nParentID = cur->GetPlainID();
                        break;
                    }
                }
            }
        } else if (c == ' ') {
            if (state == 0 && cur != nullptr) pending.Put(&cur->m_sContent, c);
            if (state == 1) state = 2;
        } else if (c == '=') {
            if (state == 3) state = 4;
        } else if (state == 0) {
            if (cur != nullptr) pending.Put(&cur->m_sContent, c);
        } else if (state == 1) {
            pending.Put(&cur->m_sTag, c);
        } else if (state == 2) {
            attr = cur->AddAttr("", "");
            pending.Put(&attr->m_sName, c);
            state = 3;
        } else if (state == 3) {
            pending.Put(&attr->m_sName, c);
        }
    }
    pending.Flush();
    return GetNumNode();
}

void RootPlainNode::ShowNodes(int launch) {
    std::string out;
    for (int i = 0; i < GetNumNode(); ++i) {
        const auto *node = static_cast<const PlainNode *>(m_arrNodes.GetAt(i));
        if (node == nullptr) continue;
        out += StrPrintf("%4d. %-24.24s (Parent=%d, Nest=%d, Attr=%d, Data=%d), Content=\"%s\"\r\n",
                         static_cast<int>(node->GetPlainID()),
                         static_cast<const char *>(node->GetTag()),
                         static_cast<int>(node->GetParentID()), static_cast<int>(node->GetNest()),
                         node->GetNumAttr(), static_cast<int>(node->GetDataItem()),
                         static_cast<const char *>(node->GetContent()));
        for (const auto &attr : node->m_arrAttr) {
            out += StrPrintf("      %s=\"%s\"\r\n", static_cast<const char *>(attr->GetName()),
                             static_cast<const char *>(attr->GetValue()));
        }
    }
    if (kvt::WriteWholeFile("Nodes.txt", out.data(), out.size(), kvt::CFileWriter::kReplace,
                            kvt::ESync::kNoCommit) != 0) {
        return;
    }
    if (launch == 1) LaunchFile("Nodes.txt", 1);
}
