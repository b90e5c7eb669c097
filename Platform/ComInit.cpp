#include "Platform/ComInit.h"

namespace kvt {

int InitComForThread() {
    return 0;
}

}  // namespace kvt
