// Fuzz target of the settings-file and registry-file readers: the input is the
// file; the sections, keys and value names looked up are taken from its lines.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Platform/Profile.h"
#include "Platform/Registry.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Up to four section names ("[name]" lines) and four key names (text before '=')
// of the input, and names that every settings file of the system has.
void NamesOf(const std::string &text, std::vector<std::string> *sections,
             std::vector<std::string> *keys) {
    *sections = {"Portfolio", "SYS"};
    *keys = {"LastFile", "k"};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && (sections->size() < 6 || keys->size() < 6)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            std::string::size_type end = line.find(']');
            if (sections->size() < 6)
                sections->push_back(line.substr(1, end == line.npos ? line.npos : end - 1));
        } else if (line.find('=') != line.npos && keys->size() < 6) {
            keys->push_back(line.substr(0, line.find('=')));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    kvt_fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text = kvt_fuzz::InputText(data, size);
    std::vector<std::string> sections, keys;
    NamesOf(text, &sections, &keys);

    const std::string file = kvt_fuzz::WriteInputFile("Prog/s.ini", data, size);
    char out[1000];
    CTxt value;
    for (const std::string &s : sections) {
        for (const std::string &k : keys) {
            kvt::GetPrivateProfileString(s.c_str(), k.c_str(), "def", out, sizeof out, file);
            ReadIniTxt(s.c_str(), k.c_str(), "def", value, file.c_str());
        }
    }
    // Typed reads write their normal form back; writes change one line each.
    const std::string &s = sections.back();
    const std::string &k = keys.back();
    ReadIniInt(s.c_str(), k.c_str(), 5, file.c_str());
    ReadIniBool(s.c_str(), k.c_str(), 1, file.c_str());
    ReadIniFloat(s.c_str(), k.c_str(), 1.5f, file.c_str());
    kvt::WritePrivateProfileString(s.c_str(), "NewKey", "value", file, kvt::ESync::kNoCommit);
    kvt::AddPrivateProfileString(s.c_str(), k.c_str(), "added", file, kvt::ESync::kNoCommit);
    kvt::WritePrivateProfileString(s.c_str(), k.c_str(), nullptr, file, kvt::ESync::kNoCommit);
    kvt::WritePrivateProfileString(sections.front().c_str(), nullptr, nullptr, file, kvt::ESync::kNoCommit);

    // The same bytes as the registry store.
    kvt_fuzz::WriteInputFile("registry.ini", data, size);
    for (const std::string &keyPath : sections) {
        kvt::CRegKey key;
        if (key.Open(keyPath, kvt::CRegKey::kAllAccess) != 0) continue;
        std::string v;
        for (const std::string &name : keys) key.QueryValue(name, &v);
        key.QueryClass(&v);
        key.SetValue(keys.back(), "value");
    }
    kvt::CRegKey created;
    if (created.Create("HKEY_LOCAL_MACHINE\\Software\\KVT\\fuzz", "") == 0) {
        std::string v;
        created.SetValue("Param", "1");
        created.QueryValue("Param", &v);
    }
    return 0;
}
