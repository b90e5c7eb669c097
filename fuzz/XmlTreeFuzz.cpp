// Fuzz target of the node tree's loaders: the input as loose markup (LoadHTM,
// then the pair-based lookups), and as XML read into a tree by
// SysDefXmlEvent, written with SaveXML, read back, searched and deleted from.
// (The dump is left out: it writes into the current folder.)
#include <cstdint>
#include <string>

#include "Core/Xml/RootPlainNode.h"
#include "Core/Xml/SysDefXmlEvent.h"
#include "Core/Xml/XML.h"
#include "fuzz/FuzzSupport.h"

namespace {

int LoadTree(const char *text, RootPlainNode &root) {
    root.ReleaseAllNodes();
    CXML xml;
    xml.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
    return xml.LoadFile(text, SysDefXmlEvent, &root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text = kvt_fuzz::InputText(data, size);
    CTxt error;
    RootPlainNode htm;
    htm.LoadHTM(text.c_str(), error);
    for (int id = 1; id <= htm.GetNumNode(); ++id) {
        if (PlainNode *node = htm.GetNode(static_cast<unsigned int>(id))) {
            node->LoadChildren("td");
            node->FindChildByTag("a");
            node->GetDiff();
        }
    }
    htm.FindContentTag("a", "<x", 0, 0);

    RootPlainNode tree;
    LoadTree(text.c_str(), tree);
    PlainNode::SaveXML("C:/tree.xml", error, tree.GetRootNode(), 0, nullptr);
    CTxt saved;
    if (saved.LoadFromFile("C:/tree.xml") > 0) {
        RootPlainNode again;
        LoadTree(saved, again);
        again.GetRootNode()->FindTag("x");
        if (again.GetNumNode() > 0) again.DeleteNode(again.GetNode(1));
        again.GetRootNode()->GetNumDesc(0);
    }
    for (int id = 1; id <= tree.GetNumNode(); ++id) {
        if (PlainNode *node = tree.GetNode(static_cast<unsigned int>(id))) {
            CTxt bin;
            node->GetContentBin(bin);
        }
    }
    return 0;
}
