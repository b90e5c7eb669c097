// SPtrArray: the growable array of untyped, non-owned pointers that the typed lists
// of the system are built on; it also serves as a list of floats kept in its slots.
#pragma once

#include <cassert>

#include "Platform/Object.h"

// An ordered array of pointer slots (count in use, capacity allocated).
//
// The array never owns what its slots point to: whoever adds an object frees it.
// Newly allocated slots hold null; storage grows by the grow-by step, or when that is
// 0 by a quarter of the capacity (at least 4, at most 1024 slots), and it never
// shrinks except through FreeExtra, RemoveAll (SetSize(0)) and destruction.
// Slots beyond the count keep what they last held until they are used again; a slot
// that becomes part of the array through SetAtGrow or InsertAt without being given a
// pointer holds null.
// Float operations keep a 32-bit float's bit pattern in a slot.
// Typed wrappers derived from it keep its virtual operations and add none.
// One array is used by one thread at a time.
class SPtrArray : public CObject {
  public:
    static const CRuntimeClass classSPtrArray;

    // Value of GetAtFloat for an index outside the array: the empty value.
    static constexpr float kEmptyFloat = 1e9f;

    // No storage, count 0, grow-by 0 (automatic), initial size 10.
    SPtrArray();
    // Releases the slot storage; the pointed-to objects are untouched.
    ~SPtrArray() override;
    SPtrArray(const SPtrArray &) = delete;
    SPtrArray &operator=(const SPtrArray &) = delete;

    // The "SPtrArray" record: base CObject, schema 0xFFFF, no creation function.
    const CRuntimeClass *GetRuntimeClass() const override;
    // Nothing to check.
    void AssertValid() const override;
    // Writes nothing.
    void Dump(CDumpContext &dc) const override;

    // ---- Storage ----

    // Grow-by := grow unless grow is -1; initial size := size when size is above 0.
    void SetSizeInit(int size, int grow = -1);
    // Reserves room for n slots without changing the count. n = 0 releases the storage
    // (count and capacity 0). Without storage, the initial size becomes
    // max(initial size, n) and that many slots are allocated; with storage and
    // n > capacity, capacity grows by one step, or to n when that is not enough.
    // Returns 0; -1 when storage cannot be obtained (the array is then unchanged).
    int SetSize(int n);
    // SetSize(0).
    void RemoveAll();
    // Moves the slots in use into storage of exactly count slots (none when count is
    // 0) when capacity differs from count. When no storage can be had nothing changes.
    void FreeExtra();
    // Forgets the storage without releasing it, for storage another owner has taken
    // over (see GetRawData): data null, count 0, capacity 0, grow-by 0, initial size 10.
    void DropData();

    // ---- Access (REQUIRES: 0 <= index < GetSize()) ----

    // The count.
    int GetSize() const { return m_nSize; }
    // count - 1.
    int GetUpperBound() const { return m_nSize - 1; }
    // Slots allocated.
    int GetCapacity() const { return m_nMaxSize; }
    // Slots added per growth; 0 means automatic.
    int GetGrowBy() const { return m_nGrowBy; }
    // Slots of the first allocation.
    int GetInitSize() const { return m_nInitSize; }

    void *GetAt(int index) const { return m_pData[CheckedIndex(index)]; }
    void *operator[](int index) const { return m_pData[CheckedIndex(index)]; }
    void SetAt(int index, void *p) { m_pData[CheckedIndex(index)] = p; }
    void *&ElementAt(int index) { return m_pData[CheckedIndex(index)]; }
    void *&operator[](int index) { return m_pData[CheckedIndex(index)]; }
    // The slot storage; null when none is allocated. The array keeps owning it unless
    // DropData is called; an owner that takes it over releases it with std::free.
    void *const *GetData() const { return m_pData; }
    void **GetData() { return m_pData; }
    void **GetRawData() { return m_pData; }
    // Index of the first slot equal to p; -1 when p is absent or the array is empty.
    int GetPtrIndex(void *p) const;

    // ---- Growing and shrinking ----

    // Stores p in slot index, first reserving index + 1 slots when index is not below
    // the capacity; count := max(count, index + 1), slots between the old count and
    // index become null. Nothing is stored when index is negative or the storage
    // cannot be had.
    void SetAtGrow(int index, void *p);
    // SetAtGrow(GetSize(), p). Returns the index used (the old count), also when no
    // storage was obtained and nothing was stored.
    int Add(void *p);
    // Inserts n copies of p before slot index, moving the slots from index on up by n.
    // When index is at or beyond the count, p is stored in slots index .. index + n - 1
    // and the slots between the old count and index become null; count :=
    // max(count, index + n). Nothing changes when index or n is negative or the
    // storage cannot be had.
    void InsertAt(int index, void *p, int n = 1);
    // Inserts other's pointers, in order, before slot index (with the same rules as
    // above). Nothing changes when other is null or empty. other may be this array.
    void InsertAt(int index, const SPtrArray *other);
    // Removes the n slots from index on, moving the later ones down; the slots freed at
    // the end keep their old contents. A range reaching past the count is cut at the
    // count; a negative index or n, or an index not below the count, changes nothing.
    void RemoveAt(int index, int n = 1);
    // Adds other's pointers after the last slot. Returns the index of the first
    // appended slot (the old count); nothing is appended when the storage cannot be
    // had. other may be this array.
    int Append(const SPtrArray &other);
    // Makes this array hold other's pointers: reserves other's count slots (an empty
    // other releases the storage) and copies them; count := other's count. Nothing
    // changes when the storage cannot be had.
    void Copy(const SPtrArray &other);

    // ---- Sorting ----

    // Sorts the slots by compare, which gets the addresses of two slots and returns a
    // negative, zero or positive number as the first pointer orders before, with or
    // after the second. Slots that compare equal keep their order. Fewer than 2 slots
    // or a null compare: nothing.
    void Sort(int (*compare)(const void *, const void *));
    // Writes this array's pointers, sorted by compare, into target; this array keeps its
    // order. When target's count differs, target is emptied, given initial size and
    // grow-by equal to this count and grown to this count of null slots first; if its
    // count still differs, nothing more happens. Fewer than 2 slots, a null compare or
    // a null target: nothing (target untouched).
    void SortInto(int (*compare)(const void *, const void *), SPtrArray *target);

    // ---- Floats in slots ----

    // Add of v's bits. Returns the new index.
    int AddFloat(float v);
    // Index of the first slot whose float equals v (==); -1 when none.
    int FindFloat(float v) const;
    // AddFloat(v) unless v is present. Returns the new index; -1 when v was present.
    int AddFloatIfNew(float v);
    // The float in slot index; kEmptyFloat when index is negative or not below count.
    float GetAtFloat(int index) const;
    // Sorts the slots as floats in ascending order. Returns the count; 0 when there are
    // fewer than 2 slots (nothing sorted).
    int SortFloat();
    // Ascending order of floats: -1 when *a < *b, 1 when *a > *b, 0 otherwise (also
    // when either is NaN).
    static int CompareFloatAsc(const float *a, const float *b);

  private:
    // index, checked against the count in Debug builds.
    int CheckedIndex(int index) const {
        assert(index >= 0 && index < m_nSize);
        return index;
    }
    // Reserves n slots (n may be above INT_MAX, which fails); false on failure.
    bool Reserve(long long n);
    // Opens n slots at index (index >= 0, n >= 0) as InsertAt does, without storing
    // into them. false, with nothing changed, when the storage cannot be had.
    bool OpenSlots(int index, int n);

    void **m_pData;   // the slots (C heap), null before the first allocation
    int m_nSize;      // slots in use
    int m_nMaxSize;   // slots allocated
    int m_nGrowBy;    // slots added per growth; 0 chooses automatically
    int m_nInitSize;  // slots of the first allocation
};
