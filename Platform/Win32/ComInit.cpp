// The component model of Windows for the calling thread.
#include "Platform/ComInit.h"

#include <objbase.h>

namespace kvt {

int InitComForThread() {
    return static_cast<int>(CoInitialize(nullptr));
}

}  // namespace kvt
