/*
 * Keeps an array of pointers that grows on demand: Add and SetAtGrow call Grow before they write,
 * and RemoveAt keeps the storage for later elements. Slots from the count up are null, so
 * SetAtGrow can raise the count past a gap without clearing it.
 */
#include "Nivrel/PtrList.h"

#include <algorithm>
#include <cstring>
#include <new>

SPtrList::~SPtrList() {
    delete[] m_pData;
}

bool SPtrList::Grow(int needed) {
    if (needed <= m_nCapacity) return true;
    long long capacity;
    if (m_pData == nullptr) {
        capacity = std::max(m_nInitSize, needed);
    } else {
        // Capacity 1000 grows by 1000 / 8 = 125 to 1125; capacity 8 grows by the minimum of 4 to
        // 12.
        const long long step =
            m_nGrowBy > 0 ? m_nGrowBy : std::min(1024, std::max(4, m_nCapacity / 8));
        capacity = std::max<long long>(m_nCapacity + step, needed);
    }
    if (capacity > 0x7fffffff) capacity = needed;
    void **data = new (std::nothrow) void *[static_cast<size_t>(capacity)];
    if (data == nullptr) return false;
    std::fill(data, data + capacity, nullptr);
    if (m_nCount > 0) std::memcpy(data, m_pData, sizeof(void *) * static_cast<size_t>(m_nCount));
    // The old block goes only after the copy, so a failed allocation above loses nothing.
    delete[] m_pData;
    m_pData = data;
    m_nCapacity = static_cast<int>(capacity);
    return true;
}

int SPtrList::Add(void *p) {
    if (m_nCount == 0x7fffffff || !Grow(m_nCount + 1)) return -1;
    m_pData[m_nCount] = p;
    return m_nCount++;
}

int SPtrList::SetAtGrow(int index, void *p) {
    if (index < 0 || index == 0x7fffffff || !Grow(index + 1)) return -1;
    m_pData[index] = p;
    if (index >= m_nCount) m_nCount = index + 1;
    return 0;
}

void SPtrList::RemoveAt(int index, int n) {
    if (index < 0 || n < 0 || index >= m_nCount) return;
    // Comparing n with the remaining length avoids index + n, which could overflow.
    n = std::min(n, m_nCount - index);
    std::memmove(m_pData + index, m_pData + index + n,
                 sizeof(void *) * static_cast<size_t>(m_nCount - index - n));
    m_nCount -= n;
    std::fill(m_pData + m_nCount, m_pData + m_nCount + n, nullptr);
}

void SPtrList::RemoveAll() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nCount = 0;
    m_nCapacity = 0;
}

void SPtrList::SetSizeInit(int size, int grow) {
    if (size > 0) m_nInitSize = size;
    if (grow != -1) m_nGrowBy = grow;
}
