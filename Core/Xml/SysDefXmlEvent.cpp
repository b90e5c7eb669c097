#include "Core/Xml/SysDefXmlEvent.h"

#include "Core/Xml/RootPlainNode.h"
#include "Core/Xml/XML.h"

namespace {

bool IsBlankText(const char *text) {
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
    }
    return true;
}

}  // namespace

int SysDefXmlEvent(CXML *xml, void *user) {
    XML_TAGITEM *tag = xml->GetCurrTag();
    if (tag == nullptr) {
        xml->AddErr("Received NULL Tag", -1);
        return -1;
    }
    if (tag->sTag[0] == '!' || tag->sTag[0] == '?') return 0;
    auto *root = static_cast<RootPlainNode *>(user);
    auto *node = static_cast<PlainNode *>(tag->pNode);
    switch (xml->GetXMLEvent()) {
        case XMLEvent::OpenTag:
            if (xml->GetDepth() == 1) {
                node = root->GetRootNode();
                node->SetRootPlain(root);
                tag->pNode = node;
            } else if (const XML_TAGITEM *up = xml->GetTag(1)) {
                auto *parent = static_cast<PlainNode *>(up->pNode);
                if (parent == nullptr) return 0;  // below a tag that makes no node
                node = parent->AddNode();
                if (node != nullptr) node->SetTag(tag->sTag.c_str());
                tag->pNode = node;
                tag->pParentNode = parent;
            }
            break;
        case XMLEvent::NewAttr:
            if (node != nullptr) node->AddAttr(xml->GetAttrID(), xml->GetAttrTxt());
            break;
        case XMLEvent::Data:
            if (node != nullptr && xml->GetDepth() >= 3 && !IsBlankText(xml->GetAttrTxt())) {
                node->SetContent(xml->GetAttrTxt());
            }
            break;
        default:
            break;
    }
    return 0;
}
