// MIDI output of the platform: one small interface (device count, open a device,
// close, send a packed short message), the choice of implementation by the
// KVT_MIDI_OUT setting, and an output without devices. The ALSA sequencer and the
// recording output live in Platform/AlsaMidiOutput.h and Platform/RecordingMidiOutput.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kvt {

// A MIDI output port. A packed short message holds the status byte (with its
// channel) in bits 0-7, data 1 in bits 8-15 and data 2 in bits 16-23.
// One output is used by one thread at a time.
class IMidiOutput {
  public:
    virtual ~IMidiOutput() = default;

    // The number of output devices that Open can reach (0: none).
    virtual int DeviceCount() = 0;
    // Opens device number device (0 the first); an open device is closed first.
    // Result: 0; else a system error code above 0, with *error (when not null) set
    // to its text.
    virtual int Open(int device, std::string *error) = 0;
    // Closes the open device; nothing when none is open.
    virtual void Close() = 0;
    // Sends one packed short message at once. Result: 0; EBADF when no device is
    // open; EINVAL for a message the output cannot carry; else the system error.
    virtual int Send(std::uint32_t packed) = 0;
};

// An output without devices: DeviceCount 0, Open ENODEV, Send EBADF.
std::unique_ptr<IMidiOutput> MakeNoMidiOutput();

// The output that the environment variable KVT_MIDI_OUT names: unset or empty the
// ALSA sequencer's first port ("device 0"); "client:port" that sequencer port
// (a client name or number); "record:<file>" the recording output writing file;
// "record-nodevice:<file>" the recording output without a device, which records
// the device counts asked for; "none" the output without devices.
std::unique_ptr<IMidiOutput> MakeMidiOutputFromEnvironment();

}  // namespace kvt
