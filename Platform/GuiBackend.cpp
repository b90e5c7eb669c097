/*
 * Keeps the process's one toolkit pointer in an atomic, without owning or deleting the backend.
 */
#include "Platform/GuiBackend.h"

#include <atomic>

namespace kvt {

namespace {
std::atomic<CGuiBackend *> g_pBackend{nullptr};
}

CGuiBackend *GetGuiBackend() {
    return g_pBackend.load();
}

CGuiBackend *SetGuiBackend(CGuiBackend *pBackend) {
    return g_pBackend.exchange(pBackend);
}

}  // namespace kvt
