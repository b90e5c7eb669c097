/*
 * Drives the model behind the configuration dialog without a window. LoadSysDef reads an XML
 * definition, CreateItem turns a parameter node and its stored value into an item, ChgData
 * normalises an edit, and the button handlers write the result to the settings file or the
 * registry. A fake view and a message sink record what a user would see, and the tests compare
 * those texts and the stored values. A definition must be loaded before items are made, and an
 * item must be current before it is edited. The fixture's tests share one settings file, which is
 * emptied before each of them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Core/Graph/CfgType.h"
#include "Core/Graph/DlgCfg.h"
#include "Core/Graph/DlgCfgView.h"
#include "Core/System/Settings.h"
#include "Core/Xml/PlainNode.h"
#include "Platform/MessageBox.h"
#include "Platform/Registry.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace {

// Names the settings file and also the registry key that receives a password without a Reg
// attribute.
const char kProgram[] = "CfgTool";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

std::string IniPath() {
    return kvt_test::ProgramDrive(kProgram).Path(std::string("Prog/") + kProgram + ".ini");
}

// Records what the model shows.
class FakeView : public IDlgCfgView {
  public:
    // Keeps each text in order, so a test can also prove that the editor was not told anything.
    void ShowEditorText(const char *text) override { editor.push_back(text); }
    void SetButtonCaptions(const char *apply, const char *restore) override {
        // Only the latest pair is kept.
        captions = std::string(apply) + "|" + restore;
    }
    void SetTreeLabel(CfgTreeItem *, const char *label) override { labels.push_back(label); }
    void AttachTreeValue(CfgTreeItem *, CCfgItem *) override { ++attached; }

    std::vector<std::string> editor;
    std::vector<std::string> labels;
    std::string captions;
    int attached = 0;
};

// A stand-in tree item: the model only passes its address to the view.
CfgTreeItem *FakeTreeItem() {
    static char item;
    // A single byte lies behind this pointer, so it may be compared and passed on but never
    // dereferenced.
    return reinterpret_cast<CfgTreeItem *>(&item);
}

// The blanks around the title check the trimming, and the text inside Count becomes that node's
// content. Size holds the width and then the height percentage.
const char kDefinition[] =
    "<?xml version=\"1.0\"?>\r\n"
    "<Root>\r\n"
    " <SysDef><Title>  Tool Setup  </Title><AppName>Tool</AppName></SysDef>\r\n"
    " <CfgDef SectionName=\"Main\" Intro=\"Settings of the tool\" TreeWidth=\"30\" Size=\"0,50\">\r\n"
    "  <Group Name=\"Basics\">\r\n"
    "   <Par Name=\"Count\" Dflt=\"5\" Type=\"Int\">How many.</Par>\r\n"
    "   <Par Name=\"Ratio\" Dflt=\"1.5\" Type=\"Float/3\"/>\r\n"
    "   <Par Name=\"Flag\" Sect=\"Other\" Dflt=\"NO\" Type=\"Bool\"/>\r\n"
    "  </Group>\r\n"
    " </CfgDef>\r\n"
    "</Root>\r\n";

class DlgCfgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sends registry access to a file on this test's own drive, so it must be set before an
        // item is created.
        setenv("KVT_REGISTRY", m_drive.Path("reg/registry.ini").c_str(), 1);
        // Values from an earlier test would otherwise be loaded in place of the defaults.
        kvt_test::WriteFileBytes(IniPath(), "");
        // Records each message box and answers it at once, so nothing waits for a user. The lambda
        // captures the fixture, which is why TearDown must put the previous sink back before the
        // fixture is destroyed.
        m_prevSink = kvt::SetMessageSink([this](const kvt::MsgRequest &r) {
            m_boxes.push_back(r.sCaption + ": " + r.sText);
            return kvt::EMsgAnswer::kOk;
        });
    }
    void TearDown() override {
        kvt::SetMessageSink(m_prevSink);
        unsetenv("KVT_REGISTRY");
        // Only one test fixes the clock, but clearing it here covers an early exit from that test
        // too.
        kvt::ClearFixedClock();
    }

    std::string Write(const std::string &name, const std::string &text) {
        const std::string path = m_drive.Path(name);
        EXPECT_TRUE(kvt_test::WriteFileBytes(path, text));
        return path;
    }

    // A loaded definition holding one parameter element with attrs (a group
    // named G), kept in m_cfg; the parameter node is returned.
    PlainNode *LoadOne(const std::string &attrs) {
        const std::string path = Write("one.xml", "<R><SysDef><Title>T</Title><AppName>App</AppName>"
                                                  "</SysDef><CfgDef SectionName=\"S\"><G Name=\"G\">"
                                                  "<P " + attrs + "/></G></CfgDef></R>");
        CTxt error;
        EXPECT_EQ(0, m_cfg.LoadSysDef(path.c_str(), error)) << static_cast<const char *>(error);
        // The path is CfgDef, its group G, then the parameter P.
        return m_cfg.m_pCfgDef->GetChild(0)->GetChild(0);
    }

    CCfgItem *MakeOne(const std::string &attrs) {
        PlainNode *node = LoadOne(attrs);
        CTxt error;
        // The view has to be set before CreateItem, so that attaching the value to the tree item
        // reaches it.
        m_cfg.SetView(&m_view);
        CCfgItem *item = m_cfg.CreateItem(node, FakeTreeItem(), error);
        EXPECT_NE(nullptr, item) << static_cast<const char *>(error);
        m_cfg.SetCurrent(item);
        return item;
    }

    // Reads the settings file directly, not through the model. The fallback text tells an absent
    // key from one that is present but empty.
    static std::string Ini(const char *section, const char *key) {
        CTxt out;
        ReadIniTxt(section, key, "<missing>", out);
        return static_cast<const char *>(out);
    }

    kvt_test::TempDrive m_drive;
    CDlgCfg m_cfg;
    FakeView m_view;
    std::vector<std::string> m_boxes;
    kvt::MsgSink m_prevSink;
};

TEST_F(DlgCfgTest, LoadsDefinitionFields) {
    const std::string path = Write("def.xml", kDefinition);
    CTxt error;
    ASSERT_EQ(0, m_cfg.LoadSysDef(path.c_str(), error)) << static_cast<const char *>(error);
    EXPECT_STREQ("Tool Setup", m_cfg.m_sTitle);
    EXPECT_STREQ("Tool", m_cfg.m_sAppName);
    EXPECT_STREQ("Main", m_cfg.m_sSectionName);
    EXPECT_STREQ("Settings of the tool", m_cfg.m_sIntro);
    EXPECT_EQ(30, m_cfg.m_iTreeWidthPct);
    // 120 is 30 percent of 400.
    EXPECT_EQ(120, m_cfg.m_iTreeWidth);
    EXPECT_EQ(0, m_cfg.m_iWidthPct);
    EXPECT_EQ(50, m_cfg.m_iHeightPct);
    ASSERT_NE(nullptr, m_cfg.m_pCfgDef);
    PlainNode *group = m_cfg.m_pCfgDef->GetChild(0);
    ASSERT_NE(nullptr, group);
    EXPECT_STREQ("How many.", group->GetChild(0)->GetContent());
}

// Each row stops the load at a different stage, with a negative result and a message that ends in
// the path. A bad base folder and a missing or empty SectionName share -6 and are told apart by
// their text alone.
TEST_F(DlgCfgTest, LoadFailuresAndTexts) {
    // Writing a file into it makes the folder C:/Base exist, which the successful row needs.
    kvt_test::WriteFileBytes(m_drive.Path("Base/x"), "");
    struct Case {
        const char *body;  // null: no file
        int result;
        std::string text;  // %s is the path
    } cases[] = {
        {nullptr, -1, "Cannot open '%s'"},
        {"<R><SysDef><Title>T</Title></SysDef>", -2, "Parse Erorr in '%s' (-103)"},
        {"<R><CfgDef SectionName=\"S\"/></R>", -3,
         "Incomplete System Definition file - SysDef missing (%s)"},
        {"<R><SysDef><AppName>A</AppName></SysDef><CfgDef SectionName=\"S\"/></R>", -4,
         "Incomplete System Definition file - Title missing in SysDef (%s)"},
        {"<R><SysDef><Title>T</Title></SysDef></R>", -5,
         "Incomplete System Definition file - CfgDef Section missing (%s)"},
        {"<R><SysDef><Title>T</Title><BaseDir>C:/Nowhere</BaseDir></SysDef>"
         "<CfgDef SectionName=\"S\"/></R>",
         -6, "Invalid Base Foldder C:/Nowhere\r\n(%s)"},
        {"<R><SysDef><Title>T</Title></SysDef><CfgDef SectionName=\"\"/></R>", -6,
         "Missing CfgDef attribute SectionName\r\n(%s)"},
        {"<R><SysDef><Title>T</Title></SysDef><CfgDef/></R>", -6,
         "Missing CfgDef attribute SectionName\r\n(%s)"},
        {"<R><SysDef><Title>T</Title><BaseDir>C:\\Base\\</BaseDir></SysDef>"
         "<CfgDef SectionName=\"S\"/></R>",
         0, ""},
    };
    for (const Case &c : cases) {
        const std::string path = c.body ? Write("case.xml", c.body) : m_drive.Path("none.xml");
        // A new model for each row, because a base folder left from one load would be kept by the
        // next.
        CDlgCfg cfg;
        CTxt error;
        EXPECT_EQ(c.result, cfg.LoadSysDef(path.c_str(), error)) << path;
        std::string want = c.text;
        const size_t p = want.find("%s");
        if (p != std::string::npos) want.replace(p, 2, path);
        // The message only has to begin with the wanted text. For the successful row that text is
        // empty and matches anything, so the result code and the folder check carry that row.
        EXPECT_EQ(0u, std::string(static_cast<const char *>(error)).find(want))
            << static_cast<const char *>(error);
        if (c.result == 0) {
            EXPECT_STREQ("C:/Base", cfg.m_sBaseDir);
        }
    }
    // A preset base folder is neither read nor tested.
    CDlgCfg preset;
    // The same missing folder gave -6 in the table; here the load succeeds and the preset
    // survives.
    preset.m_sBaseDir = "C:/Preset";
    CTxt error;
    const std::string path = Write("case.xml", "<R><SysDef><Title>T</Title><BaseDir>C:/Nowhere</BaseDir>"
                                               "</SysDef><CfgDef SectionName=\"S\"/></R>");
    EXPECT_EQ(0, preset.LoadSysDef(path.c_str(), error));
    EXPECT_STREQ("C:/Preset", preset.m_sBaseDir);
}

// The order of the words matters. Upper before Txt sets the uppercase style, but in Text/Upper the
// second word is taken as the width and gives 0. A number after Text is its width, as in Text/40,
// while after Float it is the count of decimals, as in Float/3. Names are matched without regard
// to case, and an empty text means Int.
TEST(CfgTypeTest, TypeTable) {
    struct Case {
        const char *text;
        int code, width, decimals;
        std::uint32_t style;  // bits beyond the base style
        bool password;
    } cases[] = {
        {"", kCfgInt, 10, 2, kEsNumber, false},
        {"Int", kCfgInt, 10, 2, kEsNumber, false},
        {"Int/IntNeg", kCfgIntNeg, 10, 2, kEsNumber, false},
        {"Float/3", kCfgFloat, 10, 3, 0, false},
        {" flt ", kCfgFloat, 10, 2, 0, false},
        {"Text/40", kCfgText, 40, 2, 0, false},
        {"Text/Upper", kCfgText, 0, 2, 0, false},
        {"Upper/Txt", kCfgText, 20, 2, kEsUppercase, false},
        {"Lower/Text", kCfgText, 20, 2, kEsLowercase, false},
        {"ParInt", kCfgParInt, 30, 2, kEsAutoHScroll, false},
        {"ParFlt", kCfgParFlt, 30, 2, kEsAutoHScroll, false},
        {"ParTxt", kCfgParTxt, 45, 2, kEsAutoHScroll, false},
        {"ParSrc/Upper", kCfgParSrc, 16, 2, kCbsUppercase, false},
        {"Bool/Lower", kCfgBool, 4, 2, kCbsLowercase, false},
        {"Bool/pwd", kCfgBool, 4, 2, 0, false},
        {"Date", kCfgDate, 10, 2, 0, false},
        {"Color", kCfgColor, 12, 2, 0, false},
        {"password/Text", kCfgText, 20, 2, kEsPassword, true},
        {"Number/Txt", kCfgText, 20, 2, kEsNumber, false},
        {"PWD/Text/30", kCfgText, 30, 2, kEsPassword, true},
        {"Unknown", kCfgNone, 10, 2, 0, false},
        {"Upper/Number", kCfgNone, 10, 2, 0, false},
    };
    for (const Case &c : cases) {
        CfgType t;
        EXPECT_EQ(c.code, ReadCfgType(c.text, &t)) << c.text;
        // For a rejected type only the code is checked; the other columns of such a row are not
        // compared.
        if (c.code == kCfgNone) continue;
        EXPECT_EQ(c.width, t.iWidth) << c.text;
        EXPECT_EQ(c.decimals, t.iDecimals) << c.text;
        // The table lists just the extra bits, so the base style is added before comparing.
        EXPECT_EQ(kCfgBaseStyle | c.style, t.nStyle) << c.text;
        EXPECT_EQ(c.password, t.bPassword) << c.text;
    }
}

// A stored text is brought to its normal form when the item is created. Colour parts keep their
// low byte: 300 - 256 = 44, and -1 becomes 255. The list 1,5>7,3 is expanded and sorted to
// 1,3,5,6,7, and Low(3) is reduced to the number in its brackets.
TEST_F(DlgCfgTest, ConversionsAtLoad) {
    // Makes the value Today a known day.
    kvt_test::FixUtc(2026, 3, 14, 15, 0, 0);
    struct Case {
        const char *type;
        const char *stored;
        const char *loaded;
    } cases[] = {
        {"Int", "007", "7"},
        {"IntNeg", "-12x", "-12"},
        {"Color", "300,-1,20", "44,255,20"},
        {"Bool", "1", "YES"},
        {"Bool", "ON", "YES"},
        {"Bool", "no", "NO"},
        {"Bool", "0", "NO"},
        {"ParSrc", "Low(3)", "3"},
        {"ParSrc", "9", "9"},
        {"Text/4", "abcdef", "abcd"},
        {"ParTxt", "  a b  ", "a b"},
        {"ParInt", "1,5>7,3", "1,3,5,6,7"},
        {"Date", "Today", "3/14/2026"},
        {"Float/3", "2.5", "2.500"},
    };
    for (const Case &c : cases) {
        // Must precede CreateItem, which reads the stored value.
        WriteIniTxt("S", "P", c.stored);
        CDlgCfg cfg;
        CTxt error;
        const std::string path = Write("one.xml", std::string("<R><SysDef><Title>T</Title></SysDef>"
                                                              "<CfgDef SectionName=\"S\"><G Name=\"G\">"
                                                              "<X Name=\"P\" Type=\"") +
                                                      c.type + "\"/></G></CfgDef></R>");
        ASSERT_EQ(0, cfg.LoadSysDef(path.c_str(), error));
        // Neither a tree item nor a view is given; the item has to load without them.
        CCfgItem *item = cfg.CreateItem(cfg.m_pCfgDef->GetChild(0)->GetChild(0), nullptr, error);
        ASSERT_NE(nullptr, item) << c.type;
        EXPECT_STREQ(c.loaded, item->m_sLoaded) << c.type << " " << c.stored;
        EXPECT_STREQ(c.loaded, item->m_sEdited) << c.type;
        EXPECT_STREQ("G", item->m_sGroup);
        // Normalising at load does not count as a change by the user.
        EXPECT_EQ(0, item->m_iChanged);
        if (std::string(c.stored) == "9") {
            // 9 is no valid price source, so the text is kept but no current value is set.
            EXPECT_EQ(0, item->m_oCurrent.GetTxtLength());
        }
    }
    // Float in the settings file: its value comes through the float reader, which
    // writes the normal form back.
    EXPECT_EQ("2.5000", Ini("S", "P"));
}

TEST_F(DlgCfgTest, CreateItemRejectsAndCreatesMissingKeys) {
    CTxt error;
    PlainNode *node = LoadOne("Name=\"Count\" Dflt=\"5\"");
    CCfgItem *item = m_cfg.CreateItem(node, nullptr, error);
    ASSERT_NE(nullptr, item);
    // Without a Type attribute the parameter is an Int, and without Sect it uses the section of
    // the definition.
    EXPECT_EQ(kCfgInt, item->m_iType);
    EXPECT_STREQ("S", item->m_sSect);
    // The key did not exist, so creating the item wrote the default to the file.
    EXPECT_EQ("5", Ini("S", "Count"));

    struct Case {
        const char *attrs;
        const char *error;  // null: rejected without a text
    } cases[] = {
        {"Dflt=\"5\"", nullptr},
        {"Name=\"A\" Type=\"Upper\"", "Unknown Type in Upper"},
        {"Name=\"A=B\"", "Invalid parameter name A=B"},
        {"Name=\";A\"", "Invalid parameter name ;A"},
        {"Name=\"A\" Sect=\"X]\"", "Invalid parameter name X]"},
    };
    for (const Case &c : cases) {
        CDlgCfg cfg;
        const std::string path =
            Write("r.xml", std::string("<R><SysDef><Title>T</Title></SysDef><CfgDef SectionName=\"S\">"
                                       "<G Name=\"G\"><P ") +
                               c.attrs + "/></G></CfgDef></R>");
        ASSERT_EQ(0, cfg.LoadSysDef(path.c_str(), error));
        // A marker text: the row without a name must be rejected and still leave the caller's
        // error as it was.
        error = "untouched";
        EXPECT_EQ(nullptr, cfg.CreateItem(cfg.m_pCfgDef->GetChild(0)->GetChild(0), nullptr, error));
        EXPECT_STREQ(c.error ? c.error : "untouched", error) << c.attrs;
        // A rejected parameter must not stay in the model's list.
        EXPECT_TRUE(cfg.GetItems().empty());
    }
}

// Every row starts from a stored 5, and the change flag compares the normalised edit with the
// loaded value. Thus 5>5 shrinks to 5 and counts as unchanged. The editor receives the new text if
// it differs from what was entered, as with 4.56 and 4.6, but the Bool and ParSrc rows send it
// nothing. The price source 12 is out of range, so the old 5 stays.
TEST_F(DlgCfgTest, ChgDataNormalisesByType) {
    struct Case {
        const char *type;
        const char *entered;
        const char *edited;
        const char *shown;  // null: the editor is not told
        int changed;
    } cases[] = {
        {"Int", "abc", "0", "0", 1},
        {"Int", "5", "5", nullptr, 0},
        {"Float/1", "4.56", "4.6", "4.6", 1},
        {"Text/3", "  abcd", "abc", "abc", 1},
        {"Bool", "no", "NO", nullptr, 1},
        {"ParInt", "5>5", "5", "5", 0},
        {"ParInt", "3>1", "1,2,3", "1,2,3", 1},
        {"ParInt", "", "Missing Strategy Input Value(s) in ", "Missing Strategy Input Value(s) in ", 1},
        {"ParSrc", "High(2)", "2", nullptr, 1},
        {"ParSrc", "12", "5", nullptr, 0},
        {"Color", "1,2,258", "1,2,2", "1,2,2", 1},
    };
    for (const Case &c : cases) {
        WriteIniTxt("S", "P", "5");
        CDlgCfg cfg;
        FakeView view;
        cfg.SetView(&view);
        CTxt error;
        const std::string path = Write("c.xml", std::string("<R><SysDef><Title>T</Title></SysDef>"
                                                            "<CfgDef SectionName=\"S\"><G Name=\"G\">"
                                                            "<X Name=\"P\" Type=\"") +
                                                    c.type + "\"/></G></CfgDef></R>");
        ASSERT_EQ(0, cfg.LoadSysDef(path.c_str(), error));
        CCfgItem *item = cfg.CreateItem(cfg.m_pCfgDef->GetChild(0)->GetChild(0), nullptr, error);
        ASSERT_NE(nullptr, item);
        // Without a current item the call fails, and it must not touch the view either, as the
        // exact list compared below would show.
        EXPECT_EQ(-1, cfg.ChgData("1", error));
        EXPECT_STREQ("ChgData: Missing current Item", error);
        cfg.SetCurrent(item);
        EXPECT_EQ(0, cfg.ChgData(c.entered, error));
        EXPECT_STREQ(c.edited, item->m_sEdited) << c.type << " " << c.entered;
        EXPECT_EQ(c.changed, item->m_iChanged) << c.type << " " << c.entered;
        EXPECT_EQ(c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{},
                  view.editor)
            << c.type << " " << c.entered;
        // The captions tell the user whether there is something to apply: capitals after a change,
        // brackets without one.
        EXPECT_EQ(c.changed ? "&APPLY|&RESTORE" : "(&Apply)|(&Restore)", view.captions);
    }
}

// The result is the number of values, or -1 with a message in place of the list. Values come out
// sorted and without duplicates, bounds may be given in either order, and an empty part counts as
// 0, so 1,,2 yields 0,1,2. The row at 16777216 is 2 to the power 24, where a 32-bit float cannot
// take up a step of 0.5; one value is expected there, not an endless loop. The limit is inclusive:
// 1>10000 passes with exactly 10000 values.
TEST(RangeListTest, Expands) {
    struct Case {
        const char *list;
        int result;
        const char *out;
    } cases[] = {
        {"1,5>7,3", 5, "1,3,5,6,7"},
        {"0>1/0.25", 5, "0,0.25,0.5,0.75,1"},
        {"10>4/2", 4, "4,6,8,10"},
        {"2,2,2", 1, "2"},
        {"1.004", 1, "1"},
        {"5>5", 1, "5"},
        {"3>1", 3, "1,2,3"},
        {"1,,2", 3, "0,1,2"},
        {"16777216>16777300/0.5", 1, "16777216"},
        {"", -1, "Missing Strategy Input Value(s) in "},
        {"  ", -1, "Missing Strategy Input Value(s) in   "},
        {"0>1/1e-9", -1, "Too many Strategy Input Values in 0>1/1e-9 (max 10000)"},
        {"0>20000", -1, "Too many Strategy Input Values in 0>20000 (max 10000)"},
        {"1>10000", 10000, nullptr},
    };
    for (const Case &c : cases) {
        CTxt out;
        EXPECT_EQ(c.result, CDlgCfg::ExpandRangeList(kCfgParInt, c.list, out)) << c.list;
        // The row with 10000 values checks the count alone.
        if (c.out) {
            EXPECT_STREQ(c.out, out) << c.list;
        }
    }
}

TEST_F(DlgCfgTest, StoreParamWritesAndReports) {
    // Written before the item is made, so that the loaded text 7 differs from the stored 007.
    WriteIniTxt("S", "N", "007");
    CCfgItem *item = MakeOne("Name=\"N\" Dflt=\"3\" Type=\"Int\"");
    EXPECT_EQ(1, m_view.attached);
    // Apply of an unchanged but denormal value writes its normal form and reports it.
    m_cfg.OnApply();
    EXPECT_EQ("7", Ini("S", "N"));
    EXPECT_EQ((std::vector<std::string>{"App: Updated G Parameter N:\r\n007 -> 7"}), m_boxes);
    // The star at the end of the label marks a parameter that has been stored.
    EXPECT_EQ((std::vector<std::string>{"N=7*"}), m_view.labels);
    EXPECT_EQ(0, m_cfg.GetChangedCount());  // the value itself did not change

    // An edit never stored does not count; once stored it does.
    CTxt error;
    m_cfg.ChgData("12", error);
    // The edit lives only in the item so far; the count looks at what was stored.
    EXPECT_EQ(0, m_cfg.GetChangedCount());
    m_cfg.StoreParam();
    EXPECT_EQ("12", Ini("S", "N"));
    EXPECT_EQ(1, m_cfg.GetChangedCount());
    EXPECT_EQ("App: Updated G Parameter N:\r\n7 -> 12", m_boxes.back());
    // Storing the same text again writes but reports nothing.
    m_cfg.OnApply();
    // Old and new text are both 12, so no third box appears.
    EXPECT_EQ(2u, m_boxes.size());
    // Default stores the default; Restore goes back to the loaded text.
    m_cfg.OnDefault();
    EXPECT_EQ("3", Ini("S", "N"));
    m_cfg.OnRestore();
    // Restore writes the normal form from the load, 7, and not the original 007.
    EXPECT_EQ("7", Ini("S", "N"));
    EXPECT_EQ(0, item->m_iChanged);
    EXPECT_EQ(0, m_cfg.GetChangedCount());
    EXPECT_EQ("&Default (3)", CDlgCfg::DefaultCaption(*item));
}

TEST_F(DlgCfgTest, FailedRangeListIsNeverStored) {
    WriteIniTxt("S", "L", "1,2");
    MakeOne("Name=\"L\" Type=\"ParInt\"");
    CTxt error;
    // Leaves the error message as the edited text, as the empty ParInt row of the ChgData test
    // shows. Apply has to refuse it, or the message would replace the list 1,2 in the file.
    m_cfg.ChgData("", error);
    m_cfg.OnApply();
    EXPECT_EQ("1,2", Ini("S", "L"));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(0, m_cfg.GetChangedCount());
}

TEST_F(DlgCfgTest, RegistryParameter) {
    CCfgItem *item = MakeOne("Name=\"Host\" Reg=\"Tool\" Dflt=\"a.example\" Type=\"Text\"");
    // The Reg attribute sends the parameter to the registry, so even its default must not appear
    // in the settings file.
    EXPECT_EQ("<missing>", Ini("S", "Host"));
    kvt::CRegKey key;
    ASSERT_EQ(0, key.Open("HKEY_LOCAL_MACHINE\\Software\\KVT\\Tool", kvt::CRegKey::kRead));
    std::string value;
    EXPECT_EQ(0, key.QueryValue("Host", &value));
    EXPECT_EQ("a.example", value);
    CTxt error;
    m_cfg.ChgData("b.example", error);
    m_cfg.OnApply();
    // The key was opened before the edit and still returns the new value, so a query reads the
    // present state.
    EXPECT_EQ(0, key.QueryValue("Host", &value));
    EXPECT_EQ("b.example", value);
    // Still 1 after Apply, because the flag compares with the loaded value and not with the stored
    // one.
    EXPECT_EQ(1, item->m_iChanged);
}

TEST_F(DlgCfgTest, PasswordNeverInClear) {
    WriteIniTxt("S", "Secret", "hunter2");
    CCfgItem *item = MakeOne("Name=\"Secret\" Dflt=\"\" Type=\"pwd/Text\"");
    SCfgTreePlan plan;
    // Plans the whole tree and creates the items for it; entry 2 is the parameter, after the root
    // and the group.
    m_cfg.PlanTree("Secret", plan);
    ASSERT_EQ(3u, plan.arrEntries.size());
    // The mask has eight stars whatever the length of the value.
    EXPECT_EQ("Secret=********", plan.arrEntries[2].sLabel);
    item = plan.arrEntries[2].pItem;
    // Does by hand what the dialog does after inserting the entry; the label update further down
    // goes to this tree item.
    item->AttachTreeItem(FakeTreeItem());
    m_cfg.SetCurrent(item);
    // Moved out of the settings file into the store at load.
    EXPECT_EQ("<missing>", Ini("S", "Secret"));
    EXPECT_EQ(std::string::npos, kvt_test::ReadFileBytes(IniPath()).find("hunter2"));
    // In memory the item keeps the real text, since only the displayed and logged forms are
    // masked.
    EXPECT_STREQ("hunter2", item->m_sLoaded);
    kvt::CRegKey key;
    ASSERT_EQ(0, key.Open("HKEY_LOCAL_MACHINE\\Software\\KVT\\" + std::string(kProgram),
                          kvt::CRegKey::kRead));
    std::string value;
    EXPECT_EQ(0, key.QueryValue("Secret", &value));
    EXPECT_EQ("hunter2", value);

    // Drops the lines logged during loading, so the exact comparison below sees just those of the
    // edit.
    kvt_test::ClearLoggedLines();
    // This one call changes the value and stores it, with no separate Apply.
    m_cfg.OnEditorKey("swordfish");
    for (const kvt_test::LoggedLine &line : kvt_test::LoggedLines())
        EXPECT_EQ(std::string::npos, line.sText.find("swordfish")) << line.sText;
    EXPECT_EQ((std::vector<std::string>{"ChgData: ******** ()"}), kvt_test::LoggedTexts("DlgCfg"));
    EXPECT_EQ(0, key.QueryValue("Secret", &value));
    EXPECT_EQ("swordfish", value);
    EXPECT_EQ("<missing>", Ini("S", "Secret"));
    EXPECT_EQ((std::vector<std::string>{"App: Updated G Parameter Secret:\r\n******** -> ********"}),
              m_boxes);
    // Eight stars of the mask plus the one that marks a stored parameter.
    EXPECT_EQ((std::vector<std::string>{"Secret=*********"}), m_view.labels);
    // Other types show the default in brackets; a password's caption leaves it out.
    EXPECT_EQ("&Default", CDlgCfg::DefaultCaption(*item));
    struct stat st {};
    ASSERT_EQ(0, stat(kvt::RegistryFilePath().c_str(), &st));
    // The file is readable and writable for its owner alone, and its folder is equally restricted.
    EXPECT_EQ(0600u, st.st_mode & 0777);
    const std::string folder = m_drive.Path("reg");
    ASSERT_EQ(0, stat(folder.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    // A wider mode is narrowed at the next write.
    ASSERT_EQ(0, chmod(kvt::RegistryFilePath().c_str(), 0644));
    // Serves here only to cause another write of the registry file.
    m_cfg.OnDefault();
    ASSERT_EQ(0, stat(kvt::RegistryFilePath().c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

// The plan is a flat list in which each entry names its parent by index. The nameless parameter
// and the nameless group, with all it contains, are dropped without a log line, whereas the
// unknown type is logged. Open="0" makes a group start closed.
TEST_F(DlgCfgTest, TreePlan) {
    const std::string path = Write("tree.xml",
        "<R><SysDef><Title>T</Title></SysDef><CfgDef SectionName=\"Main\">"
        "<G Name=\"First\"><P Name=\"A\" Dflt=\"1\"/><P Dflt=\"x\"/><P Name=\"Bad\" Type=\"Nope\"/></G>"
        "<G><P Name=\"Hidden\"/></G>"
        "<G Name=\"Second\" Open=\"0\"><P Name=\"PercentTarget\" Type=\"Float\" Dflt=\"3\"/></G>"
        "</CfgDef></R>");
    CTxt error;
    ASSERT_EQ(0, m_cfg.LoadSysDef(path.c_str(), error));
    kvt_test::ClearLoggedLines();
    SCfgTreePlan plan;
    m_cfg.PlanTree("", plan);
    std::vector<std::string> shape;
    // Packs each entry as label, image, parent index and closed state, so one comparison covers
    // the order too. PercentTarget hangs under entry 3, and its default 3 is shown as 3.00.
    for (const SCfgTreeEntry &e : plan.arrEntries)
        shape.push_back(e.sLabel + "/" + std::to_string(e.iImage) + "/" + std::to_string(e.iParent) +
                        (e.bCollapsed ? "/closed" : ""));
    EXPECT_EQ((std::vector<std::string>{"Main/0/-1", "First/1/0", "A=1/2/1", "Second/1/0/closed",
                                        "PercentTarget=3.00/2/3"}),
              shape);
    EXPECT_EQ((std::vector<std::string>{"Item Load error: Bad (Unknown Type in Nope)"}),
              kvt_test::LoggedTexts("DlgCfg"));
    EXPECT_EQ(2u, m_cfg.GetItems().size());
    // Nothing remembered: the first parameter, which becomes the name.
    EXPECT_EQ(2, plan.iChosen);
    EXPECT_EQ("A", plan.sLastItemName);
    // The remembered name is found without regard to case. A name that no longer exists selects
    // nothing, and it is kept, not replaced by the first parameter.
    struct Case {
        const char *last;
        int chosen;
    } cases[] = {{"percenttarget", 4}, {"Gone", -1}};
    for (const Case &c : cases) {
        m_cfg.PlanTree(c.last, plan);
        EXPECT_EQ(c.chosen, plan.iChosen) << c.last;
        EXPECT_EQ(c.last, plan.sLastItemName);
    }
    // A definition without parameters: the root and its groups only.
    CDlgCfg empty;
    const std::string bare = Write("bare.xml", "<R><SysDef><Title>T</Title></SysDef><CfgDef SectionName=\"S\">"
                                               "<G Name=\"G\"/></CfgDef></R>");
    ASSERT_EQ(0, empty.LoadSysDef(bare.c_str(), error));
    empty.PlanTree("", plan);
    // The plan still held the entries of the larger tree, so a size of 2 also shows that PlanTree
    // starts afresh.
    EXPECT_EQ(2u, plan.arrEntries.size());
    EXPECT_EQ(-1, plan.iChosen);
}

TEST_F(DlgCfgTest, ComboSelectionAndStoredText) {
    WriteIniTxt("S", "B", "yes");
    CCfgItem *item = MakeOne("Name=\"B\" Type=\"Bool\" Dflt=\"NO\"");
    CTxt stored;
    m_cfg.ReadStoredText(*item, stored);
    // The text comes back as it is in the file, yes, and not in the normal form YES that the item
    // holds.
    EXPECT_STREQ("yes", stored);
    // The list has NO at 0 and YES at 1, and case is ignored.
    EXPECT_EQ(1, CDlgCfg::ComboSelection(*item, "yes"));
    EXPECT_EQ(0, CDlgCfg::ComboSelection(*item, "NO"));
    CCfgItem src;
    src.m_iType = kCfgParSrc;
    // Price sources count from 1 but list positions from 0, so Low(3) is at 2 and 8 at 7. There
    // are eight, which makes 9 invalid.
    EXPECT_EQ(2, CDlgCfg::ComboSelection(src, "Low(3)"));
    EXPECT_EQ(7, CDlgCfg::ComboSelection(src, "8"));
    EXPECT_EQ(-1, CDlgCfg::ComboSelection(src, "9"));
    // Takes the position, not the number: 5 returns the entry marked 6, and 8 is past the end.
    EXPECT_STREQ("(H+L)/2(6)", CDlgCfg::GetPriceSource(5));
    EXPECT_EQ(nullptr, CDlgCfg::GetPriceSource(8));
}

TEST_F(DlgCfgTest, FindHelpFile) {
    kvt_test::WriteFileBytes(m_drive.Path("Help/Np2.gif"), "GIF");
    kvt_test::WriteFileBytes(m_drive.Path("Help/Np2.jpg"), "JPG");
    m_cfg.m_sBaseDir = "C:/Help";
    CTxt out;
    // No item is current yet, and the file name is built from the current item's name.
    EXPECT_EQ(-1, m_cfg.FindHelpFile("", out, 1));
    MakeOne("Name=\"Np\"");
    // The result is the length of the path: C:/Help/Np.txt has 14 characters. That file was never
    // written, so a help text is not tested for existence.
    EXPECT_EQ(14, m_cfg.FindHelpFile("", out, 1));
    EXPECT_STREQ("C:/Help/Np.txt", out);
    EXPECT_EQ(15, m_cfg.FindHelpFile("2", out, 2));
    // Both pictures exist, and the jpg is preferred to the gif.
    EXPECT_STREQ("C:/Help/Np2.jpg", out);
    // For a picture, unlike a text, a file has to be there.
    EXPECT_EQ(-1, m_cfg.FindHelpFile("3", out, 2));
    m_cfg.m_sBaseDir = "";
    // An empty base folder leaves the bare file name, without a leading slash.
    EXPECT_EQ(6, m_cfg.FindHelpFile("", out, 1));
    EXPECT_STREQ("Np.txt", out);
}

}  // namespace
