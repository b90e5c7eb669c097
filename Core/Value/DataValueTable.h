// CDataValueTable: named value sets with typed field descriptors and X ranges; the
// reduction of an X/Y series (optionally split by a series column) to averaged
// points, sorting of such points by Y, and fixed-width comma-separated output.
#pragma once

#include "Core/Text/PtrArray.h"
#include "Core/Text/Txt.h"
#include "Core/Text/TxtArray.h"
#include "Core/Value/DataValueSet.h"

// Field types of a descriptor.
enum DataValType {
    kDataValNone = 0,
    kDataValText = 1,
    kDataValInt = 2,
    kDataValFloat = 3,
    kDataValDouble = 4,
    kDataValDateTime = 5,
};

// The table owns its sets. A field descriptor is the text "name\ttype\twidth\tprecision".
// The X-range set holds one float range per output point of CalcValueVariationsFlt.
// One table is used by one thread at a time.
class CDataValueTable {
  public:
    // No sets, no fields, no X ranges.
    CDataValueTable();
    // Release; the X ranges go with the table.
    ~CDataValueTable();
    CDataValueTable(const CDataValueTable &) = delete;
    CDataValueTable &operator=(const CDataValueTable &) = delete;

    // ---- Life ----

    // ReleaseSet and ReleaseFld; the X ranges stay.
    void Release();
    // Deletes every set and empties the list.
    void ReleaseSet();
    // Empties the field list.
    void ReleaseFld();

    // ---- Sets ----

    int GetNumSet() const { return m_arrSet.GetSize(); }
    // The set at index, or null outside 0..count-1. The table keeps owning it.
    CDataValueSet *GetSet(int index) const;
    // The list itself (slots hold CDataValueSet*, owned by the table).
    SPtrArray &GetSetArray() { return m_arrSet; }
    // The first set whose name equals name without regard to case, or null (also for
    // a null name).
    CDataValueSet *FindSet(const char *name) const;
    // The set named name when there is one; else a new empty set appended to the list,
    // named name, or "%07d" of its position + 1 when name is null. Null only when no
    // storage could be had.
    CDataValueSet *AddSet(const char *name);

    // ---- Fields ----

    int GetNumFld() const { return m_arrFld.GetSize(); }
    // The descriptor text at index, or null outside 0..count-1.
    const char *GetFld(int index) const;
    // The index of the first field whose name equals name without regard to case; -1
    // when there is none (also for a null name).
    int FindFld(const char *name) const;
    // Appends the descriptor of a new field. Result: its index; -1 when a field of
    // that name exists (logged "Duplicate Table Field %s (Fld#%d)" on channel
    // "DataTable", level 1), when the name holds a tab, or when no storage could be
    // had. A null name counts as "".
    int AddFld(const char *name, int type, int width, int precision);

    // ---- X ranges ----

    // Appends the float range low..high. Result: the number of X ranges.
    int AddXRange(float low, float high);
    // X range index into low and high (1e9 each for a value that is not a float
    // range). Result: 0; -1 when there is no X range at index (low, high untouched).
    int GetXRange(int index, float &low, float &high) const;
    int GetNumXRange() const { return m_setXRange.GetNumVal(); }

    // ---- Reduction and sorting ----

    // Reduces this table's X (set 0) and Y (set 1) columns, split by the series
    // column (set 2) when it holds more than one distinct value, into averaged points
    // in out: out is released and its X ranges cleared, then gets float fields "X",
    // "Y" (and "Ser") of width 6 and precision 2 and sets of the same names.
    // Without series: each run of equal X is a point with X range [X, X]; a bucket
    // count above 2 and below the number of runs merges the runs into buckets,
    // whose ranges then replace the run ranges. With series: groups of n / buckets + 1
    // rows, by X value ranges or by positions as the setting SYS/SeriesUseValueRange
    // (default YES) chooses; a value-range group without rows gives no point.
    // Result: the number of points; with message and out untouched:
    //   -1 fewer than two sets ("Need a two columns Table (X,Y)");
    //   -2 field 0 or 1 not of type float ("X Column needs to be a float (%d)",
    //      "Y Column needs to be a float (%d)");
    //   -3 X and Y counts differ
    //      ("X and X Column needs same number of values (X=%d, Y=%d)");
    //   -4 series mode with a bucket count below 1
    //      ("Bucket count must be at least 1 (%d)").
    // REQUIRES: out is not this table.
    int CalcValueVariationsFlt(CDataValueTable &out, CTxt &msg, int buckets);
    // Sorts the points (X, Y and X range at the same index) by Y, ascending, or
    // descending with direction 1; a point without X range keeps none. Result: 0;
    // -1 when the table does not have exactly two sets.
    int SortY(int direction);

    // ---- Output ----

    // Writes the table to the file at path: appended without header when the file
    // exists and is not empty; else the folders are made and the file is written
    // anew (through a temporary file) with a header line of the field names first.
    // One line per set, cell c taking the set's value c, each cell of the field's
    // width (raised to the name's length) and followed by a comma; lines end in
    // CR LF; numbers in the C locale.
    // Result: 0; 1 for a table without sets (nothing written); -1 with msg
    // "Cannot open %s (%s)" or "Cannot write %s (%s)" (path, system error text),
    // leaving no file that it created.
    int SaveToFile(const char *path, CTxt &msg) const;

  private:
    // Type, width and precision of field index (0 each when it does not exist).
    int FldType(int index) const;
    int FldWidth(int index) const;
    int FldPrecision(int index) const;

    SPtrArray m_arrSet;
    CDataValueSet m_setXRange;
    CTxtArray m_arrFld;
};
