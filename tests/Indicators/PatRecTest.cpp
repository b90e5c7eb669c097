// Pattern scripts: the step grammar with its error texts, value units, the script
// folder, loading (with its failures), and runs over bars: outputs, the cursor,
// time differences, calculations, pivots, ranges and the log lines.
#include "Core/Indicators/PatRec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/Txt.h"
#include "Core/Value/DataValue.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

const char *const kProgram = "PatRecTest";
// The script folder comes from a build-time macro. It is defined above g_bEnv because objects of
// one file are initialised in order, so the path is ready whenever the callback that writes it
// runs.
const std::string kScripts = KVT_PATREC_SCRIPTS;

// The test program's settings name the sample scripts' folder as the library.
const bool g_bEnv = kvt_test::AddProgramEnvironment(kProgram, [] {
    WriteIniTxt("SYS", "Library", kScripts.c_str());
});

const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive(kProgram);
}

// Sets SYS/Library for the life of the object, then names the scripts' folder again.
class ScopedLibrary {
  public:
    // The destructor writes kScripts and not the value found here, so these objects must not be
    // nested: the end of an inner one would undo the outer one's setting too. Copying is deleted
    // because a copy's end would reset the folder early.
    explicit ScopedLibrary(const std::string &value) { WriteIniTxt("SYS", "Library", value.c_str()); }
    ~ScopedLibrary() { WriteIniTxt("SYS", "Library", kScripts.c_str()); }
    ScopedLibrary(const ScopedLibrary &) = delete;
    ScopedLibrary &operator=(const ScopedLibrary &) = delete;
};

// Times are plain HHMMSS integers on one fixed day, so 93000 is 9:30:00 and 100000 is 10:00:00.
CKVTDateTime At(int hhmmss) {
    CKVTDateTime dt;
    dt.SetDT(20070305, hhmmss);
    return dt;
}

// Feeds the values (times from start, a minute apart) and gives the outputs.
std::vector<float> Feed(CPatRec &pat, const std::vector<float> &values, int start = 100000) {
    std::vector<float> out;
    CKVTDateTime dt = At(start);
    for (float v : values) {
        // The start value -1 is an output that no test expects, so a call that leaves the output
        // unwritten shows up in the comparison.
        float o = -1;
        EXPECT_EQ(pat.CalcPat(0, v, 0, &dt, &o), 1);
        out.push_back(o);
        // The shift comes after the call, so the first value carries the start time itself. A
        // second Feed on the same object adds bars to the series but starts the clock again.
        dt.ShiftTime(60);
    }
    return out;
}

// A script loaded from the sample folder, or a failed test.
void Load(CPatRec &pat, const char *name, int scopeA = 60, int scopeB = 0) {
    CTxt err;
    pat.SetFnDef(name);
    ASSERT_EQ(pat.Init(err, scopeA, scopeB), 0) << err.GetData();
    EXPECT_TRUE(err.IsEmpty());
}

std::string Txt(const CTxt &t) {
    return t.IsFilled() ? std::string(t.GetData()) : std::string();
}

TEST(PatRecStep, GrammarAndErrorTexts) {
    struct Case {
        const char *sLine;
        // 1 is a line without a step and 0 a parsed step. The negative codes name the word that
        // failed: -1 operation, -2 object, -3 condition, -4 time value, -5 a step reference used
        // as the object, -6 a step name already taken or, as a value, not defined.
        int iCode;
        const char *sErr;
        PatRecOp eOp = PatRecOpNone;
        PatRecObj eObj = PatRecObjNone;
        PatRecCond eCond = PatRecCondNone;
        std::vector<float> values = {};
    };
    // The table also pins details of the parser: error texts show the line trimmed and with tabs
    // as blanks, "For" and "Until" are passed over so that only 3 and 2 become values, a condition
    // without a value still parses, and 9:30 turns into 93000. The value $A reads 1e9 because that
    // step has not run yet.
    const Case cases[] = {
        {"; a comment", 1, "", PatRecOpNone, PatRecObjNone, PatRecCondNone, {}},
        {"  \t ", 1, "", PatRecOpNone, PatRecObjNone, PatRecCondNone, {}},
        {"\t ; indented comment", 1, "", PatRecOpNone, PatRecObjNone, PatRecCondNone, {}},
        {"Scan Value EQ 5", 0, "", PatRecOpScan, PatRecObjValue, PatRecCondEQ, {5}},
        {"scan value eq 5", 0, "", PatRecOpScan, PatRecObjValue, PatRecCondEQ, {5}},
        {"Scan Value = 5", -3, "Unknown Condition '5' in Scan Value = 5"},
        {"Check Foo", -2, "Unknown Object 'Foo' in Check Foo"},
        {"Foo Value > 1", -1, "Unknown Operation 'Foo' in Foo Value > 1"},
        {"\t Foo\tValue", -1, "Unknown Operation 'Foo' in Foo Value"},
        {"$A Calc Value + 1", -6, "Name '$A' already used in $A Calc Value + 1"},
        {"$a Calc Value + 1", -6, "Name '$a' already used in $a Calc Value + 1"},
        {"$TimeNow Check Value > 1", -6, "Name '$TimeNow' already used in $TimeNow Check Value > 1"},
        {"Calc $B + 1", -5, "Unknown Step Reference '$B' in Calc $B + 1"},
        {"Calc Value + $B", -6, "Name '$B' not defined in Calc Value + $B"},
        {"Check Time GE 25:00", -4, "Invalid Time Value in '25:00' in Check Time GE 25:00"},
        {"Check Value GT", 0, "", PatRecOpCheck, PatRecObjValue, PatRecCondGT, {}},
        {"Check Value Range 10 5", 0, "", PatRecOpCheck, PatRecObjValue, PatRecCondRange, {10, 5}},
        {"Calc $A / 2", 0, "", PatRecOpCalc, PatRecObjStepRef, PatRecCondDiv, {2}},
        {"Calc Value * $A", 0, "", PatRecOpCalc, PatRecObjValue, PatRecCondTimes, {1e9f}},
        {"Scan For Back Fwd PivotMin 3 Until 2", 0, "", PatRecOpScan, PatRecObjPivotMin,
         PatRecCondNone, {3, 2}},
        {"SetOutput 7", 0, "", PatRecOpSetOutput, PatRecObjNone, PatRecCondNone, {7}},
        {"TimeDifference $TimeNow 5", 0, "", PatRecOpTimeDifference, PatRecObjStepRef,
         PatRecCondNone, {5}},
        {"Check Time GE 9:30", 0, "", PatRecOpCheck, PatRecObjTime, PatRecCondGE, {93000}},
        {"Check Points >= 1.5e1", 0, "", PatRecOpCheck, PatRecObjPoints, PatRecCondGE, {15}},
    };
    CPatRec pat;
    CTxt err;
    // The cases rely on this one named step: some clash with $A or $a, others refer to it. The
    // case steps are parsed on their own and not added with AddStep, so $A stays step 0 for the
    // checks at the end.
    ASSERT_NE(pat.AddStep("$A Check Value > 10", 1, err), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sLine);
        CPatRecStep step;
        // Names are looked up through the owner, so it has to be set before the line is parsed.
        step.pOwner = &pat;
        EXPECT_EQ(step.InitFromTxt(c.sLine, err), c.iCode);
        EXPECT_EQ(Txt(err), c.sErr);
        if (c.iCode != 0) continue;
        EXPECT_EQ(step.eOp, c.eOp);
        EXPECT_EQ(step.eObj, c.eObj);
        EXPECT_EQ(step.eCond, c.eCond);
        ASSERT_EQ(step.GetNumObj(), static_cast<int>(c.values.size()));
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(step.GetFloatVal(static_cast<int>(i)), c.values[i]);
    }
    // Words of the grammar: flags, the referenced step, and a value that names a step.
    CPatRecStep pivot;
    pivot.pOwner = &pat;
    ASSERT_EQ(pivot.InitFromTxt("Scan Forward PivotMax 2", err), 0);
    // The line has no word for the bar scope: the pivot object brings that flag, and "Forward"
    // brings the other. The bar scope makes times in a pivot line count as bars.
    EXPECT_EQ(pivot.dwStepFlags, CPatRecStep::kForward | CPatRecStep::kBarScope);
    CPatRecStep ref;
    ref.pOwner = &pat;
    ASSERT_EQ(ref.InitFromTxt("$B Calc $a + $A", err), 0);
    EXPECT_EQ(Txt(ref.sName), "$B");
    // $a finds the step named $A, as names ignore case. The object is kept as a pointer to the
    // step, and so is the value below it, so no number is fixed when the line is parsed.
    EXPECT_EQ(ref.pRef, pat.GetPatRecStep(0));
    EXPECT_EQ(ref.GetVal(0)->GetValPtr(), pat.GetPatRecStep(0));
    EXPECT_EQ(ref.dwStepFlags, 0u);
}

TEST(PatRecStep, SecondsAndMinutesUnderTheBarScope) {
    struct Case {
        const char *sLine;
        int iScopeA, iScopeB;
        std::vector<float> values;
    };
    // With 60 s bars, 150 s is 2.5 bars and gives 2, while 30 s is half a bar and gives 1. A part
    // of a bar is therefore not rounded up, but the count does not fall below 1.
    const Case cases[] = {
        {"Scan PivotMin 5Min 30Sec", 60, 0, {5, 1}},        // 300 s and 30 s over 60 s bars
        {"Scan PivotMin 5min 150sec", 60, 0, {5, 2}},
        {"Check Value > 5Min", 60, 0, {300}},                // no bar scope: seconds
        {"Check Value > 30Sec", 60, 0, {30}},
        {"Scan PivotMax 10Min", 0, 900, {2}},                // 3 x 600 / 900 rounded
        {"Scan PivotMax 10Min", 0, 0, {1}},                  // no scope: the minimum
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sLine);
        CPatRec pat;
        // Init gets the scopes as arguments. AddStep is called here without it, so they are set by
        // hand before the line is parsed.
        pat.iScopeA = c.iScopeA;
        pat.iScopeB = c.iScopeB;
        CTxt err;
        CPatRecStep *step = pat.AddStep(c.sLine, 1, err);
        ASSERT_NE(step, nullptr) << err.GetData();
        ASSERT_EQ(step->GetNumObj(), static_cast<int>(c.values.size()));
        for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(step->GetFloatVal(static_cast<int>(i)), c.values[i]);
    }
}

TEST(PatRec, ScriptFolder) {
    CTxt folder;
    {
        ScopedLibrary lib("");
        CPatRec::GetDefFolder(folder);
        // GetExeDir fills a buffer of this fixed size. The result must hold a '/' and not end in
        // one: the erase below then drops the program's own folder, and would throw if no '/' were
        // found.
        char exe[kIniPathBufSize];
        GetExeDir(exe);
        std::string parent(exe);
        parent.erase(parent.rfind('/'));
        EXPECT_EQ(Txt(folder), parent + "/Definitions");
        // A script in the default folder.
        ASSERT_TRUE(kvt_test::WriteFileBytes(Drive().Path("Definitions/Default.txt"), "SetOutput 3\r\n"));
        CPatRec pat;
        Load(pat, "Default.txt");
        // The script has no condition, so its level 3 comes out on the first bar, whatever the
        // value.
        EXPECT_EQ(Feed(pat, {1}), std::vector<float>{3});
    }
    {
        ScopedLibrary lib("C:\\Scripts\\Patterns\\");
        // The return value is the length of the folder text. Backslashes become slashes and the
        // last separator goes, which leaves 19 characters: "C:" 2, "/Scripts" 8 and "/Patterns" 9.
        EXPECT_EQ(CPatRec::GetDefFolder(folder), 19);
        EXPECT_EQ(Txt(folder), "C:/Scripts/Patterns");
    }
    // Both guards have ended, so the sample folder is set again. The length matches only if
    // kScripts itself has no slash at its end.
    EXPECT_EQ(CPatRec::GetDefFolder(folder), static_cast<int>(kScripts.size()));
    // A name that is a file is taken as it stands, whatever the folder.
    CPatRec pat;
    Load(pat, (kScripts + "/OutputLevel.txt").c_str());
    EXPECT_EQ(pat.GetNumStep(), 2);
}

TEST(PatRec, InitFailures) {
    struct Case {
        const char *sName;
        std::string sErr;
        int iSteps;  // steps held afterwards
    };
    // Writing a file below it makes Folder.txt a directory, which gives the last check a script
    // name that exists but cannot be read as a file.
    ASSERT_TRUE(kvt_test::WriteFileBytes(Drive().Path("Lib/Folder.txt/inner.txt"), "Check Value > 1\n"));
    const std::string lib = Drive().Path("Lib");
    const Case cases[] = {
        {"missing.txt", "PatRecInit: Cannot open " + kScripts + "/missing.txt (No such file or directory)", 0},
        {"BadLine.txt", "Line#3: Unknown Object 'Foo' in Check Foo", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        CPatRec pat;
        pat.SetFnDef(c.sName);
        CTxt err;
        EXPECT_EQ(pat.Init(err, 60, 0), -1);
        EXPECT_EQ(Txt(err), c.sErr);
        EXPECT_EQ(pat.GetNumStep(), c.iSteps);
    }
    // The guard is set only after the loop, because the cases above expect kScripts in their error
    // text.
    ScopedLibrary scoped(lib);
    CPatRec pat;
    pat.SetFnDef("Folder.txt");
    CTxt err;
    EXPECT_EQ(pat.Init(err, 60, 0), -1);
    EXPECT_EQ(Txt(err), "PatRecInit: Cannot open " + lib + "/Folder.txt (Is a directory)");
    EXPECT_EQ(pat.GetNumStep(), 0);
}

TEST(PatRec, OutputsByLevelAndByLineNumber) {
    {
        CPatRec pat;
        Load(pat, "OutputLevel.txt");
        EXPECT_EQ(pat.bHasOutput, 1u);
        EXPECT_EQ(Feed(pat, {5, 12, 7}), (std::vector<float>{0, 5, 5}));
    }
    {
        CPatRec pat;
        Load(pat, "LineNumbers.txt");
        EXPECT_EQ(pat.bHasOutput, 0u);
        EXPECT_EQ(Feed(pat, {10, 60, -1, 200}), (std::vector<float>{4, 6, 0, 2}));
    }
    {
        CPatRec pat;  // the last line has no line break and still counts
        Load(pat, "NoBreak.txt");
        // ASSERT rather than EXPECT, because the next lines use step 1 through its pointer.
        ASSERT_EQ(pat.GetNumStep(), 2);
        EXPECT_EQ(pat.GetPatRecStep(1)->iLine, 3);
        EXPECT_EQ(Txt(pat.GetPatRecStep(1)->sSrc), "SetOutput 7");
        EXPECT_EQ(Feed(pat, {0, 2}), (std::vector<float>{0, 7}));
    }
    {
        CPatRec pat;  // steps of a second load are added; named steps then clash
        Load(pat, "LineNumbers.txt");
        Load(pat, "LineNumbers.txt");
        EXPECT_EQ(pat.GetNumStep(), 6);
        pat.SetFnDef("Cursor.txt");
        CTxt err;
        ASSERT_EQ(pat.Init(err, 60, 0), 0);
        // The first load of Cursor.txt put $Hi into this object, so the second stops at that name.
        // The unnamed steps of LineNumbers.txt could be loaded twice without a clash.
        EXPECT_EQ(pat.Init(err, 60, 0), -1);
        EXPECT_EQ(Txt(err), "Line#2: Name '$Hi' already used in $Hi Scan Value > 10");
    }
}

TEST(PatRec, ScanMovesTheCursorForTheNextStep) {
    CPatRec pat;
    // The script scans for a value above 10 and then checks that it is below 20. On the second
    // bar, 3 is no match, so the scan goes back to 15 and both steps pass: 3, the line of the last
    // step. From the third bar on it finds 25, the check fails and the line of the scan is left:
    // 2.
    Load(pat, "Cursor.txt");
    // 4 is below 20 too, but the Check reads the bar the Scan found.
    EXPECT_EQ(Feed(pat, {15, 3, 25, 4}), (std::vector<float>{3, 3, 2, 2}));
    const CPatRecStep *scan = pat.GetPatRecStep(0);
    // Bars count from 0. The scan's result and the cursor stay on bar 2, where 25 was found, while
    // the newest bar is 3.
    EXPECT_EQ(scan->iResultBar, 2);
    EXPECT_EQ(scan->fResult, 25);
    EXPECT_EQ(pat.iCursor, 2);
    EXPECT_EQ(pat.iCurBar, 3);
}

TEST(PatRec, TimeDifferences) {
    CPatRec pat;
    Load(pat, "TimeDiff.txt");
    EXPECT_EQ(Feed(pat, {1, 2, 3}), (std::vector<float>{6, 6, 7}));
    // The three bars lie at 10:00, 10:01 and 10:02, so first to newest is 2 x 60 = 120 seconds.
    EXPECT_EQ(pat.FindStepName("$Now")->fResult, 120);   // first bar to the newest
    EXPECT_EQ(pat.FindStepName("$Cur")->fResult, 0);     // first bar to the cursor
    EXPECT_EQ(pat.FindStepName("$Back")->fResult, 120);  // newest bar to the cursor
    // A reference to a step that never found a bar: no time difference.
    CPatRec none;
    CTxt err;
    ASSERT_NE(none.AddStep("$X Calc Value + 1", 1, err), nullptr);
    ASSERT_NE(none.AddStep("TimeDifferenceNow $X", 2, err), nullptr);
    EXPECT_EQ(Feed(none, {1}), std::vector<float>{1});
}

TEST(PatRec, TimeOfTheCursorBar) {
    CPatRec pat;
    CTxt err;
    ASSERT_NE(pat.AddStep("Check Time GE 9:30", 4, err), nullptr);
    // The output 4 is the line number handed to AddStep. 9:30:00 passes because GE includes the
    // limit; one second earlier fails. The second Feed adds a bar, and without a scan the check
    // reads the newest one.
    EXPECT_EQ(Feed(pat, {1}, 93000), std::vector<float>{4});
    EXPECT_EQ(Feed(pat, {1}, 92959), std::vector<float>{0});
}

TEST(PatRec, CalcResults) {
    struct Case {
        const char *sLine;
        float fOut;  // 5 passed, 0 failed
        float fResult;
    };
    // Each line runs on one bar with the value 7. A comparison stores 1 or 0 and passes either
    // way, so "LT 5" gives 0 and still goes on. A division by zero or a missing operand fails and
    // leaves the result at the empty value 1e9. Range computes nothing: it passes, but the result
    // stays empty. Points is 1 after one bar, so doubled it is 2.
    const Case cases[] = {
        {"Calc Value / 2", 5, 3.5f},      {"Calc Value / 0", 0, 1e9f},
        {"Calc Value > 5", 5, 1},         {"Calc Value LT 5", 5, 0},
        {"Calc Value EQ 7", 5, 1},        {"Calc Value - 10", 5, -3},
        {"Calc Value * 3", 5, 21},        {"Calc Value + 0.5", 5, 7.5f},
        {"Calc Value Range 1 9", 5, 1e9f}, {"Calc Value +", 0, 1e9f},
        {"Calc Value + $TimeNow", 0, 1e9f}, {"Calc $TimeCur + 1", 0, 1e9f},
        {"Calc Points * 2", 5, 2},        {"Calc ValueNow - 7", 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sLine);
        CPatRec pat;
        CTxt err;
        CPatRecStep *step = pat.AddStep(c.sLine, 5, err);
        ASSERT_NE(step, nullptr) << err.GetData();
        EXPECT_EQ(Feed(pat, {7}), std::vector<float>{c.fOut});
        EXPECT_EQ(step->fResult, c.fResult);
    }
}

TEST(PatRec, PivotsAndRanges) {
    CPatRec pat;
    // No steps are needed here: CalcPat still stores each value, and CheckPivot reads the stored
    // series.
    Feed(pat, {1, 3, 5, 4, 2});
    struct Pivot {
        int isMin, bar, left, right, expect;
    };
    // A side may be one bar short, but not two. Bar 2 has two bars on its left, so asking for 3
    // passes and asking for 4 fails. Bar 4 has none on its right, so 1 passes and 2 fails.
    const Pivot pivots[] = {
        {0, 2, 2, 2, 1}, {1, 2, 2, 2, 0}, {0, 2, 3, 2, 1},  // L 3 at bar 2: bars 1 and 0 do
        {0, 2, 4, 2, 0}, {0, 2, 2, 3, 1}, {0, 2, 2, 4, 0},  // too few on one side
        {1, 4, 2, 2, 0}, {1, 4, 2, 1, 1}, {1, 0, 1, 1, 1},  // ends of the series
        {0, 3, 1, 1, 0}, {1, 0, 0, 0, 1},
    };
    for (const Pivot &p : pivots) {
        SCOPED_TRACE(testing::Message() << p.isMin << " " << p.bar << " " << p.left << " " << p.right);
        EXPECT_EQ(pat.CheckPivot(p.isMin, p.bar, p.left, p.right), p.expect);
    }
    // An empty value ends a side.
    CPatRec gap;
    Feed(gap, {1, 1e9f, 3, 5, 4});
    // Left of the 5 at bar 3 only the 3 counts, because the empty bar 1 stops the walk before it
    // reaches the 1. One bar is enough when 2 are asked for, but not for 3.
    EXPECT_EQ(gap.CheckPivot(0, 3, 3, 1), 0);
    EXPECT_EQ(gap.CheckPivot(0, 3, 2, 1), 1);

    // A pivot scan, the time check at the pivot, and a level that names the step.
    CPatRec script;
    Load(script, "Pivot.txt");
    EXPECT_EQ(Feed(script, {1, 3, 5, 4}, 93000), (std::vector<float>{0, 3, 5, 5}));
    EXPECT_EQ(script.GetPatRecStep(2)->fResult, -95);

    struct Range {
        const char *sLine;
        std::vector<float> values;
        std::vector<float> outputs;
    };
    // The bounds may come in either order and belong to the range: 5 and 10 pass "Range 10 5" and
    // fail NoRange. With a single bound both conditions fail, so NoRange is not simply the reverse
    // of Range. An arithmetic condition does not pass in a Check.
    const Range ranges[] = {
        {"Check Value Range 10 5", {5, 7.5f, 10, 4.9f, 10.1f}, {1, 1, 1, 0, 0}},
        {"Check Value NoRange 10 5", {5, 7.5f, 10, 4.9f, 10.1f}, {0, 0, 0, 1, 1}},
        {"Check Value Range 10", {5, 10, 11}, {0, 0, 0}},
        {"Check Value NoRange 10", {5, 10, 11}, {0, 0, 0}},
        {"Check Value + 1", {5}, {0}},
    };
    for (const Range &r : ranges) {
        SCOPED_TRACE(r.sLine);
        CPatRec p;
        CTxt err;
        ASSERT_NE(p.AddStep(r.sLine, 1, err), nullptr);
        EXPECT_EQ(Feed(p, r.values), r.outputs);
    }
}

TEST(PatRec, LogLinesByVerbosity) {
    using kvt_test::LoggedTexts;
    CPatRec pat;
    Load(pat, "Cursor.txt");
    kvt_test::ClearLoggedLines();
    Feed(pat, {15});
    EXPECT_TRUE(LoggedTexts("PatRec").empty());
    pat.iVerbose = 3;
    // One bar was fed before, so the new ones are numbered 1 and 2, while the clock starts again
    // at 10:00. For the value 3 the scan moves the cursor back from bar 2 to 1, where 25 then
    // fails the check.
    Feed(pat, {25, 3});
    const std::vector<std::string> expected = {
        "PatRec[    1] Time=100000, Val=    0.0000/25.0000/0.0000 -------- (Cursor.txt)",
        "Cursor[    1] Move 1->1",
        "PatRec[    1] PASS Step[ 0] Line 2, ($Hi Scan Value > 10)",
        "PatRec[    1] FAIL Step[ 1] Line 3, (\tCheck Value LT 20)",
        "PatRec[    2] Time=100100, Val=    0.0000/3.0000/0.0000 -------- (Cursor.txt)",
        "Cursor[    2] Move 2->1",
        "PatRec[    2] PASS Step[ 0] Line 2, ($Hi Scan Value > 10)",
        "PatRec[    2] FAIL Step[ 1] Line 3, (\tCheck Value LT 20)",
    };
    EXPECT_EQ(LoggedTexts("PatRec"), expected);
    kvt_test::ClearLoggedLines();
    pat.iVerbose = 1;
    // The level starts at 2, the line of the scan that passed last. Setting the empty value 1e9
    // afterwards logs nothing, so just this change and the pivot, 25 above the 15 before it, leave
    // a line.
    pat.SetOutputLevel(4);
    pat.SetOutputLevel(1e9f);
    pat.CheckPivot(0, 1, 1, 0);
    EXPECT_EQ(LoggedTexts("PatRec"),
              (std::vector<std::string>{"Output[    2] 2 ->4", "Pivot Found at [   1] Val=25.0000"}));
}

}  // namespace
