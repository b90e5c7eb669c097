// The allocator that text buffers come from and go back to, in place of the OLE
// task allocator. Thread-safe.
#pragma once

#include <cstddef>

namespace kvt {

// A block of size bytes, or null when none can be had (also when the failing-disk
// double of Platform/FailingDisk.h makes the allocation fail).
void *TaskMemAlloc(std::size_t size);

// Returns a block from TaskMemAlloc; null is ignored.
void TaskMemFree(void *block);

}  // namespace kvt
