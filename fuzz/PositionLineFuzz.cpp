// Fuzz target of the position lines: every line of the input read in every line
// format, with and without a portfolio; each position made is shown in every
// text form, and its native line read back.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "Core/Text/Txt.h"
#include "Quandrel/Portfolio.h"
#include "Quandrel/Position.h"
#include "Quandrel/PositionLine.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Exercise(CKVTPosition &position, const char *line) {
    CTxt out;
    for (int form = 1; form <= 8; ++form) position.Format(out, form, 0);
    position.GetSideText(out);
    position.DetectInstrumentType();
    position.GetProfit(position.m_dCurrent);
    position.GetProfitPercent(position.m_dTarget);
    position.GetMaxPercentRange();
    position.SetTargetStop(3, 2);
    position.ApplyPriceUpdate(line);
    position.Format(out, 4, 0);
    std::unique_ptr<CKVTPosition> back(ParsePositionLine(out, kLineNative, nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static CKVTPortfolio *portfolio = new CKVTPortfolio;
    std::istringstream lines(kvt_fuzz::InputText(data, size));
    std::string line;
    int n = 0;
    while (std::getline(lines, line) && n++ < 32) {
        GetHeaderLineFormat(line.c_str());
        for (int format = kLineNative; format <= kLineBroker + 1; ++format) {
            for (const CKVTPortfolio *owner : {static_cast<const CKVTPortfolio *>(nullptr),
                                               static_cast<const CKVTPortfolio *>(portfolio)}) {
                int status = 0;
                CTxt msg;
                std::unique_ptr<CKVTPosition> position(
                    ParsePositionLine(line.c_str(), format, owner, &status, &msg));
                if (position) Exercise(*position, line.c_str());
            }
        }
    }
    return 0;
}
