// CTrendRevList: the process-wide list of trend reversal instances, one per symbol,
// bar and key.
#pragma once

#include "Core/Text/PtrArray.h"
#include "Core/Time/KVTDateTime.h"
#include "Nivrel/TrendRev.h"

// Owns its instances, searched in order; destroying the list (at unload) deletes
// them. No lock: callers hold the library lock.
class CTrendRevList {
  public:
    CTrendRevList() = default;
    ~CTrendRevList();
    CTrendRevList(const CTrendRevList &) = delete;
    CTrendRevList &operator=(const CTrendRevList &) = delete;

    // The instance of symbol (without regard to case), bar and key for a call at dt.
    // A missing one is created with fast and slow; one whose last call lies after dt
    // (the study is calculated again from its start) is deleted and created anew.
    // Creating logs "AddSym (Ver=1.2c) ret=   0, Sym=..., Bar=<bar>/<key>, Fast=...,
    // Slow=..., Steps=  11, Exp=0" on channel "TrendRev", level 1, and appends the
    // instance. The instance's last date-time becomes dt. Null when no instance can
    // be made. REQUIRES: symbol not null.
    CTrendRev *Find(const char *symbol, int bar, int key, int fast, int slow,
                    const CKVTDateTime &dt);

    // Number of instances.
    int GetSize() const { return m_arr.GetSize(); }

  private:
    CTrendRev *Create(const char *symbol, int bar, int key, int fast, int slow);

    SPtrArray m_arr;   // CTrendRev, owned
    int m_iLast = -1;  // index of the instance of the last call, -1 none
};

// The list of the process.
extern CTrendRevList g_TrendRevList;
