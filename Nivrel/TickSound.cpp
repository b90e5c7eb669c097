// The tick-sound and speech exports and their process-wide player and speech
// object.
#include <algorithm>

#include "Core/Text/Fields.h"
#include "Core/Text/Txt.h"
#include "Nivrel/Exports.h"
#include "Nivrel/Frame.h"
#include "Nivrel/MidiOut.h"
#include "Nivrel/Voice.h"

namespace {

constexpr int kTickMs = 5;
constexpr int kNoteLow = 30, kNoteHigh = 60;
constexpr int kVelocityLow = 20, kVelocityHigh = 127;

// The tick-sound player; its destruction at unload closes the port.
CMidiOut g_MidiOut;
// The speech object.
CVoice g_Voice;

}  // namespace

extern "C" {

int KVT_CALL KVT_TickSound(int, int note, int velocity, int program) {
    std::lock_guard<std::mutex> lock(g_MidiOut.Mutex());
    if (g_MidiOut.GetProgram() < 0) {
        CTxt error;
        (void)g_MidiOut.Initialise(error);
        g_MidiOut.SetProgram(program);
    }
    g_MidiOut.PlayNote(std::clamp(note, kNoteLow, kNoteHigh),
                       std::clamp(velocity, kVelocityLow, kVelocityHigh), kTickMs);
    return 0;
}

int KVT_CALL KVT_Speak(const char *command, const char *text, int) {
    if (command == nullptr) return -2;
    if (text == nullptr) return -3;
    nivrel::CLibraryLock lock;
    const int init = g_Voice.Initialise();
    if (init < 0) return init;
    if (CompareNoCase(command, "Speak", 1) == 0) return g_Voice.Speak(text, 0);
    if (CompareNoCase(command, "SpeakWait", 1) == 0) return g_Voice.Speak(text, 1);
    if (CompareNoCase(command, "Stop", 1) == 0) g_Voice.Stop();
    return 0;
}

}  // extern "C"
