// The Zentor indicator as a trading platform meets it through the loaded library:
// instances shared by their ID, the error table with the texts written into the
// caller's buffer, restarts when the bar number goes back, failed host operations
// and their rebinding, handles, and a whole bar series played bar by bar.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Indicators/CalcPack.h"
#include "tests/Nivrel/BarSeries.h"
#include "tests/Nivrel/FakeStudy.h"
#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CFakeStudy;
using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;
using kvt_nivrel_test::EHostOp;
using kvt_nivrel_test::kPointerPrefix;

class NivrelZentor : public CHostTest {
  protected:
    // Lines of the library's log that contain part.
    std::vector<std::string> LogLinesWith(const std::string &part) const {
        std::vector<std::string> found;
        for (const std::string &line : Lines(LogText())) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }
    // The text of a log line after its channel and time columns.
    static std::string Message(const std::string &line) {
        const size_t bar = line.find('|', 17);
        return bar == std::string::npos ? line : line.substr(bar + 1);
    }
};

// A context of the platform's own interface: it knows the platform's ID, not ours,
// and counts every call of an operation beyond the three of the base interface.
class CForeignContext : public kvt_nivrel_test::CFakeObject<IHostContext> {
  public:
    int KVT_HOST_CALL GetMaxBarsBack(int *) override { return Used(); }
    int KVT_HOST_CALL GetCurrentBar(int, int *) override { return Used(); }
    int KVT_HOST_CALL GetVariable(const char *, IHostArray **) override { return Used(); }
    int KVT_HOST_CALL GetUpTicks(int, IHostSeries **) override { return Used(); }
    int KVT_HOST_CALL GetDownTicks(int, IHostSeries **) override { return Used(); }
    int nUsed = 0;

  private:
    int Used() {
        ++nUsed;
        return kHostFail;
    }
    const SHostIid &OwnIid() const override { return kIidHostContext; }
};

TEST_F(NivrelZentor, ForeignContextIsRefusedBeforeAnyUse) {
    if (RunInHost()) return;
    CForeignContext foreign;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        char buffer[kZentorBufferSize] = "Key";
        EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 2, buffer, &foreign, 0), -9);
        EXPECT_STREQ(buffer, "Key");
        EXPECT_EQ(foreign.nUsed, 0);
        EXPECT_EQ(foreign.Refs(), 1);
    }
    EXPECT_TRUE(LogLinesWith("Added new Zentor Instance").empty());
}

TEST_F(NivrelZentor, InstancesAreSharedByTheirIdWithoutRegardToCase) {
    if (RunInHost()) return;
    CFakeStudy study;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        char buffer[kZentorBufferSize] = "Key";
        EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 2, buffer, &study, 0), 0);
        EXPECT_STREQ(buffer, "Key");  // not written on success
        std::strcpy(buffer, "KEY");
        study.iCurrentBar = 2;
        EXPECT_EQ(lib.KVT_Zentor("zEN", 1, 2, buffer, &study, 0), 0);
        EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 3, buffer, &study, 0), 0);
        EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 2, nullptr, &study, 0), 0);  // key text ""
        // Each of the three instances holds one reference to the array and to each
        // series (released at unload); the context is not kept.
        EXPECT_EQ(study.array.Refs(), 1 + 3);
        EXPECT_EQ(study.upTicks.Refs(), 1 + 3);
        EXPECT_EQ(study.Refs(), 1);
        // The first instance binds once; the name asked for is "arrZentor".
        EXPECT_EQ(study.arrAskedNames, std::vector<std::string>(3, "arrZentor"));

        float r = 0;
        EXPECT_EQ(lib.KVT_ZentorCalc(1, 300, 100, 1, &r), 0);
        EXPECT_EQ(lib.KVT_ZentorCalc(3, 300, 100, 1, &r), 0);
        r = 7;
        for (int handle : {0, 4, -1, INT_MIN, INT_MAX}) {
            EXPECT_EQ(lib.KVT_ZentorCalc(handle, 300, 100, 1, &r), -1) << handle;
        }
        EXPECT_EQ(r, 7);
        EXPECT_EQ(lib.KVT_ZentorCalc(1, 300, 100, 1, nullptr), -1);
    }
    EXPECT_EQ(study.array.Refs(), 1);
    EXPECT_EQ(study.upTicks.Refs(), 1);
    EXPECT_EQ(study.downTicks.Refs(), 1);

    const std::vector<std::string> added = LogLinesWith("Added new Zentor Instance");
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(Message(added[0]).rfind(
                  std::string("Added new Zentor Instance: ID=Key/Zen/1/2, Idx=0, Zentor=") +
                      kPointerPrefix,
                  0),
              0u)
        << added[0];
    EXPECT_NE(added[1].find("ID=KEY/Zen/1/3, Idx=1"), std::string::npos) << added[1];
    EXPECT_NE(added[2].find("ID=/Zen/1/2, Idx=2"), std::string::npos) << added[2];
    EXPECT_EQ(added[0].rfind("ZentorMgr       |", 0), 0u);
    EXPECT_EQ(LogLinesWith(std::string("pELVal=") + kPointerPrefix).size(), 3u);
    EXPECT_EQ(LogLinesWith(std::string("KVT_ZentorCalc1 pZentor=") + kPointerPrefix).size(), 4u);
}

TEST_F(NivrelZentor, NumberedErrorsWriteTheirTextIntoTheBuffer) {
    if (RunInHost()) return;
    struct Case {
        const char *sName;
        void (*setUp)(CFakeStudy &);
        int iResult;
        const char *sText;
    };
    const Case cases[] = {
        {"NoArray", [](CFakeStudy &s) { s.bHasArray = false; }, -6,
         "KVT_UT64 Error#6 occured - arrZentor missing"},
        {"TwoDimensions", [](CFakeStudy &s) { s.array.nDims = 2; }, -7,
         "KVT_UT64 Error#7 occured - arrZentor dimensions wrong"},
        {"NineElements", [](CFakeStudy &s) { s.array.arrElements.resize(9); }, -8,
         "KVT_UT64 Error#8 occured - arrZentor Size wrong"},
        {"NoUpTicks", [](CFakeStudy &s) { s.bHasUpTicks = false; }, -3,
         "KVT_UT64 Error#3 occured - UpTicks missing"},
        {"NoDownTicks", [](CFakeStudy &s) { s.bHasDownTicks = false; }, -4,
         "KVT_UT64 Error#4 occured - DownTicks missing"},
    };
    CFakeStudy studies[5];
    CFakeStudy other;  // outlives the library, which releases its bindings at unload
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        int n = 0;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.sName);
            CFakeStudy &study = studies[n];
            c.setUp(study);
            char buffer[kZentorBufferSize];
            std::snprintf(buffer, sizeof buffer, "K%d", n++);
            EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 2, buffer, &study, 0), c.iResult);
            EXPECT_STREQ(buffer, c.sText);
            // A refused array is not kept: the next call asks again.
            const int asked = study.ops.Calls(EHostOp::kVariable);
            std::snprintf(buffer, sizeof buffer, "K%d", n - 1);
            EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 2, buffer, &study, 0), c.iResult);
            const bool bArrayKept = c.iResult == -3 || c.iResult == -4;
            EXPECT_EQ(study.ops.Calls(EHostOp::kVariable), asked + (bArrayKept ? 0 : 1));
            EXPECT_EQ(study.array.Refs(), bArrayKept ? 2 : 1);
        }

        // A missing name, a missing context: nothing is read or created.
        char buffer[kZentorBufferSize] = "K";
        EXPECT_EQ(lib.KVT_Zentor(nullptr, 1, 2, buffer, &other, 0), -2);
        EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 2, buffer, nullptr, 0), -9);
        EXPECT_STREQ(buffer, "K");
        int calls = 0;
        for (int c : other.ops.arrCalls) calls += c;
        EXPECT_EQ(calls, 0);

        // A key text of the whole buffer is read up to 1023 characters, and the ID
        // of an error text is cut to the buffer.
        std::memset(buffer, 'k', sizeof buffer);  // no terminator
        other.bHasDownTicks = false;
        EXPECT_EQ(lib.KVT_Zentor("Zen", 1, 2, buffer, &other, 0), -4);
        EXPECT_STREQ(buffer, "KVT_UT64 Error#4 occured - DownTicks missing");
    }
    const std::vector<std::string> errors = LogLinesWith("sendError: ");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("UTC             |", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("c|sendError: KVT_UT64 Error#6 occured - arrZentor missing"),
              std::string::npos)
        << errors[0];  // level 3
    // The ID is cut to 1023 characters: nothing of the name is left in it.
    EXPECT_EQ(LogLinesWith("ID=" + std::string(1023, 'k') + ", Idx=").size(), 1u);
    EXPECT_EQ(LogLinesWith("(ID=" + std::string(1023, 'k') + ")").size(), 1u);
    EXPECT_EQ(LogLinesWith(std::string(1024, 'k')).size(), 0u);
}

TEST_F(NivrelZentor, BarNumberGoingBackRestartsTheInstance) {
    if (RunInHost()) return;
    CFakeStudy study;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        char buffer[kZentorBufferSize] = "R";
        study.iMaxBarsBack = 10;
        study.SetParams(3, 2, 4);
        for (int bar = 1; bar <= 3; ++bar) {
            study.iCurrentBar = bar;
            EXPECT_EQ(lib.KVT_Zentor("Zen", 0, 0, buffer, &study, 0), 0);
        }
        float r = 0;
        EXPECT_EQ(lib.KVT_ZentorCalc(1, 0, 0, 4, &r), 0);
        EXPECT_EQ(r, 1);                                       // no volume at all: ratio 1, raw +1
        EXPECT_EQ(lib.KVT_ZentorCalc(1, 300, 100, 4, &r), 0);  // average (0 + 400) / 2
        EXPECT_FLOAT_EQ(r, (1 - 100.0f / 300) * 2);
        // Parameters change only at a restart; the same bar again is no restart.
        study.SetParams(6.9f, 1, 1);
        EXPECT_EQ(lib.KVT_Zentor("Zen", 0, 0, buffer, &study, 0), 0);
        EXPECT_EQ(lib.KVT_ZentorCalc(1, 100, 300, 1, &r), 0);  // average (400 + 400) / 2
        EXPECT_FLOAT_EQ(r, -(1 - 100.0f / 300));
        study.iCurrentBar = 1;  // the platform recalculates the study
        EXPECT_EQ(lib.KVT_Zentor("Zen", 0, 0, buffer, &study, 0), 0);
        EXPECT_EQ(lib.KVT_ZentorCalc(1, 100, 300, 1, &r), 0);  // VolLen 1 now
        EXPECT_FLOAT_EQ(r, -(1 - 100.0f / 300));
        EXPECT_EQ(lib.KVT_ZentorCalc(1, 100, 700, 1, &r), 0);
        EXPECT_FLOAT_EQ(r, 100.0f / 700 - 1);
        // Texts that read as numbers are taken, a non-finite element reads as 0.
        study.array.arrElements[2] = CHostValue::Text(" 12 ");
        study.array.arrElements[3] = CHostValue::Double(1e300);
        study.array.arrElements[4] = CHostValue();
        study.iCurrentBar = 0;
        EXPECT_EQ(lib.KVT_Zentor("Zen", 0, 0, buffer, &study, 0), -9);
        study.array.arrElements[3] = CHostValue::Single(INFINITY);
        study.array.arrElements[4] = CHostValue::Bool(true);
        study.iCurrentBar = -1;
        EXPECT_EQ(lib.KVT_Zentor("Zen", 0, 0, buffer, &study, 0), 0);
        EXPECT_EQ(study.upTicks.iLastBarsAgo, 0);
        EXPECT_EQ(study.ops.Calls(EHostOp::kUpValue), 7);
        EXPECT_EQ(study.ops.Calls(EHostOp::kDownValue), 7);
    }
    const std::vector<std::string> starts = LogLinesWith("Starting Zentor Manager");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(Message(starts[0]),
              "Starting Zentor Manager (Ver=1.2b Nov 13 2015 09:05:05) for ID=R/Zen/0/0, "
              "Bar=-1 -> 10, AvgLen=3, VolLen=2, Style=4");
    EXPECT_EQ(Message(starts[1]),
              "Starting Zentor Manager (Ver=1.2b Nov 13 2015 09:05:05) for ID=R/Zen/0/0, "
              "Bar=12 -> 10, AvgLen=6, VolLen=1, Style=1");
    // 1e300 does not fit a single: the element cannot be read, the call fails
    // (the next one rebinds and restarts).
    EXPECT_EQ(
        LogLinesWith(std::string("Internal Error occured (g_ZentorMgr=") + kPointerPrefix).size(),
        1u);
    EXPECT_EQ(Message(starts[2]),
              "Starting Zentor Manager (Ver=1.2b Nov 13 2015 09:05:05) for ID=R/Zen/0/0, "
              "Bar=10 -> 8, AvgLen=12, VolLen=0, Style=-1");
}

TEST_F(NivrelZentor, FailedHostOperationsGiveMinusNineAndRebind) {
    if (RunInHost()) return;
    const EHostOp ops[] = {EHostOp::kVariable,    EHostOp::kArrayDims, EHostOp::kArraySize,
                           EHostOp::kUpTicks,     EHostOp::kDownTicks, EHostOp::kMaxBarsBack,
                           EHostOp::kCurrentBar,  EHostOp::kUpValue,   EHostOp::kDownValue,
                           EHostOp::kArraySelect, EHostOp::kArrayValue};
    CFakeStudy study;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        char buffer[kZentorBufferSize] = "F";
        int n = 0;
        for (EHostOp op : ops) {
            SCOPED_TRACE(n);
            const std::string name = "Zen" + std::to_string(n++);  // an instance of its own
            const int held = study.array.Refs();
            study.ops.SetFail(op, true);
            EXPECT_EQ(lib.KVT_Zentor(name.c_str(), 0, 0, buffer, &study, 0), -9);
            EXPECT_STREQ(buffer, "F");
            // What the instance had bound was released and dropped.
            EXPECT_EQ(study.array.Refs(), held);
            EXPECT_EQ(study.upTicks.Refs(), held);
            EXPECT_EQ(study.downTicks.Refs(), held);
            study.ops.SetFail(op, false);
            const int asked = study.ops.Calls(EHostOp::kVariable);
            EXPECT_EQ(lib.KVT_Zentor(name.c_str(), 0, 0, buffer, &study, 0), 0);
            EXPECT_EQ(study.ops.Calls(EHostOp::kVariable), asked + 1);
            EXPECT_EQ(study.array.Refs(), held + 1);
            EXPECT_EQ(study.downTicks.Refs(), held + 1);
        }
        // An element that is no number fails the same way, and the bound instance
        // lets go of its bindings.
        const int held = study.array.Refs();
        study.array.arrElements[3] = CHostValue::Text("ten");
        EXPECT_EQ(lib.KVT_Zentor("Zen0", 0, 0, buffer, &study, 0), -9);
        EXPECT_EQ(study.array.Refs(), held - 1);
        EXPECT_EQ(study.upTicks.Refs(), held - 1);
    }
    EXPECT_EQ(study.array.Refs(), 1);
    const std::vector<std::string> failures = LogLinesWith("Internal Error occured");
    ASSERT_EQ(failures.size(), std::size(ops) + 1);
    for (const std::string &line : failures) {
        EXPECT_EQ(line.rfind("ZentorMgr       |", 0), 0u) << line;
        EXPECT_NE(line.find(std::string("a|Internal Error occured (g_ZentorMgr=") + kPointerPrefix),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(std::string(", pZentor=") + kPointerPrefix), std::string::npos) << line;
    }
}

// The whole series bar by bar, as a platform plays a study, with a recalculation
// from bar 1 halfway; the results are those of the same stacks driven straight.
TEST_F(NivrelZentor, BarSeriesPlayedBarByBar) {
    if (!InHost()) {
        ASSERT_TRUE(
            kvt_test::WriteFileBytes(Path("Platform/Host.ini"), "[RELEASE]\r\nWriteLog=NO\r\n"));
        ASSERT_EQ(RunHost("Platform/Host"), 0);
        EXPECT_FALSE(std::filesystem::exists(Path("Database/DALMO")));
        return;
    }
    const std::vector<kvt_nivrel_test::SBar> bars = kvt_nivrel_test::MakeBarSeries(25);
    ASSERT_EQ(bars.size(), 100000u);
    CFakeStudy study;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    study.iMaxBarsBack = 50;
    study.SetParams(14, 20, 2);
    char buffer[kZentorBufferSize] = "S";
    CalcPack vol;
    int currentBar = 0;
    size_t mismatches = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        const float up = float(bars[i].iUpTicks);
        const float down = float(bars[i].iDownTicks);
        if (i == bars.size() / 2) currentBar = 0;
        study.SetBar(++currentBar, up, down);
        ASSERT_EQ(lib.KVT_Zentor("Zen", 0, 0, buffer, &study, 0), 0);
        if (currentBar == 1) vol.Init(20);
        float r = 0;
        ASSERT_EQ(lib.KVT_ZentorCalc(1, up, down, 2, &r), 0);

        const float total = up + down;
        vol.AddMa(total);
        const float ratio = vol.fValue > 0 ? total / vol.fValue : 1.0f;
        const float raw =
            up >= down ? (up > 0 ? 1 - down / up : 1.0f) : (down > 0 ? up / down - 1 : -1.0f);
        const float expected = raw * ratio;
        if (std::memcmp(&r, &expected, sizeof r) != 0 && mismatches++ < 5) {
            ADD_FAILURE() << "bar " << i << ": " << r << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(study.ops.Calls(EHostOp::kVariable), 1);
}

}  // namespace
