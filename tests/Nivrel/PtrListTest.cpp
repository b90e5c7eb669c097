// The library's pointer list: its growth rule, insertion beyond the end and removal.
#include "Nivrel/PtrList.h"

#include <gtest/gtest.h>

namespace {

int g_items[3000];

TEST(PtrList, GrowthRule) {
    struct Case {
        int nInit, nGrowBy;
        std::vector<int> capacities;  // after adding 1, then each time it was full
    };
    const Case cases[] = {
        {1000, 0, {1000, 1125, 1265}},  // automatic: capacity / 8
        {10, 0, {10, 14, 18, 22}},      // at least 4
        {100000, 100000, {100000}},
        {3, 5, {3, 8, 13}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nInit);
        SPtrList list;
        list.SetSizeInit(c.nInit, c.nGrowBy == 0 ? -1 : c.nGrowBy);
        EXPECT_EQ(list.GetCapacity(), 0);
        std::vector<int> seen;
        for (int i = 0; seen.size() < c.capacities.size(); ++i) {
            ASSERT_EQ(list.Add(&g_items[i % 3000]), i);
            if (seen.empty() || seen.back() != list.GetCapacity()) seen.push_back(list.GetCapacity());
        }
        EXPECT_EQ(seen, c.capacities);
        EXPECT_EQ(list.GetAt(0), &g_items[0]);
    }
    // Large automatic steps stop at 1024.
    SPtrList big;
    big.SetSizeInit(20000);
    for (int i = 0; i <= 20000; ++i) big.Add(nullptr);
    EXPECT_EQ(big.GetCapacity(), 21024);
}

TEST(PtrList, SetAtGrowAndRemove) {
    SPtrList list;
    list.SetSizeInit(2, 2);
    EXPECT_EQ(list.SetAtGrow(5, &g_items[5]), 0);
    EXPECT_EQ(list.GetSize(), 6);
    EXPECT_EQ(list.GetCapacity(), 6);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.SetAtGrow(-1, &g_items[0]), -1);
    list.SetAtGrow(1, &g_items[1]);
    list.RemoveAt(0, 2);
    EXPECT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list.GetAt(3), &g_items[5]);
    list.RemoveAt(2, 99);
    EXPECT_EQ(list.GetSize(), 2);
    list.RemoveAt(5);
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetSize(), 2);
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_EQ(list.Add(&g_items[7]), 0);
}

}  // namespace
