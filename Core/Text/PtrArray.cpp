#include "Core/Text/PtrArray.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDefaultInitSize = 10;

// n null slots, or null when they cannot be had.
void **AllocSlots(int n) {
    return static_cast<void **>(std::calloc(n, sizeof(void *)));
}

void ClearSlots(void **slots, int n) {
    for (int i = 0; i < n; ++i) slots[i] = nullptr;
}

void *FloatToSlot(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return reinterpret_cast<void *>(static_cast<uintptr_t>(bits));
}

float SlotToFloat(const void *p) {
    uint32_t bits = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

int CompareSlotFloatAsc(const void *a, const void *b) {
    float fa = SlotToFloat(*static_cast<void *const *>(a));
    float fb = SlotToFloat(*static_cast<void *const *>(b));
    return SPtrArray::CompareFloatAsc(&fa, &fb);
}

// Sorts n slots in place. A stable merge sort stays within the slots whatever the
// comparison answers.
void SortSlots(void **slots, int n, int (*compare)(const void *, const void *)) {
    std::stable_sort(slots, slots + n,
                     [compare](void *const &a, void *const &b) { return compare(&a, &b) < 0; });
}

}  // namespace

const CRuntimeClass SPtrArray::classSPtrArray = {"SPtrArray", sizeof(SPtrArray), 0xFFFF, nullptr,
                                                 &CObject::classCObject};

SPtrArray::SPtrArray()
    : m_pData(nullptr), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0), m_nInitSize(kDefaultInitSize) {}

SPtrArray::~SPtrArray() {
    std::free(m_pData);
}

const CRuntimeClass *SPtrArray::GetRuntimeClass() const {
    return &classSPtrArray;
}

void SPtrArray::AssertValid() const {}

void SPtrArray::Dump(CDumpContext &) const {}

void SPtrArray::SetSizeInit(int size, int grow) {
    if (grow != -1) m_nGrowBy = grow;
    if (size > 0) m_nInitSize = size;
}

int SPtrArray::SetSize(int n) {
    return Reserve(n) ? 0 : -1;
}

bool SPtrArray::Reserve(long long n) {
    if (n > INT_MAX) return false;
    if (n == 0) {
        std::free(m_pData);
        m_pData = nullptr;
        m_nSize = 0;
        m_nMaxSize = 0;
        return true;
    }
    if (m_pData == nullptr) {
        int nInit = static_cast<int>(std::max<long long>(m_nInitSize, n));
        void **pNew = AllocSlots(nInit);
        if (pNew == nullptr) return false;
        m_pData = pNew;
        m_nInitSize = nInit;
        m_nSize = 0;
        m_nMaxSize = nInit;
        return true;
    }
    if (n <= m_nMaxSize) return true;
    long long nStep = m_nGrowBy;
    if (nStep == 0) nStep = std::min(std::max(m_nMaxSize / 4, 4), 1024);
    long long nNew = std::max<long long>(m_nMaxSize + nStep, n);
    nNew = std::min<long long>(nNew, INT_MAX);
    void **pNew = AllocSlots(static_cast<int>(nNew));
    if (pNew == nullptr) return false;
    std::memcpy(pNew, m_pData, sizeof(void *) * m_nMaxSize);
    std::free(m_pData);
    m_pData = pNew;
    m_nMaxSize = static_cast<int>(nNew);
    return true;
}

void SPtrArray::RemoveAll() {
    SetSize(0);
}

void SPtrArray::FreeExtra() {
    if (m_nMaxSize == m_nSize) return;
    void **pNew = nullptr;
    if (m_nSize > 0) {
        pNew = AllocSlots(m_nSize);
        if (pNew == nullptr) return;
        std::memcpy(pNew, m_pData, sizeof(void *) * m_nSize);
    }
    std::free(m_pData);
    m_pData = pNew;
    m_nMaxSize = m_nSize;
}

void SPtrArray::DropData() {
    m_pData = nullptr;
    m_nSize = 0;
    m_nMaxSize = 0;
    m_nGrowBy = 0;
    m_nInitSize = kDefaultInitSize;
}

int SPtrArray::GetPtrIndex(void *p) const {
    for (int i = 0; i < m_nSize; ++i) {
        if (m_pData[i] == p) return i;
    }
    return -1;
}

void SPtrArray::SetAtGrow(int index, void *p) {
    if (index < 0) return;
    if (index >= m_nMaxSize && !Reserve(static_cast<long long>(index) + 1)) return;
    if (index > m_nSize) ClearSlots(m_pData + m_nSize, index - m_nSize);
    m_pData[index] = p;
    if (index >= m_nSize) m_nSize = index + 1;
}

int SPtrArray::Add(void *p) {
    int index = m_nSize;
    SetAtGrow(index, p);
    return index;
}

bool SPtrArray::OpenSlots(int index, int n) {
    if (index < m_nSize) {
        if (!Reserve(static_cast<long long>(m_nSize) + n)) return false;
        std::memmove(m_pData + index + n, m_pData + index, sizeof(void *) * (m_nSize - index));
        m_nSize += n;
        return true;
    }
    if (!Reserve(static_cast<long long>(index) + n)) return false;
    if (m_pData != nullptr) ClearSlots(m_pData + m_nSize, index - m_nSize);
    m_nSize = std::max(m_nSize, index + n);
    return true;
}

void SPtrArray::InsertAt(int index, void *p, int n) {
    if (index < 0 || n < 0) return;
    if (!OpenSlots(index, n)) return;
    for (int i = 0; i < n; ++i) m_pData[index + i] = p;
}

void SPtrArray::InsertAt(int index, const SPtrArray *other) {
    if (other == nullptr || other->m_nSize == 0 || index < 0) return;
    int n = other->m_nSize;
    if (other == this) {
        // Opening the gap moves this array's own slots, so take them first.
        void **pCopy = AllocSlots(n);
        if (pCopy == nullptr) return;
        std::memcpy(pCopy, m_pData, sizeof(void *) * n);
        if (OpenSlots(index, n)) std::memcpy(m_pData + index, pCopy, sizeof(void *) * n);
        std::free(pCopy);
        return;
    }
    if (!OpenSlots(index, n)) return;
    std::memcpy(m_pData + index, other->m_pData, sizeof(void *) * n);
}

void SPtrArray::RemoveAt(int index, int n) {
    if (index < 0 || n < 0 || index >= m_nSize) return;
    n = std::min(n, m_nSize - index);
    int nTail = m_nSize - (index + n);
    std::memmove(m_pData + index, m_pData + index + n, sizeof(void *) * nTail);
    m_nSize -= n;
}

int SPtrArray::Append(const SPtrArray &other) {
    int nOld = m_nSize;
    int n = other.m_nSize;
    if (!Reserve(static_cast<long long>(nOld) + n)) return nOld;
    // Read other's storage only now: when other is this array it may have moved.
    if (n > 0) std::memcpy(m_pData + nOld, other.m_pData, sizeof(void *) * n);
    m_nSize = nOld + n;
    return nOld;
}

void SPtrArray::Copy(const SPtrArray &other) {
    if (&other == this) return;
    if (!Reserve(other.m_nSize)) return;
    if (other.m_nSize > 0) std::memcpy(m_pData, other.m_pData, sizeof(void *) * other.m_nSize);
    m_nSize = other.m_nSize;
}

void SPtrArray::Sort(int (*compare)(const void *, const void *)) {
    if (m_nSize < 2 || compare == nullptr) return;
    SortSlots(m_pData, m_nSize, compare);
}

void SPtrArray::SortInto(int (*compare)(const void *, const void *), SPtrArray *target) {
    if (m_nSize < 2 || compare == nullptr || target == nullptr) return;
    if (target->m_nSize != m_nSize) {
        target->RemoveAll();
        target->SetSizeInit(m_nSize, m_nSize);
        target->SetAtGrow(m_nSize - 1, nullptr);
        if (target->m_nSize != m_nSize) return;
    }
    if (target != this) std::memcpy(target->m_pData, m_pData, sizeof(void *) * m_nSize);
    SortSlots(target->m_pData, m_nSize, compare);
}

int SPtrArray::AddFloat(float v) {
    return Add(FloatToSlot(v));
}

int SPtrArray::FindFloat(float v) const {
    for (int i = 0; i < m_nSize; ++i) {
        if (SlotToFloat(m_pData[i]) == v) return i;
    }
    return -1;
}

int SPtrArray::AddFloatIfNew(float v) {
    return FindFloat(v) >= 0 ? -1 : AddFloat(v);
}

float SPtrArray::GetAtFloat(int index) const {
    if (index < 0 || index >= m_nSize) return kEmptyFloat;
    return SlotToFloat(m_pData[index]);
}

int SPtrArray::SortFloat() {
    if (m_nSize < 2) return 0;
    Sort(CompareSlotFloatAsc);
    return m_nSize;
}

int SPtrArray::CompareFloatAsc(const float *a, const float *b) {
    if (*a < *b) return -1;
    if (*a > *b) return 1;
    return 0;
}
