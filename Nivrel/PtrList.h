// SPtrList: the library's small growable array of non-owned pointers, with the
// growth rule its engine lists rely on.
#pragma once

// Elements in use (count) within allocated storage (capacity). The list never owns
// what it points to. The first allocation takes max(initial size, needed); later
// growth adds the grow-by count or, when that is 0, capacity / 8 clamped to 4..1024,
// and at least what is needed. New elements are null. A failed allocation leaves the
// list unchanged and the element is not stored. One thread at a time.
class SPtrList {
  public:
    // No storage, grow-by 0 (automatic), initial size 1000.
    SPtrList() = default;
    // Frees the storage (not the elements).
    ~SPtrList();
    SPtrList(const SPtrList &) = delete;
    SPtrList &operator=(const SPtrList &) = delete;

    int GetSize() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    // The element at index. REQUIRES: 0 <= index < GetSize().
    void *GetAt(int index) const { return m_pData[index]; }
    // Appends p. Result: its index; -1 when no storage could be had.
    int Add(void *p);
    // Stores p at index (not negative), growing as needed and raising the count to
    // index + 1 when it is lower. Result 0; -1 for a negative index or failed growth.
    int SetAtGrow(int index, void *p);
    // Removes n elements from index on (fewer at the end), moving the tail down.
    // Nothing happens for a negative index or n, or an index not below the count.
    void RemoveAt(int index, int n = 1);
    // Frees the storage: count and capacity 0.
    void RemoveAll();
    // Initial size := size when above 0; grow-by := grow unless it is -1.
    void SetSizeInit(int size, int grow = -1);

  private:
    // Makes room for needed elements; false (unchanged) when none can be had.
    bool Grow(int needed);

    void **m_pData = nullptr;
    int m_nCount = 0;
    int m_nCapacity = 0;
    int m_nGrowBy = 0;
    int m_nInitSize = 1000;
};
