// CAlsaMidiOutput: MIDI output through the ALSA sequencer, with a client and an
// output port of its own connected to the target port.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/MidiOutput.h"

struct _snd_seq;

namespace kvt {

// The devices are the writable MIDI ports of the sequencer's clients other than
// the system client, the through client and this output's own, in order of client
// and port; with a target address ("client:port", a client given by number or name)
// that port alone. The sequencer client is opened on first need and closed with
// the object; a machine without a sequencer (no /dev/snd/seq) has no devices.
// Messages go out at once (direct, no queue) as note-on, note-off and
// program-change events. One output is used by one thread at a time.
class CAlsaMidiOutput : public IMidiOutput {
  public:
    // target: "" for the first device, else a sequencer address.
    explicit CAlsaMidiOutput(std::string target);
    ~CAlsaMidiOutput() override;
    CAlsaMidiOutput(const CAlsaMidiOutput &) = delete;
    CAlsaMidiOutput &operator=(const CAlsaMidiOutput &) = delete;

    int DeviceCount() override;
    // Connects the own port to the device's port. ENODEV without a sequencer or
    // such a device; else the sequencer's error.
    int Open(int device, std::string *error) override;
    void Close() override;
    // EINVAL for a status other than note on (0x9n), note off (0x8n) and program
    // change (0xCn).
    int Send(std::uint32_t packed) override;

  private:
    // Opens the sequencer client and its port once. Result: 0 or an error code.
    int OpenSequencer();
    // The address of device number device into client and port; false when none.
    bool FindDevice(int device, int *client, int *port);

    std::string m_sTarget;
    _snd_seq *m_pSeq = nullptr;
    int m_iPort = -1;
    int m_iDestClient = -1;
    int m_iDestPort = -1;
    bool m_bOpen = false;
};

}  // namespace kvt
