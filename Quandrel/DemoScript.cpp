#include "Quandrel/DemoScript.h"

#include <cmath>
#include <cstring>

#include "Core/Quotes/QuoteFile.h"
#include "Core/System/Log.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/TxtArray.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"
#include "Quandrel/Position.h"

namespace {

void TrimBlanksAndTabs(CTxt &text) {
    int before = -1;
    while (before != text.GetLength()) {
        before = text.GetLength();
        text.Trim(' ');
        text.Trim('\t');
    }
}

}  // namespace

int InstallDemoScript(const char *path) {
    if (path == nullptr || kvt::PathExists(path)) return 0;
    const int rc = kvt::WriteWholeFile(path, kDefaultDemoScript, std::strlen(kDefaultDemoScript),
                                       kvt::CFileWriter::kReplace, kvt::ESync::kNoCommit);
    if (rc != 0) {
        LogTrace("Quandrel", 1, "Cannot write %s (%s)", path, kvt::SysErrorText(-rc).c_str());
        return -1;
    }
    return 1;
}

int SplitDemoCommands(const char *line, std::vector<SDemoCommand> &commands) {
    commands.clear();
    if (line == nullptr) return 0;
    const char *start = line;
    for (;;) {
        const char *end = std::strchr(start, ';');
        CTxt command;
        command.ReadFromRam(start, end != nullptr ? static_cast<int>(end - start)
                                                  : static_cast<int>(std::strlen(start)));
        TrimBlanksAndTabs(command);
        if (command.IsFilled()) {
            SDemoCommand c;
            strfld(TxtStr(command), ':', 1, 0, c.sName);
            TrimBlanksAndTabs(c.sName);
            if (std::strchr(TxtStr(command), ':') != nullptr)
                strfld(TxtStr(command), ':', 2, 99, c.sArgs);
            commands.push_back(c);
        }
        if (end == nullptr) break;
        start = end + 1;
    }
    return static_cast<int>(commands.size());
}

double ReadDemoOffset(const char *offset, double entry) {
    if (offset == nullptr) return 0.0;
    const char *p = offset;
    if (*p == '+') ++p;
    const bool negative = *p == '-';
    if (negative) ++p;
    const bool percent = *p == '%';
    if (percent) ++p;
    if (*p == '$') ++p;
    double x = ReadLeadingNumber(p);
    if (percent) x = x * entry * 0.01;
    return negative ? -x : x;
}

int BuildDemoPricePath(const CKVTPosition &pos, const char *params, std::vector<std::string> &steps) {
    const double range = pos.GetMaxPercentRange();
    if (!(range != 0) || !std::isfinite(range)) return -1;
    double s = pos.GetProfitPercent(pos.m_dCurrent) * 100 / range;
    CTxtArray points;
    points.LoadFromFields(params, '&', 1);
    points.Add(("100/" + FormatFixedC(s, 4)).c_str());
    const std::string prefix = std::string(TxtStr(pos.m_sSymbol)) + "=";
    int k = 0;
    for (int i = 0; i < points.GetSize(); ++i) {
        const char *point = points.GetAtTxt(i);
        CTxt levelText;
        strfld(point, '/', 2, 0, levelText);
        const double t = ReadLeadingNumber(point);
        const double level = ReadLeadingNumber(levelText);
        const double reach = std::min(t * 1.2, static_cast<double>(kMaxDemoPathSteps));
        const int m = (reach > 0 ? static_cast<int>(reach) : 0) - k;
        if (m <= 0) continue;
        const double step = (level - s) / m;
        for (int j = 0; j < m; ++j) {
            s += step;
            steps.push_back(prefix + FormatFixedC(pos.GetPriceAtRangePercent(s), 2) + ",");
            ++k;
        }
    }
    return k;
}
