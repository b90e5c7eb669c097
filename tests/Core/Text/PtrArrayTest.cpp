#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "Core/Text/PtrArray.h"

namespace {

// Objects for the slots to point at; letters name them in the expectations.
int g_obj[8];
void *const A = &g_obj[0];
void *const B = &g_obj[1];
void *const C = &g_obj[2];
void *const D = &g_obj[3];
void *const P = &g_obj[4];
void *const X = &g_obj[5];
void *const Y = &g_obj[6];

using Ptrs = std::vector<void *>;

Ptrs Slots(const SPtrArray &arr) {
    Ptrs v;
    for (int i = 0; i < arr.GetSize(); ++i) v.push_back(arr.GetAt(i));
    return v;
}

// Raw slots 0 .. n - 1, also beyond the count. REQUIRES: n <= capacity.
Ptrs RawSlots(const SPtrArray &arr, int n) {
    return Ptrs(arr.GetData(), arr.GetData() + n);
}

void Fill(SPtrArray &arr, std::initializer_list<void *> ptrs) {
    for (void *p : ptrs) arr.Add(p);
}

// A typed list as the other subsystems derive them.
class CIntList : public SPtrArray {};

TEST(PtrArrayClass, RunTimeClassAndVirtualShape) {
    const CRuntimeClass *cls = &SPtrArray::classSPtrArray;
    EXPECT_STREQ(cls->m_pszClassName, "SPtrArray");
    EXPECT_EQ(cls->m_nSchema, 0xFFFFu);
    EXPECT_EQ(cls->m_pfnCreateObject, nullptr);
    EXPECT_EQ(cls->CreateObject(), nullptr);
    ASSERT_EQ(cls->m_pBaseClass, &CObject::classCObject);

    CObject *obj = new CIntList;
    EXPECT_EQ(obj->GetRuntimeClass(), cls);
    EXPECT_TRUE(obj->IsKindOf(&CObject::classCObject));
    EXPECT_TRUE(obj->IsKindOf(cls));
    obj->AssertValid();
    static_cast<SPtrArray *>(obj)->Add(A);
    // Deleting through the root class releases the slot storage (the sanitizer run
    // reports a leak otherwise); the pointed-to object is untouched.
    delete obj;
}

TEST(PtrArrayStorage, NewArrayAndFirstAdd) {
    SPtrArray arr;
    EXPECT_EQ(arr.GetSize(), 0);
    EXPECT_EQ(arr.GetUpperBound(), -1);
    EXPECT_EQ(arr.GetCapacity(), 0);
    EXPECT_EQ(arr.GetData(), nullptr);
    EXPECT_EQ(arr.GetGrowBy(), 0);
    EXPECT_EQ(arr.GetInitSize(), 10);
    EXPECT_EQ(arr.GetPtrIndex(nullptr), -1);

    EXPECT_EQ(arr.Add(A), 0);
    EXPECT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(arr.GetCapacity(), 10);
    Ptrs expect(10, nullptr);
    expect[0] = A;
    EXPECT_EQ(RawSlots(arr, 10), expect);
}

TEST(PtrArrayStorage, AutomaticGrowthSteps) {
    SPtrArray arr;
    std::vector<int> caps;
    for (int i = 0; i < 10000; ++i) {
        arr.Add(&g_obj[i % 8]);
        if (caps.empty() || caps.back() != arr.GetCapacity()) caps.push_back(arr.GetCapacity());
    }
    std::vector<int> first(caps.begin(), caps.begin() + 7);
    EXPECT_EQ(first, (std::vector<int>{10, 14, 18, 22, 27, 33, 41}));
    for (size_t i = 1; i < caps.size(); ++i) {
        if (caps[i - 1] >= 4096) {
            EXPECT_EQ(caps[i] - caps[i - 1], 1024) << caps[i - 1];
        }
    }
    EXPECT_GE(caps.back(), 10000);
    // Every pointer survived the moves.
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(arr[i], &g_obj[i % 8]) << i;
}

TEST(PtrArrayStorage, SetSizeInitChoosesFirstAllocationAndStep) {
    SPtrArray arr;
    arr.SetSizeInit(100, 50);
    arr.Add(A);
    EXPECT_EQ(arr.GetCapacity(), 100);
    for (int i = 1; i < 101; ++i) arr.Add(B);
    EXPECT_EQ(arr.GetCapacity(), 150);

    // -1 and sizes of 0 or below keep the old values.
    arr.SetSizeInit(0, -1);
    EXPECT_EQ(arr.GetInitSize(), 100);
    EXPECT_EQ(arr.GetGrowBy(), 50);
    arr.SetSizeInit(-3, 0);
    EXPECT_EQ(arr.GetInitSize(), 100);
    EXPECT_EQ(arr.GetGrowBy(), 0);
}

TEST(PtrArrayStorage, SetSizeReservesWithoutChangingTheCount) {
    struct Case {
        const char *what;
        int init, grow, used, reserve;
        int cap, count, initAfter;
    } cases[] = {
        {"new array, larger than initial", 10, 0, 0, 25, 25, 0, 25},
        {"new array, smaller than initial", 10, 0, 0, 3, 10, 0, 10},
        {"within capacity", 10, 0, 4, 8, 10, 4, 10},
        {"one step is enough", 10, 0, 10, 12, 14, 10, 10},
        {"step too small: exactly n", 10, 0, 10, 40, 40, 10, 10},
        {"fixed step", 10, 7, 10, 11, 17, 10, 10},
        {"zero releases", 10, 0, 5, 0, 0, 0, 10},
    };
    for (const Case &c : cases) {
        SPtrArray arr;
        arr.SetSizeInit(c.init, c.grow);
        for (int i = 0; i < c.used; ++i) arr.Add(A);
        EXPECT_EQ(arr.SetSize(c.reserve), 0) << c.what;
        EXPECT_EQ(arr.GetCapacity(), c.cap) << c.what;
        EXPECT_EQ(arr.GetSize(), c.count) << c.what;
        EXPECT_EQ(arr.GetInitSize(), c.initAfter) << c.what;
        EXPECT_EQ(arr.GetData() == nullptr, c.cap == 0) << c.what;
        for (int i = c.used; i < c.cap; ++i) EXPECT_EQ(arr.GetData()[i], nullptr) << c.what;
    }
}

TEST(PtrArrayStorage, GrowthKeepsSlotsBeyondTheCount) {
    SPtrArray arr;
    Fill(arr, {A, B, C});
    arr.RemoveAt(1, 2);
    ASSERT_EQ(arr.SetSize(50), 0);
    EXPECT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(RawSlots(arr, 4), (Ptrs{A, B, C, nullptr}));
}

TEST(PtrArrayStorage, FreeExtraRemoveAllAndDropData) {
    SPtrArray arr;
    Fill(arr, {A, B, C});
    arr.FreeExtra();
    EXPECT_EQ(arr.GetCapacity(), 3);
    EXPECT_EQ(Slots(arr), (Ptrs{A, B, C}));
    void **before = arr.GetData();
    arr.FreeExtra();  // capacity equals count: storage kept as it is
    EXPECT_EQ(arr.GetData(), before);

    arr.RemoveAt(0, 3);
    arr.FreeExtra();
    EXPECT_EQ(arr.GetCapacity(), 0);
    EXPECT_EQ(arr.GetData(), nullptr);

    Fill(arr, {A, B});
    arr.RemoveAll();
    EXPECT_EQ(arr.GetSize(), 0);
    EXPECT_EQ(arr.GetCapacity(), 0);
    EXPECT_EQ(arr.GetData(), nullptr);

    // DropData hands the storage over: the new owner frees it.
    arr.SetSizeInit(20, 5);
    Fill(arr, {C, D});
    void **taken = arr.GetRawData();
    arr.DropData();
    EXPECT_EQ(arr.GetData(), nullptr);
    EXPECT_EQ(arr.GetSize(), 0);
    EXPECT_EQ(arr.GetCapacity(), 0);
    EXPECT_EQ(arr.GetGrowBy(), 0);
    EXPECT_EQ(arr.GetInitSize(), 10);
    EXPECT_EQ(taken[0], C);
    EXPECT_EQ(taken[1], D);
    std::free(taken);
    EXPECT_EQ(arr.Add(A), 0);
    EXPECT_EQ(arr.GetCapacity(), 10);
}

TEST(PtrArrayAccess, ElementsAndSearch) {
    SPtrArray arr;
    Fill(arr, {A, nullptr, B, A});
    const SPtrArray &carr = arr;
    EXPECT_EQ(carr[2], B);
    arr[1] = C;
    arr.SetAt(2, D);
    arr.ElementAt(3) = X;
    EXPECT_EQ(Slots(arr), (Ptrs{A, C, D, X}));
    EXPECT_EQ(arr.GetUpperBound(), 3);

    arr.SetAt(3, A);
    EXPECT_EQ(arr.GetPtrIndex(A), 0);  // the first of two
    EXPECT_EQ(arr.GetPtrIndex(D), 2);
    EXPECT_EQ(arr.GetPtrIndex(Y), -1);
    EXPECT_EQ(arr.GetPtrIndex(nullptr), -1);
    arr.SetAt(1, nullptr);
    EXPECT_EQ(arr.GetPtrIndex(nullptr), 1);
}

TEST(PtrArrayGrow, SetAtGrowAndAdd) {
    SPtrArray arr;
    Fill(arr, {A, B, C});
    arr.SetAtGrow(30, P);
    EXPECT_EQ(arr.GetCapacity(), 31);
    EXPECT_EQ(arr.GetSize(), 31);
    for (int i = 3; i < 30; ++i) EXPECT_EQ(arr[i], nullptr) << i;
    EXPECT_EQ(arr[30], P);

    arr.SetAtGrow(1, X);  // inside the count: replaces, count unchanged
    EXPECT_EQ(arr[1], X);
    EXPECT_EQ(arr.GetSize(), 31);

    EXPECT_EQ(arr.Add(Y), 31);
    EXPECT_EQ(arr.GetCapacity(), 38);
    EXPECT_EQ(arr[31], Y);
}

TEST(PtrArrayGrow, SlotsOpenedBetweenOldCountAndIndexAreNull) {
    // Slots freed by RemoveAt keep their old pointers; an owning list would free such
    // a pointer twice if it came back.
    struct Case {
        const char *what;
        void (*grow)(SPtrArray &);
        Ptrs expect;
    } cases[] = {
        {"SetAtGrow inside capacity",
         [](SPtrArray &a) { a.SetAtGrow(3, P); },
         {A, nullptr, nullptr, P}},
        {"SetAtGrow past capacity",
         [](SPtrArray &a) { a.SetAtGrow(12, P); },
         {A, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          nullptr, nullptr, P}},
        {"InsertAt beyond the count",
         [](SPtrArray &a) { a.InsertAt(3, P, 2); },
         {A, nullptr, nullptr, P, P}},
        {"InsertAt another array beyond the count",
         [](SPtrArray &a) {
             SPtrArray other;
             Fill(other, {X, Y});
             a.InsertAt(2, &other);
         },
         {A, nullptr, X, Y}},
    };
    for (const Case &c : cases) {
        SPtrArray arr;
        Fill(arr, {A, B, C, D});
        arr.RemoveAt(1, 3);
        ASSERT_EQ(RawSlots(arr, 4), (Ptrs{A, B, C, D}));
        c.grow(arr);
        EXPECT_EQ(Slots(arr), c.expect) << c.what;
    }
}

TEST(PtrArrayGrow, BadIndexesChangeNothing) {
    SPtrArray arr;
    Fill(arr, {A, B, C});
    arr.SetAtGrow(-1, P);
    arr.SetAtGrow(INT_MAX, P);  // one past the largest count: no storage can be had
    arr.InsertAt(-1, P, 1);
    arr.InsertAt(1, P, -2);
    arr.InsertAt(0, P, INT_MAX);
    arr.InsertAt(INT_MAX, P, 2);
    EXPECT_EQ(Slots(arr), (Ptrs{A, B, C}));
    EXPECT_EQ(arr.GetCapacity(), 10);
}

TEST(PtrArrayInsert, InsertCopiesOfOnePointer) {
    struct Case {
        int index, n;
        Ptrs expect;
    } cases[] = {
        {1, 2, {A, P, P, B, C}},
        {0, 1, {P, A, B, C}},
        {3, 1, {A, B, C, P}},
        {5, 1, {A, B, C, nullptr, nullptr, P}},
        {2, 0, {A, B, C}},
        {5, 0, {A, B, C, nullptr, nullptr}},
        {1, 12, {A, P, P, P, P, P, P, P, P, P, P, P, P, B, C}},
    };
    for (const Case &c : cases) {
        SPtrArray arr;
        Fill(arr, {A, B, C});
        arr.InsertAt(c.index, P, c.n);
        EXPECT_EQ(Slots(arr), c.expect) << c.index << "," << c.n;
    }
}

TEST(PtrArrayInsert, InsertAnotherArray) {
    SPtrArray other;
    Fill(other, {X, Y});
    struct Case {
        int index;
        Ptrs expect;
    } cases[] = {
        {0, {X, Y, A, B, C}},
        {1, {A, X, Y, B, C}},
        {3, {A, B, C, X, Y}},
        {5, {A, B, C, nullptr, nullptr, X, Y}},
    };
    for (const Case &c : cases) {
        SPtrArray arr;
        Fill(arr, {A, B, C});
        arr.InsertAt(c.index, &other);
        EXPECT_EQ(Slots(arr), c.expect) << c.index;
    }
    EXPECT_EQ(Slots(other), (Ptrs{X, Y}));

    SPtrArray arr, empty;
    Fill(arr, {A, B, C});
    arr.InsertAt(1, &empty);
    arr.InsertAt(1, static_cast<const SPtrArray *>(nullptr));
    EXPECT_EQ(Slots(arr), (Ptrs{A, B, C}));
    arr.InsertAt(1, &arr);  // into itself: the pointers as they were before
    EXPECT_EQ(Slots(arr), (Ptrs{A, A, B, C, B, C}));
}

TEST(PtrArrayRemove, RemoveRanges) {
    struct Case {
        int index, n;
        Ptrs expect;
    } cases[] = {
        {0, 1, {B, C, D}},     {1, 2, {A, D}},       {3, 1, {A, B, C}},     {0, 4, {}},
        {2, 9, {A, B}},        {4, 1, {A, B, C, D}}, {-1, 1, {A, B, C, D}}, {1, 0, {A, B, C, D}},
        {1, -1, {A, B, C, D}},
    };
    for (const Case &c : cases) {
        SPtrArray arr;
        Fill(arr, {A, B, C, D});
        arr.RemoveAt(c.index, c.n);
        EXPECT_EQ(Slots(arr), c.expect) << c.index << "," << c.n;
        EXPECT_EQ(arr.GetCapacity(), 10);
    }

    SPtrArray arr;
    Fill(arr, {A, B, C});
    arr.RemoveAt(0, 2);
    EXPECT_EQ(Slots(arr), (Ptrs{C}));
    EXPECT_EQ(RawSlots(arr, 3), (Ptrs{C, B, C}));  // slots 1 and 2 as they were
}

TEST(PtrArrayCopy, AppendAndCopy) {
    SPtrArray arr, xy, empty;
    Fill(xy, {X, Y});
    Fill(arr, {A});
    EXPECT_EQ(arr.Append(xy), 1);
    EXPECT_EQ(Slots(arr), (Ptrs{A, X, Y}));
    EXPECT_EQ(arr.Append(empty), 3);
    EXPECT_EQ(Slots(arr), (Ptrs{A, X, Y}));
    EXPECT_EQ(arr.Append(arr), 3);
    EXPECT_EQ(Slots(arr), (Ptrs{A, X, Y, A, X, Y}));
    EXPECT_EQ(empty.Append(xy), 0);
    EXPECT_EQ(Slots(empty), (Ptrs{X, Y}));

    // Appending past the capacity moves the storage.
    SPtrArray full;
    for (int i = 0; i < 10; ++i) full.Add(B);
    EXPECT_EQ(full.Append(arr), 10);
    EXPECT_EQ(full.GetCapacity(), 16);
    EXPECT_EQ(full[15], Y);

    SPtrArray target;
    Fill(target, {A, B, C, D});
    target.Copy(xy);
    EXPECT_EQ(Slots(target), (Ptrs{X, Y}));
    EXPECT_EQ(target.GetCapacity(), 10);
    target.Copy(target);
    EXPECT_EQ(Slots(target), (Ptrs{X, Y}));
    target.Copy(full);
    EXPECT_EQ(Slots(target), Slots(full));
    SPtrArray none;
    target.Copy(none);
    EXPECT_EQ(target.GetSize(), 0);
    EXPECT_EQ(target.GetCapacity(), 0);
    EXPECT_EQ(target.GetData(), nullptr);
}

// Slots point at ints, or are null (ordered first).
int CompareIntPtr(const void *a, const void *b) {
    const int *pa = *static_cast<const int *const *>(a);
    const int *pb = *static_cast<const int *const *>(b);
    if (pa == nullptr || pb == nullptr) return (pa != nullptr) - (pb != nullptr);
    return (*pa > *pb) - (*pa < *pb);
}

// Not an order at all: says "before" whatever it is asked.
int CompareAlwaysLess(const void *, const void *) {
    return -1;
}

std::vector<int> Values(const SPtrArray &arr) {
    std::vector<int> v;
    for (int i = 0; i < arr.GetSize(); ++i) {
        v.push_back(arr[i] == nullptr ? -1 : *static_cast<const int *>(arr[i]));
    }
    return v;
}

TEST(PtrArraySort, SortByComparison) {
    static int nums[] = {5, 3, 9, 1, 3, 7};
    struct Case {
        std::vector<int> in;  // indexes into nums, -1 for a null slot
        std::vector<int> expect;
    } cases[] = {
        {{}, {}},
        {{0}, {5}},
        {{0, 1, 2}, {3, 5, 9}},
        {{3, -1, 0, -1, 2}, {-1, -1, 1, 5, 9}},
        {{5, 4, 3, 2, 1, 0}, {1, 3, 3, 5, 7, 9}},
    };
    for (const Case &c : cases) {
        SPtrArray arr;
        for (int i : c.in) arr.Add(i < 0 ? nullptr : &nums[i]);
        arr.Sort(CompareIntPtr);
        EXPECT_EQ(Values(arr), c.expect);
    }

    // Equal values keep their order.
    SPtrArray arr;
    Fill(arr, {&nums[4], &nums[0], &nums[1]});
    arr.Sort(CompareIntPtr);
    EXPECT_EQ(Slots(arr), (Ptrs{&nums[4], &nums[1], &nums[0]}));
    arr.Sort(nullptr);
    EXPECT_EQ(Slots(arr), (Ptrs{&nums[4], &nums[1], &nums[0]}));
}

TEST(PtrArraySort, LargeArraysAndComparisonsThatAreNoOrder) {
    std::vector<int> nums(3000);
    SPtrArray arr;
    for (int i = 0; i < 3000; ++i) {
        nums[i] = (i * 7919) % 1000;
        arr.Add(&nums[i]);
    }
    arr.Sort(CompareIntPtr);
    std::vector<int> sorted = Values(arr);
    for (size_t i = 1; i < sorted.size(); ++i) ASSERT_LE(sorted[i - 1], sorted[i]) << i;

    // A comparison that is no order leaves every pointer in the array, once.
    arr.Sort(CompareAlwaysLess);
    Ptrs slots = Slots(arr);
    std::sort(slots.begin(), slots.end());
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(slots[i], &nums[i]) << i;
}

TEST(PtrArraySort, SortIntoTarget) {
    static int nums[] = {30, 10, 20};
    SPtrArray src;
    Fill(src, {&nums[0], &nums[1], &nums[2]});
    const Ptrs srcOrder = Slots(src);
    const std::vector<int> sorted = {10, 20, 30};

    SPtrArray empty;
    src.SortInto(CompareIntPtr, &empty);
    EXPECT_EQ(Values(empty), sorted);
    EXPECT_EQ(empty.GetInitSize(), 3);
    EXPECT_EQ(empty.GetGrowBy(), 3);
    EXPECT_EQ(empty.GetCapacity(), 3);
    EXPECT_EQ(Slots(src), srcOrder);

    SPtrArray same;  // same count: overwritten in place, settings kept
    Fill(same, {A, B, C});
    src.SortInto(CompareIntPtr, &same);
    EXPECT_EQ(Values(same), sorted);
    EXPECT_EQ(same.GetCapacity(), 10);
    EXPECT_EQ(same.GetGrowBy(), 0);

    SPtrArray longer;
    Fill(longer, {A, B, C, D, X});
    src.SortInto(CompareIntPtr, &longer);
    EXPECT_EQ(Values(longer), sorted);

    SPtrArray one, target;
    Fill(one, {&nums[0]});
    Fill(target, {A, B});
    one.SortInto(CompareIntPtr, &target);
    src.SortInto(CompareIntPtr, nullptr);
    EXPECT_EQ(Slots(target), (Ptrs{A, B}));

    src.SortInto(CompareIntPtr, &src);
    EXPECT_EQ(Values(src), sorted);
}

TEST(PtrArrayFloat, AddFindAndRead) {
    SPtrArray arr;
    EXPECT_EQ(arr.AddFloatIfNew(1.5f), 0);
    EXPECT_EQ(arr.AddFloatIfNew(1.5f), -1);
    EXPECT_EQ(arr.GetSize(), 1);

    // Bit patterns come back exactly.
    const float values[] = {0.1f, -2.75f, 1e9f, 1e-40f, -0.0f, std::numeric_limits<float>::max()};
    for (float v : values) {
        int i = arr.AddFloat(v);
        float back = arr.GetAtFloat(i);
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
    EXPECT_EQ(arr.FindFloat(-2.75f), 2);
    EXPECT_EQ(arr.FindFloat(0.0f), 5);  // -0 equals 0
    EXPECT_EQ(arr.FindFloat(0.1000001f), -1);
    EXPECT_EQ(arr.AddFloatIfNew(2.0f), 7);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(arr.AddFloatIfNew(nan), 8);
    EXPECT_EQ(arr.FindFloat(nan), -1);  // NaN equals nothing
    EXPECT_TRUE(std::isnan(arr.GetAtFloat(8)));

    for (int index : {-1, 9, 1000, INT_MIN}) EXPECT_EQ(arr.GetAtFloat(index), 1e9f) << index;
    SPtrArray empty;
    EXPECT_EQ(empty.GetAtFloat(0), 1e9f);
    EXPECT_EQ(empty.FindFloat(0.0f), -1);
}

TEST(PtrArrayFloat, SortAscending) {
    struct Case {
        std::vector<float> in;
        int result;
        std::vector<float> expect;
    } cases[] = {
        {{}, 0, {}},
        {{4.0f}, 0, {4.0f}},
        {{3, 1, 2}, 3, {1, 2, 3}},
        {{-1.5f, 1e9f, -1e9f, 0.25f, 0.0f}, 5, {-1e9f, -1.5f, 0.0f, 0.25f, 1e9f}},
        {{2, 2, 1}, 3, {1, 2, 2}},
    };
    for (const Case &c : cases) {
        SPtrArray arr;
        for (float v : c.in) arr.AddFloat(v);
        EXPECT_EQ(arr.SortFloat(), c.result);
        std::vector<float> got;
        for (int i = 0; i < arr.GetSize(); ++i) got.push_back(arr.GetAtFloat(i));
        EXPECT_EQ(got, c.expect);
    }

    // NaN is no order; the sort still keeps every value.
    SPtrArray arr;
    for (int i = 0; i < 100; ++i) {
        arr.AddFloat(i % 3 == 0 ? std::numeric_limits<float>::quiet_NaN() : float(100 - i));
    }
    EXPECT_EQ(arr.SortFloat(), 100);
    int nans = 0;
    for (int i = 0; i < 100; ++i) nans += std::isnan(arr.GetAtFloat(i)) ? 1 : 0;
    EXPECT_EQ(nans, 34);
}

TEST(PtrArrayFloat, CompareFloatAsc) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        int expect;
    } cases[] = {
        {1, 2, -1}, {2, 1, 1}, {3, 3, 0}, {-0.0f, 0.0f, 0}, {nan, 1, 0}, {1, nan, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SPtrArray::CompareFloatAsc(&c.a, &c.b), c.expect) << c.a << " " << c.b;
    }
}

}  // namespace
