// The machine's own name, in place of the computer name that Windows keeps in
// the registry.
#pragma once

#include <string>

namespace kvt {

// The host name of this machine into *name. Result 0, or the system error code
// (an errno value above 0) with *name left empty.
int GetHostName(std::string *name);

}  // namespace kvt
