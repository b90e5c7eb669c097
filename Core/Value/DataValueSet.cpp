#include "Core/Value/DataValueSet.h"

#include <cassert>
#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <utility>

namespace {

const CDataValue *SlotCell(const void *slot) {
    return *static_cast<const CDataValue *const *>(slot);
}

template <typename T>
int Sign3(T a, T b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

int CompareCellFlt(const void *a, const void *b) {
    return Sign3(SlotCell(a)->GetFloatVal(), SlotCell(b)->GetFloatVal());
}

int CompareCellDbl(const void *a, const void *b) {
    return Sign3(SlotCell(a)->GetDoubleVal(), SlotCell(b)->GetDoubleVal());
}

int CompareCellInt(const void *a, const void *b) {
    int ia = 0;
    int ib = 0;
    SlotCell(a)->GetIntVal(ia);
    SlotCell(b)->GetIntVal(ib);
    return Sign3(ia, ib);
}

// Cells that are not date-times order first, among themselves as equal.
int CompareCellDate(const void *a, const void *b) {
    const CKVTDateTime *da = SlotCell(a)->GetDT();
    const CKVTDateTime *db = SlotCell(b)->GetDT();
    if (!da || !db) return Sign3(da != nullptr, db != nullptr);
    return da->Compare(db, 6);
}

// Cells without a point order first, among themselves as equal.
int CompareCellRngY(const void *a, const void *b) {
    const auto *pa = static_cast<const CDataValueRangePt *>(SlotCell(a)->GetValPtr());
    const auto *pb = static_cast<const CDataValueRangePt *>(SlotCell(b)->GetValPtr());
    if (!pa || !pb) return Sign3(pa != nullptr, pb != nullptr);
    return Sign3(pa->m_fY, pb->m_fY);
}

}  // namespace

CDataValueSet::CDataValueSet()
    : m_pVal(nullptr),
      m_nVal(0),
      m_nRam(0),
      m_nBlock(kDefaultBlock),
      m_fMax(kDataValueEmpty),
      m_fMin(kDataValueEmpty),
      m_iCopyTrim(1) {
    ReleaseData(0);
}

CDataValueSet::~CDataValueSet() {
    ReleaseData(0);
}

// ---- Life ----

void CDataValueSet::ReleaseData(int /*flag*/) {
    delete[] m_pVal;
    m_pVal = nullptr;
    m_nBlock = kDefaultBlock;
    m_nVal = 0;
    m_nRam = 0;
    m_iCopyTrim = 1;
    m_fMax = kDataValueEmpty;
    m_fMin = kDataValueEmpty;
    m_arrSort.RemoveAll();
}

int CDataValueSet::SetRam(int index) {
    if (index < 0) return -1;
    if (index < m_nRam) return 0;
    const long long block = m_nBlock > 0 ? m_nBlock : 1;
    const long long want = block * (index / block + 1);
    if (want > INT_MAX) return -1;
    CDataValue *cells = new (std::nothrow) CDataValue[static_cast<size_t>(want)];
    if (!cells) return -1;
    for (int i = 0; i < m_nRam; ++i) cells[i] = std::move(m_pVal[i]);
    delete[] m_pVal;
    m_pVal = cells;
    m_nRam = static_cast<int>(want);
    m_arrSort.RemoveAll();
    return 0;
}

bool CDataValueSet::PointsIntoCells(const void *p) const {
    if (!m_pVal || !p) return false;
    std::less_equal<const void *> le;
    std::less<const void *> lt;
    return le(static_cast<const void *>(m_pVal), p) &&
           lt(p, static_cast<const void *>(m_pVal + m_nRam));
}

CDataValue *CDataValueSet::Reach(int index) {
    if (SetRam(index) < 0) return nullptr;
    if (m_nVal < index + 1) m_nVal = index + 1;
    return &m_pVal[index];
}

// ---- Storing ----

int CDataValueSet::SetVal(const CDataValue &value, int index) {
    if (index < 0) return -1;
    if (index >= m_nRam && PointsIntoCells(&value)) {
        const CDataValue copy(value);  // the cells move as they grow
        return SetVal(copy, index);
    }
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetVal(value, m_iCopyTrim);
    return index;
}

int CDataValueSet::AddVal(const CDataValue &value) {
    return SetVal(value, m_nVal);
}

int CDataValueSet::SetIntVal(int value, int index) {
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetIntVal(value);
    return index;
}

int CDataValueSet::AddIntVal(int value) {
    return SetIntVal(value, m_nVal);
}

int CDataValueSet::SetInt64Val(std::int64_t value, int index) {
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetInt64Val(value);
    return index;
}

int CDataValueSet::AddInt64Val(std::int64_t value) {
    return SetInt64Val(value, m_nVal);
}

int CDataValueSet::SetDoubleVal(double value, int index) {
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetDoubleVal(value);
    return index;
}

int CDataValueSet::AddDoubleVal(double value) {
    return SetDoubleVal(value, m_nVal);
}

int CDataValueSet::SetFloatVal(float value, int index) {
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetFloatVal(value);
    return index;
}

int CDataValueSet::AddFloatVal(float value) {
    return SetFloatVal(value, m_nVal);
}

int CDataValueSet::SetTxtVal(const char *text, int index) {
    if (index < 0) return -1;
    if (index >= m_nRam && PointsIntoCells(text)) {
        const std::string copy(text);  // an inline text moves with its cell
        return SetTxtVal(copy.c_str(), index);
    }
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetText(text, 0);
    return index;
}

int CDataValueSet::AddTxt(const char *text) {
    return SetTxtVal(text, m_nVal);
}

int CDataValueSet::SetPtr(void *pointer, int index) {
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetPtr(pointer);
    return index;
}

int CDataValueSet::AddPtr(void *pointer) {
    return SetPtr(pointer, m_nVal);
}

int CDataValueSet::SetDTVal(const CKVTDateTime *dt, int index) {
    if (index < 0) return -1;
    if (index >= m_nRam && PointsIntoCells(dt)) {
        const CKVTDateTime copy = *dt;  // the cells move as they grow
        return SetDTVal(&copy, index);
    }
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetDT(dt);
    return index;
}

int CDataValueSet::AddDTVal(const CKVTDateTime *dt) {
    return SetDTVal(dt, m_nVal);
}

int CDataValueSet::SetEmpty(int index) {
    CDataValue *cell = Reach(index);
    if (!cell) return -1;
    cell->SetEmpty();
    return index;
}

int CDataValueSet::AddEmpty() {
    return SetEmpty(m_nVal);
}

// ---- Reading ----

CDataValue *CDataValueSet::GetVal(int index) {
    return (index >= 0 && index < m_nVal) ? &m_pVal[index] : nullptr;
}

const CDataValue *CDataValueSet::GetVal(int index) const {
    return (index >= 0 && index < m_nVal) ? &m_pVal[index] : nullptr;
}

float CDataValueSet::GetValFloat(int index) const {
    const CDataValue *cell = GetVal(index);
    return cell ? cell->GetFloatVal() : kDataValueEmpty;
}

double CDataValueSet::GetValDouble(int index) const {
    const CDataValue *cell = GetVal(index);
    return cell ? cell->GetDoubleVal() : kDataValueEmpty;
}

int CDataValueSet::GetValInt(int index, int *out) const {
    const CDataValue *cell = GetVal(index);
    if (out) {
        *out = 0;
        return cell ? cell->GetIntVal(*out) : 0;
    }
    int v = 0;
    if (cell) cell->GetIntVal(v);
    return v;
}

std::int64_t CDataValueSet::GetValInt64(int index, std::int64_t *out) const {
    const CDataValue *cell = GetVal(index);
    if (out) {
        *out = 0;
        return cell ? cell->GetInt64Val(*out) : 0;
    }
    std::int64_t v = 0;
    if (cell) cell->GetInt64Val(v);
    return v;
}

int CDataValueSet::GetValTxt(int index, CTxt &out) const {
    out.Empty();
    const CDataValue *cell = GetVal(index);
    if (!cell) return -1;
    return cell->GetValTxt(out);
}

const CKVTDateTime *CDataValueSet::GetValDT(int index) const {
    const CDataValue *cell = GetVal(index);
    return cell ? cell->GetDT() : nullptr;
}

void *CDataValueSet::GetValPtr(int index) const {
    const CDataValue *cell = GetVal(index);
    return cell ? cell->GetValPtr() : nullptr;
}

float CDataValueSet::IncValFlt(int index, float inc) {
    CDataValue *cell = GetVal(index);
    if (!cell) return -2;
    const float f = cell->GetFloatVal();
    if (f == kDataValueEmpty) return -1;
    const float sum = f + inc;
    cell->SetFloatVal(sum);
    return sum;
}

int CDataValueSet::IncValInt(int index, int inc) {
    CDataValue *cell = GetVal(index);
    if (!cell) return -2;
    int v = 0;
    if (cell->GetIntVal(v) != 1) return -1;
    long long sum = static_cast<long long>(v) + inc;
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    cell->SetIntVal(static_cast<int>(sum));
    return static_cast<int>(sum);
}

// ---- Searching ----

CDataValue *CDataValueSet::FindValueByInt(int value) {
    for (int i = 0; i < m_nVal; ++i)
        if (m_pVal[i].IsEqual(value)) return &m_pVal[i];
    return nullptr;
}

CDataValue *CDataValueSet::FindValueByFloat(float value) {
    for (int i = 0; i < m_nVal; ++i)
        if (m_pVal[i].IsEqual(value)) return &m_pVal[i];
    return nullptr;
}

CDataValue *CDataValueSet::FindValueByDouble(double value) {
    for (int i = 0; i < m_nVal; ++i)
        if (m_pVal[i].IsEqual(value)) return &m_pVal[i];
    return nullptr;
}

CDataValue *CDataValueSet::FindValueByText(const char *text) {
    if (!text) return nullptr;
    for (int i = 0; i < m_nVal; ++i)
        if (m_pVal[i].IsEqual(text)) return &m_pVal[i];
    return nullptr;
}

CDataValue *CDataValueSet::FindValueByTextSegment(const char *text, int n) {
    if (!text) return nullptr;
    if (n < 0) n = 0;
    for (int i = 0; i < m_nVal; ++i) {
        const char *mine = m_pVal[i].GetValTxtPtr();  // always zero-terminated
        if (mine && std::strncmp(mine, text, static_cast<size_t>(n)) == 0) return &m_pVal[i];
    }
    return nullptr;
}

CDataValue *CDataValueSet::FindValueByDate(const CKVTDateTime *dt, int depth) {
    if (!dt) return nullptr;
    if (depth > 0) {
        for (int i = 0; i < m_nVal; ++i)
            if (m_pVal[i].IsEqual(dt, depth)) return &m_pVal[i];
    } else {
        for (int i = m_nVal - 1; i >= 0; --i)
            if (m_pVal[i].IsEqual(dt, 6)) return &m_pVal[i];
    }
    return nullptr;
}

int CDataValueSet::FindValueByPtr(const CDataValue *cell) const {
    if (!m_pVal || !cell) return -1;
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_pVal);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(cell);
    if (at < base) return -1;
    const std::uintptr_t off = at - base;
    if (off % sizeof(CDataValue) != 0) return -1;
    const std::uintptr_t index = off / sizeof(CDataValue);
    return index < static_cast<std::uintptr_t>(m_nVal) ? static_cast<int>(index) : -1;
}

int CDataValueSet::FindSortValueByFloat(float value) const {
    for (int i = 0; i < m_arrSort.GetSize(); ++i) {
        const auto *cell = static_cast<const CDataValue *>(m_arrSort.GetAt(i));
        if (cell && cell->IsEqual(value)) return i;
    }
    return -1;
}

// ---- Sorting and reordering ----

void CDataValueSet::CopyToSortArray() {
    m_arrSort.RemoveAll();
    for (int i = 0; i < m_nVal; ++i) m_arrSort.Add(&m_pVal[i]);
}

void CDataValueSet::SortFlt() {
    CopyToSortArray();
    if (m_nVal > 1) m_arrSort.Sort(CompareCellFlt);
}

void CDataValueSet::SortDbl() {
    CopyToSortArray();
    if (m_nVal > 1) m_arrSort.Sort(CompareCellDbl);
}

void CDataValueSet::SortInt() {
    CopyToSortArray();
    if (m_nVal > 1) m_arrSort.Sort(CompareCellInt);
}

void CDataValueSet::SortDate() {
    CopyToSortArray();
    if (m_nVal > 1) m_arrSort.Sort(CompareCellDate);
}

void CDataValueSet::SortRngY() {
    CopyToSortArray();
    if (m_nVal > 1) m_arrSort.Sort(CompareCellRngY);
}

int CDataValueSet::CopyFromSortArray() {
    const int n = m_nVal;
    if (m_arrSort.GetSize() != n) return -1;
    for (int i = 0; i < n; ++i)
        if (FindValueByPtr(static_cast<const CDataValue *>(m_arrSort.GetAt(i))) < 0) return -1;
    const int block = n > 0 ? n : 1;
    CDataValueSet scratch;
    scratch.m_nBlock = block;
    for (int i = 0; i < n; ++i) {
        const int at = scratch.m_nVal;
        CDataValue *cell = scratch.Reach(at);
        if (!cell) return -1;  // nothing of this set has changed yet
        cell->SetVal(*static_cast<const CDataValue *>(m_arrSort.GetAt(i)), 1);
    }
    // The scratch cells are the copies in their new order: this set takes them over.
    ReleaseData(0);
    m_nBlock = block;
    std::swap(m_pVal, scratch.m_pVal);
    std::swap(m_nRam, scratch.m_nRam);
    std::swap(m_nVal, scratch.m_nVal);
    return m_nVal;
}

// ---- Analysis ----

int CDataValueSet::CalcValueVariationsFltSort(CDataValueSet &out) const {
    assert(&out != this);
    bool bAny = false;
    float last = 0;
    for (int i = 0; i < m_nVal; ++i) {
        const float f = m_pVal[i].GetFloatVal();
        if (f == kDataValueEmpty) continue;
        if (!bAny || f != last) {
            out.AddFloatVal(f);
            last = f;
            bAny = true;
        }
    }
    return out.GetNumVal();
}

int CDataValueSet::CalcValueVariationsFltNoSort(CDataValueSet &out) const {
    assert(&out != this);
    for (int i = 0; i < m_nVal; ++i) {
        const float f = m_pVal[i].GetFloatVal();
        if (f == kDataValueEmpty) continue;
        if (!out.FindValueByFloat(f)) out.AddFloatVal(f);
    }
    return out.GetNumVal();
}

int CDataValueSet::CheckRange(int &first, int &last) const {
    if (last < 0) last = m_nVal - 1;
    if (first >= m_nVal) first = m_nVal - 1;
    if (last >= m_nVal) last = m_nVal - 1;
    if (first < 0) first = 0;
    if (last < 0) last = 0;
    if (last < first) std::swap(first, last);
    return m_nVal > 0 ? last - first + 1 : 0;
}

int CDataValueSet::GetMinMax(int first, int last) {
    m_fMax = kDataValueEmpty;
    m_fMin = kDataValueEmpty;
    if (CheckRange(first, last) == 0) return 0;
    for (int i = first; i <= last; ++i) {
        const float f = m_pVal[i].GetFloatVal();
        if (f == kDataValueEmpty) continue;
        if (m_fMax == kDataValueEmpty || f > m_fMax) m_fMax = f;
        if (m_fMin == kDataValueEmpty || f < m_fMin) m_fMin = f;
    }
    return 0;
}

int CDataValueSet::GetMinMaxTime(CDataValueSet *pCollect, CDataValue *pMin, CDataValue *pMax,
                                 int first, int last) {
    if (CheckRange(first, last) == 0) return 0;
    const bool bCollect = pCollect && pCollect != this && pCollect->GetNumVal() == 0;
    int visited = 0;
    for (int i = first; i <= last; ++i) {
        const CDataValue &cell = m_pVal[i];
        if (i == first) {
            if (pMin) pMin->SetVal(cell, 1);
            if (pMax) pMax->SetVal(cell, 1);
        }
        if (pMin && pMin->Compare(cell) > 0) pMin->SetVal(cell, 1);
        if (pMax && pMax->Compare(cell) < 0) pMax->SetVal(cell, 1);
        if (bCollect) pCollect->AddVal(cell);
        ++visited;
    }
    return visited;
}
