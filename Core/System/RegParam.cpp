#include "Core/System/RegParam.h"

#include <string>

#include "Core/Text/PathParts.h"
#include "Platform/ProgramPath.h"
#include "Platform/Registry.h"

namespace {

const char kKeyClass[] = "Application Global Data";

std::string ParamKey(const char *keyName) {
    std::string name;
    if (keyName != nullptr && *keyName != '\0') {
        name = keyName;
    } else {
        CTxt program;
        SplitPathPart(kvt::GetProgramFilePath().c_str(), 2, program);
        name = static_cast<const char *>(program);
    }
    return "HKEY_LOCAL_MACHINE\\Software\\KVT\\" + name;
}

}  // namespace

int RegGetParam(const char *valueName, CTxt &value, const char *defaultValue, const char *keyName,
                int create) {
    value.Empty();
    std::string key = ParamKey(keyName);
    kvt::CRegKey reg;
    int err = create == 1 ? reg.Create(key, kKeyClass) : reg.Open(key, kvt::CRegKey::kRead);
    if (err != 0) return -1;
    std::string name = valueName != nullptr ? valueName : "";
    std::string text;
    if (reg.QueryValue(name, &text) == 0) {
        value.SetTxt(text.c_str());
        return 0;
    }
    const char *def = defaultValue != nullptr ? defaultValue : "";
    value.SetTxt(def);
    return reg.SetValue(name, def) == 0 ? 0 : -2;
}

int RegSetParam(const char *valueName, const char *text, const char *keyName) {
    kvt::CRegKey reg;
    if (reg.Create(ParamKey(keyName), kKeyClass) != 0) return -1;
    return reg.SetValue(valueName != nullptr ? valueName : "", text != nullptr ? text : "") == 0
               ? 0
               : -2;
}
