// Tests of the demo director: the split of script lines, ADD items with their
// entries, sizes, targets and stops, UPD, the build and the steps with their
// rewind, messages and pause (driven without a thread through a fake sleeper and
// message sink), the generated price path, the files it writes, the program's
// own script, and the director thread's start and stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Text/TxtArray.h"
#include "Platform/Clock.h"
#include "Platform/MessageBox.h"
#include "Platform/ProgramPath.h"
#include "Quandrel/DemoScript.h"
#include "Quandrel/Portfolio.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace fs = std::filesystem;
using kvt_test::TempDrive;

namespace {

// The initializer of this namespace-scope constant makes the call during static initialization, so
// it is done before the tests of this file run. The value itself is not read here.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("DemoDirectorTest");

// Records the waits and boxes; Sleep answers false once stopAfter sleeps are over.
class CFakeDemoEnvironment : public CKVTPortfolio::CDemoEnvironment {
  public:
    bool Sleep(int ms) override {
        // The wait is recorded before the callback and the answer, so onSleep already counts the
        // current wait in sleeps.size(), and the wait that is refused stays in the list too. With
        // stopAfter = 3, waits 1 to 3 answer true, the 4th answers false, and sleeps ends with
        // four entries.
        sleeps.push_back(ms);
        if (onSleep) onSleep();
        return stopAfter < 0 || static_cast<int>(sleeps.size()) <= stopAfter;
    }
    void ShowMessage(const char *text) override { boxes.push_back(text); }

    std::vector<int> sleeps;
    std::vector<std::string> boxes;
    // A negative value never refuses a wait; 0 would refuse the first one.
    int stopAfter = -1;
    std::function<void()> onSleep;
};

// Each test gets a fresh drive, fake environment and portfolio, while the clock, the message sink
// and the log are process-wide. SetUp and TearDown therefore have to set and undo them around
// every test.
class DemoDirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char ini[kIniPathBufSize];
        GetIniFile(ini);
        std::error_code ec;
        // Settings left by an earlier test must not leak into this one. The overload with an error
        // code is used because the file is often absent, which must not throw.
        fs::remove(ini, ec);
        kvt_test::ClearLoggedLines();
        kvt::SetMessageSink([](const kvt::MsgRequest &) { return kvt::EMsgAnswer::kOk; });
        // The fixed date decides the name of the day's demo portfolio, which a test below expects
        // as Demo_20240305.quma.
        kvt::SetFixedClock(kvt_test::LocalTimePoint(2024, 3, 5, 9, 30, 0));
        m_portfolio = std::make_unique<CKVTPortfolio>();
        m_portfolio->SetDemoEnvironment(&m_env);
    }
    void TearDown() override {
        // The portfolio goes first, so whatever its destructor does still meets the fixed clock
        // and the message sink of the test.
        m_portfolio.reset();
        kvt::ClearFixedClock();
        kvt::SetMessageSink(nullptr);
    }

    // Loads script (lines joined by CR LF) as the demo script.
    void Script(const std::vector<std::string> &lines) {
        std::string text;
        for (const std::string &l : lines) text += l + "\r\n";
        ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Demo.txt"), text));
        CTxt msg;
        // A failed ASSERT in a helper leaves only the helper, not the calling test, which would
        // then run on with whatever script was loaded before.
        ASSERT_GE(m_portfolio->LoadDemoScript(nullptr, msg), 2) << TxtStr(msg);
    }
    CKVTPosition *Pos(int i) { return m_portfolio->GetPosition(i); }
    std::string Data(const std::string &rel) const {
        return kvt_test::ReadFileBytes(m_drive.Path("Database/QUMA/" + rel));
    }

    // Members are destroyed in reverse order. The portfolio is given a pointer to m_env, so it has
    // to be declared after m_env, and after the drive whose files it uses.
    TempDrive m_drive;
    CFakeDemoEnvironment m_env;
    std::unique_ptr<CKVTPortfolio> m_portfolio;
};

}  // namespace

// The first colon ends the name, so later colons stay in the arguments ("Time: 10:30 now"). Names
// lose the blanks on both sides, arguments only the trailing ones, and parts that are blank
// between semicolons give no command. There is no comment syntax: the text after a leading
// semicolon becomes a command name.
TEST(DemoScript, LinesSplitIntoCommandsWithTheirArguments) {
    struct Case {
        const char *line;
        std::vector<std::pair<std::string, std::string>> commands;
    } cases[] = {
        {"ADD:Sym=A,Entry=5", {{"ADD", "Sym=A,Entry=5"}}},
        {"  upd : A=1 , B=+5 ;; INIT ; ", {{"upd", " A=1 , B=+5"}, {"INIT", ""}}},
        {"MSG:Time: 10:30 now", {{"MSG", "Time: 10:30 now"}}},
        {"\tDEMO\t;MSG:", {{"DEMO", ""}, {"MSG", ""}}},
        {"; a comment", {{"a comment", ""}}},
        {"", {}},
        {" ; ;", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<SDemoCommand> commands;
        // The count is asserted, not just expected, because the loop below uses the same index for
        // c.commands.
        ASSERT_EQ(SplitDemoCommands(c.line, commands), static_cast<int>(c.commands.size()));
        for (size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(std::string(TxtStr(commands[i].sName)), c.commands[i].first);
            EXPECT_EQ(std::string(TxtStr(commands[i].sArgs)), c.commands[i].second);
        }
    }
    std::vector<SDemoCommand> none;
    EXPECT_EQ(SplitDemoCommands(nullptr, none), 0);

    struct Offset {
        const char *text;
        double x;
    } offsets[] = {
        {"+%2", 1.0}, {"-$1", -1.0}, {"+2%", 2.0}, {"-%10", -5.0}, {"", 0.0},
        {"+", 0.0},   {"-", 0.0},    {"+$2.5", 2.5}, {"+inf", 0.0},
    };
    // Offsets are read against a base of 50. A percent sign in front takes a share of it (+%2 is
    // 50 * 2 / 100 = 1), while one behind the number is ignored (+2% is plain 2). A sign without a
    // number and an infinite value both give 0.
    for (const Offset &o : offsets) {
        SCOPED_TRACE(o.text);
        EXPECT_DOUBLE_EQ(ReadDemoOffset(o.text, 50.0), o.x);
    }
}

TEST_F(DemoDirectorTest, AddLinesMakePositionsAsTheScriptSays) {
    // German number format uses a decimal comma, yet prices such as 38.5 and 41.25 must still be
    // read with a point.
    kvt_test::CScopedGermanLocale german;
    struct Case {
        const char *line;
        const char *symbol;
        int shares;
        double entry, current, target, stop;
        const char *desc;
    } cases[] = {
        {"ADD:Sym=aaa,Dir=S,Entry=50,Size=$1000,Target=%10,Stop=%5", "AAA", -19, 50, 50, 45, 52.5, ""},
        {"ADD:Sym=aaa,Entry=50,Size=$1000,Target=%10,Stop=%5", "AAA", 21, 50, 50, 55, 47.5, ""},
        {"ADD:Sym=B,Entry=50+%2,Size=10", "B", 10, 50, 49, 0, 0, ""},
        {"ADD:Sym=B,Entry=50-$1,Size=-10.7", "B", 10, 50, 51, 0, 0, ""},
        {"ADD:Sym=B,Entry=50+2%,Dir=short", "B", 0, 50, 48, 0, 0, ""},
        {"ADD:Sym=B,Dir=S,Entry=50+2,Size=3", "B", -3, 50, 52, 0, 0, ""},
        {"ADD:Sym=C,Entry=40,Size=,Target=,Stop=", "C", 251, 40, 40, 41.2, 39.2, ""},
        {"ADD:Sym=C,Dir=S,Entry=40,Target=38.5,Stop=41.25", "C", 0, 40, 40, 38.5, 41.25, ""},
        {"ADD: Sym = D , Entry = 1 0 , Desc = Apple Inc , Color=red", "D", 0, 10, 10, 0, 0, "AppleInc"},
        {"ADD:Size=$100,Sym=E,Entry=20", "E", 1, 20, 20, 0, 0, ""},
        // Sizes beyond the int range are held to it (found by fuzzing).
        {"ADD:Sym=F,Dir=S,Entry=50,Size=$1e30", "F", -2147483647, 50, 50, 0, 0, ""},
        {"ADD:Sym=F,Entry=50,Size=1e30", "F", 2147483647, 50, 50, 0, 0, ""},
    };
    // Items take effect from left to right. With Dir=S first, Entry=50+2 puts the current price at
    // 52, but Entry=50+2% before Dir=short gives 48, as for a long position. Size=$100 ahead of
    // Entry finds no price yet and gives 1 share. Dollar sizes are the signed quotient plus one:
    // 1000 / 50 gives 21 long and -19 short, and an empty Size counts as $10000, so 10000 / 40 + 1
    // = 251.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Script({c.line, "INIT"});
        ASSERT_EQ(m_portfolio->DemoBuild(2), 0);
        // The portfolio is reused for all cases, so a count of 1 also shows that a build drops the
        // positions of the one before.
        ASSERT_EQ(m_portfolio->GetPositionCount(), 1);
        CKVTPosition *pos = Pos(0);
        EXPECT_STREQ(TxtStr(pos->m_sSymbol), c.symbol);
        EXPECT_EQ(pos->m_iShares, c.shares);
        EXPECT_DOUBLE_EQ(pos->m_dEntry, c.entry);
        // The base remains the entry price even where an offset has moved the current price away
        // from it.
        EXPECT_DOUBLE_EQ(pos->m_dDemoBase, c.entry);
        EXPECT_DOUBLE_EQ(pos->m_dCurrent, c.current);
        // Targets and stops may come from percentages, so they are compared with a tolerance: an
        // empty Target gives 40 + 3 % = 41.2, an empty Stop 40 - 2 % = 39.2.
        EXPECT_NEAR(pos->m_dTarget, c.target, 1e-9);
        EXPECT_NEAR(pos->m_dStop, c.stop, 1e-9);
        EXPECT_STREQ(TxtStr(pos->m_sDescription), c.desc);
    }
}

TEST_F(DemoDirectorTest, FailingAddsAreLoggedSkippedAndTouchNoFileOutsideTheQuotes) {
    // This file lies where the symbol "../x" would lead from the Quotes folder, so its survival
    // shows that the symbol was rejected before any deletion.
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/x.txt"), "keep"));
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Quotes/OLD.txt"), "5T\r\n"));
    Script({"ADD:", "ADD:Sym=../x,Entry=5", "ADD:Sym=NOP,Entry=abc", "ADD:Sym=NOP,Entry=-5",
            "ADD:Sym=OLD,Entry=5,Size=1", "INIT"});
    m_portfolio->DemoBuild(2);
    ASSERT_EQ(m_portfolio->GetPositionCount(), 1);
    EXPECT_STREQ(TxtStr(Pos(0)->m_sSymbol), "OLD");
    // The entry deletes the symbol's old quote file; the bad symbol deleted nothing.
    EXPECT_FALSE(fs::exists(m_drive.Path("Database/QUMA/Quotes/OLD.txt")));
    EXPECT_EQ(Data("x.txt"), "keep");
    std::vector<std::string> errors;
    // The same log topic carries other lines as well, so only those that start with the error
    // prefix are kept; rfind with position 0 is a starts-with test.
    for (const std::string &t : kvt_test::LoggedTexts("Portfolio")) {
        if (t.rfind("Add Error: ", 0) == 0) errors.push_back(t);
    }
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Add Error:  Missing data items (0) ()");
    // The message shows the symbol in upper case, but the arguments in brackets as the script
    // wrote them.
    EXPECT_EQ(errors[1], "Add Error: Invalid character '/' in Symbol: ../X (Sym=../x,Entry=5)");
    EXPECT_EQ(errors[2], "Add Error: Price missing for NOP (abc) (Sym=NOP,Entry=abc)");
    EXPECT_EQ(errors[3], "Add Error: Price missing for NOP (-5) (Sym=NOP,Entry=-5)");
}

TEST_F(DemoDirectorTest, UpdateLinesSetPricesOfEveryPositionOfTheSymbol) {
    Script({"ADD:Sym=A,Entry=10,Size=1", "ADD:Sym=a,Entry=20,Size=2", "ADD:Sym=B,Entry=5,Size=1",
            "INIT", "UPD:a=11.5, B=+50", "UPD:A=-100,NONE=3,X"});
    m_portfolio->DemoBuild(2);
    // A step returns the number of items in its line, not of positions changed: two items here
    // although three positions move, and three below although NONE and X match nothing.
    EXPECT_EQ(m_portfolio->DemoStep(), 2);
    EXPECT_DOUBLE_EQ(Pos(0)->m_dCurrent, 11.5);
    EXPECT_DOUBLE_EQ(Pos(1)->m_dCurrent, 11.5);
    EXPECT_DOUBLE_EQ(Pos(2)->m_dCurrent, 5.5);  // +50 moves by one hundredth of 50
    EXPECT_EQ(m_portfolio->DemoStep(), 3);
    // -100 is a move of 100 hundredths down from the present price, so 11.5 becomes 10.5.
    EXPECT_DOUBLE_EQ(Pos(0)->m_dCurrent, 10.5);
    // DemoSetPrices, unlike DemoStep, counts the positions it has set: one item, but two positions
    // of symbol A.
    EXPECT_EQ(m_portfolio->DemoSetPrices("a=7"), 2);
    EXPECT_EQ(m_portfolio->DemoSetPrices("none=7"), 0);
}

TEST_F(DemoDirectorTest, BuildStopsAtInitThenStepsRewindAfterItWithAPause) {
    Script({"MSG:Hello\\nthere", "ADD:Sym=A,Entry=10,Size=1", "INIT", "UPD:A=11", "UPD:A=12"});
    ASSERT_EQ(m_portfolio->DemoBuild(0), 0);
    EXPECT_EQ(m_portfolio->GetDemoState(), CKVTPortfolio::kDemoRunning);
    // The index rests on the INIT line, so the next step starts with the line behind it.
    EXPECT_EQ(m_portfolio->GetDemoIndex(), 2);
    EXPECT_EQ(m_portfolio->GetRefMode(), 3);
    ASSERT_EQ(m_env.boxes.size(), 1u);
    // The script holds a backslash followed by the letter n, which the box shows as a real line
    // break.
    EXPECT_EQ(m_env.boxes[0], "Hello\nthere\n\nClick OK to start the demo!");
    // The demo portfolio file of the day, named as the new file path.
    EXPECT_STREQ(TxtStr(m_portfolio->GetFilePath()), "C:/Database/QUMA/Demo_20240305.quma");
    EXPECT_NE(Data("Demo_20240305.quma").find("A,1,10."), std::string::npos);
    EXPECT_EQ(m_env.sleeps.size(), 0u);

    struct Step {
        int result;
        double price;
        size_t sleeps;
    } steps[] = {{1, 11, 0}, {1, 12, 0}, {1, 11, 1}, {1, 12, 1}, {1, 11, 2}};
    // The sleeps column is a running total. The third step finds the script at its end, waits
    // once, goes back to the line after INIT and plays UPD:A=11 within the same call, so a rewind
    // does not cost an extra step.
    for (const Step &s : steps) {
        EXPECT_EQ(m_portfolio->DemoStep(), s.result);
        EXPECT_DOUBLE_EQ(Pos(0)->m_dCurrent, s.price);
        EXPECT_EQ(m_env.sleeps.size(), s.sleeps);
    }
    EXPECT_EQ(m_env.sleeps[0], 2000);
    // The loop number starts at 1 and rises with each rewind; five steps over two lines rewind
    // twice.
    EXPECT_EQ(m_portfolio->GetDemoLoop(), 3);
    EXPECT_EQ(m_env.boxes.size(), 1u);  // messages only on the first pass
    const auto texts = kvt_test::LoggedTexts("Portfolio");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Demo has ended (Loop#1)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Demo has ended (Loop#2)"), texts.end());
}

TEST_F(DemoDirectorTest, AnUpdateLineWithNinetyNineItemsDoesNotEndTheBuild) {
    std::string upd = "UPD:";
    // The trailing comma adds no item, so the line has exactly 99.
    for (int i = 0; i < 99; ++i) upd += "A=" + std::to_string(11 + i) + ",";
    Script({"ADD:Sym=A,Entry=10,Size=1", upd, "ADD:Sym=B,Entry=10,Size=1", "INIT", "UPD:A=1"});
    m_portfolio->DemoBuild(2);
    // The second ADD stands behind the long line, so two positions and index 3, the INIT line,
    // prove that the build read on.
    EXPECT_EQ(m_portfolio->GetPositionCount(), 2);
    EXPECT_EQ(m_portfolio->GetDemoIndex(), 3);
}

TEST_F(DemoDirectorTest, PricePathReachesItsWayPointsAndReturnsToItsStart) {
    CKVTPosition pos;
    pos.m_sSymbol = "AAA";
    pos.m_iShares = 100;
    pos.m_dEntry = 100;
    pos.m_dCurrent = 100;
    pos.m_dTarget = 110;  // range 10 %: level 100 is 110, level -50 is 95
    pos.m_dStop = 95;
    std::vector<std::string> steps;
    // A way point is a time in percent of the 120 steps and a level in percent of the larger of
    // the target and stop distances. 50/100 means level 100 at step 60, which is steps[59]; the
    // first step is 100 + 10 / 60 = 100.17. The rest of the path leads back to the starting price.
    ASSERT_EQ(BuildDemoPricePath(pos, "50/100", steps), 120);
    EXPECT_EQ(steps[0], "AAA=100.17,");
    EXPECT_EQ(steps[59], "AAA=110.00,");
    EXPECT_EQ(steps[119], "AAA=100.00,");
    steps.clear();
    // From a current price at a loss; way points in order, one that lies in the past.
    pos.m_dCurrent = 98;  // level -20
    // 25/-50 falls on step 30 and 75/100 on step 90. The point 10/0 would be step 12, already
    // passed, and is skipped.
    ASSERT_EQ(BuildDemoPricePath(pos, " 25/-50 & & 10/0 & 75/100", steps), 120);
    EXPECT_EQ(steps[29], "AAA=95.00,");
    EXPECT_EQ(steps[89], "AAA=110.00,");
    EXPECT_EQ(steps[119], "AAA=98.00,");
    // A short position's prices fall toward its target.
    pos.m_iShares = -5;
    pos.m_dCurrent = 100;
    pos.m_dTarget = 90;
    pos.m_dStop = 104;
    steps.clear();
    ASSERT_EQ(BuildDemoPricePath(pos, "50/100", steps), 120);
    EXPECT_EQ(steps[59], "AAA=90.00,");
    // No range: no path (and no division by zero); a far way point is capped.
    pos.m_dTarget = pos.m_dStop = 100;
    steps.clear();
    EXPECT_EQ(BuildDemoPricePath(pos, "50/100", steps), -1);
    EXPECT_TRUE(steps.empty());
    pos.m_dTarget = 90;
    EXPECT_EQ(BuildDemoPricePath(pos, "1e300/100", steps), kMaxDemoPathSteps);
}

TEST_F(DemoDirectorTest, DemoLineGeneratesOneUpdateLinePerSecondAndWritesDemoNew) {
    // A decimal comma in the generated lines would be taken for the separator between items, so
    // the prices must be written with a point under this locale too.
    kvt_test::CScopedGermanLocale german;
    Script({"ADD:Sym=A,Entry=100,Size=1,Target=110,Stop=95,Demo=50/100",
            "ADD:Sym=B,Dir=S,Entry=20,Size=1,Target=%10,Stop=%5,Demo=25/-100&50/0",
            "ADD:Sym=C,Entry=20,Size=1", "DEMO", "INIT"});
    m_portfolio->DemoBuild(0);
    const CTxtArray &script = m_portfolio->GetDemoScript();
    // The generated lines are appended behind INIT, so they belong to the steps and not to the
    // build. C has no Demo item and does not appear in them.
    ASSERT_EQ(script.GetSize(), 5 + 120);
    // B is short with a 10 % range, so level -100 is a price of 22, reached at step 30; its first
    // step is 20 + 2 / 30 = 20.07.
    EXPECT_STREQ(script.GetAtTxt(5), "Upd:A=100.17,B=20.07,");
    EXPECT_STREQ(script.GetAtTxt(5 + 59), "Upd:A=110.00,B=20.00,");
    EXPECT_STREQ(script.GetAtTxt(5 + 119), "Upd:A=100.00,B=20.00,");
    const auto texts = kvt_test::LoggedTexts("Quandrel");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Generated 120 Demo Price Updates"), texts.end());
    const std::string demoNew = Data("DemoNew.txt");
    EXPECT_EQ(demoNew.rfind("ADD:Sym=A,", 0), 0u);
    EXPECT_NE(demoNew.find("\r\nUpd:A=110.00,B=20.00,\r\n"), std::string::npos);
    // The timed play runs the generated lines, then replays them without a new DEMO.
    EXPECT_EQ(m_portfolio->DemoStep(), 2);
    EXPECT_DOUBLE_EQ(m_portfolio->GetPosition(0)->m_dCurrent, 100.17);
    for (int i = 1; i < 120; ++i) m_portfolio->DemoStep();
    // This 121st step rewinds behind INIT. DEMO stands before INIT, so it is not run again and the
    // script keeps its 125 lines.
    EXPECT_EQ(m_portfolio->DemoStep(), 2);
    EXPECT_EQ(m_portfolio->GetDemoScript().GetSize(), 125);
    EXPECT_EQ(m_env.sleeps, std::vector<int>({2000}));
}

TEST_F(DemoDirectorTest, DirectorLoopPausesAndEndsOnItsStop) {
    Script({"ADD:Sym=A,Entry=10,Size=1", "INIT", "UPD:A=11", "UPD:A=12", "UPD:A=13"});
    m_env.stopAfter = 3;
    // The callback runs inside the wait that comes before each step, so the flag it sets already
    // holds for the step that follows.
    m_env.onSleep = [this]() { m_portfolio->SetDemoPaused(m_env.sleeps.size() == 2 ? 1 : 0); };
    EXPECT_EQ(m_portfolio->DemoDirectorLoop(), 0);
    // Three waits of a second: the first plays UPD:A=11, the paused second nothing, the
    // third UPD:A=12; the fourth wait ends the loop.
    EXPECT_EQ(m_env.sleeps, std::vector<int>({1000, 1000, 1000, 1000}));
    EXPECT_DOUBLE_EQ(Pos(0)->m_dCurrent, 12);
    const auto texts = kvt_test::LoggedTexts("Quandrel");
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "Starting Demo Director Loop");
    EXPECT_EQ(texts.back(), "Ending Demo Director Loop");
}

TEST_F(DemoDirectorTest, StartInstallsOurScriptAndStopJoinsTheThreadAtOnce) {
    // The real waits: the thread builds the program's own demo and steps until stopped.
    m_portfolio->SetDemoEnvironment(nullptr);
    CTxt msg;
    ASSERT_EQ(m_portfolio->StartDemo(msg), 0) << TxtStr(msg);
    EXPECT_EQ(Data("Demo.txt"), kDefaultDemoScript);
    // The deadline uses the steady clock, since the program's own clock is fixed in SetUp and
    // would never reach it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_portfolio->GetDemoState() != CKVTPortfolio::kDemoRunning &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The loop above also ends on a timeout, so the state is checked again.
    ASSERT_EQ(m_portfolio->GetDemoState(), CKVTPortfolio::kDemoRunning);
    const auto stop = std::chrono::steady_clock::now();
    m_portfolio->StopDemo();
    // The director waits a second between steps, so a stop within 300 ms has to break into a wait
    // instead of letting it run out.
    EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::milliseconds(300));
    // Six positions, long and short, stocks and futures, each with a path.
    ASSERT_EQ(m_portfolio->GetPositionCount(), 6);
    int longs = 0, shorts = 0, futures = 0;
    for (int i = 0; i < 6; ++i) {
        CKVTPosition *pos = Pos(i);
        (pos->m_iShares > 0 ? longs : shorts)++;
        if (pos->m_cType == 'F') ++futures;
        EXPECT_TRUE(pos->m_sDemoParams.IsFilled());
        EXPECT_GT(pos->GetMaxPercentRange(), 0);
    }
    EXPECT_GE(longs, 2);
    EXPECT_GE(shorts, 2);
    EXPECT_EQ(futures, 3);
    EXPECT_EQ(m_portfolio->GetDemoScript().GetSize(), 13 + 120);
    EXPECT_TRUE(fs::exists(m_drive.Path("Database/QUMA/DemoNew.txt")));
    m_portfolio->StopDemo();  // a second stop does nothing
}

TEST_F(DemoDirectorTest, ShortOrMissingScriptReportsAndStillRuns) {
    // The file exists but has a single line, which is reported with the same message as a missing
    // file.
    ASSERT_TRUE(kvt_test::WriteFileBytes(m_drive.Path("Database/QUMA/Demo.txt"), "INIT\r\n"));
    m_env.stopAfter = 1;
    CTxt msg;
    EXPECT_EQ(m_portfolio->StartDemo(msg), -1);
    EXPECT_STREQ(TxtStr(msg), "Missing demo file: C:/Database/QUMA/Demo.txt");
    m_portfolio->StopDemo();
    EXPECT_EQ(Data("Demo.txt"), "INIT\r\n");  // a script of the user's is never replaced
    EXPECT_EQ(m_portfolio->IsDemoRunning(), 1);
}

TEST_F(DemoDirectorTest, LoadWithoutPathStartsTheRunningProgramInDemoMode) {
    // A stand-in for the program that notes its arguments; the settings file stays
    // where the process first found it.
    const std::string program = m_drive.Path("Prog/fake quandrel");
    const std::string seen = m_drive.Path("seen.txt");
    // The blank in the program's name checks that the path is started as one word. The shell
    // script writes its arguments, joined by blanks, to the file that is read below.
    ASSERT_TRUE(kvt_test::WriteFileBytes(program, "#!/bin/sh\necho \"$@\" > '" + seen + "'\n"));
    // A newly written file need not be executable, and without that right the start would fail.
    fs::permissions(program, fs::perms::owner_all);
    const std::string oldProgram = kvt::GetProgramFilePath();
    kvt::SetProgramFilePath(program);
    int exitCode = 0;
    m_portfolio->SetQuitHandler([&exitCode](int code) { exitCode = code; });
    CTxt msg;
    // This is an EXPECT so that a failure still reaches the line that restores the process-wide
    // program path.
    EXPECT_EQ(m_portfolio->LoadPortfolio(nullptr, msg), CKVTPortfolio::kLoadDemo);
    kvt::SetProgramFilePath(oldProgram);
    EXPECT_EQ(exitCode, CKVTPortfolio::kDemoRestartExitCode);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The started program runs on its own, and its shell creates the output file before echo fills
    // it, so the loop waits for content and not for the file to exist.
    while (kvt_test::ReadFileBytes(seen).empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(kvt_test::ReadFileBytes(seen), "-d\n");
}
