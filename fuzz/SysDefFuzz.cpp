// Fuzz target of the system-definition loader: the input as the definition file,
// loaded, every named parameter made (reading and creating its stored value), its
// help text entered as a new value and stored, and the input's start as a range
// list.
#include <cstdint>
#include <string>

#include "Core/Graph/DlgCfg.h"
#include "Core/Xml/PlainNode.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text = kvt_fuzz::InputText(data, size);
    CTxt range;
    CDlgCfg::ExpandRangeList(kCfgParFlt, text.substr(0, 64).c_str(), range);

    CTxt file;
    file.ReadFromRam(data, static_cast<int>(size));
    if (file.SaveToFile("C:/def.xml", 0) < 0) return 0;
    CDlgCfg cfg;
    CTxt error;
    if (cfg.LoadSysDef("C:/def.xml", error) != 0 || !cfg.m_pCfgDef) return 0;
    int made = 0;
    for (int g = 0; g < cfg.m_pCfgDef->GetNumChildren() && made < 50; ++g) {
        PlainNode *group = cfg.m_pCfgDef->GetChild(g);
        if (!group) continue;
        for (int p = 0; p < group->GetNumChildren() && made < 50; ++p) {
            CCfgItem *item = cfg.CreateItem(group->GetChild(p), nullptr, error);
            if (!item) continue;
            ++made;
            cfg.SetCurrent(item);
            const std::string entered =
                std::string(static_cast<const char *>(group->GetChild(p)->GetContent())).substr(0, 64);
            cfg.ChgData(entered.c_str(), error);
            cfg.OnApply();
            cfg.OnDefault();
            CTxt out;
            cfg.FindHelpFile("1", out, 2);
        }
    }
    cfg.GetChangedCount();
    return 0;
}
