// Fuzz target of the XML event reader: the input is read in memory mode and as a
// file, with an event function that reads every accessor and the tag stack, with
// a progress function, and once more stopping at the first element's hook node.
#include <cstdint>
#include <string>

#include "Core/Xml/XML.h"
#include "fuzz/FuzzSupport.h"

namespace {

int ReadEverything(CXML *x, void *user) {
    auto *sum = static_cast<std::size_t *>(user);
    *sum += std::string(x->GetAttrID()).size() + static_cast<std::size_t>(x->GetAttrTxtLen());
    for (int n = 0; n <= x->GetDepth(); ++n) {
        if (const XML_TAGITEM *t = x->GetTag(n)) *sum += t->sTag.size();
    }
    if (x->GetXMLEvent() == XMLEvent::OpenTag && x->GetDepth() == 2) x->SetNodeTop(x->GetCurrTag());
    return 0;
}

int Progress(float, const char *) {
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text = kvt_fuzz::InputText(data, size);
    std::size_t sum = 0;
    CXML xml;
    xml.SetProgressFunc(Progress);
    xml.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes | CXML::kWarningBoxes);
    xml.LoadFile(text.c_str(), ReadEverything, &sum);
    xml.SetFlg(CXML::kMemory | CXML::kStopAtHook);
    xml.LoadFile(text.c_str(), ReadEverything, &sum);
    const std::string path = kvt_fuzz::WriteInputFile("in.xml", data, size);
    xml.SetFlg(0);
    xml.LoadFile(path.c_str(), nullptr, nullptr);
    return static_cast<int>(sum & 0);
}
