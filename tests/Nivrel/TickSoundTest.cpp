// Tick sound and speech as a strategy meets them: the library loaded in this
// process, its MIDI output chosen by KVT_MIDI_OUT and recorded into a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CNivrel;

// One line of the record file; for "send" the time and the packed message apart.
struct SRecord {
    std::string sWhat;  // "count", "open 0", "close" or "send"
    long long nUs = 0;
    std::string sMsg;   // six hex digits
};

class NivrelTickSound : public ::testing::Test {
  protected:
    void SetUp() override { m_sFile = m_drive.Path("midi.txt"); }
    void TearDown() override { unsetenv("KVT_MIDI_OUT"); }

    // Loads the library with the recording output (or the one setting names).
    void Load(const std::string &setting = "") {
        setenv("KVT_MIDI_OUT", setting.empty() ? ("record:" + m_sFile).c_str() : setting.c_str(),
               1);
        ASSERT_TRUE(m_lib.Load()) << m_lib.Error();
    }
    // Unloads it; the library's objects are gone afterwards.
    void Unload() {
        m_lib.Unload();
        ASSERT_FALSE(kvt_nivrel_test::LibraryIsLoaded());
    }

    std::vector<SRecord> Records() const {
        std::vector<SRecord> out;
        std::istringstream in(kvt_test::ReadFileBytes(m_sFile));
        std::string line;
        while (std::getline(in, line)) {
            SRecord r;
            if (line.rfind("send ", 0) == 0) {
                std::istringstream fields(line.substr(5));
                r.sWhat = "send";
                fields >> r.nUs >> r.sMsg;
            } else {
                r.sWhat = line;
            }
            out.push_back(r);
        }
        return out;
    }
    // The records as texts, a send as its message alone.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const SRecord &r : Records()) out.push_back(r.sWhat == "send" ? r.sMsg : r.sWhat);
        return out;
    }

    kvt_test::TempDrive m_drive;
    std::string m_sFile;
    CNivrel m_lib{};
};

using Texts = std::vector<std::string>;

TEST_F(NivrelTickSound, NotesAndVelocitiesAreHeldToTheirRanges) {
    Load();
    ASSERT_EQ(m_lib.KVT_TickSound(0, 40, 100, 0), 0);  // first use
    struct Case {
        int note, velocity;
        const char *on, *off;
    };
    const Case cases[] = {
        {10, 100, "641E90", "001E80"},  // note 30
        {90, 100, "643C90", "003C80"},  // note 60
        {45, 0, "142D90", "002D80"},    // velocity 20
        {45, 200, "7F2D90", "002D80"},  // velocity 127
        {30, 20, "141E90", "001E80"},
        {60, 127, "7F3C90", "003C80"},
    };
    for (const Case &c : cases) {
        const size_t before = Events().size();
        EXPECT_EQ(m_lib.KVT_TickSound(0, c.note, c.velocity, 99), 0);
        const Texts all = Events();
        EXPECT_EQ(Texts(all.begin() + static_cast<long>(before), all.end()), (Texts{c.on, c.off}))
            << c.note << " " << c.velocity;
    }
}

TEST_F(NivrelTickSound, FirstUseSetsTheProgramOnceAndUnloadClosesThePort) {
    Load();
    EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 12), 0);
    EXPECT_EQ(m_lib.KVT_TickSound(0, 41, 100, 40), 0);  // a later program is ignored
    Unload();
    EXPECT_EQ(Events(), (Texts{"count", "open 0", "0000C0", "000CC0", "642890", "002880",
                                "642990", "002980", "close"}));
    const std::vector<SRecord> r = Records();
    ASSERT_EQ(r.size(), 9u);
    EXPECT_GE(r[5].nUs - r[4].nUs, 5000);  // note off 5 ms after note on
    EXPECT_GE(r[7].nUs - r[6].nUs, 5000);
}

TEST_F(NivrelTickSound, ProgramCarriesSevenBitsAndANegativeOneReinitialises) {
    Load();
    EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 200), 0);  // 200 goes out as 72
    EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 5), 0);
    Unload();
    EXPECT_EQ(Events(), (Texts{"count", "open 0", "0000C0", "0048C0", "642890", "002880",
                                "642890", "002880", "close"}));

    kvt_test::WriteFileBytes(m_sFile, "");
    Load();
    EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, -1), 0);
    EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 3), 0);  // still first use: -1 was kept
    EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 4), 0);
    Unload();
    EXPECT_EQ(Events(), (Texts{"count", "open 0", "0000C0", "007FC0", "642890", "002880",
                                "count", "close", "open 0", "0000C0", "0003C0", "642890",
                                "002880", "642890", "002880", "close"}));
}

TEST_F(NivrelTickSound, WithoutADeviceNothingIsSent) {
    // Probed once while the program passed is not negative.
    Load("record-nodevice:" + m_sFile);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 7), 0);
    Unload();
    EXPECT_EQ(Events(), (Texts{"count"}));

    // Probed on every call while it is negative.
    kvt_test::WriteFileBytes(m_sFile, "");
    Load("record-nodevice:" + m_sFile);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, -5), 0);
    Unload();
    EXPECT_EQ(Events(), (Texts{"count", "count", "count"}));

    // "none", and the sequencer's default where there is none, send nothing either.
    for (const char *setting : {"none", "", "999:0"}) {
        if (*setting == '\0') {
            unsetenv("KVT_MIDI_OUT");
            ASSERT_TRUE(m_lib.Load()) << m_lib.Error();
        } else {
            Load(setting);
        }
        EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 1), 0) << setting;
        EXPECT_EQ(m_lib.KVT_TickSound(0, 40, 100, 1), 0) << setting;
        Unload();
    }
}

TEST_F(NivrelTickSound, Speak) {
    Load();
    struct Case {
        const char *command, *text;
        int result;
    };
    const Case cases[] = {
        {nullptr, "x", -2}, {"Speak", nullptr, -3}, {"speakwait", "", 1}, {"SPEAK", "", 1},
        {"Speak", "hi", 0}, {"SpeakWait", "hi", 0}, {"Stop", "x", 0},    {"stop", "", 0},
        {"Foo", "x", 0},    {"Speaks", "", 0},      {"", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m_lib.KVT_Speak(c.command, c.text, 0), c.result)
            << (c.command ? c.command : "null") << " / " << (c.text ? c.text : "null");
    Unload();
    EXPECT_EQ(Events(), Texts{});  // speech makes no MIDI traffic
}

}  // namespace
