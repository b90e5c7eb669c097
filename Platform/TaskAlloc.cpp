#include "Platform/TaskAlloc.h"

#include <cstdlib>

#include "Platform/FailingDisk.h"

namespace kvt {

void *TaskMemAlloc(std::size_t size) {
    if (TakeFault(EFault::kAlloc) != 0) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void TaskMemFree(void *block) { std::free(block); }

}  // namespace kvt
