#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Value/DataValueTable.h"
#include "Platform/FailingDisk.h"
#include "Platform/FileSystem.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::MakeDT;
using kvt_test::ReadFileBytes;

std::string Str(const CTxt &t) { return t.GetData() ? std::string(t.GetData(), t.GetLength()) : ""; }

std::vector<float> Floats(const CDataValueSet *set) {
    std::vector<float> v;
    for (int i = 0; set && i < set->GetNumVal(); ++i) v.push_back(set->GetValFloat(i));
    return v;
}

std::vector<std::pair<float, float>> Ranges(const CDataValueTable &t) {
    std::vector<std::pair<float, float>> v;
    float lo = 0, hi = 0;
    for (int i = 0; t.GetXRange(i, lo, hi) == 0; ++i) v.push_back({lo, hi});
    return v;
}

// A table of float columns "X", "Y" (and "Ser" when ser is not empty).
void FillXY(CDataValueTable &t, const std::vector<float> &x, const std::vector<float> &y,
            const std::vector<float> &ser = {}) {
    t.AddFld("X", kDataValFloat, 6, 2);
    t.AddFld("Y", kDataValFloat, 6, 2);
    for (float f : x) t.AddSet("X")->AddFloatVal(f);
    for (float f : y) t.AddSet("Y")->AddFloatVal(f);
    if (!ser.empty()) {
        t.AddFld("Ser", kDataValFloat, 6, 2);
        for (float f : ser) t.AddSet("Ser")->AddFloatVal(f);
    }
}

const kvt_test::TempDrive &Drive() { return kvt_test::ProgramDrive("valuetable"); }

TEST(DataValueTable, SetsAndFields) {
    CDataValueTable t;
    CDataValueSet *named = t.AddSet("Price");
    t.AddSet(nullptr);
    t.AddSet(nullptr);
    EXPECT_EQ(Str(t.AddSet(nullptr)->GetName()), "0000004");
    EXPECT_EQ(Str(t.GetSet(1)->GetName()), "0000002");
    EXPECT_EQ(t.AddSet("PRICE"), named);
    EXPECT_EQ(t.FindSet("price"), named);
    EXPECT_EQ(t.FindSet("pric"), nullptr);
    EXPECT_EQ(t.GetNumSet(), 4);
    EXPECT_EQ(t.GetSet(4), nullptr);
    EXPECT_EQ(t.GetSet(-1), nullptr);

    kvt_test::ClearLoggedLines();
    EXPECT_EQ(t.AddFld("Open", kDataValFloat, 8, 3), 0);
    EXPECT_EQ(t.AddFld("When", kDataValDateTime, 19, 9), 1);
    EXPECT_STREQ(t.GetFld(0), "Open\t3\t8\t3");
    EXPECT_EQ(t.AddFld("OPEN", kDataValInt, 5, 0), -1);
    EXPECT_EQ(kvt_test::LoggedTexts("DataTable"),
              std::vector<std::string>{"Duplicate Table Field OPEN (Fld#0)"});
    EXPECT_EQ(t.AddFld("a\tb", kDataValInt, 5, 0), -1);
    EXPECT_EQ(t.GetNumFld(), 2);
    EXPECT_EQ(t.FindFld("when"), 1);
    EXPECT_EQ(t.FindFld("Wh"), -1);
    EXPECT_EQ(t.GetFld(2), nullptr);

    EXPECT_EQ(t.AddXRange(1, 2), 1);
    t.Release();
    EXPECT_EQ(t.GetNumSet(), 0);
    EXPECT_EQ(t.GetNumFld(), 0);
    EXPECT_EQ(Ranges(t).size(), 1u);  // Release leaves the X ranges
}

struct ReductionCase {
    const char *name;
    std::vector<float> x, y, ser;
    int buckets;
    bool bValueRange;
    std::vector<float> outX, outY, outSer;
    std::vector<std::pair<float, float>> ranges;
};

constexpr float E = 1e9f;

TEST(DataValueTable, CalcValueVariationsFlt) {
    Drive();
    const std::vector<float> x6 = {1, 1, 2, 2, 2, 3}, y6 = {10, 20, 30, 30, 60, 5};
    // Ten rows in five groups of two by position; the sixth of six groups is empty.
    const std::vector<float> xs = {1, 2, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<float> ys = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const std::vector<float> ss = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    const ReductionCase cases[] = {
        {"runs", x6, y6, {}, 0, true, {1, 2, 3}, {15, 40, 5}, {}, {{1, 1}, {2, 2}, {3, 3}}},
        {"two buckets keep runs", x6, y6, {}, 2, true, {1, 2, 3}, {15, 40, 5}, {},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"buckets not below runs", x6, y6, {}, 3, true, {1, 2, 3}, {15, 40, 5}, {},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"six runs in buckets of three", {1, 1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60, 70}, {},
         3, true, {2, 5}, {25, 60}, {}, {{1, 3}, {4, 6}}},
        {"one series value is no series", x6, y6, {7, 7, 7, 7, 7, 7}, 0, true, {1, 2, 3},
         {15, 40, 5}, {}, {{1, 1}, {2, 2}, {3, 3}}},
        {"series by value ranges", xs, ys, ss, 6, true,
         {1.5, 2.5, 4.5, 6.5, 8.5, 1.5, 2.5, 4.5, 6.5, 8.5},
         {20, 30, E, E, E, E, E, 55, 75, 95},
         {1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
         {}},
        {"series by positions", xs, ys, ss, 6, false,
         {1.5, 2.5, E, E, E, E, E, 4.5, 6.5, 8.5},
         {15, 35, E, E, E, E, E, 55, 75, 95},
         {1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
         {}},
    };
    for (const ReductionCase &c : cases) {
        SCOPED_TRACE(c.name);
        WriteIniBool("SYS", "SeriesUseValueRange", c.bValueRange ? 1 : 0);
        CDataValueTable in, out;
        FillXY(in, c.x, c.y, c.ser);
        out.AddXRange(100, 200);  // left over from an earlier use
        CTxt msg;
        EXPECT_EQ(in.CalcValueVariationsFlt(out, msg, c.buckets),
                  static_cast<int>(c.outX.size()));
        EXPECT_EQ(Floats(out.FindSet("X")), c.outX);
        EXPECT_EQ(Floats(out.FindSet("Y")), c.outY);
        EXPECT_EQ(Floats(out.FindSet("Ser")), c.outSer);
        EXPECT_EQ(out.GetNumFld(), c.ser.empty() ? 2 : 3);
        EXPECT_STREQ(out.GetFld(1), "Y\t3\t6\t2");
        EXPECT_EQ(Ranges(out), c.ranges);
    }
    WriteIniBool("SYS", "SeriesUseValueRange", 1);
}

TEST(DataValueTable, CalcValueVariationsFltErrorsLeaveOutAlone) {
    struct Case {
        const char *name;
        int build;  // 0 one set; 1 X of type int; 2 Y without field; 3 counts; 4 series
        int buckets;
        int result;
        const char *msg;
    };
    const Case cases[] = {
        {"one set", 0, 0, -1, "Need a two columns Table (X,Y)"},
        {"int X", 1, 0, -2, "X Column needs to be a float (2)"},
        {"Y without field", 2, 0, -2, "Y Column needs to be a float (0)"},
        {"counts", 3, 0, -3, "X and X Column needs same number of values (X=3, Y=2)"},
        {"series without buckets", 4, 0, -4, "Bucket count must be at least 1 (0)"},
        {"series with negative buckets", 4, -2, -4, "Bucket count must be at least 1 (-2)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDataValueTable in, out;
        switch (c.build) {
        case 0: in.AddSet("X")->AddFloatVal(1); break;
        case 1:
            in.AddFld("X", kDataValInt, 6, 0);
            in.AddSet("X")->AddFloatVal(1);
            in.AddSet("Y")->AddFloatVal(1);
            break;
        case 2:
            in.AddFld("X", kDataValFloat, 6, 2);
            in.AddSet("X")->AddFloatVal(1);
            in.AddSet("Y")->AddFloatVal(1);
            break;
        case 3: FillXY(in, {1, 2, 3}, {1, 2}); break;
        case 4: FillXY(in, {1, 2, 3}, {1, 2, 3}, {1, 2, 1}); break;
        }
        out.AddFld("keep", kDataValInt, 3, 0);
        out.AddSet("keep");
        out.AddXRange(1, 1);
        CTxt msg;
        EXPECT_EQ(in.CalcValueVariationsFlt(out, msg, c.buckets), c.result);
        EXPECT_EQ(Str(msg), c.msg);
        EXPECT_EQ(out.GetNumSet(), 1);
        EXPECT_NE(out.FindSet("keep"), nullptr);
        EXPECT_EQ(out.GetNumFld(), 1);
        EXPECT_EQ(Ranges(out).size(), 1u);
    }
}

TEST(DataValueTable, SortY) {
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        CDataValueTable t;
        FillXY(t, {10, 20, 30, 40}, {3, 1, 2, 0});
        t.AddXRange(9, 11);
        t.AddXRange(19, 21);
        t.AddXRange(29, 31);  // the fourth point has no range
        ASSERT_EQ(t.SortY(direction), 0);
        if (direction == 1) {
            EXPECT_EQ(Floats(t.GetSet(1)), (std::vector<float>{3, 2, 1, 0}));
            EXPECT_EQ(Floats(t.GetSet(0)), (std::vector<float>{10, 30, 20, 40}));
            EXPECT_EQ(Ranges(t), (std::vector<std::pair<float, float>>{
                                     {9, 11}, {29, 31}, {19, 21}}));
        } else {
            EXPECT_EQ(Floats(t.GetSet(1)), (std::vector<float>{0, 1, 2, 3}));
            EXPECT_EQ(Floats(t.GetSet(0)), (std::vector<float>{40, 20, 30, 10}));
            EXPECT_EQ(Ranges(t), (std::vector<std::pair<float, float>>{
                                     {40, 40}, {19, 21}, {29, 31}}));
        }
    }
    CDataValueTable three;
    FillXY(three, {1}, {1}, {1});
    EXPECT_EQ(three.SortY(0), -1);
    CDataValueTable one;
    one.AddSet("X");
    EXPECT_EQ(one.SortY(0), -1);
}

struct CellCase {
    const char *name;
    int type, width, precision;
    int kind;  // 0 none; 1 int; 2 float; 3 double; 4 text; 5 date-time
    double number;
    const char *text;
    int date, time;
    const char *cell;
};

TEST(DataValueTable, SaveToFileCells) {
    kvt_test::TempDrive drive;
    const CellCase cases[] = {
        {"int", kDataValInt, 5, 0, 1, 42, nullptr, 0, 0, "   42,"},
        {"negative int", kDataValInt, 5, 0, 1, -7, nullptr, 0, 0, "   -7,"},
        {"unfilled int", kDataValInt, 5, 0, 0, 0, nullptr, 0, 0, "     ,"},
        {"float", kDataValFloat, 6, 2, 2, 1.5, nullptr, 0, 0, "  1.50,"},
        {"empty float", kDataValFloat, 6, 2, 2, 1e9, nullptr, 0, 0, "      ,"},
        {"nearly empty float", kDataValFloat, 6, 2, 2, 1e9 + 128, nullptr, 0, 0, "      ,"},
        {"double", kDataValDouble, 8, 3, 3, 2.25, nullptr, 0, 0, "   2.250,"},
        {"wide double", kDataValDouble, 3, 1, 3, 12345.25, nullptr, 0, 0, "12345.2,"},
        {"text cut", kDataValText, 4, 0, 4, 0, "abcdef", 0, 0, "abcd,"},
        {"text padded", kDataValText, 4, 0, 4, 0, "ab", 0, 0, "ab  ,"},
        {"int in a text field", kDataValText, 4, 0, 1, 5, nullptr, 0, 0, "    ,"},
        {"date-time code 9", kDataValDateTime, 19, 0, 5, 0, nullptr, 20070305, 140709,
         "3/5/2007 14:07:09  ,"},
        {"date-time code 6", kDataValDateTime, 10, 6, 5, 0, nullptr, 20150105, 0,
         "1/5/2015  ,"},
        {"date-time code 21 gives 9", kDataValDateTime, 12, 21, 5, 0, nullptr, 20150105, 0,
         "1/5/2015 00:,"},
        {"invalid date-time", kDataValDateTime, 8, 0, 5, 0, nullptr, 20071305, 0, "        ,"},
        {"type none", kDataValNone, 3, 0, 1, 5, nullptr, 0, 0, "   ,"},
        {"type outside", 9, 3, 0, 1, 5, nullptr, 0, 0, "   ,"},
        {"missing value", kDataValInt, 3, 0, -1, 0, nullptr, 0, 0, "   ,"},
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.name);
        CDataValueTable t;
        t.AddFld("V", c.type, c.width, c.precision);
        CDataValueSet *set = t.AddSet(nullptr);
        switch (c.kind) {
        case 0: set->AddEmpty(); break;
        case 1: set->AddIntVal(static_cast<int>(c.number)); break;
        case 2: set->AddFloatVal(static_cast<float>(c.number)); break;
        case 3: set->AddDoubleVal(c.number); break;
        case 4: set->AddTxt(c.text); break;
        case 5: {
            const CKVTDateTime dt = MakeDT(c.date, c.time);
            set->AddDTVal(&dt);
            break;
        }
        default: break;
        }
        const std::string path = "C:/cells.csv";
        kvt::RemovePath(path);
        CTxt msg;
        ASSERT_EQ(t.SaveToFile(path.c_str(), msg), 0) << Str(msg);
        const std::string width = std::string(c.width > 1 ? c.width - 1 : 0, ' ');
        EXPECT_EQ(ReadFileBytes(drive.Path("cells.csv")),
                  "V" + width + ",\r\n" + c.cell + "\r\n");
    }
}

// A table of two fields and two sets: one line per set, cell c from value c.
void FillSmall(CDataValueTable &t) {
    t.AddFld("Sym", kDataValText, 2, 0);
    t.AddFld("Qty", kDataValInt, 4, 0);
    CDataValueSet *a = t.AddSet(nullptr);
    a->AddTxt("ES");
    a->AddIntVal(3);
    CDataValueSet *b = t.AddSet(nullptr);
    b->AddTxt("NQ");
    b->AddFloatVal(12.7f);
}

TEST(DataValueTable, SaveToFileAppendsWithoutSecondHeader) {
    kvt_test::TempDrive drive;
    CDataValueTable t;
    FillSmall(t);
    CTxt msg;
    ASSERT_EQ(t.SaveToFile("C:/Tables/deep/t.csv", msg), 0);
    ASSERT_EQ(t.SaveToFile("C:/Tables/deep/t.csv", msg), 0);
    const std::string rows = "ES ,   3,\r\nNQ ,  12,\r\n";
    EXPECT_EQ(ReadFileBytes(drive.Path("Tables/deep/t.csv")), "Sym,Qty ,\r\n" + rows + rows);

    // An empty file counts as missing: it gets the header.
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("empty.csv"), ""));
    ASSERT_EQ(t.SaveToFile("C:/empty.csv", msg), 0);
    EXPECT_EQ(ReadFileBytes(drive.Path("empty.csv")), "Sym,Qty ,\r\n" + rows);

    // The same bytes under a locale with a decimal comma.
    CDataValueTable f;
    f.AddFld("F", kDataValFloat, 6, 2);
    f.AddFld("D", kDataValDouble, 6, 3);
    CDataValueSet *s = f.AddSet(nullptr);
    s->AddFloatVal(1.5f);
    s->AddDoubleVal(-0.25);
    kvt_test::CScopedGermanLocale german;
    if (!german.IsActive()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ASSERT_EQ(f.SaveToFile("C:/de.csv", msg), 0);
    EXPECT_EQ(ReadFileBytes(drive.Path("de.csv")), "F     ,D     ,\r\n  1.50,-0.250,\r\n");
}

TEST(DataValueTable, SaveToFileFailures) {
    kvt_test::TempDrive drive;
    CDataValueTable empty;
    empty.AddFld("A", kDataValInt, 3, 0);
    CTxt msg;
    EXPECT_EQ(empty.SaveToFile("C:/none.csv", msg), 1);
    EXPECT_FALSE(kvt::PathExists("C:/none.csv"));

    CDataValueTable t;
    FillSmall(t);
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("file"), "x"));
    EXPECT_EQ(t.SaveToFile("C:/file/t.csv", msg), -1);
    EXPECT_EQ(Str(msg).rfind("Cannot open C:/file/t.csv (", 0), 0u) << Str(msg);
    EXPECT_EQ(ReadFileBytes(drive.Path("file")), "x");

    // A full disk: no part of a new file stays, an old one keeps its content.
    kvt::SetWriteFailures(0, 1);
    EXPECT_EQ(t.SaveToFile("C:/full.csv", msg), -1);
    kvt::SetWriteFailures(0, 0);
    EXPECT_EQ(Str(msg), "Cannot write C:/full.csv (No space left on device)");
    EXPECT_FALSE(kvt::PathExists("C:/full.csv"));
}

}  // namespace
