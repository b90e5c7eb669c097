/*
 * Plays notes by building short messages and sending them through its own device base. Nothing
 * here takes the player's mutex; the caller holds it.
 */
#include "Nivrel/MidiOut.h"

#include <chrono>
#include <exception>
#include <thread>

#include "Nivrel/MidiMsg.h"

namespace {

constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;
constexpr int kProgramChange = 0xC0;
// Data bytes carry 7 bits; a higher bit would make the receiver read a status byte.
constexpr int kDataMask = 0x7F;

}  // namespace

int CMidiOut::Initialise(CTxt &error) {
    try {
        if (GetDeviceCount() < 1) {
            error.SetTxt("MIDI: No device available");
            return -1;
        }
        (void)Open(0);
        // Runs even after a failed Open: the closed port drops the message, yet program 0 is
        // remembered.
        SetProgram(0);
        return 0;
    } catch (const std::exception &) {
        error.SetTxt("MIDI: Error during InitDev");
        return -2;
    }
}

void CMidiOut::SetProgram(int program) {
    // Program 130 is sent as 2 but remembered as 130.
    CMidiShortMsg(kProgramChange, program & kDataMask, 0).SendMsg(*this);
    m_iProgram = program;
}

// The wait happens even while the port is closed.
void CMidiOut::PlayNote(int note, int velocity, int ms) {
    CMidiShortMsg(kNoteOn, note & kDataMask, velocity & kDataMask).SendMsg(*this);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    CMidiShortMsg(kNoteOff, note & kDataMask, 0).SendMsg(*this);
}
