// Loading a shared library (a .so, or a DLL on Windows) and finding its exports
// by name, as a program that hosts the library does.
#pragma once

#include <string>

namespace kvt {

// Loads the library at path with every reference resolved at once. Result: the
// handle, or null with *error (when not null) set to the loader's text. The
// caller frees the handle with FreeSharedLibrary.
void *LoadSharedLibrary(const std::string &path, std::string *error);

// The address of the export name of library; null when it has none.
void *FindSharedSymbol(void *library, const char *name);

// Gives up one load of library; a null handle does nothing. The library is
// unloaded with its last handle.
void FreeSharedLibrary(void *library);

// True while the library at path is loaded in this process.
bool IsSharedLibraryLoaded(const std::string &path);

}  // namespace kvt
