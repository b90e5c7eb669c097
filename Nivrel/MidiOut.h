// CMidiOut: the tick-sound player, a MIDI output device that remembers its
// instrument (program) and plays single notes on channel 0.
#pragma once

#include <mutex>

#include "Core/Text/Txt.h"
#include "Nivrel/MidiOutDevice.h"

class CMidiOut : public CMidiOutDevice {
  public:
    // Program -1 (not chosen yet); the device is closed.
    CMidiOut() = default;

    // Without an output device: error "MIDI: No device available", -1. Otherwise
    // opens device 0 (an open failure is left in GetErrorText) and sets program 0;
    // 0. An exception on the way gives "MIDI: Error during InitDev" and -2.
    int Initialise(CTxt &error);
    // Sends a program change on channel 0 carrying the program's low 7 bits and
    // remembers program as it was passed.
    void SetProgram(int program);
    int GetProgram() const { return m_iProgram; }
    // Note on (note, velocity), a wait of ms milliseconds, note off (note, 0), on
    // channel 0. Blocks the caller for the wait.
    void PlayNote(int note, int velocity, int ms);

    // The player's lock, which a caller holds across a whole tick.
    std::mutex &Mutex() { return m_mutex; }

  private:
    CTxt m_sName;
    int m_iProgram = -1;
    std::mutex m_mutex;
};
