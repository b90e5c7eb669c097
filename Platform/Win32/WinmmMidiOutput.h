// CWinmmMidiOutput: MIDI output through the Windows multimedia MIDI functions.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/MidiOutput.h"

namespace kvt {

// The devices are winmm's MIDI output devices in their order; with a target (the
// KVT_MIDI_OUT text: a device number, or the start of a device name without
// regard to case) that device alone. One output is used by one thread at a time.
class CWinmmMidiOutput : public IMidiOutput {
  public:
    // target: "" for every device, else a device number or name.
    explicit CWinmmMidiOutput(std::string target);
    ~CWinmmMidiOutput() override;
    CWinmmMidiOutput(const CWinmmMidiOutput &) = delete;
    CWinmmMidiOutput &operator=(const CWinmmMidiOutput &) = delete;

    int DeviceCount() override;
    // ENODEV without such a device; EIO with winmm's error text otherwise.
    int Open(int device, std::string *error) override;
    void Close() override;
    // EINVAL for a status other than note on (0x9n), note off (0x8n) and program
    // change (0xCn).
    int Send(std::uint32_t packed) override;

  private:
    // The winmm device id of device number device; -1 when none.
    int DeviceId(int device);

    std::string m_sTarget;
    void *m_hOut = nullptr;  // the open HMIDIOUT
};

}  // namespace kvt
