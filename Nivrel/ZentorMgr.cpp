/*
 * Keeps the instances in a growing list and hands out positions in it. An index stays valid until
 * the manager is destroyed, because nothing is removed earlier; callers can therefore cache it or
 * pass it on as a handle.
 */
#include "Nivrel/ZentorMgr.h"

#include <new>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"

CZentorMgr g_ZentorMgr;

CZentorMgr::~CZentorMgr() {
    for (int i = 0; i < m_arrZentor.GetSize(); ++i) {
        delete static_cast<CZentor *>(m_arrZentor.GetAt(i));
    }
    m_arrZentor.RemoveAll();
}

int CZentorMgr::FindOrAdd(const char *id) {
    for (int i = 0; i < m_arrZentor.GetSize(); ++i) {
        const CZentor *z = static_cast<const CZentor *>(m_arrZentor.GetAt(i));
        if (CompareNoCase(z->sID, id, 1) == 0) return i;
    }
    CZentor *z = new (std::nothrow) CZentor(id);
    if (z == nullptr) return -1;
    const int before = m_arrZentor.GetSize();
    const int index = m_arrZentor.Add(z);
    // The size shows whether the append worked; if it did not, the list does not own the instance,
    // so it is deleted here.
    if (m_arrZentor.GetSize() != before + 1) {
        delete z;
        return -1;
    }
    LogTrace("ZentorMgr", 1, "Added new Zentor Instance: ID=%s, Idx=%d, Zentor=%p, Mgr=%p",
             static_cast<const char *>(z->sID), index, static_cast<void *>(z),
             static_cast<void *>(this));
    return index;
}

CZentor *CZentorMgr::GetAt(long long index) const {
    // The wide index lets a caller subtract 1 from any int handle without overflow; handle 0
    // arrives as -1 and gives null.
    if (index < 0 || index >= m_arrZentor.GetSize()) return nullptr;
    return static_cast<CZentor *>(m_arrZentor.GetAt(static_cast<int>(index)));
}
