// Tests of the small chart types: chart data comparison and file times, the mouse
// tracker's cursor width from the settings, the drawing line set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Core/Graph/KVTChartDataPar.h"
#include "Core/Graph/KVT_DrawLineSet.h"
#include "Core/Graph/KVT_MouseTracker.h"
#include "Core/System/Settings.h"
#include "tests/Support/ProgramEnvironment.h"
#include "tests/Support/TempDrive.h"

namespace {

const char kProgram[] = "ChartTypesTest";
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment(kProgram);

// The settings file is named after the program and lies in the Prog folder of its test drive.
std::string IniPath() {
    return kvt_test::ProgramDrive(kProgram).Path(std::string("Prog/") + kProgram + ".ini");
}

TEST(KVTChartDataPar, EqualityAndFileTimes) {
    CKVTChartDataPar a;
    EXPECT_EQ(a.m_iFrame1, -1);
    EXPECT_EQ(a.m_iTime2, -1);
    a.m_sPath1 = "C:/Data/ES.txt";
    a.m_rect = SPixelRect{1, 2, 3, 4};
    CKVTChartDataPar b = a;
    b.m_sPath1 = "c:/data/es.TXT";
    EXPECT_EQ(a == b, 1);  // paths without regard to case
    b.m_rect.bottom = 5;
    EXPECT_EQ(a == b, 0);
    // Each difference starts from a fresh copy of a, so a failure points to one field.
    b = a;
    b.m_iValue2 = 1;
    EXPECT_EQ(a == b, 0);
    b = a;
    b.m_iFrame2 = 3;
    EXPECT_EQ(a == b, 0);
    // Puts the frames back to the -1 that a still has, which makes the two equal again.
    b.ResetFrame();
    EXPECT_EQ(a == b, 1);

    const kvt_test::TempDrive &drive = kvt_test::ProgramDrive(kProgram);
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("Data/ES.txt"), "1\r\n"));
    std::filesystem::last_write_time(drive.Path("Data/ES.txt"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
    a.RefreshTimes();
    EXPECT_GT(a.m_iTime1, 0);
    EXPECT_EQ(a.m_iTime2, -1);  // no second path
    // b still has the time -1, so this shows that file times take part in the comparison.
    EXPECT_EQ(a == b, 0);
}

TEST(KVT_MouseTracker, CursorWidthFromTheSettings) {
    // An earlier run of the test may have left a width behind; without the file the default of 2
    // must appear.
    std::filesystem::remove(IniPath());
    EXPECT_EQ(CKVT_MouseTracker().m_iCursorWidth, 2);
    EXPECT_FALSE(std::filesystem::exists(IniPath()));  // the default is not written
    // Has to be written before the tracker is built, because the constructor reads the width.
    ASSERT_EQ(WriteIniTxt("CHART", "CursorWidth", "5"), 0);
    CKVT_MouseTracker tracker;
    EXPECT_EQ(tracker.m_iCursorWidth, 5);
    EXPECT_EQ(tracker.m_location[3].m_iValue[3], 0);
    EXPECT_EQ(tracker.m_iValue[9], 0);
}

TEST(KVT_DrawLineSet, AddLineLeavesTheListAndTheSetOwnsItsLines) {
    CKVT_DrawLineSet set;
    CKVT_DrawLine line;
    line.m_iValue[4] = 7;
    EXPECT_EQ(set.AddLine(line), 0);
    EXPECT_EQ(set.GetSize(), 0);
    // The set deletes what Add receives, so the line must come from new; passing the local one
    // would delete a stack object.
    set.Add(new CKVT_DrawLine(line));  // deleted with the set
    EXPECT_EQ(static_cast<CKVT_DrawLine *>(set.GetAt(0))->m_iValue[4], 7);
}

}  // namespace
