/*
 * Keeps one CTrendRev for each symbol, bar and key, made at the first call that asks for it. The
 * list owns the instances, so a pointer from Find lasts only until a later Find replaces that
 * instance.
 */
#include "Nivrel/TrendRevList.h"

#include <new>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"

CTrendRevList g_TrendRevList;

CTrendRevList::~CTrendRevList() {
    for (int i = 0; i < m_arr.GetSize(); ++i) delete static_cast<CTrendRev *>(m_arr.GetAt(i));
    m_arr.RemoveAll();
}

namespace {

// Fast and Slow are not compared: a call with other lengths gets the existing instance with the
// lengths it was made with.
bool Matches(const CTrendRev *p, const char *symbol, int bar, int key) {
    return p->iBar == bar && p->iKey == key && CompareNoCase(p->sSymbol, symbol, 1) == 0;
}

}  // namespace

CTrendRev *CTrendRevList::Find(const char *symbol, int bar, int key, int fast, int slow,
                               const CKVTDateTime &dt) {
    // The keys are unique, so the instance of the last call, when it matches, is the
    // one the search would find.
    int index = -1;
    if (m_iLast >= 0 && m_iLast < m_arr.GetSize() &&
        Matches(static_cast<CTrendRev *>(m_arr.GetAt(m_iLast)), symbol, bar, key)) {
        index = m_iLast;
    } else {
        for (int i = 0; i < m_arr.GetSize() && index < 0; ++i) {
            if (Matches(static_cast<CTrendRev *>(m_arr.GetAt(i)), symbol, bar, key)) index = i;
        }
    }
    CTrendRev *p = index < 0 ? nullptr : static_cast<CTrendRev *>(m_arr.GetAt(index));
    // A step back in time means the averages hold later prices, so the instance is replaced by a
    // fresh one. The same date-time again keeps it.
    if (p != nullptr && dt.Compare(&p->dtLast) < 0) {
        m_arr.RemoveAt(index);
        delete p;
        p = nullptr;
    }
    if (p == nullptr) {
        p = Create(symbol, bar, key, fast, slow);
        // Create appends, so a new instance has the last index.
        index = m_arr.GetSize() - 1;
    }
    m_iLast = p != nullptr ? index : -1;
    if (p != nullptr) p->dtLast = dt;
    return p;
}

CTrendRev *CTrendRevList::Create(const char *symbol, int bar, int key, int fast, int slow) {
    CTrendRev *p = new (std::nothrow) CTrendRev(symbol, bar, key, fast, slow);
    if (p == nullptr) return nullptr;
    const int ret = p->BuildLadder();
    LogTrace("TrendRev", 1,
             "AddSym (Ver=%s) ret=%4d, Sym=%-10.10s, Bar=%d/%3d, Fast=%4d, Slow=%4d, Steps=%4d, "
             "Exp=%d",
             CTrendRev::kVersion, ret, symbol, bar, key, p->nFast, p->nSlow, p->nSteps, p->iEma);
    const int before = m_arr.GetSize();
    m_arr.Add(p);
    // An unchanged size means the list did not store the pointer, so nothing else would delete it.
    if (m_arr.GetSize() == before) {
        delete p;
        return nullptr;
    }
    return p;
}
