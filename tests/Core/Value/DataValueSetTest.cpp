/*
 * Checks a growable array of typed cells: how it grows, what it stores, finds and sorts, and how
 * it reduces values to ranges and extremes. Cells are filled by append or by index and read back
 * through views, where 1e9 stands for "no number". Sorting fills a separate array of pointers to
 * the cells and leaves the cells in place; CopyFromSortArray then puts the cells themselves in
 * that order. The pointers hold only while the cells stay where they are, so growth and release
 * drop them. Most tests therefore run fill, sort, inspect, copy in that order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Value/DataValue.h"
#include "Core/Value/DataValueSet.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Text/Txt.h"
#include "tests/Support/TestClock.h"

namespace {

using kvt_test::MakeDT;

// GetData can be null for an empty text, and std::string must not be built from a null pointer.
// The length is passed along, so the result does not depend on a terminator.
std::string Txt(const CDataValueSet &set, int index) {
    CTxt t;
    set.GetValTxt(index, t);
    return std::string(t.GetData() ? t.GetData() : "", t.GetLength());
}

// Reads each cell through its float view, so unfilled cells and texts that are no numbers show up
// as 1e9.
std::vector<float> Floats(const CDataValueSet &set) {
    std::vector<float> v;
    for (int i = 0; i < set.GetNumVal(); ++i) v.push_back(set.GetValFloat(i));
    return v;
}

void AddFloats(CDataValueSet &set, const std::vector<float> &values) {
    for (float f : values) set.AddFloatVal(f);
}

// The cells in sort-array order, as indexes.
std::vector<int> SortOrder(CDataValueSet &set) {
    // Turns each sort pointer back into a cell index. It must run before the cells move, for the
    // pointers are compared with the present cell addresses.
    std::vector<int> v;
    for (int i = 0; i < set.GetSortArray().GetSize(); ++i)
        v.push_back(set.FindValueByPtr(static_cast<CDataValue *>(set.GetSortArray().GetAt(i))));
    return v;
}

// Well over the eight characters that a cell holds inline, so these texts need storage outside the
// cell.
std::string LongText(int i) {
    return "long text number " + std::to_string(i);
}

// ---- Growth and storing ----

TEST(DataValueSetGrowth, StoreAtAnIndexGrowsByBlocks) {
    // A new set owns no cells: the capacity stays 0 until the first store, and even index 0 gives
    // null.
    CDataValueSet set;
    EXPECT_EQ(set.GetNumVal(), 0);
    EXPECT_EQ(set.GetCapacity(), 0);
    EXPECT_EQ(set.GetBlockSize(), 1000);
    EXPECT_EQ(set.GetVal(0), nullptr);

    // Index 2500 needs 2501 cells, rounded up to three blocks of 1000. The cells skipped over
    // exist but count as unfilled.
    EXPECT_EQ(set.SetIntVal(7, 2500), 2500);
    EXPECT_EQ(set.GetCapacity(), 3000);
    EXPECT_EQ(set.GetNumVal(), 2501);
    EXPECT_EQ(set.GetValInt(2500), 7);
    for (int i = 0; i < 2500; ++i) ASSERT_EQ(set.GetVal(i)->IsFilled(), 0) << i;

    EXPECT_EQ(set.SetIntVal(8, 10), 10);  // below the count: the count stays
    EXPECT_EQ(set.GetNumVal(), 2501);
    EXPECT_EQ(set.AddFloatVal(1.5f), 2501);
    // Index 2999 is the last cell of the three blocks and fits; index 3000 opens the fourth.
    EXPECT_EQ(set.SetIntVal(1, 2999), 2999);
    EXPECT_EQ(set.GetCapacity(), 3000);
    EXPECT_EQ(set.SetIntVal(1, 3000), 3000);
    EXPECT_EQ(set.GetCapacity(), 4000);

    // A negative index stores nothing and a negative size reserves nothing. Both return -1, and
    // the count keeps its 3001.
    EXPECT_EQ(set.SetIntVal(1, -1), -1);
    EXPECT_EQ(set.SetRam(-5), -1);
    EXPECT_EQ(set.GetNumVal(), 3001);
}

TEST(DataValueSetGrowth, TextsSurviveGrowthAndRelease) {
    CDataValueSet set;
    // 1500 texts force one growth, at index 1000, so the first thousand have to be carried over to
    // the new cells.
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(set.AddTxt(LongText(i).c_str()), i);
    EXPECT_EQ(set.GetCapacity(), 2000);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(Txt(set, i), LongText(i)) << i;

    // Values and texts taken from the set's own cells while it grows.
    CDataValueSet own;
    own.AddTxt("short");
    own.AddTxt(LongText(1).c_str());
    // Fills up to index 998, so that the next two adds fall on either side of the first block's
    // end.
    for (int i = 2; i < 999; ++i) own.AddIntVal(i);
    own.AddTxt(own.GetVal(0)->GetValTxtPtr());  // index 999: no growth yet
    // The argument points into cell 0, and this add replaces the whole block of cells. The text
    // has to be copied before the old cells are freed, or the new cell would be filled from freed
    // memory.
    own.AddTxt(own.GetVal(0)->GetValTxtPtr());  // index 1000: the cells move
    own.AddVal(*own.GetVal(1));
    CKVTDateTime dt = MakeDT(20070305, 140709);
    own.SetDTVal(&dt, 1500);
    // The same danger for a date-time: the source lies in cell 1500, and index 2600 is beyond the
    // capacity of 2000.
    own.SetDTVal(own.GetValDT(1500), 2600);
    EXPECT_EQ(Txt(own, 999), "short");
    EXPECT_EQ(Txt(own, 1000), "short");
    EXPECT_EQ(Txt(own, 1001), LongText(1));
    ASSERT_NE(own.GetValDT(2600), nullptr);
    EXPECT_EQ(own.GetValDT(2600)->GetDT(), 20070305140709LL);

    set.ReleaseData(1);
    EXPECT_EQ(set.GetNumVal(), 0);
    EXPECT_EQ(set.GetCapacity(), 0);
    EXPECT_EQ(set.GetVal(0), nullptr);
}

TEST(DataValueSetGrowth, ReleaseResetsEverythingButTheName) {
    CDataValueSet set;
    set.SetName("Prices");
    AddFloats(set, {1, 2, 3});
    // Each setting is first moved away from its default, so that the checks after the release can
    // tell a reset from a value never touched.
    set.SetCopyTrim(0);
    set.GetMinMax(0, -1);
    set.SortFlt();
    // Copying in sort order also sets the block size to the number of cells, here 3.
    ASSERT_EQ(set.CopyFromSortArray(), 3);
    EXPECT_EQ(set.GetBlockSize(), 3);
    // The copy emptied the sort array, so it is filled once more to give the release something to
    // drop.
    set.SortFlt();
    set.ReleaseData(0);
    EXPECT_EQ(set.GetBlockSize(), 1000);
    EXPECT_EQ(set.GetCopyTrim(), 1);
    // 1e9 in both places is the state before any GetMinMax, not a found extreme.
    EXPECT_EQ(set.GetMax(), 1e9f);
    EXPECT_EQ(set.GetMin(), 1e9f);
    EXPECT_EQ(set.GetSortArray().GetSize(), 0);
    EXPECT_STREQ(static_cast<const char *>(set.GetName()), "Prices");
}

TEST(DataValueSetStore, EveryKindByIndexAndByAppend) {
    CDataValueSet set;
    CKVTDateTime dt = MakeDT(20070305, 140709);
    int target = 0;
    CDataValue range;
    range.SetRange(1, 5);
    EXPECT_EQ(set.AddIntVal(-3), 0);
    EXPECT_EQ(set.AddInt64Val(12345678901LL), 1);
    EXPECT_EQ(set.AddDoubleVal(0.125), 2);
    EXPECT_EQ(set.AddFloatVal(2.5f), 3);
    // AddTxt keeps the quotes. Only copying a whole value with AddVal takes them off, and only
    // while the copy trim flag is set, as the two adds of the quoted value show.
    EXPECT_EQ(set.AddTxt("\"a quoted long text\""), 4);
    EXPECT_EQ(set.AddPtr(&target), 5);
    EXPECT_EQ(set.AddDTVal(&dt), 6);
    EXPECT_EQ(set.AddEmpty(), 7);
    EXPECT_EQ(set.AddVal(range), 8);
    CDataValue quoted;
    quoted.SetText("\"another quoted text\"");
    EXPECT_EQ(set.AddVal(quoted), 9);  // copy trim flag 1
    set.SetCopyTrim(0);
    EXPECT_EQ(set.AddVal(quoted), 10);

    // Expected texts by index. A null entry is not compared: cell 5 holds a pointer, whose text is
    // left open here and whose value is checked below.
    const char *texts[] = {"-3",
                           "12345678901",
                           "0.125",
                           "2.5",
                           "\"a quoted long text\"",
                           nullptr,
                           "3/5/2007 14:07:09",
                           "",
                           "~1~5",
                           "another quoted text",
                           "\"another quoted text\""};
    ASSERT_EQ(set.GetNumVal(), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        if (texts[i]) {
            EXPECT_EQ(Txt(set, i), texts[i]);
        }
    }
    EXPECT_EQ(set.GetValPtr(5), &target);
    EXPECT_EQ(set.GetValInt64(1), 12345678901LL);
    EXPECT_EQ(set.GetValDouble(2), 0.125);
    EXPECT_EQ(set.GetValDT(6)->GetDT(), 20070305140709LL);
    // The date-time reader gives null for a cell of another kind instead of reading its contents
    // as a date.
    EXPECT_EQ(set.GetValDT(5), nullptr);

    // The same through the by-index forms, overwriting.
    set.SetIntVal(4, 0);
    set.SetInt64Val(-2, 1);
    set.SetDoubleVal(-0.5, 2);
    set.SetFloatVal(7.0f, 3);
    set.SetTxtVal("text", 4);
    set.SetPtr(nullptr, 5);
    set.SetEmpty(6);
    set.SetDTVal(&dt, 7);
    // The copy trim flag is still 0 from above, so the quotes are kept.
    set.SetVal(quoted, 8);
    const char *after[] = {"4",
                           "-2",
                           "-0.5",
                           "7",
                           "text",
                           nullptr,
                           "",
                           "3/5/2007 14:07:09",
                           "\"another quoted text\""};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        if (after[i]) {
            EXPECT_EQ(Txt(set, i), after[i]);
        }
    }
    EXPECT_EQ(set.GetNumVal(), 11);
}

// ---- Reading ----

TEST(DataValueSetRead, BadIndexesAndUnfilledCellsGiveNeutralAnswers) {
    CDataValueSet set;
    set.SetFloatVal(4.5f, 2);  // cells 0 and 1 stay unfilled
    // Index 0 is a cell that exists but is unfilled; -1, 3 and 1000 are outside the count of 3.
    // Apart from GetVal and the code from GetValTxt, the answers are the same for both.
    const int indexes[] = {-1, 0, 3, 1000};
    for (int index : indexes) {
        SCOPED_TRACE(index);
        const bool exists = index >= 0 && index < set.GetNumVal();
        EXPECT_EQ(set.GetVal(index) != nullptr, exists);
        EXPECT_EQ(set.GetValFloat(index), 1e9f);
        EXPECT_EQ(set.GetValDouble(index), 1e9);
        EXPECT_EQ(set.GetValInt(index), 0);
        // Starts at 99 to show that the out value is written, as 0, even when the read fails.
        int out = 99;
        EXPECT_EQ(set.GetValInt(index, &out), 0);
        EXPECT_EQ(out, 0);
        std::int64_t out64 = 99;
        EXPECT_EQ(set.GetValInt64(index, &out64), 0);
        EXPECT_EQ(out64, 0);
        EXPECT_EQ(set.GetValInt64(index), 0);
        CTxt t;
        t.SetTxt("old");
        // An unfilled cell gives length 0 and a missing one gives -1, but the old text is cleared
        // either way.
        EXPECT_EQ(set.GetValTxt(index, t), exists ? 0 : -1);
        EXPECT_EQ(t.GetLength(), 0);
        EXPECT_EQ(set.GetValDT(index), nullptr);
        EXPECT_EQ(set.GetValPtr(index), nullptr);
    }
    int out = 0;
    // This form returns 1 for success and puts the number in out. 4.5 is cut to 4, not rounded.
    EXPECT_EQ(set.GetValInt(2, &out), 1);
    EXPECT_EQ(out, 4);
    EXPECT_EQ(set.GetValInt(2), 4);
    CTxt t;
    // The result is the length of the text, 3 characters for "4.5".
    EXPECT_EQ(set.GetValTxt(2, t), 3);
    EXPECT_STREQ(static_cast<const char *>(t), "4.5");
}

TEST(DataValueSetRead, IncrementCodes) {
    CDataValueSet set;
    set.AddFloatVal(1.5f);
    set.AddIntVal(10);
    set.AddTxt("word");
    set.AddEmpty();
    set.AddIntVal(2147483600);
    set.AddFloatVal(1e9f);

    // The new value is both stored and returned. The failures are -1 for a cell that has no number
    // and -2 for an index outside the set.
    EXPECT_EQ(set.IncValFlt(0, 2.0f), 3.5f);
    EXPECT_EQ(set.GetValFloat(0), 3.5f);
    EXPECT_EQ(set.IncValFlt(1, 0.5f), 10.5f);  // the int cell becomes a float
    EXPECT_EQ(set.GetVal(1)->GetKind(), CDataValue::kFilled);
    EXPECT_EQ(set.IncValFlt(2, 1.0f), -1.0f);  // a text has no float
    EXPECT_EQ(set.IncValFlt(3, 1.0f), -1.0f);
    // Cell 5 is filled, but with 1e9, which reads as "no number" and so is not added to.
    EXPECT_EQ(set.IncValFlt(5, 1.0f), -1.0f);
    EXPECT_EQ(set.IncValFlt(6, 1.0f), -2.0f);
    EXPECT_EQ(set.IncValFlt(-1, 1.0f), -2.0f);

    // 3.5 is first cut to 3, then 1 is added. The cell's kind changes from float to int with it.
    EXPECT_EQ(set.IncValInt(0, 1), 4);  // float 3.5 truncated, stored as an int
    EXPECT_EQ(set.GetVal(0)->GetKind(), CDataValue::kFilled | CDataValue::kInt);
    EXPECT_EQ(set.IncValInt(3, 1), -1);            // unfilled
    // 2147483600 + 100 would be 2147483700, above the int maximum of 2147483647, so the sum stops
    // there instead of turning negative.
    EXPECT_EQ(set.IncValInt(4, 100), 2147483647);  // held to the int range
    EXPECT_EQ(set.IncValInt(6, 1), -2);
    EXPECT_EQ(Txt(set, 2), "word");
}

// ---- Searching ----

TEST(DataValueSetFind, ByValueKind) {
    CDataValueSet set;
    set.AddFloatVal(2.0f);      // 0
    set.AddIntVal(2);           // 1
    set.AddDoubleVal(0.1);      // 2
    set.AddTxt("Alpha");        // 3
    set.AddTxt("ABCDEFGH");     // 4: eight characters, inline
    set.AddTxt("abcdefghijk");  // 5
    set.AddEmpty();             // 6
    set.AddIntVal(-1);          // 7

    // Cell 0 also holds 2, but as a float, and the search by int passes over it.
    EXPECT_EQ(set.FindValueByInt(2), set.GetVal(1));
    EXPECT_EQ(set.FindValueByInt(-1), set.GetVal(7));
    EXPECT_EQ(set.FindValueByInt(3), nullptr);
    EXPECT_EQ(set.FindValueByFloat(2.0f), set.GetVal(0));
    EXPECT_EQ(set.FindValueByFloat(0.1f), set.GetVal(2));  // by the double's float view
    EXPECT_EQ(set.FindValueByDouble(0.1), set.GetVal(2));
    // The search by double does accept a float cell of equal value, so cell 0 answers.
    EXPECT_EQ(set.FindValueByDouble(2.0), set.GetVal(0));
    // The search by text ignores case but wants the whole text: "Alph" does not find "Alpha".
    EXPECT_EQ(set.FindValueByText("ALPHA"), set.GetVal(3));
    EXPECT_EQ(set.FindValueByText("Alph"), nullptr);
    EXPECT_EQ(set.FindValueByText("abcdefgh"), set.GetVal(4));
    EXPECT_EQ(set.FindValueByText(nullptr), nullptr);

    // The first n characters of text are compared with the start of a cell's text. With n = 9,
    // "ABCDEFGHXYZ" needs a ninth character, which cell 4 does not have. With n = 20, "ABCDEFGH"
    // ends before n is reached and equals cell 4.
    struct SegCase {
        const char *text;
        int n;
        int index;  // -1: none
    };
    const SegCase segs[] = {
        {"Alp", 3, 3},         {"alp", 3, -1},          // case-sensitive
        {"ABCDEFGHXYZ", 8, 4}, {"ABCDEFGHXYZ", 9, -1},  // never reads past the 8
        {"ABCDEFGH", 20, 4},   {"abcdefghijkl", 11, 5}, {"abcdefghijkl", 12, -1},
        {"zzz", 0, 3},  // length 0: the first text cell
        {"zzz", -4, 3},
    };
    for (const SegCase &c : segs) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.n));
        EXPECT_EQ(set.FindValueByTextSegment(c.text, c.n),
                  c.index < 0 ? nullptr : set.GetVal(c.index));
    }
    EXPECT_EQ(set.FindValueByTextSegment(nullptr, 3), nullptr);

    EXPECT_EQ(set.FindValueByPtr(set.GetVal(5)), 5);
    EXPECT_EQ(set.FindValueByPtr(nullptr), -1);
    CDataValue outside;
    EXPECT_EQ(set.FindValueByPtr(&outside), -1);
    // Eight cells are in use, so this is the address of index 8. It lies inside the allocated
    // block, which means the check has to go by the count and not by the capacity.
    const CDataValue *beyond = set.GetVal(7) + 1;  // allocated but not in use
    EXPECT_EQ(set.FindValueByPtr(beyond), -1);
    // An address four bytes into cell 1 is not the start of a cell. Plain division of the distance
    // would round it down to index 1.
    EXPECT_EQ(set.FindValueByPtr(reinterpret_cast<const CDataValue *>(
                  reinterpret_cast<const char *>(set.GetVal(1)) + 4)),
              -1);
}

TEST(DataValueSetFind, ByDateAtDepth) {
    CDataValueSet set;
    // The float added first takes index 0, so dts[i] lies in cell i + 1. Cells 3 and 4 hold the
    // same moment, which lets the lines below tell the first match from the last.
    const CKVTDateTime dts[] = {MakeDT(20070304, 100000), MakeDT(20070305, 93000),
                                MakeDT(20070305, 140709), MakeDT(20070305, 140709),
                                MakeDT(20070306, 100000)};
    set.AddFloatVal(1.0f);
    for (const CKVTDateTime &dt : dts) set.AddDTVal(&dt);
    const CKVTDateTime day = MakeDT(20070305, 0);
    // The depth says how many parts are compared, from the year down: 2 stops at the month, 3 at
    // the day, 6 at the second. These return the first match; 0 and -1 compare all six parts and
    // return the last.
    EXPECT_EQ(set.FindValueByDate(&day, 3), set.GetVal(2));     // first cell of that day
    EXPECT_EQ(set.FindValueByDate(&dts[2], 0), set.GetVal(4));  // last equal in all six
    EXPECT_EQ(set.FindValueByDate(&dts[2], -1), set.GetVal(4));
    EXPECT_EQ(set.FindValueByDate(&dts[2], 6), set.GetVal(3));
    // The same day at midnight: no cell has that time, and depth 0 compares the time too.
    EXPECT_EQ(set.FindValueByDate(&day, 0), nullptr);
    const CKVTDateTime month = MakeDT(20070301, 0);
    EXPECT_EQ(set.FindValueByDate(&month, 2), set.GetVal(1));
    EXPECT_EQ(set.FindValueByDate(nullptr, 3), nullptr);
}

// ---- Sorting ----

TEST(DataValueSetSort, SortFltLeavesCellsAndCopyFromSortArrayMovesThem) {
    CDataValueSet set;
    AddFloats(set, {3, -1, 2, 1e9f, 0.5f});
    set.SortFlt();
    EXPECT_EQ(Floats(set), (std::vector<float>{3, -1, 2, 1e9f, 0.5f}));
    // In sorted order the values are -1, 0.5, 2, 3 and 1e9, which lie in cells 1, 4, 2, 0 and 3. A
    // cell holding 1e9 goes to the end.
    EXPECT_EQ(SortOrder(set), (std::vector<int>{1, 4, 2, 0, 3}));
    EXPECT_EQ(set.FindSortValueByFloat(2.0f), 2);
    EXPECT_EQ(set.FindSortValueByFloat(7.0f), -1);
    EXPECT_EQ(set.CopyFromSortArray(), 5);
    EXPECT_EQ(Floats(set), (std::vector<float>{-1, 0.5f, 2, 3, 1e9f}));
    EXPECT_EQ(set.GetBlockSize(), 5);
    EXPECT_EQ(set.GetSortArray().GetSize(), 0);  // the cells it pointed to are gone
}

TEST(DataValueSetSort, MixedSetsByEveryKey) {
    CDataValueSet set;
    CKVTDateTime late = MakeDT(20080101, 0);
    CKVTDateTime early = MakeDT(20070305, 140709);
    // Two points that differ in m_fY, the key of SortRngY. The set stores just their addresses, so
    // both must outlive it.
    CDataValueRangePt high;
    high.m_fY = 9;
    CDataValueRangePt low;
    low.m_fY = -9;
    set.AddDTVal(&late);                        // 0
    set.AddTxt("a text that is not a number");  // 1
    set.AddIntVal(-5);                          // 2
    set.AddPtr(&high);                          // 3
    set.AddEmpty();                             // 4
    set.AddDTVal(&early);                       // 5
    // Storing at index 7 when the count is 6 leaves cell 6 unfilled, a second empty cell besides
    // 4.
    set.SetDoubleVal(0.25, 7);                  // 6 unfilled, 7 double
    set.AddPtr(&low);                           // 8
    set.AddPtr(nullptr);                        // 9

    struct Case {
        const char *name;
        void (CDataValueSet::*sort)();
        std::vector<int> order;
    };
    // Cells with equal keys stay in index order, as the run 1, 3, 4, 6, 8, 9 of the float row
    // shows. The float view of a date-time is its time of day: 140709 for cell 5 and 0 for cell 0,
    // which is midnight.
    const Case cases[] = {
        // float views: 0 -> 0, 5 -> 140709, 2 -> -5, 7 -> 0.25, others 1e9
        {"float", &CDataValueSet::SortFlt, {2, 0, 7, 5, 1, 3, 4, 6, 8, 9}},
        {"double", &CDataValueSet::SortDbl, {2, 0, 7, 5, 1, 3, 4, 6, 8, 9}},
        // int views: 7 -> 0, unfilled 0
        {"int", &CDataValueSet::SortInt, {2, 0, 4, 6, 7, 5, 1, 3, 8, 9}},
        // cells that are not date-times first
        {"date", &CDataValueSet::SortDate, {1, 2, 3, 4, 6, 7, 8, 9, 5, 0}},
        // cells without a point first
        {"range y", &CDataValueSet::SortRngY, {0, 1, 2, 4, 5, 6, 7, 9, 8, 3}},
    };
    // One set serves all the keys, since sorting does not move cells. Each sort starts again from
    // index order: in the int row the tie 0, 4, 6, 7 shows no trace of the order the double sort
    // left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        (set.*c.sort)();
        EXPECT_EQ(SortOrder(set), c.order);
    }

    // The date order is 1, 2, 3, 4, 6, 7, 8, 9, 5, 0. Old cell 3 thus becomes cell 2, the unfilled
    // 4 and 6 become 3 and 4, and the two date-times end up last, the earlier one first.
    set.SortDate();
    ASSERT_EQ(set.CopyFromSortArray(), 10);
    EXPECT_EQ(Txt(set, 0), "a text that is not a number");
    EXPECT_EQ(set.GetValPtr(2), &high);
    EXPECT_EQ(set.GetVal(3)->IsFilled(), 0);
    EXPECT_EQ(set.GetVal(4)->IsFilled(), 0);
    EXPECT_EQ(Txt(set, 5), "0.25");
    EXPECT_EQ(set.GetValPtr(6), &low);
    EXPECT_EQ(set.GetValDT(8)->GetDT(), 20070305140709LL);
    EXPECT_EQ(set.GetValDT(9)->GetDT(), 20080101000000LL);
}

TEST(DataValueSetSort, CopyFromSortArrayRefusesAMismatch) {
    CDataValueSet set;
    AddFloats(set, {2, 1});
    EXPECT_EQ(set.CopyFromSortArray(), -1);  // never sorted
    set.SortFlt();
    // The add happens after the sort, so the new cell has no pointer. Going on would lose it; the
    // copy is refused and the cells stay as they were.
    set.AddFloatVal(0);  // count 3, two pointers
    EXPECT_EQ(set.CopyFromSortArray(), -1);
    EXPECT_EQ(Floats(set), (std::vector<float>{2, 1, 0}));

    set.SortFlt();
    // The number of pointers is right here, but one of them leads to a value outside the set, so
    // each pointer has to be checked as well.
    CDataValue foreign;
    set.GetSortArray().SetAt(1, &foreign);
    EXPECT_EQ(set.CopyFromSortArray(), -1);
    EXPECT_EQ(Floats(set), (std::vector<float>{2, 1, 0}));

    set.SortFlt();
    set.SetRam(5000);  // the cells move: the pointers are dropped with them
    EXPECT_EQ(set.GetSortArray().GetSize(), 0);
    EXPECT_EQ(set.CopyFromSortArray(), -1);

    CDataValueSet empty;
    empty.SortFlt();
    // Nothing to copy is a success with 0 cells, unlike the -1 of a set never sorted. The block
    // size becomes 1 and not 0, so the add below can still grow the set.
    EXPECT_EQ(empty.CopyFromSortArray(), 0);
    EXPECT_EQ(empty.GetBlockSize(), 1);
    EXPECT_EQ(empty.AddIntVal(1), 0);
}

TEST(DataValueSetSort, CopyFromSortArrayKeepsTextsAndTrimsLongOnes) {
    CDataValueSet set;
    set.AddTxt("\"zulu quoted text\"");
    set.AddTxt("'b'");
    set.AddTxt(LongText(5).c_str());
    set.SortFlt();  // all 1e9: the order stays
    ASSERT_EQ(set.CopyFromSortArray(), 3);
    // The quotes come off the long text, as with AddVal under the default copy trim flag. The
    // three characters of 'b' fit inside the cell, and such a text keeps its quotes.
    EXPECT_EQ(Txt(set, 0), "zulu quoted text");
    EXPECT_EQ(Txt(set, 1), "'b'");
    EXPECT_EQ(Txt(set, 2), LongText(5));
}

// ---- Distinct values ----

TEST(DataValueSetAnalysis, Variations) {
    // The Sort form compares a value with the last one it kept, so it gives distinct values only
    // when equal ones lie together: 5, 1, 5 stays whole. The NoSort form looks through all that is
    // kept and gives 5, 1.
    struct Case {
        std::vector<float> in;
        std::vector<float> sorted;    // CalcValueVariationsFltSort
        std::vector<float> unsorted;  // CalcValueVariationsFltNoSort
    };
    // Cells of 1e9 are passed over and do not end a run: in the last row the two -1 with such a
    // cell between them count once.
    const Case cases[] = {
        {{1, 1, 2, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {{5, 1, 5}, {5, 1, 5}, {5, 1}},
        {{}, {}, {}},
        {{1e9f, 1e9f}, {}, {}},
        {{1e9f, 0, 0, 1e9f, 1}, {0, 1}, {0, 1}},  // a first 0 after an empty cell counts
        {{0, 0, -1, 1e9f, -1}, {0, -1}, {0, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.size());
        CDataValueSet set;
        AddFloats(set, c.in);
        CDataValueSet sorted;
        EXPECT_EQ(set.CalcValueVariationsFltSort(sorted), static_cast<int>(c.sorted.size()));
        EXPECT_EQ(Floats(sorted), c.sorted);
        CDataValueSet unsorted;
        EXPECT_EQ(set.CalcValueVariationsFltNoSort(unsorted), static_cast<int>(c.unsorted.size()));
        EXPECT_EQ(Floats(unsorted), c.unsorted);
    }
    // The out set is appended to.
    CDataValueSet set;
    AddFloats(set, {4, 4});
    CDataValueSet out;
    out.AddFloatVal(4);
    // The result is the count of the out set. The 4 already there keeps NoSort from adding
    // another, so it stays 1; the Sort form does not look at it and appends one, giving 2.
    EXPECT_EQ(set.CalcValueVariationsFltNoSort(out), 1);
    EXPECT_EQ(set.CalcValueVariationsFltSort(out), 2);
}

// ---- Ranges, minimum and maximum ----

TEST(DataValueSetRange, CheckRange) {
    struct Case {
        int count, first, last, outFirst, outLast, result;
    };
    // A last index of -1 means the end of the set. Bounds in the wrong order are swapped (7, 3
    // becomes 3..7), and those outside are pulled in (20, 30 becomes 9..9). The result is the
    // number of cells, last - first + 1, or 0 for an empty set.
    const Case cases[] = {
        {10, 5, -1, 5, 9, 5}, {10, 7, 3, 3, 7, 5},    {10, 20, 30, 9, 9, 1}, {10, -4, 4, 0, 4, 5},
        {10, 0, 9, 0, 9, 10}, {10, -1, -1, 0, 9, 10}, {1, 0, -1, 0, 0, 1},   {1, 3, 3, 0, 0, 1},
        {0, 0, -1, 0, 0, 0},  {0, 5, 9, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + ": " + std::to_string(c.first) + ".." +
                     std::to_string(c.last));
        CDataValueSet set;
        for (int i = 0; i < c.count; ++i) set.AddIntVal(i);
        // Copies, because CheckRange writes the corrected bounds back into its arguments.
        int first = c.first;
        int last = c.last;
        EXPECT_EQ(set.CheckRange(first, last), c.result);
        EXPECT_EQ(first, c.outFirst);
        EXPECT_EQ(last, c.outLast);
    }
}

TEST(DataValueSetRange, MinMax) {
    CDataValueSet set;
    EXPECT_EQ(set.GetMinMax(0, -1), 0);  // empty set
    EXPECT_EQ(set.GetMax(), 1e9f);
    EXPECT_EQ(set.GetMin(), 1e9f);

    set.AddFloatVal(-2.5f);
    EXPECT_EQ(set.GetMinMax(0, -1), 0);  // one cell
    EXPECT_EQ(set.GetMax(), -2.5f);
    EXPECT_EQ(set.GetMin(), -2.5f);

    set.ReleaseData(0);
    AddFloats(set, {100, -50, 3, 1e9f, 7, -80});
    set.AddTxt("not a number");
    // Cells 2 to 4 hold 3, 1e9 and 7. The middle one is no number and must not become the maximum.
    set.GetMinMax(2, 4);
    EXPECT_EQ(set.GetMax(), 7.0f);
    EXPECT_EQ(set.GetMin(), 3.0f);
    set.GetMinMax(-1, -1);
    // The whole range, with 1e9 and the text passed over, leaves 100 and -80.
    EXPECT_EQ(set.GetMax(), 100.0f);
    EXPECT_EQ(set.GetMin(), -80.0f);
    set.GetMinMax(6, 6);  // the text alone: nothing found
    EXPECT_EQ(set.GetMax(), 1e9f);
    EXPECT_EQ(set.GetMin(), 1e9f);
}

TEST(DataValueSetRange, MinMaxTime) {
    CDataValueSet set;
    CDataValue min;
    CDataValue max;
    CDataValueSet collect;
    // The result is the number of cells in the range. For an empty set it is 0, and neither the
    // two values nor the collecting set is filled.
    EXPECT_EQ(set.GetMinMaxTime(&collect, &min, &max, 0, -1), 0);  // empty set
    EXPECT_EQ(min.IsFilled(), 0);
    EXPECT_EQ(max.IsFilled(), 0);
    EXPECT_EQ(collect.GetNumVal(), 0);

    const CKVTDateTime one = MakeDT(20070305, 140709);
    set.AddDTVal(&one);
    EXPECT_EQ(set.GetMinMaxTime(&collect, &min, &max, 0, -1), 1);  // one cell
    EXPECT_EQ(min.GetDT()->GetDT(), 20070305140709LL);
    EXPECT_EQ(max.GetDT()->GetDT(), 20070305140709LL);
    EXPECT_EQ(collect.GetNumVal(), 1);

    const CKVTDateTime dts[] = {MakeDT(20070101, 120000), MakeDT(20091231, 235959),
                                MakeDT(20050615, 80000), MakeDT(20080229, 0)};
    for (const CKVTDateTime &dt : dts) set.AddDTVal(&dt);
    EXPECT_EQ(set.GetMinMaxTime(&collect, &min, &max, 0, -1), 5);
    EXPECT_EQ(min.GetDT()->GetDT(), 20050615080000LL);
    EXPECT_EQ(max.GetDT()->GetDT(), 20091231235959LL);
    // Collecting happens only into an empty set, and this one still holds the cell from the call
    // before.
    EXPECT_EQ(collect.GetNumVal(), 1);  // not empty at the start: left alone

    CDataValueSet fresh;
    // The bounds 4, 1 are taken as 1..4, so cell 0 is left out and the first value collected is
    // that of cell 1.
    EXPECT_EQ(set.GetMinMaxTime(&fresh, &min, &max, 4, 1), 4);
    EXPECT_EQ(min.GetDT()->GetDT(), 20050615080000LL);
    EXPECT_EQ(max.GetDT()->GetDT(), 20091231235959LL);
    ASSERT_EQ(fresh.GetNumVal(), 4);
    EXPECT_EQ(fresh.GetValDT(0)->GetDT(), 20070101120000LL);
    // The collecting set and the minimum may be null when they are not wanted. Of cells 0 and 1,
    // the later is March 5, 2007.
    EXPECT_EQ(set.GetMinMaxTime(nullptr, nullptr, &max, 0, 1), 2);
    EXPECT_EQ(max.GetDT()->GetDT(), 20070305140709LL);

    // Numbers take the same road.
    CDataValueSet nums;
    AddFloats(nums, {3, -1, 8});
    // An int among floats, and the largest value, so that the maximum shows whether the kind of
    // its cell is carried over.
    nums.AddIntVal(20);
    EXPECT_EQ(nums.GetMinMaxTime(nullptr, &min, &max, 0, -1), 4);
    EXPECT_EQ(min.GetFloatVal(), -1.0f);
    EXPECT_EQ(max.GetKind(), CDataValue::kFilled | CDataValue::kInt);  // copied by kind
    EXPECT_EQ(max.GetFloatVal(), 20.0f);
}

}  // namespace
