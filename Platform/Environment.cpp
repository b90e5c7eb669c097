/*
 * Copies the variable out of the C library's storage, so later environment changes leave the
 * caller's string alone.
 */
#include "Platform/Environment.h"

#include <cstdlib>

namespace kvt {

bool GetEnvVar(const char *name, std::string *value) {
    value->clear();
    if (name == nullptr) return false;
    const char *text = std::getenv(name);
    if (text == nullptr) return false;
    *value = text;
    return true;
}

}  // namespace kvt
