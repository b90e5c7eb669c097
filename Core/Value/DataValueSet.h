// CDataValueSet: a named, growable column of CDataValue cells with typed storing and
// reading, searching, sorting through an array of cell pointers, distinct values and
// minimum and maximum scans.
#pragma once

#include <cstdint>

#include "Core/Value/DataValue.h"
#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"

// The set owns its cells and their heap texts. Cells 0..count-1 are in use; cells
// from count to capacity - 1 exist, unfilled or left over. Storage grows in blocks
// (1000 cells unless said otherwise) to block size * (index / block size + 1) cells;
// growth moves the cells without copying their texts.
// The sort array holds pointers into the cells in sorted order after a sort; it is
// emptied whenever the cells move (growth, release), so it never holds stale pointers.
// Indexes outside 0..count-1 give the neutral answers stated below. Storing at a
// negative index, or where no storage can be had, stores nothing and gives -1.
// One set is used by one thread at a time.
class CDataValueSet {
  public:
    static constexpr int kDefaultBlock = 1000;

    // Empty name, no cells.
    CDataValueSet();
    // Releases the cells and their texts.
    ~CDataValueSet();
    CDataValueSet(const CDataValueSet &) = delete;
    CDataValueSet &operator=(const CDataValueSet &) = delete;

    // ---- Life ----

    // Destroys every cell (freeing owned heap texts) and the storage; then block size
    // 1000, no cells, count 0, capacity 0, copy trim flag 1, maximum and minimum 1e9,
    // sort array empty. The flag is accepted for callers that ask for the cells to be
    // released one by one, which destroying them already does. The name stays.
    void ReleaseData(int flag);
    // Makes sure cell index exists, growing the storage as described above (cells keep
    // their content; the sort array is emptied when they move). The count does not
    // change. Result: 0; -1 for a negative index or when no storage can be had
    // (nothing changes).
    int SetRam(int index);
    // The number of cells in use.
    int GetNumVal() const { return m_nVal; }
    // Cells allocated, and the current allocation step.
    int GetCapacity() const { return m_nRam; }
    int GetBlockSize() const { return m_nBlock; }

    const CTxt &GetName() const { return m_sName; }
    // Null gives an empty name.
    void SetName(const char *name) { m_sName.SetTxt(name); }
    // Trim flag that SetVal and AddVal pass to CDataValue::SetVal (1 after
    // construction and after ReleaseData).
    int GetCopyTrim() const { return m_iCopyTrim; }
    void SetCopyTrim(int trim) { m_iCopyTrim = trim; }
    // Results of GetMinMax; 1e9 when unset.
    float GetMax() const { return m_fMax; }
    float GetMin() const { return m_fMin; }

    // ---- Storing ----
    // Each set-by-index operation makes sure the cell exists, stores with the
    // CDataValue setter of the same kind and raises the count to index + 1 when it
    // was lower; each Add... operation stores at index = count. Result: the index
    // stored at; -1 for a negative index or when no storage can be had. A value or
    // text given by pointer may lie in this set's own cells.

    // CDataValue::SetVal with the set's copy trim flag.
    int SetVal(const CDataValue &value, int index);
    int AddVal(const CDataValue &value);
    int SetIntVal(int value, int index);
    int AddIntVal(int value);
    int SetInt64Val(std::int64_t value, int index);
    int AddInt64Val(std::int64_t value);
    int SetDoubleVal(double value, int index);
    int AddDoubleVal(double value);
    int SetFloatVal(float value, int index);
    int AddFloatVal(float value);
    // CDataValue::SetText with trim 0.
    int SetTxtVal(const char *text, int index);
    int AddTxt(const char *text);
    int SetPtr(void *pointer, int index);
    int AddPtr(void *pointer);
    int SetDTVal(const CKVTDateTime *dt, int index);
    int AddDTVal(const CKVTDateTime *dt);
    // CDataValue::SetEmpty (an unfilled pointer cell).
    int SetEmpty(int index);
    int AddEmpty();

    // ---- Reading ----

    // The cell, or null. The pointer lives until the cells move.
    CDataValue *GetVal(int index);
    const CDataValue *GetVal(int index) const;
    // The float or double view, or 1e9.
    float GetValFloat(int index) const;
    double GetValDouble(int index) const;
    // With out: *out = 0 first, then the result of CDataValue::GetIntVal (1 written,
    // 0 for an unfilled cell or a bad index). Without: the int view, 0 for an unfilled
    // cell or a bad index.
    int GetValInt(int index, int *out = nullptr) const;
    // The same with CDataValue::GetInt64Val.
    std::int64_t GetValInt64(int index, std::int64_t *out = nullptr) const;
    // Empties out; -1 for a bad index, else the cell's display text and its length.
    int GetValTxt(int index, CTxt &out) const;
    // The cell's date-time or pointer view, or null.
    const CKVTDateTime *GetValDT(int index) const;
    void *GetValPtr(int index) const;
    // Adds inc to the cell's float view and stores the sum as a float. Result: the
    // sum; -2 when the cell does not exist; -1 when its float view is 1e9.
    float IncValFlt(int index, float inc);
    // Adds inc to the cell's int view and stores the sum (held to the int range) as an
    // int. Result: the sum; -2 when the cell does not exist; -1 when it gives no int.
    int IncValInt(int index, int inc);

    // ---- Searching (first match from cell 0; null or -1 when none) ----

    // A cell of the int kind with that value.
    CDataValue *FindValueByInt(int value);
    // A cell whose CDataValue::IsEqual with that float or double is 1.
    CDataValue *FindValueByFloat(float value);
    CDataValue *FindValueByDouble(double value);
    // A text cell equal to text ignoring case.
    CDataValue *FindValueByText(const char *text);
    // A text cell whose text agrees with text in the first n bytes, compared as strncmp
    // does (case-sensitive, ending at either text's end); other kinds never match.
    // n of 0 or less matches the first text cell; a null text matches nothing.
    CDataValue *FindValueByTextSegment(const char *text, int n);
    // depth above 0: the first cell whose IsEqual(dt, depth) is 1; depth 0 or less:
    // the last cell equal in all six fields. Null dt matches nothing.
    CDataValue *FindValueByDate(const CKVTDateTime *dt, int depth);
    // Index of the cell at address cell among cells 0..count-1, or -1.
    int FindValueByPtr(const CDataValue *cell) const;
    // Position in the sort array of the first pointed cell whose IsEqual with value is
    // 1, or -1.
    int FindSortValueByFloat(float value) const;

    // ---- Sorting and reordering ----

    // The pointers, in sorted order after a sort. Whoever changes it keeps it to
    // pointers into cells 0..count-1 (CopyFromSortArray checks).
    SPtrArray &GetSortArray() { return m_arrSort; }
    const SPtrArray &GetSortArray() const { return m_arrSort; }
    // Empties the sort array and adds pointers to cells 0..count-1 in order.
    void CopyToSortArray();
    // CopyToSortArray, then the pointers ordered ascending (stable) by: the float view;
    // the double view; the int view (0 for unfilled cells); the date-time at all six
    // fields (cells that are not date-times first); the y of the CDataValueRangePt
    // each cell points to (cells without a pointer first). The cells do not move.
    void SortFlt();
    void SortDbl();
    void SortInt();
    void SortDate();
    void SortRngY();
    // Reorders the cells into the order of the sort array: the pointed cells are
    // copied (CDataValue::SetVal, trim 1) into a scratch set, this set is released
    // (its name stays) and refilled from it with block size count (at least 1).
    // Result: the new count; -1 when the sort array does not hold exactly count
    // pointers into cells 0..count-1, or no storage could be had (nothing changes).
    int CopyFromSortArray();

    // ---- Analysis ----

    // Appends to out every float view that is not 1e9 and differs from the value
    // appended last (the first such view always). For sorted cells this gives the
    // distinct values. Result: out's count. REQUIRES: out is not this set.
    int CalcValueVariationsFltSort(CDataValueSet &out) const;
    // Appends every float view that is not 1e9 and that out does not hold yet, in
    // order of first appearance. Result: out's count. REQUIRES: out is not this set.
    int CalcValueVariationsFltNoSort(CDataValueSet &out) const;
    // Brings first and last into the cells, in this order: a negative last becomes
    // count - 1; a first or last at or beyond count becomes count - 1; a negative first
    // or last becomes 0; last below first swaps them. Result: the number of cells in
    // first..last; 0 for an empty set (first and last 0).
    int CheckRange(int &first, int &last) const;
    // CheckRange, then the maximum and minimum of the float views other than 1e9 of
    // cells first..last into the set's maximum and minimum (both 1e9 when there is
    // none, and on an empty set). Result: 0.
    int GetMinMax(int first, int last);
    // CheckRange, then for each cell of first..last: the first is copied into *pMin and
    // *pMax; later cells are copied into *pMin when it compares above them and into
    // *pMax when it compares below them (CDataValue::Compare; copies by
    // CDataValue::SetVal, trim 1); each cell is appended to *pCollect when pCollect was
    // given and empty at the start. Null pMin, pMax or pCollect are skipped.
    // Result: the number of cells visited; 0 for an empty set.
    int GetMinMaxTime(CDataValueSet *pCollect, CDataValue *pMin, CDataValue *pMax, int first,
                      int last);

  private:
    // SetRam(index) and, on success, the count raised to index + 1. The cell, or null.
    CDataValue *Reach(int index);
    // true when p lies in this set's cell storage.
    bool PointsIntoCells(const void *p) const;

    CTxt m_sName;         // the set's name
    CDataValue *m_pVal;   // m_nRam cells (new[]), null before the first SetRam
    SPtrArray m_arrSort;  // pointers into the cells, in the order of the last sort
    int m_nVal;           // cells in use
    int m_nRam;           // cells allocated
    int m_nBlock;         // allocation step: storage grows to whole blocks of cells
    float m_fMax;         // the last GetMinMax's largest float view, 1e9 when unset
    float m_fMin;         // its smallest
    int m_iCopyTrim;      // trim flag that SetVal and AddVal pass to CDataValue::SetVal
};
