// CZentorMgr: the process-wide list of Zentor instances, found by their ID.
#pragma once

#include "Core/Text/PtrArray.h"
#include "Nivrel/Zentor.h"

// The instances in creation order; they are only added, and the manager deletes
// them when it is destroyed (at unload). No lock: callers hold the library lock.
class CZentorMgr {
  public:
    CZentorMgr() = default;
    // Deletes every instance.
    ~CZentorMgr();
    CZentorMgr(const CZentorMgr &) = delete;
    CZentorMgr &operator=(const CZentorMgr &) = delete;

    // Index of the instance whose ID equals id without regard to case, scanning from
    // index 0; when there is none, a new instance with that ID is appended and
    // "Added new Zentor Instance: ID=%s, Idx=%d, Zentor=%p, Mgr=%p" is logged on
    // channel "ZentorMgr", level 1. -1 when no instance can be made.
    // REQUIRES: id not null.
    int FindOrAdd(const char *id);
    // The instance at index, or null when index is out of range.
    CZentor *GetAt(long long index) const;

  private:
    SPtrArray m_arrZentor;
};

// The manager of the process.
extern CZentorMgr g_ZentorMgr;
