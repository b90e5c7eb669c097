#include "Core/Quotes/Multiplier.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Core/Quotes/QuoteFile.h"
#include "Core/Quotes/SymbolCheck.h"
#include "Core/System/Settings.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/Txt.h"
#include "Platform/FileSystem.h"
#include "Platform/Profile.h"
#include "Platform/SysError.h"

namespace {

// The folder of the multiplier file.
std::string MultiplierFolder() {
    const std::string file = kMultiplierFile;
    return file.substr(0, file.rfind('/'));
}

}  // namespace

int GetMultiplierKey(const char *symbol, CTxt &key) {
    if (symbol == nullptr) {
        key.Empty();
        return 0;
    }
    const size_t len = std::strlen(symbol);
    if (len > 2 && symbol[len - 1] >= '0' && symbol[len - 1] <= '9') {
        key.ReadFromRam(symbol, 2);
    } else {
        key = symbol;
    }
    return key.GetLength();
}

double ReadMultiplier(const char *symbol) {
    CTxt key;
    CTxt msg;
    GetMultiplierKey(symbol, key);
    if (CheckMultiplierKey(static_cast<const char *>(key), msg) != kSymbolOk) return 1.0;
    CTxt value;
    ReadIniTxt(kMultiplierSection, static_cast<const char *>(key), "1.000", value, kMultiplierFile);
    return ReadLeadingNumber(static_cast<const char *>(value));
}

double CMultiplierMemo::Read(const char *symbol) {
    // Without a file every key reads as its default, 1.0.
    if (m_iFilePresent < 0) m_iFilePresent = kvt::IsRegularFile(kMultiplierFile) ? 1 : 0;
    if (m_iFilePresent == 0) return 1.0;
    CTxt key;
    GetMultiplierKey(symbol, key);
    const std::string sKey = static_cast<const char *>(key);
    const auto it = m_mapByKey.find(sKey);
    if (it != m_mapByKey.end()) return it->second;
    const double value = ReadMultiplier(symbol);
    m_mapByKey.emplace(sKey, value);
    return value;
}

int WriteMultiplier(const char *root, double value, CTxt &msg) {
    CTxt key;
    GetMultiplierKey(root, key);
    if (CheckMultiplierKey(static_cast<const char *>(key), msg) != kSymbolOk) {
        return kMultiplierBadKey;
    }
    if (!std::isfinite(value)) {
        msg.Format("Invalid multiplier for %s: not a finite number", root);
        return kMultiplierBadValue;
    }
    const int decimals = std::strlen(root) >= 6 ? 5 : 4;
    // A folder that cannot be made shows as the failure of the write below.
    kvt::MakeFolders(MultiplierFolder());
    // Rebuilt by the strategies' next writes: not committed to the disk.
    const int r = kvt::WritePrivateProfileString(kMultiplierSection, static_cast<const char *>(key),
                                                 FormatFixedC(value, decimals).c_str(),
                                                 kMultiplierFile, kvt::ESync::kNoCommit);
    if (r != 0) {
        msg.Format("Cannot write %s (%s)", kMultiplierFile, kvt::SysErrorText(r).c_str());
        return kMultiplierWriteFailed;
    }
    return 0;
}
