#include "Nivrel/TrendRevList.h"

#include <new>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"

CTrendRevList g_TrendRevList;

CTrendRevList::~CTrendRevList() {
    for (int i = 0; i < m_arr.GetSize(); ++i) delete static_cast<CTrendRev *>(m_arr.GetAt(i));
    m_arr.RemoveAll();
}

CTrendRev *CTrendRevList::Find(const char *symbol, int bar, int key, int fast, int slow,
                               const CKVTDateTime &dt) {
    CTrendRev *p = nullptr;
    for (int i = 0; i < m_arr.GetSize(); ++i) {
        CTrendRev *q = static_cast<CTrendRev *>(m_arr.GetAt(i));
        if (q->iBar == bar && q->iKey == key && CompareNoCase(q->sSymbol, symbol, 1) == 0) {
            if (dt.Compare(&q->dtLast) < 0) {
                m_arr.RemoveAt(i);
                delete q;
            } else {
                p = q;
            }
            break;
        }
    }
    if (p == nullptr) p = Create(symbol, bar, key, fast, slow);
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
    if (m_arr.GetSize() == before) {
        delete p;
        return nullptr;
    }
    return p;
}
