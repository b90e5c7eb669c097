#include "Platform/SharedLibrary.h"

#include <dlfcn.h>

namespace kvt {

void *LoadSharedLibrary(const std::string &path, std::string *error) {
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr && error != nullptr) *error = dlerror();
    return h;
}

void *FindSharedSymbol(void *library, const char *name) {
    return library != nullptr ? dlsym(library, name) : nullptr;
}

void FreeSharedLibrary(void *library) {
    if (library != nullptr) dlclose(library);
}

bool IsSharedLibraryLoaded(const std::string &path) {
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h == nullptr) return false;
    dlclose(h);
    return true;
}

}  // namespace kvt
