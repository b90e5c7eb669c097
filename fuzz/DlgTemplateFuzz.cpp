// Fuzz target of dialog templates: the input is read as the archive form of a
// template; a template that reads builds its DLGTEMPLATE block, which must read
// back with every item. The input is also read as a DLGTEMPLATE block itself.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Core/Graph/DlgTemplateView.h"
#include "Core/Graph/DynTempl.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    CDynDlgTemplate templ;
    CArchive in(std::vector<std::uint8_t>(data, data + size));
    templ.Serialize(in);
    if (!in.IsFailed()) {
        const void *pBlock = templ.GetTemplate();
        SDlgTemplateView view;
        if (pBlock == nullptr || ReadDlgTemplate(pBlock, templ.GetTemplateSize(), &view) != 0 ||
            view.arrItems.size() != templ.GetItems().size())
            std::abort();
        CArchive out;
        templ.Serialize(out);
    }
    SDlgTemplateView raw;
    ReadDlgTemplate(data, size, &raw);
    return 0;
}
