// CMidiOutDevice: one MIDI output port of the platform (Platform/MidiOutput.h)
// with its open state, its last open failure and its list of prepared buffers.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "Core/Text/Txt.h"
#include "Nivrel/MidiHdrList.h"
#include "Platform/MidiOutput.h"

// The library sends short messages only, which need no buffers, so nothing waits
// for finished buffers: closing releases whatever the list holds on the caller's
// thread. The state may be read from any thread; the other operations belong to
// one thread at a time (the owner's lock).
class CMidiOutDevice {
  public:
    // Closed, no output chosen yet.
    CMidiOutDevice();
    // Closes the port; the output (and its sequencer client) goes with the object.
    virtual ~CMidiOutDevice();
    CMidiOutDevice(const CMidiOutDevice &) = delete;
    CMidiOutDevice &operator=(const CMidiOutDevice &) = delete;

    // Takes over output as the platform output to use. Without one, the first need
    // takes the one that KVT_MIDI_OUT names. REQUIRES: the device is closed.
    void SetOutput(std::unique_ptr<kvt::IMidiOutput> output);
    // The number of output devices of the platform (0: none).
    int GetDeviceCount();
    // Closes an open port, then opens device number device. Result: 0 (state 1);
    // -1 with the error text "MIDI: OutOpen error (%d)" (the system error code).
    int Open(int device);
    // When open: state 0, every header released, the port closed.
    void Close();
    // Sends a packed short message; dropped while the port is closed.
    void SendShortMsg(std::uint32_t packed);
    // Releases the newest header, or every header.
    void ReleaseLastHeader() { m_listHdr.ReleaseLast(); }
    void ReleaseAllHeaders() { m_listHdr.ReleaseAll(); }
    CMidiHdrList &GetHeaders() { return m_listHdr; }
    // 1 while the port is open, else 0.
    int GetState() const { return m_iState.load(); }
    // Text of the last open failure.
    const CTxt &GetErrorText() const { return m_sError; }

  private:
    kvt::IMidiOutput &Output();

    CTxt m_sError;
    std::unique_ptr<kvt::IMidiOutput> m_pOutput;
    CMidiHdrList m_listHdr;
    std::atomic<int> m_iState{0};
};
