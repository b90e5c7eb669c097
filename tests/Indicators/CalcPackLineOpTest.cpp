// Line operations: option texts and descriptions, pivots with their significance
// and filters, accumulation with every linked reader, zero crosses, empty values,
// moving regression, window spans, pattern scripts, and the envelope point list.
#include "Core/Indicators/CalcPackLineOp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TestLogHook.h"

namespace {

// The folder comes from the build. It is defined above g_bEnv because globals of one source file
// are initialised in order, and the set-up function there reads it.
const std::string kScripts = KVT_PATREC_SCRIPTS;

// The set-up function points the "Library" setting at the script folder. "Pattern@name" options
// are looked up there, as the error text expected for missing.txt shows.
const bool g_bEnv = kvt_test::AddProgramEnvironment("CalcPackLineOpTest", [] {
    WriteIniTxt("SYS", "Library", kScripts.c_str());
});

// An unfilled text gives an empty string and GetData is not called on it, so tests can compare
// with "" when no error was set.
std::string Txt(const CTxt &t) {
    return t.IsFilled() ? std::string(t.GetData()) : std::string();
}

// An operation set up with options and parameters, or a failed test.
void Init(CalcPackLineOp &op, const char *options, std::vector<float> par = {}, int scopeA = 60,
          int scopeB = 0) {
    // InitLineOp gets a bare pointer without a length, and the arrays passed to it here hold five
    // values. Missing parameters become 0, and a sixth would be cut off.
    par.resize(5, 0.0f);
    CTxt err;
    // A failed ASSERT returns from this helper only. The calling test is marked as failed but goes
    // on with the operation as it is.
    ASSERT_EQ(op.InitLineOp(options, par.data(), "DAX", scopeA, scopeB, nullptr, err), 0) << err.GetData();
}

using Result = std::pair<int, float>;  // result code and out (out -1 when untouched)

// The operation keeps its history, so a second Feed continues the series where the first one
// stopped. For a result code other than 1 the stored out is -1, whatever the call may have written
// there.
std::vector<Result> Feed(CalcPackLineOp &op, const std::vector<float> &values) {
    std::vector<Result> r;
    for (float v : values) {
        float out = -1;
        int rc = op.AddEnvVal(v, &out);
        r.emplace_back(rc, rc == 1 ? out : -1.0f);
    }
    return r;
}

TEST(CalcPackLineOp, OptionTexts) {
    struct Case {
        const char *sOptions;
        int iResult;
        std::string sErr;
        int iVerbose;
        LineOpType eType;
    };
    // The rows show that words are matched without regard to case and that "Verbose" carries its
    // level: VERBOSE3 gives 3, while "V", "Verb", "Verbose" and even "Verbose0" give 1. An unknown
    // word returns -1, options without a main operation -2, and a script that cannot be opened -10
    // with the system's reason in the text.
    const Case cases[] = {
        {"Pivot/Foo", -1, "LineOp: Unknown command 'Foo' in Pivot/Foo", 0, LineOpNone},
        {"Min/Max", -2, "LineOp: Missing Main Operation in Min/Max", 0, LineOpNone},
        {"pivot/min/VERBOSE3", 0, "", 3, LineOpPivot},
        {"Pivot/V", 0, "", 1, LineOpPivot},
        {"Pivot/Verbose", 0, "", 1, LineOpPivot},
        {"Pivot/Verbose0", 0, "", 1, LineOpPivot},
        {"Pivot/Verb", 0, "", 1, LineOpPivot},
        {"Pivot/LastPivot", 0, "", 0, LineOpPivot},
        {"Line/Regression", 0, "", 0, LineOpLine},
        {"Regression/ZeroCross", 0, "", 0, LineOpZeroCross},
        {"Accu/Sync", 0, "", 0, LineOpAccu},
        {"Cross", 0, "", 0, LineOpCross},
        {"Pivot/Angle45", 0, "", 0, LineOpPivot},
        {"Pattern@OutputLevel.txt/Verbose2", 0, "", 2, LineOpPattern},
        {"Pattern@missing.txt", -10,
         "PatRecInit: Cannot open " + kScripts + "/missing.txt (No such file or directory)", 0, LineOpPattern},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sOptions);
        CalcPackLineOp op;
        // The same parameters serve all rows, so the differences in the results come from the
        // option text.
        float par[5] = {2, 0, 0, 0, 0};
        CTxt err;
        EXPECT_EQ(op.InitLineOp(c.sOptions, par, "DAX", 60, 0, nullptr, err), c.iResult);
        EXPECT_EQ(Txt(err), c.sErr);
        EXPECT_EQ(op.iVerbose, c.iVerbose);
        // After an unknown command the type is not checked; the other failures still have a
        // defined one, such as LineOpPattern for the missing script.
        if (c.iResult != -1) {
            EXPECT_EQ(op.eType, c.eType);
        }
    }
    CalcPackLineOp angle;
    // The flags are compared as a whole, so an extra bit would fail as well. "+" stands for the
    // maximum side and sets kMax, just as "Min" sets kMin.
    Init(angle, "Pivot/Angle45/Min/+/SkipEmpty");
    EXPECT_EQ(angle.dwFlags, CalcPackLineOp::kPivot | CalcPackLineOp::kAngle | CalcPackLineOp::kMin |
                                 CalcPackLineOp::kMax | CalcPackLineOp::kSkipEmpty);
    // The script is loaded, takes the verbosity, and is not fed through the operation.
    CalcPackLineOp pattern;
    Init(pattern, "Pattern@OutputLevel.txt/Verbose2");
    EXPECT_EQ(pattern.PatScript.GetNumStep(), 2);
    EXPECT_EQ(pattern.PatScript.iVerbose, 2);
    EXPECT_EQ(Feed(pattern, {12}), (std::vector<Result>{{0, -1}}));
    EXPECT_EQ(pattern.GetNumEnvVal(), 0);
}

TEST(CalcPackLineOp, Descriptions) {
    const float par[5] = {14, 0, 2.5f, 0, 0};
    CTxt err;
    CalcPackLineOp op;
    ASSERT_EQ(op.InitLineOp("Pivot", par, "DAX", 60, 0, nullptr, err), 0);
    // A parameter of 0 is written as nothing between its commas, so 14, 0, 2.5, 0, 0 becomes
    // "14,,2.5,,". Without a name the description is built from the series name and the quoted
    // options.
    EXPECT_EQ(Txt(op.sDesc), "DAX,\"Pivot\", Par=14,,2.5,,");
    const float par2[5] = {-300, 1.25f, 0, 0, 7};
    // The same operation is set up a second time. The given name "Trend" takes the place of series
    // and options, and the old description is replaced, not extended.
    ASSERT_EQ(op.InitLineOp("Accu", par2, "DAX", 60, 0, "Trend", err), 0);
    EXPECT_EQ(Txt(op.sDesc), "Trend, Par=-300,1.25,,,7");
}

TEST(CalcPackLineOp, Pivots) {
    struct Case {
        const char *sOptions;
        std::vector<float> values;
        float fPar3;
        // "Min", "Max", "Negative" and the like filter the returned result only. The point is
        // still added to the list, which is why two points are expected below even where this is
        // 0.
        int iLast;           // result at the fifth value
        bool bFixed;         // the new pivot was fixed
        std::uint16_t wKind;
    };
    // With Par1 = 2 the middle value needs two neighbours on each side, so index 2 is decided by
    // the fifth value. In both series the swing from the first value to the middle one is 4: a
    // Par3 of 3 is exceeded and the pivot is fixed, a Par3 of 5 is not reached, and 0 fixes
    // nothing.
    const Case cases[] = {
        {"Pivot", {1, 3, 5, 4, 2}, 0, 1, false, CalcPackIdxPt::kPivMax},
        {"Pivot", {1, 3, 5, 4, 2}, 3, 1, true, CalcPackIdxPt::kPivMax},
        {"Pivot", {1, 3, 5, 4, 2}, 5, 1, false, CalcPackIdxPt::kPivMax},
        {"Pivot/Max", {1, 3, 5, 4, 2}, 0, 1, false, CalcPackIdxPt::kPivMax},
        {"Pivot/Min", {1, 3, 5, 4, 2}, 0, 0, false, CalcPackIdxPt::kPivMax},
        {"Pivot/Negative", {1, 3, 5, 4, 2}, 0, 0, false, CalcPackIdxPt::kPivMax},
        {"Pivot", {5, 3, 1, 2, 4}, 0, 1, false, CalcPackIdxPt::kPivMin},
        {"Pivot", {5, 3, 1, 2, 4}, 3, 1, true, CalcPackIdxPt::kPivMin},
        {"Pivot", {5, 3, 1, 2, 4}, 5, 1, false, CalcPackIdxPt::kPivMin},
        {"Pivot/Max", {5, 3, 1, 2, 4}, 0, 0, false, CalcPackIdxPt::kPivMin},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sOptions << " Par3 " << c.fPar3 << " first " << c.values[0]);
        CalcPackLineOp op;
        Init(op, c.sOptions, {2, 0, c.fPar3});
        const std::vector<Result> r = Feed(op, c.values);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i], Result(0, -1.0f)) << i;
        EXPECT_EQ(r[4].first, c.iLast);
        // An ASSERT, because the pointers fetched below are read without a null check.
        ASSERT_EQ(op.GetNumEnvPt(), 2);
        const CalcPackIdxPt *first = op.GetEnvPt(0);
        EXPECT_EQ(first->wFlags, CalcPackIdxPt::kFix | CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax);
        const CalcPackIdxPt *p = op.GetLastEnvPt();
        EXPECT_EQ(p->iIdx, 2);
        EXPECT_EQ(p->fVal, c.values[2]);
        // Compared as a whole: the kind plus kFix where expected, and no other bit.
        EXPECT_EQ(p->wFlags, c.wKind | (c.bFixed ? CalcPackIdxPt::kFix : 0));
    }
    // The first pivot value finds the initial point, which carries both flags.
    CalcPackLineOp op;
    Init(op, "Pivot", {2});
    Feed(op, {1});
    EXPECT_EQ(op.FindEnvPtByFlg(CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax, nullptr), op.GetEnvPt(0));
    // A right window beyond the series: no middle value yet, no result.
    CalcPackLineOp wide;
    Init(wide, "Pivot", {1, 5});
    EXPECT_EQ(Feed(wide, {1, 2, 3, 2, 1}), (std::vector<Result>(5, Result(0, -1.0f))));
    // Points gone after a new set-up: the initial point is missing.
    CalcPackLineOp again;
    Init(again, "Pivot", {2});
    Feed(again, {1, 3, 5, 4});
    Init(again, "Pivot", {2});
    // Cleared after the second set-up, so the list compared below holds only what the next Feed
    // logs.
    kvt_test::ClearLoggedLines();
    EXPECT_EQ(Feed(again, {2}), (std::vector<Result>{{0, -1}}));
    EXPECT_EQ(kvt_test::LoggedTexts("LineOp"),
              std::vector<std::string>{"Pivot: Initial Point missing (DAX,\"Pivot\", Par=2,,,,)"});
}

TEST(CalcPackLineOp, AccumulationAndItsLinkedReaders) {
    CalcPackLineOp accu;
    Init(accu, "Accu", {0, 0});
    struct Reader {
        const char *sOptions;
        float fPar1;
        std::vector<Result> results;
    };
    const Reader readers[] = {
        {"Accu", 0, {{1, 1}, {1, 3}, {1, -1}}},
        {"Accu/Last", 0, {{1, 0}, {1, 0}, {1, 3}}},
        {"Accu/Avg", 0, {{1, 1}, {1, 1.5f}, {1, -1}}},
        {"Accu/Avg/Last", 0, {{1, 0}, {1, 0}, {1, 1.5f}}},
        {"Accu/Cnt", 0, {{1, 1}, {1, 2}, {1, -1}}},
        {"Accu/Cnt/Last", 0, {{1, 0}, {1, 0}, {1, 2}}},
        {"Accu/Age", 2, {{1, 2}, {1, 4}, {1, -2}}},
        {"Accu/Age", 0, {{1, 1}, {1, 2}, {1, -1}}},
        {"Accu/Diff", 0, {{0, -1}, {0, -1}, {1, -2}}},
        {"Accu/Diff/Last", 0, {{0, -1}, {0, -1}, {0, -1}}},
        {"Accu/Trigger", 0, {{1, 1}, {0, -1}, {1, -1}}},
    };
    // Sized once and never grown, so the operations stay where they are while they are set up and
    // linked.
    std::vector<CalcPackLineOp> ops(std::size(readers));
    for (size_t i = 0; i < ops.size(); ++i) {
        Init(ops[i], readers[i].sOptions, {readers[i].fPar1});
        // The link is the address of accu, which is declared before ops and is therefore destroyed
        // after them.
        ops[i].SetLink(&accu);
    }
    std::vector<std::vector<Result>> got(ops.size());
    std::vector<Result> own;
    // In each step accu is fed before its readers, because their expected results already include
    // the new value. The other way round they would lag one step behind.
    for (float v : {1.0f, 2.0f, -1.0f}) {
        own.push_back(Feed(accu, {v})[0]);
        for (size_t i = 0; i < ops.size(); ++i) got[i].push_back(Feed(ops[i], {v})[0]);
    }
    EXPECT_EQ(own, (std::vector<Result>{{1, 1}, {1, 3}, {1, -1}}));
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(got[i], readers[i].results) << readers[i].sOptions << " " << readers[i].fPar1;
        // A linked reader works from the data of accu and stores no values of its own.
        EXPECT_EQ(ops[i].GetNumEnvVal(), 0);
    }
    // With "Sync", Par2 other than 0 restarts the run on every value.
    CalcPackLineOp sync;
    Init(sync, "Accu/Sync", {0, 1});
    EXPECT_EQ(Feed(sync, {1, 2, -1}), (std::vector<Result>{{1, 0}, {1, 0}, {1, 0}}));
    CalcPackLineOp plain;
    Init(plain, "Accu/Sync", {0, 0});
    // With "Sync" and Par2 = 0 a change of sign does not restart the run: 1, then 1 + 2 = 3, then
    // 3 - 1 = 2. The same values without "Sync" end at -1.
    EXPECT_EQ(Feed(plain, {1, 2, -1}), (std::vector<Result>{{1, 1}, {1, 3}, {1, 2}}));
    // A reference level of 1e9 gives nothing; a deviation below Par2 keeps the run.
    CalcPackLineOp none;
    Init(none, "Accu", {1e9f});
    EXPECT_EQ(Feed(none, {1}), (std::vector<Result>{{0, -1}}));
    CalcPackLineOp keep;
    Init(keep, "Accu", {0, 2});
    // -1 deviates by 1, less than the 2 of Par2, so it is added to the run: 3 - 1 = 2. -3 deviates
    // by 3 and starts a new run at -3.
    EXPECT_EQ(Feed(keep, {1, 2, -1, -3}), (std::vector<Result>{{1, 1}, {1, 3}, {1, 2}, {1, -3}}));
}

TEST(CalcPackLineOp, ZeroCrossesAndEmptyValues) {
    struct Case {
        const char *sOptions;
        std::vector<float> values;
        Result last;
    };
    // A cross returns the value that made it. The series -1, 3 gives nothing yet, while -1, 3, 3
    // reports 3 at the third value, so two values are not enough. An empty value in between is
    // passed over: 1, -2, empty, 3 still crosses at 3. With "IncludeZero" a value of 0, or one as
    // near to it as 0.0005, counts.
    const Case cases[] = {
        {"ZeroCross", {1, -2, 3}, {1, 3}},
        {"ZeroCross/Negative", {1, -2, 3}, {0, -1}},
        {"ZeroCross", {-1, 2, -3}, {1, -3}},
        {"ZeroCross/Positive", {-1, 2, -3}, {0, -1}},
        {"ZeroCross/Negative", {-1, 2, -3}, {1, -3}},
        {"ZeroCross", {1, -2, 1e9f, 3}, {1, 3}},
        {"ZeroCross", {-1, 3, 3}, {1, 3}},
        {"ZeroCross", {1, 2, 0}, {0, -1}},
        {"ZeroCross/IncludeZero", {1, 2, 0}, {1, 0}},
        {"ZeroCross/IncludeZero", {-1, -2, 0.0005f}, {1, 0.0005f}},
        {"ZeroCross", {1, 2, 3}, {0, -1}},
        {"ZeroCross", {3, 3, 3}, {0, -1}},
        {"ZeroCross", {-1, 3}, {0, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sOptions);
        CalcPackLineOp op;
        Init(op, c.sOptions);
        // Only the result of the last value is compared, so each row has to end on the value it is
        // about.
        EXPECT_EQ(Feed(op, c.values).back(), c.last);
    }
    // 1e9 is the mark for an empty value. The three operations below differ only in what they do
    // with it: leave it out, store 0 in its place, or store it as it is.
    CalcPackLineOp skip;
    Init(skip, "Accu/SkipEmpty", {0, 0});
    EXPECT_EQ(Feed(skip, {1, 1e9f, 2}), (std::vector<Result>{{1, 1}, {0, -1}, {1, 3}}));
    // The empty value is not stored, so the indices close up and 2 lies at index 1.
    EXPECT_EQ(skip.GetNumEnvVal(), 2);
    CalcPackLineOp zero;
    Init(zero, "Accu/Empty0", {0, 0});
    // The empty value counts as 0: the run stays at 1 and a result is still given, where
    // "SkipEmpty" returns 0 for that value.
    EXPECT_EQ(Feed(zero, {1, 1e9f, 2}), (std::vector<Result>{{1, 1}, {1, 1}, {1, 3}}));
    EXPECT_EQ(zero.GetEnvValDirect(1), 0);
    CalcPackLineOp kept;
    Init(kept, "Accu", {0, 0});
    Feed(kept, {1, 1e9f});
    EXPECT_EQ(kept.GetEnvValDirect(1), 1e9f);
}

TEST(CalcPackLineOp, Regression) {
    CalcPackLineOp line;
    // Par1 is the order of the fit, 1 for a straight line, and Par2 = 3 is both the length of the
    // window and how far back the fitted index lies.
    Init(line, "Regression", {1, 3});
    std::vector<float> odd;
    for (int i = 0; i < 8; ++i) odd.push_back(2.0f * i + 1);
    const std::vector<Result> r = Feed(line, odd);
    // The fit over the window before index n - 3 gives the value there.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(r[n - 1].first, 0) << n;
    // After n values the window covers indices n - 6 to n - 4. For n = 5 that is -1 to 1, of which
    // 0 and 1 exist. Two points are enough for a line, and through 1 and 3 it gives 5 at index 2.
    for (int n = 5; n <= 8; ++n) {
        EXPECT_EQ(r[n - 1].first, 1) << n;
        EXPECT_NEAR(r[n - 1].second, 2.0f * (n - 3) + 1, 1e-3) << n;
    }
    CalcPackLineOp square;
    Init(square, "Line/Regression", {2, 3});
    std::vector<float> sq;
    for (int i = 0; i < 8; ++i) sq.push_back(static_cast<float>(i * i));
    const std::vector<Result> s = Feed(square, sq);
    EXPECT_EQ(s[4].first, 0);  // two points of the window: too few for order 2
    // From n = 6 the window holds the three points that order 2 needs. Indices 0 to 2 with 0, 1, 4
    // give 9 at index 3.
    for (int n = 6; n <= 8; ++n) EXPECT_NEAR(s[n - 1].second, static_cast<float>((n - 3) * (n - 3)), 1e-2) << n;
    // An empty value stays out of the fit; far from index 0 the fit stays right.
    CalcPackLineOp gap;
    Init(gap, "Regression", {1, 3});
    const std::vector<Result> g = Feed(gap, {1, 1e9f, 5, 7, 9, 11});
    EXPECT_EQ(g[4].first, 0);  // only index 0 of -1..1 is usable
    // The window 0 to 2 has the empty value in the middle. The line through 1 at index 0 and 5 at
    // index 2 has slope 2 and gives 7 at index 3.
    EXPECT_NEAR(g[5].second, 7, 1e-3);
    CalcPackLineOp far;
    Init(far, "Regression", {1, 20});
    float out = 0;
    for (int i = 0; i < 20000; ++i) far.AddEnvVal(0.5f * i + 3, &out);
    // Only the last result is kept. It belongs to index 20000 - 20 = 19980, where the line is 0.5
    // * 19980 + 3 = 9993. Sums over such large indices lose digits easily, which the narrow
    // tolerance would show.
    EXPECT_NEAR(out, 0.5f * (20000 - 20) + 3, 1e-2);
}

TEST(CalcPackLineOp, WindowSpans) {
    struct Case {
        float fPar1;
        int iScopeA, iScopeB;
        int nWindow;
    };
    // A negative Par1 is a span that is divided by the scope: 300 / 60 = 5, and 300 / 90 is cut to
    // 3. Scope B is used when scope A is 0. The result is at least 1, as for 30 / 60 or when both
    // scopes are 0. A positive Par1 is the window itself, and 0 gives 2.
    const Case cases[] = {
        {-300, 60, 0, 5}, {-300, 90, 0, 3}, {-300, 0, 900, 1}, {-300, 0, 0, 1}, {-30, 60, 0, 1},
        {4, 0, 0, 4}, {0, 60, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fPar1 << " " << c.iScopeA << " " << c.iScopeB);
        CalcPackLineOp op;
        Init(op, "Pivot", {c.fPar1}, c.iScopeA, c.iScopeB);
        // One value is fed before the check, since the window and fDir are expected to be in place
        // after the first value.
        Feed(op, {1});
        EXPECT_EQ(op.nWindow, c.nWindow);
        EXPECT_EQ(op.fDir, static_cast<float>(c.nWindow));
    }
}

TEST(CalcPackLineOp, LinkedPivots) {
    CalcPackLineOp pivot;
    Init(pivot, "Pivot", {2, 0, 3});
    struct Reader {
        const char *sOptions;
        float fPar1;
        Result last;
    };
    // When the fifth value is in, pivot holds its initial point, value 1 at index 0, and the
    // maximum 5 at index 2. Par1 counts back from the newest match, so "LastPivot/Max" with 1
    // reaches the initial point, which carries both kinds. "Index" returns the position in the
    // series in place of the value.
    const Reader readers[] = {
        {"Pivot/Max", 0, {1, 5}},       {"Pivot/Min", 0, {0, -1}},
        {"LastPivot/Max/Index", 0, {1, 2}}, {"LastPivot/Max", 1, {1, 1}},
        {"LastPivot/Min", 0, {1, 1}},   {"LastPivot/Max/Fixed", 0, {0, -1}},
        {"LastPivot/Min/Max", 0, {1, 5}}, {"LastPivot/Min/Max/Index", 1, {1, 0}},
    };
    std::vector<CalcPackLineOp> ops(std::size(readers));
    for (size_t i = 0; i < ops.size(); ++i) {
        Init(ops[i], readers[i].sOptions, {readers[i].fPar1});
        ops[i].SetLink(&pivot);
    }
    std::vector<Result> last(ops.size());
    for (float v : {1.0f, 3.0f, 5.0f, 4.0f, 2.0f}) {
        Feed(pivot, {v});
        // Overwritten in each round, so the table describes the state after the fifth value. As
        // above, the linked operation is fed first.
        for (size_t i = 0; i < ops.size(); ++i) last[i] = Feed(ops[i], {v})[0];
    }
    for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(last[i], readers[i].last) << readers[i].sOptions;
    EXPECT_EQ(ops[0].nLinkCalls, 4);
    // The two points are the initial point and the maximum at index 2.
    EXPECT_EQ(ops[0].nLinkPts, 2);
}

TEST(CalcPackIdxPt, TextAndPointList) {
    CalcPackIdxPt p(7, 1.5f);
    p.wFlags = CalcPackIdxPt::kFix | CalcPackIdxPt::kPivMax;
    CTxt t;
    // The return value is the length of the text. The index is padded to 5 characters and the
    // value to 10 with four decimals, so lines with different points stay aligned.
    EXPECT_EQ(p.GetTxtPackIdxPt(t), 40);
    EXPECT_EQ(Txt(t), "I[    7] Val=    1.5000, Flg=Fix/PivMax/");
    CalcPackIdxPt all(-1, -12345.25f);
    all.wFlags = 0x71;
    // The text object is used again and must hold only the new point afterwards.
    all.GetTxtPackIdxPt(t);
    EXPECT_EQ(Txt(t), "I[   -1] Val=-12345.2500, Flg=Fix/PivMin/PivMax/Gone/");
    CalcPackIdxPt none;
    none.GetTxtPackIdxPt(t);
    EXPECT_EQ(Txt(t), "I[   -1] Val=    0.0000, Flg=");

    CalcPackLineOp op;
    // The three pointers are kept and compared after further points have been added, so a point
    // must stay at its address while the list grows.
    CalcPackIdxPt *a = op.AddEnvPt(0, 10);
    CalcPackIdxPt *b = op.AddEnvPt(2, 14);
    CalcPackIdxPt *c = op.AddEnvPt(2, 16);
    a->wFlags = CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax;
    b->wFlags = CalcPackIdxPt::kPivMin;
    // Two points share index 2; the newer one is found.
    EXPECT_EQ(op.FindEnvPtByIdx(2), c);
    EXPECT_EQ(op.FindEnvPtByIdx(1), nullptr);
    // One matching flag is enough and the search runs from the newest point back: c has no flags,
    // so b is found with PivMin alone. Given a start point, the search begins before it, and the
    // exact form below wants both flags and goes on to a.
    EXPECT_EQ(op.FindEnvPtByFlg(CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax, nullptr), b);
    EXPECT_EQ(op.FindEnvPtByFlg(CalcPackIdxPt::kPivMin, b), a);
    EXPECT_EQ(op.FindEnvPtByFlgExact(CalcPackIdxPt::kPivMin | CalcPackIdxPt::kPivMax, nullptr), a);
    EXPECT_EQ(op.FindEnvPtIdx(c), 2);
    // SetGone only marks the point; DeleteGone takes it out. The positions then close up and c
    // moves from 2 to 1, so b must not be used any more.
    b->SetGone();
    op.DeleteGone();
    EXPECT_EQ(op.GetNumEnvPt(), 2);
    EXPECT_EQ(op.GetEnvPt(1), c);
    EXPECT_EQ(op.GetEnvPt(2), nullptr);
    op.iVerbose = 1;
    op.sDesc = "D";
    kvt_test::ClearLoggedLines();
    // A position far past the end shows the newest point only, while -1 shows the whole list,
    // oldest first. That makes the three lines expected below, with the description at the end of
    // each.
    op.ShowEnvPt(99999);
    op.ShowEnvPt(-1);
    EXPECT_EQ(kvt_test::LoggedTexts("LineOp"),
              (std::vector<std::string>{"Pt[  1] I[    2] Val=   16.0000, Flg= (D)",
                                        "Pt[  0] I[    0] Val=   10.0000, Flg=PivMin/PivMax/ (D)",
                                        "Pt[  1] I[    2] Val=   16.0000, Flg= (D)"}));
    // Empties the list. GetLastEnvPt must then return null and not a stale pointer.
    op.ReleaseEnvPt(0, 0);
    EXPECT_EQ(op.GetNumEnvPt(), 0);
    EXPECT_EQ(op.GetLastEnvPt(), nullptr);
}

// An operation holding the points and n values of 0 (no main type: values are only
// stored).
void WithPoints(CalcPackLineOp &op, const std::vector<std::pair<int, float>> &points, int n = 0,
           std::uint32_t flags = 0) {
    for (auto [idx, v] : points) op.AddEnvPt(idx, v);
    float out;
    for (int i = 0; i < n; ++i) op.AddEnvVal(0, &out);
    // Set after the values were added, so the flags play no part in storing them.
    op.dwFlags = flags;
}

TEST(CalcPackIdxPt, LineThroughThePoints) {
    CalcPackLineOp op;
    WithPoints(op, {{0, 10}, {4, 18}});
    struct Case {
        int idx;
        Result value;
    };
    // Between the points the value is interpolated: (0, 10) and (4, 18) have slope 2, so index 2
    // gives 14. The end points belong to the line; before the first and after the last there is no
    // value.
    const Case cases[] = {{0, {1, 10}}, {2, {1, 14}}, {4, {1, 18}}, {5, {0, -1}}, {-1, {0, -1}}};
    for (const Case &c : cases) {
        float out = -1;
        const int rc = op.GetEnvVal(c.idx, &out);
        EXPECT_EQ(Result(rc, out), c.value) << c.idx;
    }
    float out = 0;
    // This call carries the last segment on past its end: 18 + 2 * 2 = 22 at index 6, where
    // GetEnvVal gives nothing.
    EXPECT_EQ(op.GetEnvValContinued(6, &out), 1);
    EXPECT_EQ(out, 22);
    // Returns the position of the point that begins the segment holding the index, or -1 when the
    // index lies past the last point.
    EXPECT_EQ(op.GetLastBegin(4), 0);
    EXPECT_EQ(op.GetLastBegin(5), -1);

    CalcPackLineOp ext;
    WithPoints(ext, {{0, 10}, {2, 14}, {3, 100}});
    // A point marked as gone must not shape the line even before DeleteGone runs. The line goes
    // through (0, 10) and (2, 14) and gives 18 at index 4; with (3, 100) it would shoot up.
    ext.GetEnvPt(2)->SetGone();
    int idx = 0;
    EXPECT_EQ(ext.GetExtendedLine(4, &out, &idx), 1);
    EXPECT_EQ(out, 18);
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(ext.GetExtendedLine(2, &out, &idx), 0);  // (2, 14) lies at idx: one point left
    // The failed call sets the index back to 0, so the 2 from the call before does not linger.
    EXPECT_EQ(idx, 0);
    // A point paired with itself has no slope, and a missing point none either. Both give 0 and no
    // division takes place.
    EXPECT_EQ(ext.GetExtendedLine(ext.GetEnvPt(1), ext.GetEnvPt(1), 4, &out), 0);
    EXPECT_EQ(ext.GetExtendedLine(nullptr, ext.GetEnvPt(1), 4, &out), 0);
    CalcPackLineOp same;  // a point at the newer one's index is passed over
    WithPoints(same, {{0, 10}, {2, 12}, {2, 14}});
    // The line uses (0, 10) and (2, 14): slope 2, so 14 + 3 * 2 = 20 at index 5. The index
    // argument may be null.
    EXPECT_EQ(same.GetExtendedLine(5, &out, nullptr), 1);
    EXPECT_EQ(out, 20);
    CalcPackLineOp one;
    WithPoints(one, {{3, 1}});
    // A single point gives no slope, so neither way of extending the line returns a value.
    EXPECT_EQ(one.GetEnvValContinued(6, &out), 0);
    EXPECT_EQ(one.GetExtendedLine(6, &out, &idx), 0);
}

TEST(CalcPackIdxPt, CrossOverCodes) {
    using kvt_test::LoggedTexts;
    struct Case {
        int from, to;
        int iResult;
        const char *sLog;
    };
    // The limits come from the number of stored values, 5, and not from the points. They are
    // checked before the order: from 5 to 2 is reported as -4, a start out of range, and not as
    // the reversed range -7.
    const Case cases[] = {
        {-1, 2, -3, "CheckCrosOver: iIdxMin invalid: -1"},
        {5, 2, -4, "CheckCrosOver: iIdxMin invalid: 5 (Max 5)"},
        {0, -1, -5, "CheckCrosOver: iIdxMax invalid: -1"},
        {0, 5, -6, "CheckCrosOver: iIdxMax invalid: 5 (Max 5)"},
        {3, 1, -7, "CheckCrosOver: Invalid Range Min=3, Max=1"},
    };
    CalcPackLineOp empty;
    kvt_test::ClearLoggedLines();
    EXPECT_EQ(empty.CheckCrossOver(0, 0, 0, 0), -2);
    EXPECT_EQ(LoggedTexts("CalcPack"), std::vector<std::string>{"CheckCrosOver: No Data"});
    CalcPackLineOp op;
    // The five stored zeros only make indices 0 to 4 valid; the comparison itself uses the line
    // through the two points.
    WithPoints(op, {{0, 10}, {4, 18}}, 5);
    for (const Case &c : cases) {
        kvt_test::ClearLoggedLines();
        EXPECT_EQ(op.CheckCrossOver(c.from, c.to, 0, 0), c.iResult) << c.sLog;
        EXPECT_EQ(LoggedTexts("CalcPack"), std::vector<std::string>{c.sLog});
    }
    // The last two arguments are the start and the step of the compared line, which begins at the
    // first index. -99 means that no cross was found.
    EXPECT_EQ(op.CheckCrossOver(0, 4, 100, 0), -99);  // neither "Min" nor "Max"
    op.dwFlags = CalcPackLineOp::kMin;                 // line 10, 12, 14 below 10, 13, 16
    EXPECT_EQ(op.CheckCrossOver(0, 4, 10, 3), 1);
    // With step 2 the compared line is 10, 12, 14 and lies on the point line. Touching is not
    // crossing, and the same holds for the last "Max" check from index 2 on.
    EXPECT_EQ(op.CheckCrossOver(0, 4, 10, 2), -99);
    op.dwFlags = CalcPackLineOp::kMax;  // 12 above 11
    EXPECT_EQ(op.CheckCrossOver(0, 4, 10, 1), 1);
    EXPECT_EQ(op.CheckCrossOver(2, 4, 14, 2), -99);
    CalcPackLineOp gap;  // indices 3 and 4 have no line value and are passed over
    WithPoints(gap, {{0, 10}, {2, 14}}, 5, CalcPackLineOp::kMax);
    // The compared line falls 100, 60, 20 and stays above 10, 12, 14. At index 3 it is at -20, so
    // a 0 or a continued line value taken there would wrongly count as a cross.
    EXPECT_EQ(gap.CheckCrossOver(0, 4, 100, -40), -99);
}

TEST(CalcPackIdxPt, AdjustCrossOverAndDeleteGone) {
    struct Case {
        std::uint32_t dwFlags;
        bool bWithPoint;
        std::vector<int> kept;  // indices left after DeleteGone
    };
    // Each point is measured against the line from its predecessor to the last point. At index 2
    // the line from (0, 10) to (6, 14) is at 11.3, and 15 lies above it, so "Min" drops the point.
    // At index 4 the line from (2, 15) is at 14.5, and 12 lies below it, so "Max" drops that one.
    // Without either flag nothing is dropped.
    const Case cases[] = {
        {CalcPackLineOp::kMin, true, {0, 4, 6}},
        {CalcPackLineOp::kMax, true, {0, 2, 6}},
        {CalcPackLineOp::kMin, false, {0, 4, 6}},
        {0, true, {0, 2, 4, 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dwFlags << " " << c.bWithPoint);
        CalcPackLineOp op;
        WithPoints(op, {{0, 10}, {2, 15}, {4, 12}, {6, 14}}, 0, c.dwFlags);
        op.GetEnvPt(0)->wFlags = CalcPackIdxPt::kFix;
        // Null stands for the last point, so both ways of calling must leave the same points. The
        // call only marks them; DeleteGone below removes them.
        EXPECT_EQ(op.AdjustCrossOver(c.bWithPoint ? op.GetLastEnvPt() : nullptr), 0);
        op.DeleteGone();
        std::vector<int> kept;
        for (int i = 0; i < op.GetNumEnvPt(); ++i) kept.push_back(op.GetEnvPt(i)->iIdx);
        EXPECT_EQ(kept, c.kept);
    }
    // A point whose predecessor lies at p's index is passed over; the oldest has none.
    CalcPackLineOp op;
    WithPoints(op, {{3, 10}, {5, 20}, {3, 5}}, 0, CalcPackLineOp::kMin);
    op.AdjustCrossOver(op.GetLastEnvPt());
    op.AdjustCrossOver(nullptr);
    for (int i = 0; i < op.GetNumEnvPt(); ++i) EXPECT_EQ(op.GetEnvPt(i)->IsGone(), 0) << i;
}

TEST(CalcPackIdxPt, TriangleValuesAndShadows) {
    CalcPackLineOp op;
    float out = -1;
    // Writing at index 10 of an empty array grows it to 11 entries. The ten before it are filled
    // as empty, and GetTriVal returns 0 for them and for an index past the end.
    EXPECT_EQ(op.AddTriPt(10, 2.5f), 10);
    EXPECT_EQ(op.arrTri.GetSize(), 11);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(op.GetTriVal(i, &out), 0) << i;
    EXPECT_EQ(op.GetTriVal(10, &out), 1);
    EXPECT_EQ(out, 2.5f);
    EXPECT_EQ(op.AddTriPt(3, 7), 3);
    EXPECT_EQ(op.GetTriVal(3, &out), 1);
    EXPECT_EQ(out, 7);
    // A negative index is refused with -1 and changes nothing.
    EXPECT_EQ(op.AddTriPt(-1, 7), -1);
    EXPECT_EQ(op.GetTriVal(11, &out), 0);

    EXPECT_EQ(op.SetTriangleLine(0, 1, &out), 1);  // no points
    WithPoints(op, {{0, 10}, {5, 20}, {7, 0}});
    // The segment (0, 10) to (5, 20) spans 5 indices and the next one only 2, so slope 2 is used.
    // Indices 8 and 9 are filled with 10 + 16 = 26 and 10 + 18 = 28, and the last of them is
    // returned in out.
    EXPECT_EQ(op.SetTriangleLine(8, 9, &out), 0);  // along (0, 5), the largest gap
    EXPECT_EQ(out, 28);
    EXPECT_EQ(op.GetTriVal(8, &out), 1);
    EXPECT_EQ(out, 26);
    CalcPackLineOp flat;
    WithPoints(flat, {{3, 1}, {3, 2}});
    // Both points lie at index 3, so the largest gap is 0 and no slope exists.
    EXPECT_EQ(flat.SetTriangleLine(0, 1, &out), -2);

    CalcPackLineOp shadow;
    EXPECT_EQ(shadow.GetShadowCnt(10), 0);
    WithPoints(shadow, {{6, 1}});
    EXPECT_EQ(shadow.GetShadowCnt(6), 0);
    // The count is the distance to the newest point before the index: 10 - 6 = 4.
    EXPECT_EQ(shadow.GetShadowCnt(10), 4);
    shadow.AddEnvPt(2, 1);
    shadow.AddEnvPt(6, 1);
    // The points at index 6 itself are passed over, so the distance runs to the point at 2: 6 - 2
    // = 4. From index 9 the newest point counts, 9 - 6 = 3.
    EXPECT_EQ(shadow.GetShadowCnt(6), 4);
    EXPECT_EQ(shadow.GetShadowCnt(9), 3);

    shadow.AddEmaVal(3.5f);
    EXPECT_EQ(shadow.GetEmaVal(0, &out), 1);
    EXPECT_EQ(out, 3.5f);
    EXPECT_EQ(shadow.GetEmaVal(1, &out), 0);
}

// The points as (index, value, flags).
std::vector<std::tuple<int, float, int>> Points(const CalcPackLineOp &op) {
    std::vector<std::tuple<int, float, int>> r;
    for (int i = 0; i < op.GetNumEnvPt(); ++i) {
        const CalcPackIdxPt *p = op.GetEnvPt(i);
        r.emplace_back(p->iIdx, p->fVal, p->wFlags);
    }
    return r;
}

TEST(CalcPackIdxPt, FindEnvelope) {
    using kvt_test::LoggedTexts;
    CalcPackLineOp empty;
    kvt_test::ClearLoggedLines();
    EXPECT_EQ(empty.FindEnvelope(0, 0), -2);
    // FindTriangles returns the same code and logs under the name FindEnvelope, as the two equal
    // lines below show.
    EXPECT_EQ(empty.FindTriangles(0, 0), -2);
    EXPECT_EQ(LoggedTexts("CalcPack"),
              (std::vector<std::string>{"FindEnvelope: No Data", "FindEnvelope: No Data"}));
    CalcPackLineOp op;
    WithPoints(op, {}, 3);
    // Each row holds the range as (from, to), then the return code and the logged line. The limit
    // is the number of stored values, 3.
    const std::pair<std::pair<int, int>, std::pair<int, const char *>> errors[] = {
        {{-1, 2}, {-3, "FindEnvelope: iIdxMin invalid: -1"}},
        {{3, 2}, {-4, "FindEnvelope: iIdxMin invalid: 3 (Max 3)"}},
        {{0, -2}, {-5, "FindEnvelope: iIdxMax invalid: -2"}},
        {{0, 3}, {-6, "FindEnvelope: iIdxMax invalid: 3 (Max 3)"}},
        {{2, 1}, {-7, "FindEnvelope: Invalid Range Min=2, Max=1"}},
    };
    for (const auto &e : errors) {
        kvt_test::ClearLoggedLines();
        EXPECT_EQ(op.FindEnvelope(e.first.first, e.first.second), e.second.first);
        EXPECT_EQ(LoggedTexts("CalcPack"), std::vector<std::string>{e.second.second});
    }
    // A refused range must leave the point list untouched.
    EXPECT_EQ(op.GetNumEnvPt(), 0);

    // From equal to to: a fixed anchor and the moving point, at the line value or,
    // without a line there, at the stored value.
    const int fix = CalcPackIdxPt::kFix;
    CalcPackLineOp single;
    WithPoints(single, {{0, 10}, {4, 18}}, 5, CalcPackLineOp::kMin);
    // The line through (0, 10) and (4, 18) is at 14 for index 2. The two new points go to the end
    // of the list, so the list need not be sorted by index.
    EXPECT_EQ(single.FindEnvelope(2, 2), 0);
    EXPECT_EQ(Points(single), (std::vector<std::tuple<int, float, int>>{
                                  {0, 10, 0}, {4, 18, 0}, {2, 14, fix}, {2, 14, 0}}));
    CalcPackLineOp bare;
    bare.dwFlags = CalcPackLineOp::kMin;
    float out;
    bare.AddEnvVal(7, &out);
    // There are no points and so no line; the stored value 7 is used for both new points.
    EXPECT_EQ(bare.FindEnvelope(0, 0), 0);
    EXPECT_EQ(Points(bare), (std::vector<std::tuple<int, float, int>>{{0, 7, fix}, {0, 7, 0}}));

    // A rise of 1, 2, 3 under "Min": at 2 the value breaches the line extended from
    // the break at 1 (100 % against a threshold of 0), so the envelope breaks there
    // and the points at 1 and 2 are fixed; with a threshold of 200 % the steeper
    // slope breaks it instead, and the final pruning drops the point (1, 2) that
    // lies above the line from (1, 1) to (2, 3).
    for (float threshold : {0.0f, 200.0f}) {
        CalcPackLineOp rise;
        rise.dwFlags = CalcPackLineOp::kMin;
        // The threshold is a percentage and must be set before the search.
        rise.SetEnvThreshold(threshold);
        for (float v : {1.0f, 2.0f, 3.0f}) rise.AddEnvVal(v, &out);
        EXPECT_EQ(rise.FindEnvelope(0, 2), 0);
        if (threshold == 0)
            EXPECT_EQ(Points(rise), (std::vector<std::tuple<int, float, int>>{
                                        {0, 1, fix}, {1, 1, 0}, {1, 2, fix}, {2, 3, fix}}));
        else
            EXPECT_EQ(Points(rise), (std::vector<std::tuple<int, float, int>>{{0, 1, fix}, {1, 1, 0}, {2, 3, 0}}));
    }
}

TEST(CalcPackIdxPt, FindTrianglesBeforeTheTenthValue) {
    using kvt_test::LoggedTexts;
    CalcPackLineOp op;
    op.dwFlags = CalcPackLineOp::kMin;
    float out;
    for (float v : {1.0f, 2.0f, 3.0f}) op.AddEnvVal(v, &out);
    // A reversed range is not an error here and returns 0, unlike in FindEnvelope, which gives -7.
    EXPECT_EQ(op.FindTriangles(1, 0), 0);
    kvt_test::ClearLoggedLines();
    EXPECT_EQ(op.FindTriangles(0, 2), 0);
    // No triangle opens before value 10: every triangle value is empty.
    ASSERT_EQ(op.arrTri.GetSize(), 3);
    // The array gets one entry per searched index even when no triangle is found, so it stays in
    // step with the values.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(op.GetTriVal(i, &out), 0) << i;
    const std::vector<std::string> lines = LoggedTexts("Triangle");
    // Further lines may follow; only the first two are compared. The ASSERT keeps the access to
    // them in range.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[   0] Flag=00020000, Val=1.0000");
    EXPECT_EQ(lines[1], "[   1] Flag=00020000, Val=2.0000");
}

TEST(CalcPackIdxPt, FindTrianglesCrossingATriangleLine) {
    using kvt_test::LoggedTexts;
    for (int minCross : {0, 1}) {
        SCOPED_TRACE(minCross);
        CalcPackLineOp op;
        op.dwFlags = CalcPackLineOp::kMin;
        // The minimum length a run needs before a cross resets it. The cross comes at length 0, so
        // 0 accepts it and 1 turns it down.
        op.SetMinCross(minCross);
        float out;
        // Ten values of 10, then a 4 at index 10, the only index searched below.
        for (int i = 0; i < 11; ++i) op.AddEnvVal(i == 10 ? 4.0f : 10.0f, &out);
        op.AddTriPt(10, 5);  // a triangle line at 5 that value 4 crosses
        kvt_test::ClearLoggedLines();
        EXPECT_EQ(op.FindTriangles(10, 10), 0);
        const std::vector<std::string> lines = LoggedTexts("Triangle");
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "[  10] Flag=00020000, Val=4.0000");
        EXPECT_EQ(lines[1], "[  10] Crossover detected (Tri=5.0000)");
        if (minCross == 0) {
            // The reset keeps the line value and runs no envelope search.
            EXPECT_EQ(lines[2], "[  10] Crossover found - resetting (Len=0, Tri=5.0000)");
            EXPECT_EQ(lines.size(), 3u);
            EXPECT_EQ(op.GetNumEnvPt(), 0);
            // The 5 put in before the search must still be there after the reset.
            EXPECT_EQ(op.GetTriVal(10, &out), 1);
            EXPECT_EQ(out, 5);
        } else {
            EXPECT_EQ(lines[2], "[  10] Crossover too short (0 min 1)");
            // Turned down as too short, the cross does not end the step: the envelope search runs
            // and leaves points in the list.
            EXPECT_GT(op.GetNumEnvPt(), 0);
        }
    }
}

}  // namespace
