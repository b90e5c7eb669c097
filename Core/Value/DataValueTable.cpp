// CDataValueTable: sets, fields, X/Y reduction, sorting and fixed-width output.
#include "Core/Value/DataValueTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Core/System/Settings.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/StrPrintf.h"
#include "Core/Time/KVTDateTime.h"
#include "Platform/FileSystem.h"
#include "Platform/SysError.h"

namespace {

constexpr int kFloatFieldWidth = 6;
constexpr int kFloatFieldPrecision = 2;

// The name part of a field descriptor.
std::string FldName(const char *desc) {
    CTxt name;
    strfld(desc, '\t', 1, 0, name);
    return name.GetData() ? std::string(name.GetData(), name.GetLength()) : std::string();
}

float Mean(double sum, int count) {
    return count > 0 ? static_cast<float>(sum / count) : kDataValueEmpty;
}

// One averaged output point and its X range.
struct Point {
    float fX;
    float fY;
    float fLow;
    float fHigh;
};

// "%-*.*s," of text with width as width and precision, so a longer text is cut.
std::string TextCell(const char *text, int width) {
    return StrPrintf("%-*.*s,", width, width, text);
}

// The blank cell of a field of width.
std::string BlankCell(int width) { return StrPrintf("%-*.*s,", width, width, ""); }

// "%*.*f," in the C locale.
std::string FixedCell(double value, int width, int precision) {
    const std::string digits = FormatFixedC(value, precision);
    return StrPrintf("%*s,", width, digits.c_str());
}

}  // namespace

CDataValueTable::CDataValueTable() = default;

CDataValueTable::~CDataValueTable() { Release(); }

void CDataValueTable::Release() {
    ReleaseSet();
    ReleaseFld();
}

void CDataValueTable::ReleaseSet() {
    for (int i = 0; i < m_arrSet.GetSize(); ++i) delete static_cast<CDataValueSet *>(m_arrSet[i]);
    m_arrSet.RemoveAll();
}

void CDataValueTable::ReleaseFld() { m_arrFld.RemoveAll(); }

CDataValueSet *CDataValueTable::GetSet(int index) const {
    if (index < 0 || index >= m_arrSet.GetSize()) return nullptr;
    return static_cast<CDataValueSet *>(m_arrSet[index]);
}

CDataValueSet *CDataValueTable::FindSet(const char *name) const {
    if (!name) return nullptr;
    for (int i = 0; i < m_arrSet.GetSize(); ++i) {
        CDataValueSet *set = GetSet(i);
        const char *own = set->GetName().GetData();
        if (CompareNoCase(own ? own : "", name, 1) == 0) return set;
    }
    return nullptr;
}

CDataValueSet *CDataValueTable::AddSet(const char *name) {
    if (CDataValueSet *found = FindSet(name)) return found;
    CDataValueSet *set = new CDataValueSet;
    if (name) {
        set->SetName(name);
    } else {
        char generated[16];
        std::snprintf(generated, sizeof generated, "%07d", m_arrSet.GetSize() + 1);
        set->SetName(generated);
    }
    if (m_arrSet.Add(set) < 0) {
        delete set;
        return nullptr;
    }
    return set;
}

const char *CDataValueTable::GetFld(int index) const {
    if (index < 0 || index >= m_arrFld.GetSize()) return nullptr;
    const char *desc = m_arrFld.GetAtTxt(index);
    return desc ? desc : "";
}

int CDataValueTable::FindFld(const char *name) const {
    if (!name) return -1;
    for (int i = 0; i < m_arrFld.GetSize(); ++i)
        if (CompareNoCase(FldName(GetFld(i)).c_str(), name, 1) == 0) return i;
    return -1;
}

int CDataValueTable::AddFld(const char *name, int type, int width, int precision) {
    if (!name) name = "";
    if (std::strchr(name, '\t')) return -1;
    const int existing = FindFld(name);
    if (existing >= 0) {
        LogTrace("DataTable", 1, "Duplicate Table Field %s (Fld#%d)", name, existing);
        return -1;
    }
    const std::string desc = StrPrintf("%s\t%d\t%d\t%d", name, type, width, precision);
    const int before = m_arrFld.GetSize();
    const int index = m_arrFld.Add(desc.c_str());
    return m_arrFld.GetSize() > before ? index : -1;
}

int CDataValueTable::FldType(int index) const {
    const char *desc = GetFld(index);
    return desc ? StrFldInt(desc, '\t', 2) : 0;
}

int CDataValueTable::FldWidth(int index) const {
    const char *desc = GetFld(index);
    return desc ? StrFldInt(desc, '\t', 3) : 0;
}

int CDataValueTable::FldPrecision(int index) const {
    const char *desc = GetFld(index);
    return desc ? StrFldInt(desc, '\t', 4) : 0;
}

int CDataValueTable::AddXRange(float low, float high) {
    if (CDataValue *cell = m_setXRange.GetVal(m_setXRange.AddEmpty())) cell->SetRange(low, high);
    return m_setXRange.GetNumVal();
}

int CDataValueTable::GetXRange(int index, float &low, float &high) const {
    const CDataValue *cell = m_setXRange.GetVal(index);
    if (!cell) return -1;
    low = cell->GetFloatValMin();
    high = cell->GetFloatValMax();
    return 0;
}

int CDataValueTable::CalcValueVariationsFlt(CDataValueTable &out, CTxt &msg, int buckets) {
    if (GetNumSet() < 2) {
        msg.SetTxt("Need a two columns Table (X,Y)");
        return -1;
    }
    if (FldType(0) != kDataValFloat) {
        msg.Format("X Column needs to be a float (%d)", FldType(0));
        return -2;
    }
    if (FldType(1) != kDataValFloat) {
        msg.Format("Y Column needs to be a float (%d)", FldType(1));
        return -2;
    }
    const CDataValueSet &setX = *GetSet(0);
    const CDataValueSet &setY = *GetSet(1);
    const CDataValueSet *setSer = GetSet(2);
    const int n = setX.GetNumVal();
    if (setY.GetNumVal() != n) {
        msg.Format("X and X Column needs same number of values (X=%d, Y=%d)", n, setY.GetNumVal());
        return -3;
    }
    CDataValueSet distinct;
    if (setSer) setSer->CalcValueVariationsFltNoSort(distinct);
    const bool bSeries = distinct.GetNumVal() > 1;
    if (bSeries && buckets < 1) {
        msg.Format("Bucket count must be at least 1 (%d)", buckets);
        return -4;
    }

    out.Release();
    out.m_setXRange.ReleaseData(0);
    out.AddFld("X", kDataValFloat, kFloatFieldWidth, kFloatFieldPrecision);
    out.AddFld("Y", kDataValFloat, kFloatFieldWidth, kFloatFieldPrecision);
    CDataValueSet *outX = out.AddSet("X");
    CDataValueSet *outY = out.AddSet("Y");
    CDataValueSet *outSer = nullptr;
    if (setSer) {
        out.AddFld("Ser", kDataValFloat, kFloatFieldWidth, kFloatFieldPrecision);
        outSer = out.AddSet("Ser");
    }
    if (!outX || !outY || (setSer && !outSer)) return 0;

    if (bSeries) {
        const int g = n / buckets + 1;
        const bool bValueRange = ReadIniBool("SYS", "SeriesUseValueRange", 1) != 0;
        if (bValueRange) {
            struct Group {
                float fLow, fHigh, fMeanX;
            };
            std::vector<Group> groups;
            for (int i = 0; i < buckets; ++i) {
                const int first = i * g;
                const int last = std::min(n, first + g) - 1;
                if (first > last) continue;  // a group without rows gives no point
                double sum = 0;
                for (int r = first; r <= last; ++r) sum += setX.GetValFloat(r);
                groups.push_back({setX.GetValFloat(first), setX.GetValFloat(last),
                                  Mean(sum, last - first + 1)});
            }
            for (int s = 0; s < distinct.GetNumVal(); ++s) {
                const float ser = distinct.GetValFloat(s);
                for (const Group &grp : groups) {
                    double sum = 0;
                    int count = 0;
                    for (int r = 0; r < n; ++r) {
                        const float x = setX.GetValFloat(r);
                        if (setSer->GetValFloat(r) != ser || x < grp.fLow || x > grp.fHigh)
                            continue;
                        sum += setY.GetValFloat(r);
                        ++count;
                    }
                    outX->AddFloatVal(grp.fMeanX);
                    outY->AddFloatVal(Mean(sum, count));
                    outSer->AddFloatVal(ser);
                }
            }
        } else {
            for (int s = 0; s < distinct.GetNumVal(); ++s) {
                const float ser = distinct.GetValFloat(s);
                for (int first = 0; first < n; first += g) {
                    const int last = std::min(n, first + g);
                    double sumX = 0, sumY = 0;
                    int count = 0;
                    for (int r = first; r < last; ++r) {
                        if (setSer->GetValFloat(r) != ser) continue;
                        sumX += setX.GetValFloat(r);
                        sumY += setY.GetValFloat(r);
                        ++count;
                    }
                    outX->AddFloatVal(Mean(sumX, count));
                    outY->AddFloatVal(Mean(sumY, count));
                    outSer->AddFloatVal(ser);
                }
            }
        }
        return outX->GetNumVal();
    }

    // Runs of equal X.
    struct Run {
        float fX;
        double dSumY;
        int nRows;
    };
    std::vector<Run> runs;
    for (int r = 0; r < n; ++r) {
        const float x = setX.GetValFloat(r);
        if (runs.empty() || runs.back().fX != x) runs.push_back({x, 0.0, 0});
        runs.back().dSumY += setY.GetValFloat(r);
        ++runs.back().nRows;
    }
    std::vector<Point> points;
    for (const Run &run : runs)
        points.push_back({run.fX, Mean(run.dSumY, run.nRows), run.fX, run.fX});

    const int nRuns = static_cast<int>(runs.size());
    if (buckets > 2 && buckets < nRuns) {
        const int perBucket = nRuns / buckets + 1;
        points.clear();
        for (int first = 0; first < nRuns; first += perBucket) {
            const int last = std::min(nRuns, first + perBucket);
            double sumX = 0, sumY = 0;
            int rows = 0;
            float low = runs[first].fX, high = runs[first].fX;
            for (int k = first; k < last; ++k) {
                sumX += runs[k].fX;
                sumY += runs[k].dSumY;
                rows += runs[k].nRows;
                low = std::min(low, runs[k].fX);
                high = std::max(high, runs[k].fX);
            }
            points.push_back({Mean(sumX, last - first), Mean(sumY, rows), low, high});
        }
    }
    for (const Point &p : points) {
        outX->AddFloatVal(p.fX);
        outY->AddFloatVal(p.fY);
        out.AddXRange(p.fLow, p.fHigh);
    }
    return outX->GetNumVal();
}

int CDataValueTable::SortY(int direction) {
    if (GetNumSet() != 2) return -1;
    CDataValueSet &setX = *GetSet(0);
    CDataValueSet &setY = *GetSet(1);
    const int count = setY.GetNumVal();
    std::vector<CDataValueRangePt> points(static_cast<size_t>(count));
    CDataValueSet order;
    for (int i = 0; i < count; ++i) {
        CDataValueRangePt &pt = points[static_cast<size_t>(i)];
        pt.m_fX = setX.GetValFloat(i);
        pt.m_fY = setY.GetValFloat(i);
        pt.m_fXLow = pt.m_fXHigh = pt.m_fX;
        GetXRange(i, pt.m_fXLow, pt.m_fXHigh);
        order.AddPtr(&pt);
    }
    order.SortRngY();
    std::vector<CDataValueRangePt> sorted;
    const SPtrArray &arr = order.GetSortArray();
    for (int i = 0; i < arr.GetSize(); ++i)
        sorted.push_back(*static_cast<CDataValueRangePt *>(
            static_cast<const CDataValue *>(arr[i])->GetValPtr()));
    if (direction == 1) std::reverse(sorted.begin(), sorted.end());
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i) {
        const CDataValueRangePt &pt = sorted[static_cast<size_t>(i)];
        setX.SetFloatVal(pt.m_fX, i);
        setY.SetFloatVal(pt.m_fY, i);
        if (CDataValue *range = m_setXRange.GetVal(i)) range->SetRange(pt.m_fXLow, pt.m_fXHigh);
    }
    return 0;
}

int CDataValueTable::SaveToFile(const char *path, CTxt &msg) const {
    if (GetNumSet() == 0) return 1;
    if (!path) path = "";
    const bool bAppend = FileSizeOf(path) > 0;
    if (!bAppend) MakeDirs(path, 1);

    const int nFld = GetNumFld();
    std::vector<int> widths(static_cast<size_t>(nFld));
    std::string text;
    std::string header;
    for (int c = 0; c < nFld; ++c) {
        const std::string name = FldName(GetFld(c));
        int width = FldWidth(c);
        if (static_cast<int>(name.size()) > width) width = static_cast<int>(name.size());
        widths[static_cast<size_t>(c)] = width;
        header += StrPrintf("%-*.*s,", width, width, name.c_str());
    }
    if (!bAppend) text += header + "\r\n";

    for (int s = 0; s < GetNumSet(); ++s) {
        const CDataValueSet &set = *GetSet(s);
        std::string line;
        for (int c = 0; c < nFld; ++c) {
            const int width = widths[static_cast<size_t>(c)];
            const CDataValue *value = set.GetVal(c);
            std::string cell;
            if (value) {
                switch (FldType(c)) {
                case kDataValText:
                    if (const char *t = value->GetValTxtPtr()) cell = TextCell(t, width);
                    break;
                case kDataValInt: {
                    int i = 0;
                    if (value->GetIntVal(i)) cell = StrPrintf("%*d,", width, i);
                    break;
                }
                case kDataValFloat: {
                    const float f = value->GetFloatVal();
                    if (!IsEmptyValueMarker(f)) cell = FixedCell(f, width, FldPrecision(c));
                    break;
                }
                case kDataValDouble: {
                    const double d = value->GetDoubleVal();
                    if (!IsEmptyValueMarker(static_cast<float>(d)))
                        cell = FixedCell(d, width, FldPrecision(c));
                    break;
                }
                case kDataValDateTime: {
                    const CKVTDateTime *dt = value->GetDT();
                    if (dt && dt->IsValid()) {
                        const int precision = FldPrecision(c);
                        CTxt dtText;
                        dt->GetTxt(dtText, precision >= 1 && precision <= 20 ? precision : 9);
                        cell = TextCell(dtText.GetData() ? dtText.GetData() : "", width);
                    }
                    break;
                }
                default:
                    break;
                }
            }
            line += cell.empty() ? BlankCell(width) : cell;
        }
        text += line + "\r\n";
    }

    kvt::CFileWriter writer;
    // A table export is not a store of record: no commit to the disk.
    int err = writer.Open(path, bAppend ? kvt::CFileWriter::kAppend : kvt::CFileWriter::kReplace,
                          kvt::ESync::kNoCommit);
    if (err != 0) {
        msg.Format("Cannot open %s (%s)", path, kvt::SysErrorText(err).c_str());
        return -1;
    }
    err = writer.Write(text);
    const int closeErr = writer.Close();
    if (err == 0) err = closeErr;
    if (err != 0) {
        msg.Format("Cannot write %s (%s)", path, kvt::SysErrorText(err).c_str());
        return -1;
    }
    return 0;
}
