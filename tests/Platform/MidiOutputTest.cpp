/*
 * Checks two MIDI outputs by reading back what they send: one records its calls in a text file on
 * a temporary drive, the other sends ALSA events to a sequencer port the test opens itself. The
 * environment test goes through the factory and tells its results apart by device count and by
 * what they leave in the file. The two ALSA tests split on whether the sequencer device can be
 * used, so a machine skips one of them.
 */
#include <alsa/asoundlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "Platform/AlsaMidiOutput.h"
#include "Platform/MidiOutput.h"
#include "Platform/RecordingMidiOutput.h"
#include "tests/Support/TempDrive.h"

namespace {

// Asks for both read and write access, so a device node this user may not use counts as no
// sequencer.
bool HaveSequencer() { return ::access("/dev/snd/seq", R_OK | W_OK) == 0; }

TEST(MidiOutput, RecordingWritesOpensClosesAndSends) {
    kvt_test::TempDrive drive;
    const std::string path = drive.Path("rec.txt");
    {
        kvt::CRecordingMidiOutput out(path, 1);
        EXPECT_EQ(out.Send(0x90), EBADF);  // closed: dropped
        EXPECT_EQ(out.DeviceCount(), 1);
        std::string error;
        EXPECT_EQ(out.Open(1, &error), ENODEV);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.Open(0, nullptr), 0);
        // The message is packed with its status in the low byte: 0x7F3C90 is status 90, then 3C,
        // then 7F.
        EXPECT_EQ(out.Send(0x7F3C90), 0);
        EXPECT_EQ(out.Open(0, nullptr), 0);  // closes first
        EXPECT_EQ(out.GetOpenCount(), 2);
        EXPECT_EQ(out.GetCloseCount(), 1);
    }  // destruction closes
    // Read after the scope above, since the last "close" line is written on destruction.
    std::string text = kvt_test::ReadFileBytes(path);
    const size_t send = text.find("send ");
    ASSERT_NE(send, std::string::npos);
    const size_t end = text.find('\n', send);
    const std::string sendLine = text.substr(send, end - send);
    // Only the end of the send line is compared; the whole line is then cut down to "send" so the
    // full log can be matched.
    EXPECT_EQ(sendLine.substr(sendLine.size() - 7), " 7F3C90");
    text.replace(send, end - send, "send");
    // The send while closed and the failed open of device 1 leave no line here.
    EXPECT_EQ(text, "count\nopen 0\nsend\nclose\nopen 0\nclose\n");

    kvt::CRecordingMidiOutput none(path, 0);
    EXPECT_EQ(none.DeviceCount(), 0);
    EXPECT_EQ(none.Open(0, nullptr), ENODEV);
}

TEST(MidiOutput, EnvironmentChoosesTheOutput) {
    kvt_test::TempDrive drive;
    const std::string path = drive.Path("env.txt");
    struct Case {
        std::string setting;
        int devices;
    };
    const Case cases[] = {
        {"none", 0},
        {"record:" + path, 1},
        {"record-nodevice:" + path, 0},
    };
    for (const Case &c : cases) {
        setenv("KVT_MIDI_OUT", c.setting.c_str(), 1);
        EXPECT_EQ(kvt::MakeMidiOutputFromEnvironment()->DeviceCount(), c.devices) << c.setting;
    }
    // The variable belongs to the whole process and would otherwise still be set for later tests.
    unsetenv("KVT_MIDI_OUT");
    // One line from each "record" setting: the second output appends to the file, and having no
    // device does not stop it recording.
    EXPECT_EQ(kvt_test::ReadFileBytes(path), "count\ncount\n");
}

TEST(MidiOutput, AlsaWithoutSequencerHasNoDevice) {
    if (HaveSequencer()) GTEST_SKIP() << "this machine has a sequencer";
    for (const char *target : {"", "20:0"}) {
        kvt::CAlsaMidiOutput out(target);
        EXPECT_EQ(out.DeviceCount(), 0);
        std::string error;
        EXPECT_EQ(out.Open(0, &error), ENODEV);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.Send(0x403C90), EBADF);
    }
}

TEST(MidiOutput, AlsaEventsReachTheTargetPort) {
    if (!HaveSequencer()) GTEST_SKIP() << "no ALSA sequencer here (/dev/snd/seq is missing)";
    snd_seq_t *seq = nullptr;
    ASSERT_GE(snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, 0), 0);
    const int port = snd_seq_create_simple_port(
        seq, "target", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    ASSERT_GE(port, 0);
    // ALSA addresses a port as "client:port", the form the output takes as its target.
    const std::string target = std::to_string(snd_seq_client_id(seq)) + ":" + std::to_string(port);
    {
        kvt::CAlsaMidiOutput out(target);
        EXPECT_EQ(out.DeviceCount(), 1);
        ASSERT_EQ(out.Open(0, nullptr), 0);
        EXPECT_EQ(out.Send(0x0CC0), 0);    // program 12
        EXPECT_EQ(out.Send(0x642890), 0);  // note on 40, velocity 100
        EXPECT_EQ(out.Send(0x002880), 0);  // note off 40
        EXPECT_EQ(out.Send(0x0040B0), EINVAL);
        out.Close();
    }
    const struct {
        int type;
        int value;
    } expected[] = {{SND_SEQ_EVENT_PGMCHANGE, 12}, {SND_SEQ_EVENT_NOTEON, 40}, {SND_SEQ_EVENT_NOTEOFF, 40}};
    // The sequence was opened in blocking mode, so each read waits for an event; the events stay
    // queued for this client after the sender has closed.
    for (const auto &e : expected) {
        snd_seq_event_t *ev = nullptr;
        ASSERT_GE(snd_seq_event_input(seq, &ev), 0);
        ASSERT_NE(ev, nullptr);
        EXPECT_EQ(ev->type, e.type);
        // The event's data is a union: a program change fills the control part, a note the note
        // part.
        if (e.type == SND_SEQ_EVENT_PGMCHANGE)
            EXPECT_EQ(ev->data.control.value, e.value);
        else
            EXPECT_EQ(ev->data.note.note, e.value);
    }
    snd_seq_close(seq);
}

}  // namespace
