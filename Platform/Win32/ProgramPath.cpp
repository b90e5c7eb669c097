// The running program's file and a module's own file on Windows.
#include "Platform/ProgramPath.h"

#include <windows.h>

#include <mutex>

namespace kvt {

namespace {
std::mutex g_mutex;
std::string g_override;

std::string ModuleFile(HMODULE module) {
    char buf[MAX_PATH + 1] = {};
    DWORD n = GetModuleFileNameA(module, buf, MAX_PATH);
    if (n == 0) return std::string();
    std::string p(buf, n);
    for (char &c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}
}  // namespace

std::string GetProgramFilePath() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    return ModuleFile(nullptr);
}

void SetProgramFilePath(const std::string &path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = path;
}

std::string GetModuleFilePath(const void *address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(address), &module)) {
        return std::string();
    }
    return ModuleFile(module);
}

}  // namespace kvt
