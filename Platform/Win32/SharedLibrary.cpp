// Loading a DLL on Windows.
#include "Platform/SharedLibrary.h"

#include <windows.h>

#include <string>

namespace kvt {

namespace {
std::string WindowsPath(const std::string &path) {
    std::string p = path;
    for (char &c : p) {
        if (c == '/') c = '\\';
    }
    return p;
}
}  // namespace

void *LoadSharedLibrary(const std::string &path, std::string *error) {
    HMODULE h = LoadLibraryA(WindowsPath(path).c_str());
    if (h == nullptr && error != nullptr) {
        *error = "LoadLibrary " + path + " failed, error " + std::to_string(GetLastError());
    }
    return reinterpret_cast<void *>(h);
}

void *FindSharedSymbol(void *library, const char *name) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void FreeSharedLibrary(void *library) {
    if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

bool IsSharedLibraryLoaded(const std::string &path) {
    return GetModuleHandleA(WindowsPath(path).c_str()) != nullptr;
}

}  // namespace kvt
