/*
 * Keeps the Lumeth instances alive between calls, so that each parameter set continues its own
 * history. FindOrCreate searches the list and appends on a miss; single instances are never
 * removed, so a returned pointer stays valid until the list is destroyed.
 */
#include "Nivrel/LumethList.h"

#include <new>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"

CLumethList g_LumethList;

CLumethList::~CLumethList() {
    for (int i = 0; i < m_list.GetSize(); ++i) delete static_cast<CLumeth *>(m_list.GetAt(i));
    m_list.RemoveAll();
}

CLumeth *CLumethList::FindOrCreate(const char *symbol, int nScopeRegr, int nScopeWgt,
                                   int nRespFac, int barType, int key) {
    for (int i = 0; i < m_list.GetSize(); ++i) {
        CLumeth *p = static_cast<CLumeth *>(m_list.GetAt(i));
        // The integer comparisons come first, so the text comparison runs only when they all
        // match.
        if (p->nScopeRegr == nScopeRegr && p->nScopeWgt == nScopeWgt &&
            p->nRespFac == nRespFac && p->iBarType == barType && p->iKey == key &&
            CompareNoCase(p->sSymbol, symbol, 1) == 0) {
            return p;
        }
    }
    CLumeth *p = new (std::nothrow) CLumeth(symbol, nScopeRegr, nScopeWgt, nRespFac, barType, key);
    if (p == nullptr) return nullptr;
    // The list owns p only after a successful Add.
    if (m_list.Add(p) < 0) {
        delete p;
        return nullptr;
    }
    LogTrace(nullptr, 1, "Lumeth: Initializing Sym=%s, BarType=%d, Len=%d (%p)", symbol, barType,
             nScopeRegr, static_cast<void *>(p));
    return p;
}
