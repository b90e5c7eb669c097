/*
 * Derives a settings key from a symbol and reads or writes the multiplier stored under it. Reading
 * and writing both go through GetMultiplierKey and CheckMultiplierKey, so futures contracts of one
 * root share an entry. A key that fails gives 1.0 when reading and an error code when writing.
 * ReadMultiplier asks ReadIniTxt at each call, while CMultiplierMemo answers from its first load
 * and does not see a later WriteMultiplier.
 */
#include "Core/Quotes/Multiplier.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Core/Quotes/QuoteFile.h"
#include "Core/Quotes/SymbolCheck.h"
#include "Core/System/Settings.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"
#include "Platform/FileSystem.h"
#include "Platform/Profile.h"
#include "Platform/SysError.h"

namespace {

// The folder of the multiplier file.
std::string MultiplierFolder() {
    const std::string file = kMultiplierFile;
    // Cuts at the last '/', giving "C:/Database/QUMA"; the constant must therefore keep '/'
    // separators.
    return file.substr(0, file.rfind('/'));
}

}  // namespace

int GetMultiplierKey(const char *symbol, CTxt &key) {
    if (symbol == nullptr) {
        key.Empty();
        return 0;
    }
    const size_t len = std::strlen(symbol);
    // ESZ5 and ESZ25 both give ES; a two-character symbol stays whole even when it ends in a
    // digit.
    if (len > 2 && kvt::IsDigitA(symbol[len - 1])) {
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
    if (!m_bRead) {
        // Set before the read, so a missing or empty section is not read again at each call.
        m_bRead = true;
        std::vector<std::pair<std::string, std::string>> keys;
        kvt::GetPrivateProfileSection(kMultiplierSection, kMultiplierFile, &keys);
        // emplace does not replace an existing entry, which is how the first of several equal keys
        // wins.
        for (auto &entry : keys) m_mapValues.emplace(kvt::LowerA(entry.first), std::move(entry.second));
    }
    CTxt key;
    CTxt msg;
    GetMultiplierKey(symbol, key);
    if (CheckMultiplierKey(static_cast<const char *>(key), msg) != kSymbolOk) return 1.0;
    // Keys are looked up without the blanks around them, as a settings read does.
    std::string name = static_cast<const char *>(key);
    const size_t first = name.find_first_not_of(" \t\r\v\f");
    name = first == std::string::npos ? std::string()
                                      : name.substr(first, name.find_last_not_of(" \t\r\v\f") - first + 1);
    const auto it = m_mapValues.find(kvt::LowerA(name));
    if (it == m_mapValues.end()) return 1.0;  // the default "1.000"
    // A read takes at most kIniTxtMaxLen characters of the value.
    return ReadLeadingNumber(it->second.substr(0, kIniTxtMaxLen).c_str());
}

int WriteMultiplier(const char *root, double value, CTxt &msg) {
    CTxt key;
    GetMultiplierKey(root, key);
    // The second check runs when the first passes, so msg comes from the check that failed.
    if (CheckMultiplierKey(static_cast<const char *>(key), msg) != kSymbolOk ||
        CheckFileSymbol(static_cast<const char *>(key), msg) != kSymbolOk) {
        return kMultiplierBadKey;
    }
    if (!std::isfinite(value)) {
        msg.Format("Invalid multiplier for %s: not a finite number", root);
        return kMultiplierBadValue;
    }
    // Counts the characters of root, not of the shortened key: ESZ5 has four and gets 4 decimals,
    // though its key is ES.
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
