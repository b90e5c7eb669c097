// Fuzz target of the demo script: the input is the script "Demo.txt", which is
// loaded, built (ADD items, messages, the price path) and stepped through twice
// its length, rewinds included, with waits and boxes that return at once.
#include <cstdint>
#include <string>

#include "Core/Text/Txt.h"
#include "Quandrel/Portfolio.h"
#include "fuzz/FuzzSupport.h"

namespace {

class CInstantEnvironment : public CKVTPortfolio::CDemoEnvironment {
  public:
    bool Sleep(int) override { return true; }
    void ShowMessage(const char *) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string path = kvt_fuzz::WriteInputFile("Database/QUMA/Demo.txt", data, size);
    {
        CInstantEnvironment env;
        CKVTPortfolio portfolio;
        portfolio.SetDemoEnvironment(&env);
        CTxt msg;
        if (portfolio.LoadDemoScript(path.c_str(), msg) >= 0) {
            portfolio.DemoBuild(0);
            const int steps = 2 * portfolio.GetDemoScript().GetSize() + 2;
            for (int i = 0; i < steps; ++i) portfolio.DemoStep();
        }
    }
    kvt_fuzz::RemoveFromDrive("Database");
    return 0;
}
