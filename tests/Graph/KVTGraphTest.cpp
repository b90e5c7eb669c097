// Tests of the registry of named colours, pens and fonts: colour texts and the words
// of the settings lines, loading from the settings file, the default sets written to
// an empty file, lookups that create missing names, and the entries' handles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Core/Graph/KVTGraph.h"
#include "Core/System/Settings.h"
#include "Platform/MessageBox.h"
#include "Platform/PopupMenu.h"
#include "Platform/RecordingSurface.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

const char kProgram[] = "KVTGraphTest";
// The initialiser runs during static initialisation, before main, and nothing reads the bool
// afterwards. The same kProgram text also picks the drive and the name of the settings file in
// IniPath, so the uses must stay in step.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

// Red goes in the low byte, as COLORREF has it: Rgb(192, 255, 210) is 0xD2FFC0. Nothing is masked,
// so each component must lie in 0..255, or it spills into the next one.
constexpr COLORREF Rgb(int r, int g, int b) {
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

std::string IniPath() {
    return kvt_test::ProgramDrive(kProgram).Path(std::string("Prog/") + kProgram + ".ini");
}

// The fallback text tells an absent key from one with an empty value, and a test can compare with
// it to show that a key was not written.
std::string IniValue(const char *section, const char *key) {
    std::string value;
    ReadIniStr(section, key, "<missing>", value);
    return value;
}

// Each test starts with a new, empty registry and no settings file.
class KVTGraphTest : public ::testing::Test {
  protected:
    // The order matters: Release(1) ends the previous registry, so the pointer is fetched only
    // after it, and the log is cleared last so that lines logged while setting up do not count in
    // a test.
    void SetUp() override {
        CKVTGraph::Instance()->Release(1);
        std::filesystem::remove(IniPath());
        m_pGraph = CKVTGraph::Instance();
        kvt_test::ClearLoggedLines();
    }
    // Goes through Instance() and not through m_pGraph, because a test may have ended the registry
    // itself and the stored pointer would then be stale.
    void TearDown() override { CKVTGraph::Instance()->Release(1); }

    // Writes the settings file with lines (CR LF line ends).
    static void WriteIni(const std::string &text) { ASSERT_TRUE(kvt_test::WriteFileBytes(IniPath(), text)); }

    // Fetched anew for each test and not owned. After Release(1) a test must take a new pointer
    // from Instance().
    CKVTGraph *m_pGraph = nullptr;
};

TEST_F(KVTGraphTest, ColorTexts) {
    // Registered first so that the table can show the last resort of the lookup, a name in the
    // registry. "shade" finds it without regard to case, while "Shade2" shows that the whole name
    // must match.
    m_pGraph->AddColor("Shade", 0x123456);
    struct Case {
        const char *text;
        COLORREF color;
    } cases[] = {
        {"0xFF", Rgb(255, 0, 0)},  // the COLORREF itself: red in the low byte
        {"0X00ff00", Rgb(0, 255, 0)},
        {"0x", 0},
        {"255,0,0", Rgb(255, 0, 0)},
        {"192,255,210", Rgb(192, 255, 210)},
        {"300,20,20", Rgb(0, 20, 20)},  // a component outside 0..255 counts 0
        {"12", Rgb(12, 0, 0)},
        {"1,-5,7", Rgb(1, 0, 7)},
        {"", 0},
        {"Red", Rgb(255, 0, 0)},
        {"LIGHTCYAN", Rgb(192, 255, 255)},
        {"lightgrey", Rgb(230, 230, 230)},
        {"LightGray", Rgb(230, 230, 230)},
        {"Grey", Rgb(192, 192, 192)},
        {"darkmagenta", Rgb(128, 0, 64)},
        {"Brown", Rgb(128, 128, 0)},
        {"Gold", Rgb(217, 217, 25)},
        {"Pink", Rgb(188, 143, 143)},
        {"Menu", Rgb(240, 240, 240)},  // the system colours, standard without a toolkit
        {"Border", Rgb(180, 180, 180)},
        {"title", Rgb(153, 180, 209)},
        {"shade", 0x123456},  // a registered colour's name
        {"Redd", 0},          // no rule knows it: black
        {"Shade2", 0},
    };
    // GetColorRef is static and takes no registry, yet it sees "Shade", because it looks in the
    // shared instance that SetUp also uses.
    for (const Case &c : cases) EXPECT_EQ(CKVTGraph::GetColorRef(c.text), c.color) << c.text;
    EXPECT_EQ(CKVTGraph::GetColorRef(nullptr), 0u);
}

// Both word lookups ignore case and fall back to a default for what they do not know: style 0,
// solid, for pens and weight 400 for fonts.
TEST_F(KVTGraphTest, PenStyleAndFontWeightWords) {
    struct Style {
        const char *text;
        int style;
    } styles[] = {{"Dash", 1}, {"DOT", 2},  {"dashdot", 3}, {"DashDotDot", 4}, {"Null", 5},
                  {"InsideFrame", 6}, {"Solid", 0}, {"", 0}, {"Dashed", 0}, {"Das", 0}};
    // "Das" and "Dashed" surround the known word "Dash". Both give 0, so neither a shortened nor a
    // lengthened word is taken for it.
    for (const Style &s : styles) EXPECT_EQ(CKVT_Pen::StyleOfText(s.text), s.style) << s.text;
    struct Weight {
        const char *text;
        int weight;
    } weights[] = {{"Thin", 100},     {"LIGHT", 300}, {"Normal", 400},    {"medium", 500},  {"SemiBold", 600},
                   {"Bold", 700},     {"ExtraBold", 800}, {"Heavy", 900}, {"Boldest", 400}, {"", 400}};
    for (const Weight &w : weights) EXPECT_EQ(CKVT_Font::WeightOfText(w.text), w.weight) << w.text;
}

TEST_F(KVTGraphTest, ColorShiftAndInvert) {
    // Each component is shifted on its own and held in 0..255: 250 + 10 stops at 255, 10 - 20
    // stops at 0, and 100 + 5 gives 105.
    EXPECT_EQ(CKVT_Color::ShiftColor(Rgb(250, 10, 100), 10, -20, 5), Rgb(255, 0, 105));
    // A shift by nothing still changes this value: the top byte, which is no colour component, is
    // dropped.
    EXPECT_EQ(CKVT_Color::ShiftColor(0xFF000000u | Rgb(1, 2, 3), 0, 0, 0), Rgb(1, 2, 3));
    // Each component becomes 255 minus itself, so 10 turns into 245. The next case has the top
    // byte set and shows that it does not reach the result.
    EXPECT_EQ(CKVT_Color::InvertColor(Rgb(255, 0, 10)), Rgb(0, 255, 245));
    EXPECT_EQ(CKVT_Color::InvertColor(0xFF000000u), Rgb(255, 255, 255));
}

TEST_F(KVTGraphTest, LoadsSettingsLines) {
    WriteIni(
        "[COLOR]\r\n1=ColorPosNeg|Red\r\n2=Shade|0xFF\r\n3=a|b\r\n4=|Green\r\n5=NoColor|\r\n"
        "[PEN]\r\n1=Frame|ColorPosNeg|0|Dash\r\n2=Thick|0,0,255|3\r\n3=Odd|Blue|-2|Solid\r\n"
        "[FONT]\r\n1=Big|Arial|-18|Bold|1|0\r\n2=Plain|Courier New|9\r\n3=Under|Arial|10||0|1\r\n4=NoFace|\r\n");
    // Colours have to be loaded before pens, since the pen Frame names ColorPosNeg as its colour
    // and would otherwise come out black.
    m_pGraph->InitObjects(1);
    EXPECT_TRUE(m_pGraph->IsInitialized());

    EXPECT_EQ(m_pGraph->GetColorObject("ColorPosNeg", 0)->GetColorRef(), Rgb(255, 0, 0));
    EXPECT_EQ(m_pGraph->GetColorObject("shade", 0)->GetColorRef(), Rgb(255, 0, 0));
    EXPECT_EQ(m_pGraph->GetColorObject("a", 0), nullptr);  // under 5 characters
    EXPECT_EQ(m_pGraph->GetColorObject("NoColor", 0), nullptr);
    // The file has no "Default" line in any section, so this entry and the default pen and font
    // below come from the registry itself.
    EXPECT_EQ(m_pGraph->GetColorObject("Default", 0)->GetColorRef(), 0u);

    const CKVT_Pen *pFrame = m_pGraph->GetPenObject("Frame", 0);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetColorRef(), Rgb(255, 0, 0));  // the colour named in COLOR
    EXPECT_EQ(pFrame->GetWidth(), 1);                  // width 0 or less is 1
    EXPECT_EQ(pFrame->GetStyle(), kvt::kPenDash);
    EXPECT_EQ(pFrame->GetPen()->iStyle, kvt::kPenDash);
    EXPECT_EQ(m_pGraph->GetPenObject("Thick", 0)->GetWidth(), 3);
    EXPECT_EQ(m_pGraph->GetPenObject("Thick", 0)->GetColorRef(), Rgb(0, 0, 255));
    // The -2 in the file is raised to 1 while loading. AddPen itself refuses a negative width, so
    // without this step the line would give no pen.
    EXPECT_EQ(m_pGraph->GetPenObject("Odd", 0)->GetWidth(), 1);
    const CKVT_Pen *pDefaultPen = m_pGraph->GetPenObject("Default", 0);
    EXPECT_EQ(pDefaultPen->GetWidth(), 2);
    EXPECT_EQ(pDefaultPen->GetColorRef(), 0u);

    const CKVT_Font *pBig = m_pGraph->GetFontObject("Big", 0);
    ASSERT_NE(pBig, nullptr);
    EXPECT_EQ(pBig->GetSize(), 18);
    // The sign in the file makes no difference to the size: -18 is kept as size 18 and handed to
    // the LOGFONT as -18, where a negative height means the character height without internal
    // leading.
    EXPECT_EQ(pBig->GetLogFont().lfHeight, -18);
    EXPECT_EQ(pBig->GetLogFont().lfWeight, 700);
    EXPECT_EQ(pBig->GetLogFont().lfItalic, 1);
    EXPECT_EQ(pBig->GetLogFont().lfUnderline, 0);
    EXPECT_STREQ(pBig->GetLogFont().lfFaceName, "Arial");
    EXPECT_TRUE(pBig->GetFont()->bItalic);
    EXPECT_EQ(pBig->GetFont()->iWeight, 700);
    EXPECT_EQ(pBig->GetFont()->sFace, "Arial");  // the face stays as written
    const CKVT_Font *pPlain = m_pGraph->GetFontObject("Plain", 0);
    // The line ends after the size, so the weight takes its default of 400.
    EXPECT_EQ(pPlain->GetLogFont().lfWeight, 400);
    EXPECT_STREQ(pPlain->GetLogFont().lfFaceName, "Courier New");
    // The weight field is empty here but still holds its place between the bars. If empty fields
    // were skipped, the last 1 would be read as something other than underline.
    EXPECT_EQ(m_pGraph->GetFontObject("Under", 0)->GetLogFont().lfUnderline, 1);
    EXPECT_EQ(m_pGraph->GetFontObject("NoFace", 0), nullptr);
    const CKVT_Font *pDefaultFont = m_pGraph->GetFontObject("Default", 0);
    EXPECT_EQ(pDefaultFont->GetSize(), 12);
    EXPECT_STREQ(pDefaultFont->GetLogFont().lfFaceName, "Arial");
    // Without a screen the measures stay as before measuring.
    EXPECT_EQ(pDefaultFont->GetLineHeight(), 9);
    EXPECT_EQ(pDefaultFont->GetCharWidth(), 20);
}

TEST_F(KVTGraphTest, EveryKeyIsTriedAndDefaultCanBeReplaced) {
    // The keys have gaps on purpose. Loading does not stop at the missing key 2, goes on as far as
    // 50, and leaves 51 unread.
    WriteIni("[COLOR]\r\n1=One|1,0,0\r\n3=Three|3,0,0\r\n50=Fifty|50,0,0\r\n51=Late|Red\r\n"
             "[PEN]\r\n2=Default|Blue|4\r\n");
    m_pGraph->InitObjects(0);
    // Three ini entries besides "Default".
    EXPECT_NE(m_pGraph->GetColorObject("One", 0), nullptr);
    EXPECT_NE(m_pGraph->GetColorObject("Three", 0), nullptr);
    EXPECT_EQ(m_pGraph->GetColorObject("Fifty", 0)->GetColorRef(), Rgb(50, 0, 0));
    EXPECT_EQ(m_pGraph->GetColorObject("Late", 0), nullptr);
    // A "Default" line in the file takes the place of the built-in black pen of width 2, and the
    // lookup again ignores case.
    const CKVT_Pen *pDefault = m_pGraph->GetPenObject("default", 0);
    EXPECT_EQ(pDefault->GetColorRef(), Rgb(0, 0, 255));
    EXPECT_EQ(pDefault->GetWidth(), 4);
    // The create flag has no effect on a name that exists: the same entry comes back and no second
    // one is made.
    EXPECT_EQ(m_pGraph->GetPenObject("Default", 1), pDefault);

    // Reload 0 keeps filled lists; reload 1 reads the file again.
    WriteIni("[COLOR]\r\n1=Other|Green\r\n");
    m_pGraph->InitObjects(0);
    EXPECT_NE(m_pGraph->GetColorObject("Fifty", 0), nullptr);
    m_pGraph->InitObjects(1);
    EXPECT_EQ(m_pGraph->GetColorObject("Fifty", 0), nullptr);
    EXPECT_EQ(m_pGraph->GetColorObject("Other", 0)->GetColorRef(), Rgb(0, 255, 0));
}

TEST_F(KVTGraphTest, MissingNamesAreCreatedOnRequest) {
    WriteIni("[COLOR]\r\n1=ColorPosNeg|Red\r\n[FONT]\r\n1=FontSym|Arial|14|Bold\r\n");
    // The first lookup on an empty list loads the settings.
    CKVT_Color *pNeg = m_pGraph->GetColorObject("colorposneg", 1);
    ASSERT_NE(pNeg, nullptr);
    EXPECT_EQ(pNeg->GetColorRef(), Rgb(255, 0, 0));
    EXPECT_STREQ(pNeg->GetName(), "ColorPosNeg");

    // With flag 0 a lookup changes nothing, so the name is still free for the creating call that
    // follows.
    EXPECT_EQ(m_pGraph->GetColorObject("ColorPosArea", 0), nullptr);
    CKVT_Color *pArea = m_pGraph->GetColorObject("ColorPosArea", 1);
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->GetColorRef(), 0u);  // black for a word no rule knows
    ASSERT_NE(pArea->GetBrush(), nullptr);
    EXPECT_EQ(pArea->GetBrush()->color, 0u);
    // A second request must give the same entry. Otherwise each call would add another one under
    // the same name.
    EXPECT_EQ(m_pGraph->GetColorObject("ColorPosArea", 1), pArea);
    // A colour word or a red-green-blue text registers that colour under that text.
    EXPECT_EQ(m_pGraph->GetColor("LightCyan", 1)->color, Rgb(192, 255, 255));
    EXPECT_STREQ(m_pGraph->GetColorObject("LightCyan", 0)->GetName(), "LightCyan");
    EXPECT_EQ(m_pGraph->GetColor("10,20,30", 1)->color, Rgb(10, 20, 30));

    // No pen has this name. The text is resolved as a colour instead, which gives a new pen in red
    // with width 1 and a solid line.
    const kvt::SDrawPen *pPen = m_pGraph->GetPen("ColorPosNeg", 1);  // pens may name colours
    ASSERT_NE(pPen, nullptr);
    EXPECT_EQ(pPen->color, Rgb(255, 0, 0));
    EXPECT_EQ(pPen->iWidth, 1);
    EXPECT_EQ(pPen->iStyle, kvt::kPenSolid);
    EXPECT_EQ(m_pGraph->GetPen("PenPosRect", 0), nullptr);

    // Fonts are never created from a name: the first font stands in.
    EXPECT_EQ(m_pGraph->GetFontObject("FontCR", 0), nullptr);
    EXPECT_EQ(m_pGraph->GetFontObject("FontCR", 1), m_pGraph->GetFontObject("Default", 0));
    EXPECT_EQ(m_pGraph->GetFont("fontsym", 1)->iWeight, 700);
    // The file says 14 without a sign, and the handle still gets -14, just as a size written with
    // a minus does.
    EXPECT_EQ(m_pGraph->GetFont("fontsym", 1)->iHeight, -14);

    // A colour asked for by value: an existing entry's brush, else a new entry.
    EXPECT_EQ(m_pGraph->GetColorRGB(Rgb(255, 0, 0), 0), pNeg->GetBrush());
    EXPECT_EQ(m_pGraph->GetColorRGB(Rgb(1, 2, 3), 0), nullptr);
    const kvt::SDrawBrush *pRgb = m_pGraph->GetColorRGB(Rgb(1, 2, 3), 1);
    ASSERT_NE(pRgb, nullptr);
    // The new entry is named after its decimal components, so the same colour can later be found
    // by the text "1,2,3".
    EXPECT_EQ(m_pGraph->GetColorObject("1,2,3", 0)->GetBrush(), pRgb);
}

TEST_F(KVTGraphTest, EmptyListsAndTheEndOfTheRegistry) {
    // On an empty list this call spends itself on loading the settings and returns null despite
    // the create flag. A caller has to be ready for null on the first request.
    EXPECT_EQ(m_pGraph->GetColorRGB(Rgb(1, 2, 3), 1), nullptr);  // loads, gives nothing yet
    EXPECT_TRUE(m_pGraph->IsInitialized());
    m_pGraph->ReleaseFont();
    EXPECT_EQ(m_pGraph->GetFontObject("Any", 0), nullptr);
    EXPECT_NE(m_pGraph->GetFontObject("Any", 1), nullptr);  // loaded again on demand

    // Release(0) empties the lists but keeps the object and its initialised state, so m_pGraph
    // remains valid here.
    m_pGraph->Release(0);
    // Loading would have brought "Default" back, so the null shows that a lookup with flag 0 does
    // not load an emptied list.
    EXPECT_EQ(m_pGraph->GetColorObject("Default", 0), nullptr);
    EXPECT_TRUE(m_pGraph->IsInitialized());
    m_pGraph->Release(1);
    // m_pGraph must not be used from here on. Instance() hands out a registry that starts again
    // from nothing.
    CKVTGraph *pNew = CKVTGraph::Instance();
    EXPECT_FALSE(pNew->IsInitialized());
    EXPECT_EQ(pNew->GetNumWindow(), 0);
    EXPECT_EQ(pNew->IsBusyRecalc(), 0);
}

TEST_F(KVTGraphTest, AddingReusesEntriesAndReplacesHandles) {
    CKVT_Color *pColor = m_pGraph->AddColor("Area", Rgb(1, 1, 1));
    const kvt::SDrawBrush *pBrush = pColor->GetBrush();
    // The same name, whatever its case, with the same value keeps both the entry and its brush, so
    // pointers held by callers stay good.
    EXPECT_EQ(m_pGraph->AddColor("AREA", Rgb(1, 1, 1)), pColor);
    EXPECT_EQ(pColor->GetBrush(), pBrush);
    // A new value keeps the entry but gives it a new brush, so a brush pointer taken earlier no
    // longer belongs to it.
    EXPECT_EQ(m_pGraph->AddColor("area", Rgb(2, 2, 2)), pColor);
    EXPECT_NE(pColor->GetBrush(), pBrush);
    EXPECT_EQ(pColor->GetBrush()->color, Rgb(2, 2, 2));
    // The name keeps its first spelling, although later calls wrote it in capitals and in small
    // letters.
    EXPECT_STREQ(pColor->GetName(), "Area");

    // A copy shares the handle, which outlives the original.
    CKVT_Color copy = *pColor;
    EXPECT_EQ(copy.GetBrush(), pColor->GetBrush());
    // This ends the entry pColor points to. Only the copy may be used afterwards, and it still
    // holds the brush.
    m_pGraph->ReleaseColor();
    EXPECT_EQ(copy.GetBrush()->color, Rgb(2, 2, 2));

    CKVT_Pen *pPen = m_pGraph->AddPen("Line", Rgb(9, 9, 9), 2, kvt::kPenDot);
    const kvt::SDrawPen *pHandle = pPen->GetPen();
    EXPECT_EQ(m_pGraph->AddPen("Line", Rgb(9, 9, 9), 2, kvt::kPenDot)->GetPen(), pHandle);
    EXPECT_NE(m_pGraph->AddPen("Line", Rgb(9, 9, 9), 3, kvt::kPenDot)->GetPen(), pHandle);
    // Style 7 lies past the last style, 6, and the next call has a negative width. Both are
    // refused with null and one log line each, and the second names an existing pen to show that
    // it is left as it was.
    EXPECT_EQ(m_pGraph->AddPen("Bad", 0, 1, 7), nullptr);
    EXPECT_EQ(m_pGraph->AddPen("Line", 0, -1, 0), nullptr);
    EXPECT_EQ(pPen->GetWidth(), 3);  // a failed add leaves the entry
    EXPECT_EQ(kvt_test::LoggedTexts("Graph"), (std::vector<std::string>{"Cannot create Pen", "Cannot create Pen"}));

    CKVT_Font *pFont = m_pGraph->AddFont("Text", "Arial", 12, 400, 0, 0);
    const kvt::SDrawFont *pFontHandle = pFont->GetFont();
    // Neither the case of the face nor the sign of the size counts as a change, so the handle is
    // kept. The weight in the next call does count.
    EXPECT_EQ(m_pGraph->AddFont("Text", "ARIAL", -12, 400, 0, 0)->GetFont(), pFontHandle);
    EXPECT_NE(m_pGraph->AddFont("Text", "Arial", 12, 700, 0, 0)->GetFont(), pFontHandle);
    // 1001 is one past 1000, the top of the LOGFONT weight range.
    EXPECT_EQ(m_pGraph->AddFont("Text", "Arial", 12, 1001, 0, 0), nullptr);
    EXPECT_EQ(kvt_test::LoggedTexts("Graph").back(), "Cannot create Font");

    // Names keep 100 characters, faces 31.
    std::string longName(150, 'n');
    std::string longFace(40, 'f');
    CKVT_Font *pLong = m_pGraph->AddFont(longName.c_str(), longFace.c_str(), 8, 400, 0, 0);
    EXPECT_EQ(std::string(pLong->GetName()), longName.substr(0, 100));
    // The face field of a LOGFONT has room for 32 characters, which leaves 31 beside the closing
    // zero.
    EXPECT_EQ(std::string(pLong->GetLogFont().lfFaceName), longFace.substr(0, 31));
    // The entry is registered under the shortened name, so a lookup has to use those first 100
    // characters.
    EXPECT_EQ(m_pGraph->GetFontObject(longName.substr(0, 100).c_str(), 0), pLong);
}

TEST_F(KVTGraphTest, FontFromOneText) {
    // The fields are face, size, weight, italic and underline, split at commas. A missing or blank
    // weight gives 400. The two switches come out as 0 or 1: 2 and 3 count as 1, and -1 counts as
    // 0.
    struct Case {
        const char *text;
        const char *face;
        int size, weight, italic, underline;
    } cases[] = {
        {"Arial,14,700,1,0", "Arial", 14, 700, 1, 0},
        {"Courier New,-9", "Courier New", 9, 400, 0, 0},
        {"Arial,10, ,2,3", "Arial", 10, 400, 1, 1},
        {"Arial,10,300,-1,0", "Arial", 10, 300, 0, 0},
    };
    for (const Case &c : cases) {
        // Each round adds under the same name, so the entry is overwritten and every field must be
        // set again: the italic of the first case must not survive into the second.
        const CKVT_Font *pFont = m_pGraph->AddFontFromSingleText("One", c.text);
        ASSERT_NE(pFont, nullptr) << c.text;
        EXPECT_STREQ(pFont->GetLogFont().lfFaceName, c.face) << c.text;
        EXPECT_EQ(pFont->GetSize(), c.size) << c.text;
        EXPECT_EQ(pFont->GetLogFont().lfWeight, c.weight) << c.text;
        EXPECT_EQ(pFont->GetLogFont().lfItalic, c.italic) << c.text;
        EXPECT_EQ(pFont->GetLogFont().lfUnderline, c.underline) << c.text;
    }
}

// The message box of InitIniCharts, answered by the test.
class ChartBox {
  public:
    // The sink keeps a pointer to this object, so the object must stay where it was built for as
    // long as the sink is installed. m_requests is declared before m_old and is therefore ready
    // before the sink goes in.
    explicit ChartBox(kvt::EMsgAnswer answer)
        : m_old(kvt::SetMessageSink([this, answer](const kvt::MsgRequest &r) {
              m_requests.push_back(r);
              return answer;
          })) {}
    // Puts the earlier sink back, so that no message reaches an object that is gone.
    ~ChartBox() { kvt::SetMessageSink(m_old); }
    std::vector<kvt::MsgRequest> m_requests;

  private:
    kvt::MsgSink m_old;
};

TEST_F(KVTGraphTest, ChartSetsOnAnEmptySettingsFile) {
    {
        ChartBox box(kvt::EMsgAnswer::kYes);
        // The argument asks for the black set, but the answer Yes means white and wins. The lines
        // below therefore have a white background and black as the default colour.
        m_pGraph->InitIniCharts(GraphColorBlack, 0);
        ASSERT_EQ(box.m_requests.size(), 1u);
        EXPECT_EQ(box.m_requests[0].sCaption, "Chart Background Color");
        EXPECT_EQ(box.m_requests[0].sText,
                  "Do you prefer Charts with White background?\r\n\r\nYes=White Background, No=Black Background");
        EXPECT_EQ(box.m_requests[0].eButtons, kvt::EMsgButtons::kYesNo);
        EXPECT_EQ(box.m_requests[0].eIcon, kvt::EMsgIcon::kQuestion);
        EXPECT_EQ(box.m_requests[0].hOwner, nullptr);
    }
    // Both ends of each set are sampled. The absent COLOR key 20 shows that the colours stop at
    // 19.
    const char *const written[][3] = {
        {"COLOR", "1", "Default|Black"},
        {"COLOR", "4", "ChartBackground|White"},
        {"COLOR", "8", "AreaLoss|255,192,210"},
        {"COLOR", "16", "AreaNeutral|157,206,255"},
        {"COLOR", "19", "PriceDownOff|0,100,0"},
        {"COLOR", "20", "<missing>"},
        {"PEN", "1", "Default|Black|2"},
        {"PEN", "7", "GridDot|Grid|1|Dot"},
        {"PEN", "19", "PriceDownOff|PriceDownOff|1"},
        {"FONT", "1", "Default|Arial|20"},
        {"FONT", "2", "Chart Header|Arial|12|Bold"},
        {"FONT", "3", "Chart Axis|Arial|12"},
        {"FONT", "4", "Chart Text|Arial|12|Bold"},
    };
    for (const auto &entry : written) EXPECT_EQ(IniValue(entry[0], entry[1]), entry[2]) << entry[0] << "/" << entry[1];
    std::string file = kvt_test::ReadFileBytes(IniPath());
    // Position in the file is checked, not just content: key 9 stands after key 16, so the lines
    // are in the order of writing and not sorted by key. If the left text is absent, find gives
    // the largest value and the comparison fails as well.
    EXPECT_LT(file.find("[COLOR]\r\n1=Default|Black\r\n2=PriceHighLow|Black\r\n"), file.find("16=AreaNeutral"));
    EXPECT_LT(file.find("16=AreaNeutral|157,206,255\r\n9=Volume|Blue\r\n"), file.find("19=PriceDownOff"));

    // The file now loads into the registry: pens take the colours of earlier lines.
    m_pGraph->InitObjects(1);
    const CKVT_Pen *pGridDot = m_pGraph->GetPenObject("GridDot", 0);
    ASSERT_NE(pGridDot, nullptr);
    EXPECT_EQ(pGridDot->GetStyle(), kvt::kPenDot);
    // The pen line names the colour Grid, which the same file defines, so the 0 here is the black
    // of that entry.
    EXPECT_EQ(pGridDot->GetColorRef(), 0u);
    EXPECT_EQ(m_pGraph->GetPenObject("Axis Line", 0)->GetColorRef(), Rgb(0, 0, 255));
    // The size 20 comes from the written file. The registry's own default font would have size 12.
    EXPECT_EQ(m_pGraph->GetFontObject("Default", 0)->GetSize(), 20);
    EXPECT_EQ(m_pGraph->GetFontObject("chart header", 0)->GetLogFont().lfWeight, 700);

    // With colours present there is no question; without overwrite nothing changes,
    // with it colours and pens are rewritten but fonts are kept.
    WriteIni("[COLOR]\r\n1=Default|Red\r\n[FONT]\r\n1=Default|Courier New|9\r\n");
    {
        ChartBox box(kvt::EMsgAnswer::kYes);
        m_pGraph->InitIniCharts(GraphColorBlack, 0);
        EXPECT_TRUE(box.m_requests.empty());
    }
    EXPECT_EQ(IniValue("COLOR", "1"), "Default|Red");
    // Only the absent key is filled in. As no question was asked, the argument decides, and the
    // lines on the black background are white.
    EXPECT_EQ(IniValue("COLOR", "2"), "PriceHighLow|White");
    // No box is set up for this call, because a file that has colours raises no question, with or
    // without overwriting.
    m_pGraph->InitIniCharts(GraphColorBlack, 1);
    EXPECT_EQ(IniValue("COLOR", "1"), "Default|White");
    EXPECT_EQ(IniValue("COLOR", "7"), "AreaGain|30,100,0");
    EXPECT_EQ(IniValue("PEN", "1"), "Default|White|2");
    EXPECT_EQ(IniValue("FONT", "1"), "Default|Courier New|9");
}

TEST_F(KVTGraphTest, ChartSetAnsweredNoIsBlack) {
    ChartBox box(kvt::EMsgAnswer::kNo);
    // The mirror of the test above: white is asked for, No is answered, and the answer wins, so
    // the background is black and the default colour and pen are white.
    m_pGraph->InitIniCharts(GraphColorWhite, 0);
    EXPECT_EQ(IniValue("COLOR", "1"), "Default|White");
    EXPECT_EQ(IniValue("COLOR", "4"), "ChartBackground|Black");
    EXPECT_EQ(IniValue("PEN", "1"), "Default|White|2");
}

TEST_F(KVTGraphTest, WindowSetsOnAnEmptySettingsFile) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, which lets one table hold
        // calls to different methods, each with overwrite off.
        void (*init)(CKVTGraph *);
        const char *section;
        const char *key;
        const char *value;
    } cases[] = {
        {[](CKVTGraph *p) { p->InitIniForm(0); }, "COLOR", "3", "HighLight|Red"},
        {[](CKVTGraph *p) { p->InitIniForm(0); }, "PEN", "2", "Background|Background|1"},
        {[](CKVTGraph *p) { p->InitIniForm(0); }, "FONT", "7", "EditBold|Arial|16|Bold|1"},
        {[](CKVTGraph *p) { p->InitIniForm(0); }, "FONT", "8", "Frame|Arial|10"},
        {[](CKVTGraph *p) { p->InitIniMatrix(0); }, "COLOR", "1", "Default|Blue"},
        {[](CKVTGraph *p) { p->InitIniMatrix(0); }, "COLOR", "3", "Header|LightGrey"},
        {[](CKVTGraph *p) { p->InitIniMatrix(0); }, "PEN", "2", "Frame|Blue|2"},
        {[](CKVTGraph *p) { p->InitIniMatrix(0); }, "FONT", "2", "ToolTip|Courier New|12"},
        {[](CKVTGraph *p) { p->InitIniTAT(0); }, "COLOR", "2", "Background|Grey"},
        {[](CKVTGraph *p) { p->InitIniTAT(0); }, "PEN", "1", "Default|Black|2"},
        {[](CKVTGraph *p) { p->InitIniTAT(0); }, "FONT", "6", "Active|Arial|12|Bold"},
    };
    for (const Case &c : cases) {
        // Needed before each case. With overwrite off, keys left by the previous set would stay
        // and hide the values of the next one.
        std::filesystem::remove(IniPath());
        c.init(m_pGraph);
        EXPECT_EQ(IniValue(c.section, c.key), c.value) << c.section << "/" << c.key;
    }
    // With COLOR/"1" present and no overwrite, present keys stay and missing ones come.
    WriteIni("[COLOR]\r\n1=Default|Green\r\n[PEN]\r\n1=Default|Green|5\r\n");
    m_pGraph->InitIniTAT(0);
    EXPECT_EQ(IniValue("COLOR", "1"), "Default|Green");
    EXPECT_EQ(IniValue("COLOR", "2"), "Background|Grey");
    // Width 5 stays, though the set itself would write "Default|Black|2": a present key is kept
    // whole.
    EXPECT_EQ(IniValue("PEN", "1"), "Default|Green|5");
}

TEST_F(KVTGraphTest, ContextMenuShowsTheFirstSubMenuForTheOwner) {
    // These two serve only as distinct addresses for the menu and window handles. Their values are
    // not used.
    int menu = 0;
    int owner = 0;
    std::vector<std::string> shown;
    kvt::PopupMenuFn old = kvt::SetPopupMenuFn([&](kvt::MenuHandle m, int sub, SPixelPoint pt, kvt::WindowHandle w) {
        shown.push_back(std::to_string(sub) + " at " + std::to_string(pt.x) + "," + std::to_string(pt.y) +
                        (m == &menu ? " menu" : "") + (w == &owner ? " owner" : ""));
        return true;
    });
    m_pGraph->SetMenuOwner(&owner);
    m_pGraph->OnContextMenu(&menu, SPixelPoint{300, 200});
    // The replacement refers to local variables, so the old function has to be back before the
    // test returns.
    kvt::SetPopupMenuFn(old);
    EXPECT_EQ(shown, (std::vector<std::string>{"0 at 300,200 menu owner"}));
}

TEST_F(KVTGraphTest, DrawRectInsetsByHalfTheWidth) {
    struct Case {
        int w;
        const char *lines;
    } cases[] = {
        {1, "(10,20) (29,20) (29,39) (10,39) (10,19)"},
        {2, "(10,21) (29,21) (29,39) (11,39) (11,19)"},
        {3, "(10,21) (28,21) (28,38) (11,38) (11,18)"},
        {0, "(10,20) (30,20) (30,40) (10,40) (10,20)"},
    };
    for (const Case &c : cases) {
        kvt::CRecordingSurface surface;
        EXPECT_EQ(CKVTGraph::DrawRect(surface, SPixelRect{10, 20, 30, 40}, c.w), 0);
        std::string lines;
        for (const kvt::SDrawCall &call : surface.Calls()) {
            // The last point of a call is where it ends, so the text lists the starting point and
            // then the end of each of the four lines.
            const SPixelPoint &pt = call.points.back();
            lines += (lines.empty() ? "(" : " (") + std::to_string(pt.x) + "," + std::to_string(pt.y) + ")";
        }
        EXPECT_EQ(lines, c.lines) << "width " << c.w;
        EXPECT_EQ(surface.Calls().front().eOp, kvt::EDrawOp::kMoveTo);
    }
}

}  // namespace
