/*
 * Wraps malloc and free, asking for one byte when size is 0.
 */
#include "Platform/TaskAlloc.h"

#include <cstdlib>

namespace kvt {

void *TaskMemAlloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void TaskMemFree(void *block) { std::free(block); }

}  // namespace kvt
