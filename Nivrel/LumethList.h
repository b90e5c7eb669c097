// CLumethList: the process-wide list of Lumeth instances, one per symbol and
// parameter set.
#pragma once

#include "Nivrel/Lumeth.h"
#include "Nivrel/PtrList.h"

// Owns its instances, in creation order; destroying the list (at unload) deletes
// them. No lock: callers hold the library lock.
class CLumethList {
  public:
    CLumethList() = default;
    ~CLumethList();
    CLumethList(const CLumethList &) = delete;
    CLumethList &operator=(const CLumethList &) = delete;

    // The first instance whose nScopeRegr, nScopeWgt, nRespFac, barType and key
    // equal these and whose symbol equals symbol without regard to case; when there
    // is none, a new one is made and "Lumeth: Initializing Sym=%s, BarType=%d,
    // Len=%d (%p)" is logged without channel, level 1. Null when none can be made.
    // REQUIRES: symbol not null.
    CLumeth *FindOrCreate(const char *symbol, int nScopeRegr, int nScopeWgt, int nRespFac,
                          int barType, int key);

  private:
    SPtrList m_list;
};

// The list of the process.
extern CLumethList g_LumethList;
