// CKVTGraph: loading the registry from the settings sections COLOR, PEN and FONT,
// and the default sets of settings entries.
#include <cstdio>
#include <iterator>
#include <string>

#include "Core/Graph/KVTGraph.h"
#include "Core/System/Settings.h"
#include "Core/Text/Fields.h"
#include "Platform/MessageBox.h"

namespace {

// One settings line of the registry: its fields separated by '|'.
class CIniLine {
  public:
    // Reads key n of section; the line counts when it has at least 5 characters
    // and fields 1 and 2 are not empty.
    CIniLine(const char *section, int n) {
        // Twelve bytes hold the longest int text, a sign and ten digits, plus the terminator.
        char key[12];
        std::snprintf(key, sizeof key, "%d", n);
        // A missing key leaves the text empty, which Counts then rejects, so gaps in the key
        // numbers are harmless.
        ReadIniStr(section, key, "", m_sText);
        strfld(m_sText.c_str(), '|', 1, 0, m_sName);
        strfld(m_sText.c_str(), '|', 2, 0, m_sSecond);
    }

    // "A|Red" has exactly 5 characters and counts; "A|12" has 4 and is skipped although both
    // fields are filled.
    bool Counts() const { return m_sText.size() >= 5 && !m_sName.IsEmpty() && !m_sSecond.IsEmpty(); }
    const char *Name() const { return m_sName; }
    const char *Second() const { return m_sSecond; }
    // Field n (1-based) as text; empty when missing.
    CTxt Field(int n) const {
        CTxt field;
        strfld(m_sText.c_str(), '|', n, 0, field);
        return field;
    }
    int FieldInt(int n) const { return StrFldInt(m_sText.c_str(), '|', n); }

  private:
    std::string m_sText;
    CTxt m_sName;
    CTxt m_sSecond;
};

// One default line: value is the '|' separated text that CIniLine takes apart when the section is
// loaded.
struct SIniEntry {
    const char *pszSection;
    const char *pszKey;
    const char *pszValue;
};

// True when key COLOR/"1" has no value.
bool ColorsMissing() {
    std::string value;
    ReadIniStr("COLOR", "1", "", value);
    return value.empty();
}

// Writes entries with InitIniTxt: FONT entries without overwrite, COLOR and PEN
// entries with overwrite when overwrite is not 0 or COLOR/"1" has no value.
template <size_t N>
void WriteEntries(const SIniEntry (&entries)[N], int overwrite) {
    // Decided once, before the loop: a table's own COLOR/"1" entry ends the missing state, so
    // asking again per entry would stop forcing after the first write.
    int force = (overwrite != 0 || ColorsMissing()) ? 1 : 0;
    for (const SIniEntry &entry : entries) {
        bool bFont = CompareNoCase(entry.pszSection, "FONT", 1) == 0;
        // Fonts pass 0 even when force is 1, so font lines already in the settings survive a
        // change of colour set.
        InitIniTxt(entry.pszSection, entry.pszKey, entry.pszValue, bFont ? 0 : force);
    }
}

// Uses the same keys and names as kChartsBlack, so writing either table with overwrite fully
// replaces the other. The commas in "192,255,192" stay inside one field, because only '|'
// separates fields.
const SIniEntry kChartsWhite[] = {
    {"COLOR", "1", "Default|Black"},         {"COLOR", "2", "PriceHighLow|Black"},
    {"COLOR", "3", "Grid|Black"},            {"COLOR", "4", "ChartBackground|White"},
    {"COLOR", "5", "Neutral|Blue"},          {"COLOR", "6", "Axis|Blue"},
    {"COLOR", "7", "AreaGain|192,255,192"},  {"COLOR", "8", "AreaLoss|255,192,210"},
    {"PEN", "1", "Default|Black|2"},
};

const SIniEntry kChartsBlack[] = {
    {"COLOR", "1", "Default|White"},      {"COLOR", "2", "PriceHighLow|White"},
    {"COLOR", "3", "Grid|White"},         {"COLOR", "4", "ChartBackground|Black"},
    {"COLOR", "5", "Neutral|White"},      {"COLOR", "6", "Axis|White"},
    {"COLOR", "7", "AreaGain|30,100,0"},  {"COLOR", "8", "AreaLoss|94,0,26"},
    {"PEN", "1", "Default|White|2"},
};

// Entries that do not depend on the background. Most pens take their colour by name from a COLOR
// entry, so they follow the chosen set: "Axis Line|Axis|2" is Blue with the white table and White
// with the black one. Array order does not matter for loading, which goes by key number.
const SIniEntry kChartsBoth[] = {
    {"COLOR", "16", "AreaNeutral|157,206,255"},
    {"COLOR", "9", "Volume|Blue"},
    {"COLOR", "10", "TickBackground|LightCyan"},
    {"COLOR", "11", "Border|Grey"},
    {"COLOR", "12", "Positive|Green"},
    {"COLOR", "13", "Negative|Red"},
    {"COLOR", "14", "PriceUp|Green"},
    {"COLOR", "15", "PriceDown|Red"},
    {"COLOR", "17", "HLCHighLow|Green"},
    {"COLOR", "18", "PriceUpOff|140,0,0"},
    {"COLOR", "19", "PriceDownOff|0,100,0"},
    {"PEN", "2", "PriceUp|PriceUp|1"},
    {"PEN", "3", "PriceDown|PriceDown|1"},
    {"PEN", "4", "PriceHighLow|PriceHighLow|1"},
    {"PEN", "5", "Axis Line|Axis|2"},
    {"PEN", "6", "Axis Marks|Axis|1"},
    {"PEN", "7", "GridDot|Grid|1|Dot"},
    {"PEN", "8", "GridLine|Grid|1"},
    {"PEN", "9", "Volume|Volume|1"},
    {"PEN", "10", "Positive|Positive|3"},
    {"PEN", "11", "Negative|Negative|3"},
    {"PEN", "12", "Border|ChartBackground|1"},
    {"PEN", "13", "NegativeThin|Negative|1"},
    {"PEN", "14", "PositiveThin|Positive|1"},
    {"PEN", "15", "NeutralThin|Neutral|1"},
    {"PEN", "16", "Neutral|Neutral|3"},
    {"PEN", "17", "HLCHighLow|HLCHighLow|1"},
    {"PEN", "18", "PriceUpOff|PriceUpOff|1"},
    {"PEN", "19", "PriceDownOff|PriceDownOff|1"},
    {"FONT", "1", "Default|Arial|20"},
    {"FONT", "2", "Chart Header|Arial|12|Bold"},
    {"FONT", "3", "Chart Axis|Arial|12"},
    {"FONT", "4", "Chart Text|Arial|12|Bold"},
};

// Key numbers overlap those of the chart tables: with overwrite, COLOR/"2" becomes Background in
// place of PriceHighLow, while chart colours from key 4 up stay. "EditBold|Arial|16|Bold|1" reads
// as size 16, weight 700, italic 1, no underline.
const SIniEntry kForm[] = {
    {"COLOR", "1", "Default|Black"},       {"COLOR", "2", "Background|Grey"},
    {"COLOR", "3", "HighLight|Red"},       {"PEN", "1", "Default|Black|2"},
    {"PEN", "2", "Background|Background|1"},
    {"FONT", "1", "Default|Arial|12"},     {"FONT", "2", "Menu|Arial|16|Bold"},
    {"FONT", "3", "Small|Arial|10"},       {"FONT", "4", "Bold|Arial|12|Bold"},
    {"FONT", "5", "Label|Arial|12"},       {"FONT", "6", "Edit|Arial|12"},
    {"FONT", "7", "EditBold|Arial|16|Bold|1"}, {"FONT", "8", "Frame|Arial|10"},
};

const SIniEntry kMatrix[] = {
    {"COLOR", "1", "Default|Blue"},   {"COLOR", "2", "Background|Grey"},
    {"COLOR", "3", "Header|LightGrey"}, {"PEN", "1", "Default|Blue|1"},
    {"PEN", "2", "Frame|Blue|2"},     {"FONT", "1", "Default|Arial|12"},
    {"FONT", "2", "ToolTip|Courier New|12"}, {"FONT", "3", "Symbol|Arial|16"},
};

const SIniEntry kTAT[] = {
    {"COLOR", "1", "Default|Black"},  {"COLOR", "2", "Background|Grey"},
    {"PEN", "1", "Default|Black|2"},  {"FONT", "1", "Default|Arial|12"},
    {"FONT", "2", "Main|Arial|12"},   {"FONT", "3", "Time|Arial|12"},
    {"FONT", "4", "Small|Arial|10"},  {"FONT", "5", "ToolTip|Courier New|12"},
    {"FONT", "6", "Active|Arial|12|Bold"},
};

}  // namespace

void CKVTGraph::InitObjects(int reload) {
    // Colours must be loaded before pens, because pen lines may name registered colours; a name
    // not yet registered would resolve to black. Reload 1 refreshes both, so pens do not keep the
    // values of replaced colours.
    if (reload == 1 || m_arrColor.GetSize() == 0) LoadColors();
    if (reload == 1 || m_arrPen.GetSize() == 0) LoadPens();
    if (reload == 1 || m_arrFont.GetSize() == 0) LoadFonts();
    m_bInitialized = 1;
}

void CKVTGraph::LoadColors() {
    // Emptying the list first drops entries that the settings no longer name. Entry and brush
    // pointers obtained earlier end here and must be looked up again.
    ReleaseColor();
    AddColor("Default", 0);
    for (int n = 1; n <= kIniKeys; ++n) {
        CIniLine line("COLOR", n);
        // Lines are registered in ascending key order, so a colour may refer by name to an entry
        // with a lower key, but not to one that comes later.
        if (line.Counts()) AddColor(line.Name(), GetColorRef(line.Second()));
    }
}

void CKVTGraph::LoadPens() {
    ReleasePen();
    // Added before the settings are read, so a pen named "Default" exists even when the PEN
    // section is empty.
    AddPen("Default", 0, 2, kvt::kPenSolid);
    for (int n = 1; n <= kIniKeys; ++n) {
        CIniLine line("PEN", n);
        if (!line.Counts()) continue;
        int width = line.FieldInt(3);
        // A zero or negative width becomes 1, so a line such as "Grid|Black|0" still gives a pen
        // one wide.
        if (width <= 0) width = 1;
        AddPen(line.Name(), GetColorRef(line.Second()), width, CKVT_Pen::StyleOfText(line.Field(4)));
    }
}

void CKVTGraph::LoadFonts() {
    ReleaseFont();
    // With the chart defaults, FONT/"1" then replaces this entry and "Default" ends up at size 20.
    AddFont("Default", "Arial", 12, 400, 0, 0);
    for (int n = 1; n <= kIniKeys; ++n) {
        CIniLine line("FONT", n);
        if (!line.Counts()) continue;
        CTxt weight = line.Field(4);
        // Only weight words are understood here: "Bold" gives 700, but the number text "700"
        // matches no word and gives 400.
        int iWeight = weight.IsEmpty() ? 400 : CKVT_Font::WeightOfText(weight);
        AddFont(line.Name(), line.Second(), line.FieldInt(3), iWeight, line.FieldInt(5), line.FieldInt(6));
    }
}

void CKVTGraph::InitIniCharts(GraphColorSet set, int overwrite) {
    // Asked before anything is written, since the tables below fill COLOR/"1" themselves. The
    // answer replaces the caller's set.
    if (ColorsMissing()) {
        kvt::MsgRequest request;
        request.sText = "Do you prefer Charts with White background?\r\n\r\nYes=White Background, No=Black Background";
        request.sCaption = "Chart Background Color";
        request.eButtons = kvt::EMsgButtons::kYesNo;
        request.eIcon = kvt::EMsgIcon::kQuestion;
        request.eDefault = kvt::EMsgAnswer::kYes;
        set = kvt::ShowMessage(request) == kvt::EMsgAnswer::kYes ? GraphColorWhite : GraphColorBlack;
        // The first table fills COLOR/"1", so the second WriteEntries call would no longer find it
        // missing; setting overwrite here forces both tables.
        overwrite = 1;
    }
    if (set == GraphColorWhite) {
        WriteEntries(kChartsWhite, overwrite);
    } else {
        // Any set value other than GraphColorWhite lands here.
        WriteEntries(kChartsBlack, overwrite);
    }
    WriteEntries(kChartsBoth, overwrite);
}

void CKVTGraph::InitIniForm(int overwrite) { WriteEntries(kForm, overwrite); }
void CKVTGraph::InitIniMatrix(int overwrite) { WriteEntries(kMatrix, overwrite); }
void CKVTGraph::InitIniTAT(int overwrite) { WriteEntries(kTAT, overwrite); }
