// The XML event reader beside expat on two real files held in memory: the
// shared-mime-info database and the iso-codes language table, each parsed with an
// event function (a handler for expat) that only counts, in bytes per second. For
// the record also the node tree of the mime database: loaded from the file as the
// system-definition loader does, and saved.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

#include "Core/Xml/RootPlainNode.h"
#include "Core/Xml/SysDefXmlEvent.h"
#include "Core/Xml/XML.h"
#include "tests/Support/TempDrive.h"

namespace {

const char *const kFiles[] = {
    "/usr/share/mime/packages/freedesktop.org.xml",
    "/usr/share/xml/iso-codes/iso_639-3.xml",
};

const std::string &FileText(int index) {
    static std::string texts[2] = {kvt_test::ReadFileBytes(kFiles[0]),
                                   kvt_test::ReadFileBytes(kFiles[1])};
    return texts[index];
}

int CountEvent(CXML *, void *user) {
    ++*static_cast<long *>(user);
    return 0;
}

void BM_CXML(benchmark::State &state) {
    const std::string &text = FileText(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("file missing (scripts/install-deps)");
        return;
    }
    long events = 0;
    CXML xml;
    xml.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
    for (auto _ : state) {
        if (xml.LoadFile(text.c_str(), CountEvent, &events) != 0) {
            state.SkipWithError("CXML rejected the file");
            return;
        }
    }
    benchmark::DoNotOptimize(events);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_CXML)->Arg(0)->Arg(1);

void XMLCALL CountStart(void *user, const XML_Char *, const XML_Char **) {
    ++*static_cast<long *>(user);
}
void XMLCALL CountEnd(void *user, const XML_Char *) {
    ++*static_cast<long *>(user);
}
void XMLCALL CountText(void *user, const XML_Char *, int) {
    ++*static_cast<long *>(user);
}

void BM_Expat(benchmark::State &state) {
    const std::string &text = FileText(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("file missing (scripts/install-deps)");
        return;
    }
    long events = 0;
    for (auto _ : state) {
        XML_Parser p = XML_ParserCreate(nullptr);
        XML_SetUserData(p, &events);
        XML_SetElementHandler(p, CountStart, CountEnd);
        XML_SetCharacterDataHandler(p, CountText);
        if (XML_Parse(p, text.data(), static_cast<int>(text.size()), 1) != XML_STATUS_OK) {
            XML_ParserFree(p);
            state.SkipWithError("expat rejected the file");
            return;
        }
        XML_ParserFree(p);
    }
    benchmark::DoNotOptimize(events);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_Expat)->Arg(0)->Arg(1);

// The whole file into a CTxt, then the reader in memory mode building the tree.
int LoadTree(RootPlainNode &root) {
    CTxt text;
    if (text.LoadFromFile(kFiles[0]) <= 0) return -1;
    root.ReleaseAllNodes();
    CXML xml;
    xml.SetFlg(CXML::kMemory | CXML::kNoErrorBoxes);
    return xml.LoadFile(text, SysDefXmlEvent, &root);
}

void BM_TreeLoad(benchmark::State &state) {
    RootPlainNode root;
    for (auto _ : state) {
        if (LoadTree(root) != 0) {
            state.SkipWithError("the mime database does not load");
            return;
        }
    }
    state.counters["nodes"] = root.GetNumNode();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileText(0).size()));
}
BENCHMARK(BM_TreeLoad)->Unit(benchmark::kMillisecond);

void BM_TreeSave(benchmark::State &state) {
    kvt_test::TempDrive drive;
    RootPlainNode root;
    if (LoadTree(root) != 0) {
        state.SkipWithError("the mime database does not load");
        return;
    }
    CTxt error;
    for (auto _ : state) {
        if (PlainNode::SaveXML("C:/mime.xml", error, root.GetRootNode(), 0, nullptr) < 0) {
            state.SkipWithError(static_cast<const char *>(error));
            return;
        }
    }
    state.counters["nodes"] = root.GetNumNode();
}
BENCHMARK(BM_TreeSave)->Unit(benchmark::kMillisecond);

}  // namespace
