/*
 * Installs the default settings definition on a temporary drive, loads it with CDlgCfg and
 * compares each item it yields with a table of expected values. The comparison goes by position,
 * so the rows of the table must stand in the order of the definition's groups and their children.
 * At the end the tree plan is checked for its collapsed groups and its chosen entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Graph/DlgCfg.h"
#include "Core/Xml/PlainNode.h"
#include "Platform/MessageBox.h"
#include "Quandrel/SysDefFile.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace {

// The initialiser runs before main, which registers the environment before gtest starts any test;
// the variable exists to make that call happen.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("SysDefFileTest");

// One row of the table: type is compared with the item's m_iType, and dflt with the default as
// text, so "3.0" and "3.00" would differ.
struct Expected {
    const char *sect;
    const char *key;
    int type;
    const char *dflt;
};

// Every setting the program reads that the trader may change, with the section,
// the reading's kind and default of the code that reads it.
const Expected kSettings[] = {
    {"Portfolio", "PercentTarget", kCfgFloat, "3.0"},
    {"Portfolio", "PercentStop", kCfgFloat, "2.0"},
    {"Portfolio", "PositionCapital", kCfgFloat, "10000"},
    {"Portfolio", "CommissionAndSlippage", kCfgFloat, "3.0"},
    {"Portfolio", "DataSource", kCfgInt, "1"},
    {"Portfolio", "GoogleQuote", kCfgBool, "NO"},
    {"Portfolio", "FinanceQuoteHost", kCfgParTxt, "https://www.google.com"},
    {"Portfolio", "SocialQuoteHost", kCfgParTxt, "https://stocktwits.com"},
    {"Portfolio", "RefMode", kCfgInt, "1"},
    {"Portfolio", "ShowScale", kCfgBool, "YES"},
    {"Portfolio", "ShowTriangle", kCfgBool, "YES"},
    {"Portfolio", "ShowTT", kCfgBool, "YES"},
    {"Portfolio", "TooltipWait", kCfgInt, "1000"},
    {"Portfolio", "PositionDoubleClick", kCfgInt, "1"},
    {"Portfolio", "URLGoogle", kCfgParTxt, "https://www.google.com/finance?q=%s"},
    {"Portfolio", "URLYahoo", kCfgParTxt, "https://finance.yahoo.com/echarts?s=%s"},
    {"Portfolio", "URLWSJ", kCfgParTxt, "https://quotes.wsj.com/%s"},
    {"Portfolio", "URLFUND", kCfgParTxt, "https://finance.yahoo.com/q/ks?s=%s"},
    {"Portfolio", "FastExit", kCfgBool, "YES"},
    {"Portfolio", "RefreshFileAssociations", kCfgBool, "NO"},
    {"Portfolio", "DirectCfgEdit", kCfgBool, "NO"},
    {"Portfolio", "EDITOR", kCfgParTxt, "NOTEPAD"},
    {"SYS", "EDITOR", kCfgParTxt, "NOTEPAD"},
    {"SYS", "Trabicer", kCfgParTxt, "Trabic.exe"},
    {"SYS", "CSVEXE", kCfgParTxt, ""},
    {"INTERNET", "Browser", kCfgParTxt, ""},
    {"INTERNET", "HttpConnectTimeout", kCfgInt, "15"},
    {"INTERNET", "HttpTimeout", kCfgInt, "60"},
    {"INTERNET", "TimeServiceURL", kCfgParTxt, "https://www.time.gov/timezone.cgi"},
    {"INTERNET", "TimeServiceTries", kCfgInt, "5"},
    {"INTERNET", "TimeServiceWaitMs", kCfgInt, "1000"},
    {"RELEASE", "WriteLog", kCfgBool, "YES"},
    {"SYS", "LogFileAppend", kCfgBool, "YES"},
    {"SYS", "LogFileFlushOnEach", kCfgBool, "NO"},
    {"SYS", "LogShowDate", kCfgBool, "YES"},
    {"SYS", "LogShowTime", kCfgBool, "YES"},
    {"CFGDLG", "EditFont", kCfgText, "Courier New|16"},
    {"CFGDLG", "TextFont", kCfgText, "Arial|12"},
};

TEST(SysDefFileTest, InstalledOnceAndEveryParameterMatchesTheProgram) {
    kvt_test::TempDrive drive;
    const std::string path = std::string("C:/Database/QUMA/") + kSysDefName;
    // Writing a dummy file creates the folder Database/QUMA while the definition itself is still
    // absent, the state in which InstallSysDef must return 1.
    kvt_test::WriteFileBytes(drive.Path("Database/QUMA/x"), "");
    EXPECT_EQ(1, InstallSysDef(path.c_str()));
    // The test reads through the drive's real folder what was installed under "C:/", which shows
    // that both paths reach the same file.
    EXPECT_EQ(kDefaultSysDef, kvt_test::ReadFileBytes(drive.Path("Database/QUMA/QUMA.xml")));
    // A user's file is never replaced.
    kvt_test::WriteFileBytes(drive.Path("Database/QUMA/QUMA.xml"), "<mine/>");
    // 0 means that nothing was installed, because the file already existed.
    EXPECT_EQ(0, InstallSysDef(path.c_str()));
    EXPECT_EQ("<mine/>", kvt_test::ReadFileBytes(drive.Path("Database/QUMA/QUMA.xml")));
    // Puts the default text back, as LoadSysDef below would otherwise read "<mine/>".
    kvt_test::WriteFileBytes(drive.Path("Database/QUMA/QUMA.xml"), kDefaultSysDef);

    std::vector<std::string> boxes;
    // Takes the place of real message boxes: each text is recorded and answered with OK, so the
    // test does not wait for a click.
    kvt::MsgSink prev = kvt::SetMessageSink([&](const kvt::MsgRequest &r) {
        boxes.push_back(r.sText);
        return kvt::EMsgAnswer::kOk;
    });
    CDlgCfg cfg;
    cfg.m_sBaseDir = "C:/Database/QUMA";
    CTxt error;
    // A failed load must end the test here, since the loops below go through m_pCfgDef.
    ASSERT_EQ(0, cfg.LoadSysDef(path.c_str(), error)) << static_cast<const char *>(error);
    EXPECT_STREQ("Portfolio", cfg.m_sSectionName);
    EXPECT_STREQ("Quandrel", cfg.m_sAppName);
    std::vector<const CCfgItem *> items;
    // The definition has two levels, groups and their parameters; walking them in order gives
    // items the same order as kSettings.
    for (int g = 0; g < cfg.m_pCfgDef->GetNumChildren(); ++g) {
        PlainNode *group = cfg.m_pCfgDef->GetChild(g);
        for (int p = 0; p < group->GetNumChildren(); ++p) {
            const CCfgItem *item = cfg.CreateItem(group->GetChild(p), nullptr, error);
            ASSERT_NE(nullptr, item) << static_cast<const char *>(error);
            // A parameter without content fails under its own name, but the walk goes on to the
            // others.
            EXPECT_FALSE(group->GetChild(p)->GetContent().IsEmpty()) << item->m_sName;
            items.push_back(item);
        }
    }
    // Equal counts are required before the next loop, which uses one index for both lists; a
    // parameter added to only one side stops the test here.
    ASSERT_EQ(std::size(kSettings), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // The row number is printed for section and key, because a wrong key would be a misleading
        // label; type and default then name the key.
        EXPECT_STREQ(kSettings[i].sect, items[i]->m_sSect) << i;
        EXPECT_STREQ(kSettings[i].key, items[i]->m_sName) << i;
        EXPECT_EQ(kSettings[i].type, items[i]->m_iType) << kSettings[i].key;
        EXPECT_STREQ(kSettings[i].dflt, items[i]->m_sDflt) << kSettings[i].key;
        EXPECT_TRUE(items[i]->m_sReg.IsEmpty());
    }
    // Neither loading the definition nor creating its items may have raised a message box.
    EXPECT_TRUE(boxes.empty());
    // The groups a trader uses most are open; the rest start collapsed.
    SCfgTreePlan plan;
    // The key passed in is the setting to select; its position in arrEntries comes back in
    // iChosen.
    cfg.PlanTree("PercentTarget", plan);
    std::vector<std::string> closed;
    for (const SCfgTreeEntry &e : plan.arrEntries)
        if (e.bCollapsed) closed.push_back(e.sLabel);
    EXPECT_EQ((std::vector<std::string>{"Web pages", "Outside programs", "Internet", "Log",
                                        "Configuration dialog"}),
              closed);
    // A negative iChosen would index outside arrEntries in the next check.
    ASSERT_GE(plan.iChosen, 0);
    // The label shows the number with two decimals, 3.00, although the default text in the
    // definition is "3.0".
    EXPECT_EQ("PercentTarget=3.00", plan.arrEntries[plan.iChosen].sLabel);
    kvt::SetMessageSink(prev);
}

}  // namespace
