#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Value/DataValue.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Text/Txt.h"
#include "Platform/Clock.h"
#include "tests/Support/TestClock.h"

namespace {

using kvt_test::MakeDT;
using Setter = std::function<void(CDataValue &)>;

std::string Txt(const CDataValue &v) {
    CTxt t;
    v.GetValTxt(t);
    return std::string(t.GetData() ? t.GetData() : "", t.GetLength());
}

// Fixes "now" at the given local date and time for the lifetime of the object.
class FixedNow {
  public:
    FixedNow(int year, int month, int day, int hour) {
        kvt::SetFixedClock(kvt_test::LocalTimePoint(year, month, day, hour, 0, 0));
    }
    ~FixedNow() { kvt::ClearFixedClock(); }
};

int g_target = 0;
const CKVTDateTime kDT = MakeDT(20070305, 140709);
const std::string kLong = "a text of more than eight characters";

// ---- Every kind: set, views and text form ----

struct KindCase {
    const char *name;
    Setter set;
    std::uint16_t kind;
    double dbl;          // GetDoubleVal
    float flt;           // GetFloatVal
    int hasInt;          // result of GetIntVal
    int intView;         // its out value when hasInt is 1
    std::int64_t int64;  // out value of GetInt64Val when hasInt is 1
    const char *text;    // GetValTxt; null: not checked here
    int isFloat;
    int isRange;
};

TEST(DataValueKinds, SetGetAndTextOfEveryKind) {
    const KindCase cases[] = {
        {"unfilled", [](CDataValue &) {}, 0, 1e9, 1e9f, 0, 0, 0, "", 1, 0},
        {"float", [](CDataValue &v) { v.SetFloatVal(2.5f); }, 0x001, 2.5, 2.5f, 1, 2, 2, "2.5", 1,
         0},
        {"float whole", [](CDataValue &v) { v.SetFloatVal(100.0f); }, 0x001, 100, 100.0f, 1, 100,
         100, "100", 1, 0},
        {"float negative", [](CDataValue &v) { v.SetFloatVal(-7.125f); }, 0x001, -7.125, -7.125f, 1,
         -7, -7, "-7.125", 1, 0},
        {"float rounded", [](CDataValue &v) { v.SetFloatVal(0.33333f); }, 0x001,
         static_cast<double>(0.33333f), 0.33333f, 1, 0, 0, "0.3333", 1, 0},
        {"float empty marker", [](CDataValue &v) { v.SetFloatVal(1e9f); }, 0x001, 1e9, 1e9f, 1,
         1000000000, 1000000000, "Empty", 1, 0},
        {"float huge", [](CDataValue &v) { v.SetFloatVal(3e10f); }, 0x001, 30000001024.0, 3e10f, 1,
         INT_MAX, 30000001024LL, "30000001024", 1, 0},
        {"int", [](CDataValue &v) { v.SetIntVal(42); }, 0x003, 42, 42.0f, 1, 42, 42, "42", 0, 0},
        {"int minus one", [](CDataValue &v) { v.SetIntVal(-1); }, 0x003, -1, -1.0f, 1, -1, -1, "-1",
         0, 0},
        {"int min", [](CDataValue &v) { v.SetIntVal(INT_MIN); }, 0x003, INT_MIN,
         static_cast<float>(INT_MIN), 1, INT_MIN, INT_MIN, "-2147483648", 0, 0},
        {"int64", [](CDataValue &v) { v.SetInt64Val(20070305140709LL); }, 0x401, 20070305140709.0,
         20070305140709.0f, 1, INT_MAX, 20070305140709LL, "20070305140709", 1, 0},
        {"int64 negative", [](CDataValue &v) { v.SetInt64Val(-5000000000LL); }, 0x401, -5e9, -5e9f,
         1, INT_MIN, -5000000000LL, "-5000000000", 1, 0},
        {"double", [](CDataValue &v) { v.SetDoubleVal(3.14159265358979); }, 0x201, 3.14159265358979,
         3.14159265f, 1, 3, 3, "3.1416", 0, 0},
        {"double large", [](CDataValue &v) { v.SetDoubleVal(123456789.125); }, 0x201, 123456789.125,
         123456789.125f, 1, 123456789, 123456789, "123456789.125", 0, 0},
        {"double empty marker", [](CDataValue &v) { v.SetDoubleVal(1e9); }, 0x201, 1e9, 1e9f, 1,
         1000000000, 1000000000, "Empty", 0, 0},
        {"double negative", [](CDataValue &v) { v.SetDoubleVal(-2.75); }, 0x201, -2.75, -2.75f, 1,
         -2, -2, "-2.75", 0, 0},
        {"date-time", [](CDataValue &v) { v.SetDT(&kDT); }, 0x021, 140709, 140709.0f, 1, 140709,
         140709, "3/5/2007 14:07:09", 0, 0},
        {"null date-time", [](CDataValue &v) { v.SetDT(nullptr); }, 0, 1e9, 1e9f, 0, 0, 0, "", 1,
         0},
        {"int range", [](CDataValue &v) { v.SetRange(100, 200); }, 0x041, 1e9, 1e9f, 1, 1000000000,
         1000000000, "~100~200", 0, 1},
        {"int range negative", [](CDataValue &v) { v.SetRange(-5, -1); }, 0x041, 1e9, 1e9f, 1,
         1000000000, 1000000000, "~-5~-1", 0, 1},
        {"float range", [](CDataValue &v) { v.SetRange(1.5f, 2.0f); }, 0x081, 1.5, 1.5f, 1, 1, 1,
         "~1.5~2", 1, 1},
        {"colour", [](CDataValue &v) { v.SetColorVal(0x00FF8040u); }, 0x801, 16744512.0,
         16744512.0f, 1, 16744512, 16744512, "16744512", 1, 0},
        {"pointer", [](CDataValue &v) { v.SetPtr(&g_target); }, 0x011, 1e9, 1e9f, 1, 1000000000,
         1000000000, nullptr, 0, 0},
        {"empty", [](CDataValue &v) { v.SetEmpty(); }, 0x010, 1e9, 1e9f, 0, 0, 0, "", 0, 0},
        {"float empty", [](CDataValue &v) { v.SetFloatEmpty(); }, 0x000, 1e9, 1e9f, 0, 0, 0, "", 1,
         0},
        {"text", [](CDataValue &v) { v.SetText("Abc"); }, 0x005, 1e9, 1e9f, 1, 1000000000,
         1000000000, "Abc", 0, 0},
        {"text empty", [](CDataValue &v) { v.SetText(""); }, 0x005, 1e9, 1e9f, 1, 1000000000,
         1000000000, "", 0, 0},
        {"text null", [](CDataValue &v) { v.SetText(nullptr); }, 0x005, 1e9, 1e9f, 1, 1000000000,
         1000000000, "", 0, 0},
        {"text of 8", [](CDataValue &v) { v.SetText("ABCDEFGH"); }, 0x005, 1e9, 1e9f, 1, 1000000000,
         1000000000, "ABCDEFGH", 0, 0},
        {"text of 9", [](CDataValue &v) { v.SetText("ABCDEFGHI"); }, 0x009, 1e9, 1e9f, 1,
         1000000000, 1000000000, "ABCDEFGHI", 0, 0},
        {"number text", [](CDataValue &v) { v.SetText("12.5"); }, 0x005, 1e9, 1e9f, 1, 1000000000,
         1000000000, "12.5", 0, 0},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        CDataValue v;
        c.set(v);
        EXPECT_EQ(v.GetKind(), c.kind);
        EXPECT_EQ(v.GetDoubleVal(), c.dbl);
        EXPECT_EQ(v.GetFloatVal(), c.flt);
        int iv = -77;
        EXPECT_EQ(v.GetIntVal(iv), c.hasInt);
        EXPECT_EQ(iv, c.hasInt ? c.intView : -77);
        std::int64_t i64 = -77;
        EXPECT_EQ(v.GetInt64Val(i64), c.hasInt);
        EXPECT_EQ(i64, c.hasInt ? c.int64 : -77);
        if (c.text) {
            EXPECT_EQ(Txt(v), c.text);
            std::string s;
            EXPECT_EQ(v.GetValTxt(s), static_cast<int>(std::strlen(c.text)));
            EXPECT_EQ(s, c.text);
        }
        EXPECT_EQ(v.IsFloat(), c.isFloat);
        EXPECT_EQ(v.IsRange(), c.isRange);
    }
}

TEST(DataValueKinds, KindSpecificGetters) {
    CDataValue v;
    EXPECT_EQ(v.GetValTxtPtr(), nullptr);
    EXPECT_EQ(v.GetDT(), nullptr);
    EXPECT_EQ(v.GetIntValMin(), 2147483646);
    EXPECT_EQ(v.GetFloatValMax(), 1e9f);

    v.SetPtr(&g_target);
    EXPECT_EQ(v.GetValPtr(), &g_target);
    char expect[32];
    std::snprintf(expect, sizeof expect, "%p", static_cast<void *>(&g_target));
    EXPECT_EQ(Txt(v), expect);
    v.SetEmpty();
    EXPECT_EQ(v.GetValPtr(), nullptr);

    v.SetDT(&kDT);
    ASSERT_NE(v.GetDT(), nullptr);
    EXPECT_EQ(v.GetDT()->GetDT(), 20070305140709LL);
    EXPECT_EQ(v.IsDate(), 1);
    EXPECT_EQ(v.GetValPtr(), nullptr);
    v.SetDT(v.GetDT());  // its own date-time
    EXPECT_EQ(v.GetDT()->GetDT(), 20070305140709LL);

    v.SetRange(-3, 7);
    EXPECT_EQ(v.GetIntValMin(), -3);
    EXPECT_EQ(v.GetIntValMax(), 7);
    EXPECT_EQ(v.GetFloatValMin(), 1e9f);
    EXPECT_EQ(v.GetDT(), nullptr);
    v.SetRange(0.25f, 0.75f);
    EXPECT_EQ(v.GetFloatValMin(), 0.25f);
    EXPECT_EQ(v.GetFloatValMax(), 0.75f);
    EXPECT_EQ(v.GetIntValMax(), 2147483646);

    v.SetColorVal(0x123456u);
    EXPECT_EQ(v.GetColorVal(), 0x123456u);
    v.SetIntVal(0x7F);
    EXPECT_EQ(v.GetColorVal(), 0x7Fu);  // the first four bytes whatever the kind

    v.SetDoubleVal(0.5);
    EXPECT_EQ(v.IsDouble(), 1);
    EXPECT_EQ(v.IsFilled(), 1);
    EXPECT_EQ(v.GetValTxtPtr(), nullptr);
}

TEST(DataValueKinds, TextFormsIgnoreTheNumericLocale) {
    const std::string old = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    CDataValue v;
    v.SetFloatVal(2.5f);
    const std::string f = Txt(v);
    v.SetDoubleVal(-1234.0625);
    const std::string d = Txt(v);
    v.SetRange(0.5f, 1.25f);
    const std::string r = Txt(v);
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(f, "2.5");
    EXPECT_EQ(d, "-1234.0625");
    EXPECT_EQ(r, "~0.5~1.25");
}

// ---- Texts ----

TEST(DataValueText, InlineAndHeapForms) {
    struct Case {
        std::string text;
        int inlineForm;
    };
    const Case cases[] = {{"", 1},         {"x", 1},         {"1234567", 1},
                          {"12345678", 1}, {"123456789", 0}, {std::string(300, 'z'), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.size());
        CDataValue v;
        EXPECT_EQ(v.SetText(c.text.c_str()), static_cast<int>(c.text.size()));
        EXPECT_EQ(v.IsText(), 1);
        EXPECT_EQ(v.IsTextRam(), c.inlineForm ? 0 : 1);
        EXPECT_EQ(v.GetTxtLength(), static_cast<int>(c.text.size()));
        ASSERT_NE(v.GetValTxtPtr(), nullptr);
        // Inline texts are terminated too, eight characters included.
        EXPECT_EQ(std::string(v.GetValTxtPtr()), c.text);
        EXPECT_EQ(Txt(v), c.text);
    }
}

TEST(DataValueText, TrimFlagAppliesToLongTextsOnly) {
    struct Case {
        const char *text;
        int trim;
        const char *stored;
    };
    const Case cases[] = {
        {"\"a quoted text\"", 1, "a quoted text"},
        {"\"a quoted text\"", 0, "\"a quoted text\""},
        {"  ^'caret and quotes'^ \t", 1, "caret and quotes"},
        {"\"short\"", 1, "\"short\""},    // 7 characters: never trimmed
        {"\" quoted \"", 1, "quoted"},    // trimmed to 6: kept inline
        {"\"\"\"\"\"\"\"\"\"\"", 1, ""},  // nothing but quotes
        {"\"inner \" quote\"", 1, "inner \" quote"},
        {"\"a quoted text\"", 2, "\"a quoted text\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CDataValue v;
        EXPECT_EQ(v.SetText(c.text, c.trim), static_cast<int>(std::strlen(c.stored)));
        EXPECT_EQ(Txt(v), c.stored);
        EXPECT_EQ(v.GetTxtLength(), static_cast<int>(std::strlen(c.stored)));
        EXPECT_EQ(v.IsTextRam(), std::strlen(c.stored) > 8 ? 1 : 0);
    }
}

TEST(DataValueText, TooLongTextIsCutToTheLengthLimit) {
    const size_t sizes[] = {65535, 65536, 70000, 200000};
    for (size_t n : sizes) {
        SCOPED_TRACE(n);
        std::string big(n, 'q');
        big[0] = 'A';
        CDataValue v;
        const int stored = v.SetText(big.c_str());
        EXPECT_EQ(stored, 65535);
        EXPECT_EQ(v.GetTxtLength(), 65535);
        EXPECT_EQ(std::strlen(v.GetValTxtPtr()), 65535u);
        EXPECT_EQ(Txt(v), big.substr(0, 65535));
    }
}

TEST(DataValueText, SetTextFromItsOwnText) {
    CDataValue v;
    v.SetText("inline");
    v.SetText(v.GetValTxtPtr());
    EXPECT_EQ(Txt(v), "inline");
    v.SetText(kLong.c_str());
    v.SetText(v.GetValTxtPtr() + 2);  // a tail of its own heap text
    EXPECT_EQ(Txt(v), kLong.substr(2));
    v.SetText(v.GetValTxtPtr() + 30);  // tail short enough for the payload
    EXPECT_EQ(Txt(v), kLong.substr(32));
    EXPECT_EQ(v.IsTextRam(), 0);
}

// ---- Kind changes, copies and ownership (run under the sanitizer) ----

TEST(DataValueOwnership, EverySetterReleasesTheTextAndClearsOtherKinds) {
    struct Case {
        const char *name;
        Setter set;
        std::uint16_t kind;
    };
    const Case cases[] = {
        {"float", [](CDataValue &v) { v.SetFloatVal(1.0f); }, 0x001},
        {"float empty", [](CDataValue &v) { v.SetFloatEmpty(); }, 0x000},
        {"int", [](CDataValue &v) { v.SetIntVal(1); }, 0x003},
        {"int64", [](CDataValue &v) { v.SetInt64Val(1); }, 0x401},
        {"double", [](CDataValue &v) { v.SetDoubleVal(1); }, 0x201},
        {"pointer", [](CDataValue &v) { v.SetPtr(&g_target); }, 0x011},
        {"empty", [](CDataValue &v) { v.SetEmpty(); }, 0x010},
        {"date-time", [](CDataValue &v) { v.SetDT(&kDT); }, 0x021},
        {"int range", [](CDataValue &v) { v.SetRange(1, 2); }, 0x041},
        {"float range", [](CDataValue &v) { v.SetRange(1.0f, 2.0f); }, 0x081},
        {"colour", [](CDataValue &v) { v.SetColorVal(5); }, 0x801},
        {"short text", [](CDataValue &v) { v.SetText("short"); }, 0x005},
        {"long text", [](CDataValue &v) { v.SetText("another long text value"); }, 0x009},
    };
    const Setter before[] = {
        [](CDataValue &v) { v.SetText(kLong.c_str()); }, [](CDataValue &v) { v.SetDT(&kDT); },
        [](CDataValue &v) { v.SetRange(3, 4); },         [](CDataValue &v) { v.SetDoubleVal(8.5); },
        [](CDataValue &v) { v.SetInt64Val(-9); },        [](CDataValue &v) { v.SetColorVal(0xFF); },
    };
    for (const Setter &first : before) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            CDataValue v;
            first(v);
            c.set(v);
            EXPECT_EQ(v.GetKind(), c.kind);
            if (!(c.kind & (CDataValue::kTxtInline | CDataValue::kTxtRam))) {
                EXPECT_EQ(v.GetValTxtPtr(), nullptr);
                EXPECT_EQ(v.GetTxtLength(), 0);
            }
        }
    }
}

TEST(DataValueOwnership, CopiesOwnTheirTexts) {
    CDataValue a;
    a.SetText(kLong.c_str());
    CDataValue b(a);
    EXPECT_NE(b.GetValTxtPtr(), a.GetValTxtPtr());
    EXPECT_EQ(Txt(b), kLong);
    a.SetText("changed after the copy");
    EXPECT_EQ(Txt(b), kLong);

    CDataValue c;
    c.SetText("replaced by assignment");
    c = b;
    EXPECT_EQ(Txt(c), kLong);
    EXPECT_NE(c.GetValTxtPtr(), b.GetValTxtPtr());
    c = c;  // self-assignment keeps the text
    EXPECT_EQ(Txt(c), kLong);

    CDataValue d(std::move(c));
    EXPECT_EQ(Txt(d), kLong);
    EXPECT_EQ(c.GetKind(), 0);
    EXPECT_EQ(c.GetValTxtPtr(), nullptr);
    c = std::move(d);
    EXPECT_EQ(Txt(c), kLong);
    d = c;
    EXPECT_EQ(Txt(d), kLong);

    CDataValue dt;
    dt.SetDT(&kDT);
    CDataValue dtCopy(dt);
    ASSERT_NE(dtCopy.GetDT(), nullptr);
    EXPECT_EQ(dtCopy.GetDT()->GetDT(), 20070305140709LL);

    // A container that copies and moves values as it grows.
    std::vector<CDataValue> values;
    for (int i = 0; i < 100; ++i) {
        CDataValue v;
        v.SetText((kLong + std::to_string(i)).c_str());
        values.push_back(v);
        values.push_back(std::move(v));
    }
    std::vector<CDataValue> copy = values;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Txt(copy[2 * i + 1]), kLong + std::to_string(i));
}

TEST(DataValueOwnership, BulkTextIsLeftToItsOwner) {
    CDataValue v;
    v.SetText(kLong.c_str());
    const char *text = v.GetValTxtPtr();
    v.SetBulk(1);
    EXPECT_EQ(v.IsBulk(), 1);
    EXPECT_EQ(v.GetKind(), CDataValue::kFilled | CDataValue::kTxtRam | CDataValue::kBulk);

    // A copy of a bulk value owns a copy of its own.
    CDataValue copy(v);
    EXPECT_EQ(copy.IsBulk(), 0);
    EXPECT_NE(copy.GetValTxtPtr(), text);

    {
        CDataValue moved(std::move(v));
        EXPECT_EQ(moved.IsBulk(), 1);
        EXPECT_EQ(moved.GetValTxtPtr(), text);
    }  // destroying the bulk value leaves the text alone
    EXPECT_EQ(std::string(text), kLong);

    CDataValue other;
    other.SetText(kLong.c_str());
    other.SetBulk(1);
    const char *otherText = other.GetValTxtPtr();
    other.SetIntVal(3);  // a setter does not free a bulk text either, and clears the bit
    EXPECT_EQ(other.IsBulk(), 0);
    EXPECT_EQ(std::string(otherText), kLong);
    delete[] text;
    delete[] otherText;

    CDataValue owned;
    owned.SetText(kLong.c_str());
    owned.SetBulk(1);
    owned.SetBulk(0);  // owned again: the destructor frees it (a leak shows otherwise)
    EXPECT_EQ(owned.IsBulk(), 0);
}

// ---- SetVal ----

TEST(DataValueSetVal, CopiesEachKind) {
    struct Case {
        const char *name;
        Setter set;
        int trim;
        std::uint16_t kind;
        const char *text;
    };
    const Case cases[] = {
        {"float", [](CDataValue &v) { v.SetFloatVal(2.25f); }, 0, 0x001, "2.25"},
        {"int", [](CDataValue &v) { v.SetIntVal(-12); }, 0, 0x003, "-12"},
        {"int64", [](CDataValue &v) { v.SetInt64Val(9007199254740993LL); }, 0, 0x401,
         "9007199254740993"},
        {"double", [](CDataValue &v) { v.SetDoubleVal(2.71828); }, 0, 0x201, "2.7183"},
        {"date-time", [](CDataValue &v) { v.SetDT(&kDT); }, 0, 0x021, "3/5/2007 14:07:09"},
        {"int range", [](CDataValue &v) { v.SetRange(-4, 9); }, 0, 0x041, "~-4~9"},
        {"float range", [](CDataValue &v) { v.SetRange(0.5f, 99.75f); }, 0, 0x081, "~0.5~99.75"},
        {"colour", [](CDataValue &v) { v.SetColorVal(0x0000FFu); }, 0, 0x801, "255"},
        {"short text", [](CDataValue &v) { v.SetText("'q'"); }, 1, 0x005, "'q'"},
        {"long text trimmed", [](CDataValue &v) { v.SetText("\"quoted long text\""); }, 1, 0x009,
         "quoted long text"},
        {"long text kept", [](CDataValue &v) { v.SetText("\"quoted long text\""); }, 0, 0x009,
         "\"quoted long text\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDataValue src;
        c.set(src);
        CDataValue dst;
        dst.SetText(kLong.c_str());
        dst.SetVal(src, c.trim);
        EXPECT_EQ(dst.GetKind(), c.kind);
        EXPECT_EQ(Txt(dst), c.text);
        if (src.IsTextRam()) {
            EXPECT_NE(dst.GetValTxtPtr(), src.GetValTxtPtr());
        }
    }

    CDataValue src;
    src.SetPtr(&g_target);
    CDataValue dst;
    dst.SetVal(src, 0);
    EXPECT_EQ(dst.GetValPtr(), &g_target);

    src.SetRange(1.5f, 2.0f);
    dst.SetVal(src, 0);
    EXPECT_EQ(dst.GetFloatValMin(), 1.5f);
    EXPECT_EQ(dst.GetFloatValMax(), 2.0f);
}

TEST(DataValueSetVal, UnfilledSourceLeavesTheTargetAlone) {
    CDataValue target;
    target.SetIntVal(5);
    const Setter unfilled[] = {[](CDataValue &) {}, [](CDataValue &v) { v.SetEmpty(); },
                               [](CDataValue &v) { v.SetFloatEmpty(); }};
    for (const Setter &set : unfilled) {
        CDataValue src;
        set(src);
        target.SetVal(src, 1);
        EXPECT_EQ(target.GetKind(), 0x003);
    }
    target.SetVal(target, 1);
    EXPECT_EQ(Txt(target), "5");
}

// ---- Tests and comparison ----

TEST(DataValueTests, EmptyValueMarker) {
    struct Case {
        float x;
        int empty;
    };
    const Case cases[] = {{1e9f, 1},          {1e9f + 64.0f, 1},  {1e9f - 128.0f, 1},
                          {1e9f + 192.0f, 1}, {1e9f + 256.0f, 0}, {1e9f - 256.0f, 0},
                          {0.0f, 0},          {-1e9f, 0},         {999999800.0f, 1},
                          {999999700.0f, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(IsEmptyValueMarker(c.x), c.empty);
    }
}

TEST(DataValueTests, EqualityAndRanges) {
    CDataValue v;
    EXPECT_EQ(v.IsEqual(1e9f), 0);  // unfilled never equals
    EXPECT_EQ(v.IsEqual(0), 0);

    v.SetIntVal(-1);
    EXPECT_EQ(v.IsEqual(-1), 1);
    EXPECT_EQ(v.IsEqual(4294967295u), 1);  // the same 32 bits
    EXPECT_EQ(v.IsEqual(1u), 0);
    EXPECT_EQ(v.IsEqual(-1.0f), 1);
    EXPECT_EQ(v.IsEqual(-1.0), 1);
    EXPECT_EQ(v.IsEqual(1), 0);

    v.SetFloatVal(0.1f);
    EXPECT_EQ(v.IsEqual(0.1f), 1);
    EXPECT_EQ(v.IsEqual(0.1), 0);  // exact: the float's double differs
    EXPECT_EQ(v.IsEqual(static_cast<double>(0.1f)), 1);
    EXPECT_EQ(v.IsEqual(0), 0);  // not of the int kind
    EXPECT_EQ(v.IsEqual(0u), 0);

    v.SetDoubleVal(0.1);
    EXPECT_EQ(v.IsEqual(0.1), 1);

    v.SetText("Hello World!");
    EXPECT_EQ(v.IsEqual("hello world!"), 1);
    EXPECT_EQ(v.IsEqual("hello world"), 0);
    EXPECT_EQ(v.IsEqual(static_cast<const char *>(nullptr)), 0);
    v.SetText("ABCDEFGH");
    EXPECT_EQ(v.IsEqual("abcdefgh"), 1);
    EXPECT_EQ(v.IsEqual("abcdefghi"), 0);

    v.SetDT(&kDT);
    const CKVTDateTime sameDay = MakeDT(20070305, 90000);
    EXPECT_EQ(v.IsEqual(&sameDay, 3), 1);
    EXPECT_EQ(v.IsEqual(&sameDay, 4), 0);
    EXPECT_EQ(v.IsEqual(&kDT, 6), 1);
    EXPECT_EQ(v.IsEqual(static_cast<const CKVTDateTime *>(nullptr), 6), 0);

    v.SetRange(10, 20);
    EXPECT_EQ(v.IsInRange(10), 1);
    EXPECT_EQ(v.IsInRange(20), 1);
    EXPECT_EQ(v.IsInRange(21), 0);
    EXPECT_EQ(v.IsInRange(15.0f), 0);  // not a float range
    v.SetRange(-1.5f, 1.5f);
    EXPECT_EQ(v.IsInRange(-1.5f), 1);
    EXPECT_EQ(v.IsInRange(1.6f), 0);
    EXPECT_EQ(v.IsInRange(0), 0);
}

TEST(DataValueCompare, OrderByKind) {
    struct Case {
        const char *name;
        Setter a;
        Setter b;
        int result;
    };
    const Case cases[] = {
        {"texts ignore case", [](CDataValue &v) { v.SetText("abc"); },
         [](CDataValue &v) { v.SetText("ABD"); }, -1},
        {"texts equal", [](CDataValue &v) { v.SetText("Same Long Text"); },
         [](CDataValue &v) { v.SetText("same long text"); }, 0},
        {"text after", [](CDataValue &v) { v.SetText("b"); }, [](CDataValue &v) { v.SetText("A"); },
         1},
        {"text prefix", [](CDataValue &v) { v.SetText("ab"); },
         [](CDataValue &v) { v.SetText("abc"); }, -1},
        {"text with number", [](CDataValue &v) { v.SetText("2.5"); },
         [](CDataValue &v) { v.SetFloatVal(2.5f); }, 0},
        {"floats equal", [](CDataValue &v) { v.SetFloatVal(1.0f); },
         [](CDataValue &v) { v.SetFloatVal(1.0f); }, 0},
        {"float before", [](CDataValue &v) { v.SetFloatVal(-3.0f); },
         [](CDataValue &v) { v.SetFloatVal(2.0f); }, -1},
        {"float with unfilled", [](CDataValue &v) { v.SetFloatVal(5.0f); }, [](CDataValue &) {},
         -1},
        {"float with int", [](CDataValue &v) { v.SetFloatVal(5.5f); },
         [](CDataValue &v) { v.SetIntVal(5); }, 1},
        {"unfilled", [](CDataValue &) {}, [](CDataValue &v) { v.SetIntVal(1); }, 0},
        {"ints signed", [](CDataValue &v) { v.SetIntVal(-1); },
         [](CDataValue &v) { v.SetIntVal(1); }, -1},
        {"int with unfilled", [](CDataValue &v) { v.SetIntVal(-2); }, [](CDataValue &) {}, -1},
        {"int64", [](CDataValue &v) { v.SetInt64Val(20070305140709LL); },
         [](CDataValue &v) { v.SetInt64Val(20070305140710LL); }, -1},
        {"int64 negative", [](CDataValue &v) { v.SetInt64Val(-5000000000LL); },
         [](CDataValue &v) { v.SetIntVal(-5); }, -1},
        {"doubles", [](CDataValue &v) { v.SetDoubleVal(1.7); },
         [](CDataValue &v) { v.SetDoubleVal(1.5); }, 1},
        {"doubles equal", [](CDataValue &v) { v.SetDoubleVal(0.1); },
         [](CDataValue &v) { v.SetDoubleVal(0.1); }, 0},
        {"date-times", [](CDataValue &v) { v.SetDT(&kDT); },
         [](CDataValue &v) {
             const CKVTDateTime later = MakeDT(20070305, 140710);
             v.SetDT(&later);
         },
         -1},
        {"colours", [](CDataValue &v) { v.SetColorVal(0xFFFFFF); },
         [](CDataValue &v) { v.SetColorVal(0xFFFFFE); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDataValue a;
        CDataValue b;
        c.a(a);
        c.b(b);
        EXPECT_EQ(a.Compare(b), c.result);
    }
}

TEST(DataValueCompare, DateTimeWithOtherKindComparesWithNow) {
    CDataValue dt;
    dt.SetDT(&kDT);
    CDataValue other;
    other.SetFloatVal(140709.0f);
    {
        FixedNow now(2007, 3, 5, 12);
        EXPECT_EQ(dt.Compare(other), 1);
    }
    {
        FixedNow now(2008, 1, 1, 0);
        EXPECT_EQ(dt.Compare(other), -1);
        CDataValue unfilled;
        EXPECT_EQ(dt.Compare(unfilled), -1);
    }
}

}  // namespace
