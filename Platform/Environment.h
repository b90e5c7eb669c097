// The process environment: the one place where the system reads environment
// variables.
#pragma once

#include <string>

namespace kvt {

// The value of the environment variable name into *value. Result: true when it
// is set (also to ""); false when it is not, or name is null (*value emptied).
bool GetEnvVar(const char *name, std::string *value);

}  // namespace kvt
