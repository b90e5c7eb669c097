/*
 * Guards a platform output with an open state: Open sets it to 1 only on success, and sending and
 * closing do nothing otherwise.
 */
#include "Nivrel/MidiOutDevice.h"

#include <string>

CMidiOutDevice::CMidiOutDevice() = default;

CMidiOutDevice::~CMidiOutDevice() { Close(); }

void CMidiOutDevice::SetOutput(std::unique_ptr<kvt::IMidiOutput> output) {
    m_pOutput = std::move(output);
}

kvt::IMidiOutput &CMidiOutDevice::Output() {
    // Created on first need, so SetOutput can come before it.
    if (!m_pOutput) m_pOutput = kvt::MakeMidiOutputFromEnvironment();
    return *m_pOutput;
}

int CMidiOutDevice::GetDeviceCount() { return Output().DeviceCount(); }

int CMidiOutDevice::Open(int device) {
    Close();
    std::string error;
    const int code = Output().Open(device, &error);
    if (code != 0) {
        m_sError.Format("MIDI: OutOpen error (%d)", code);
        return -1;
    }
    m_iState = 1;
    return 0;
}

void CMidiOutDevice::Close() {
    // The exchange lets one caller do the closing and marks the port closed before it is; an
    // unopened device creates no output here.
    if (m_iState.exchange(0) != 1) return;
    m_listHdr.ReleaseAll();
    Output().Close();
}

void CMidiOutDevice::SendShortMsg(std::uint32_t packed) {
    if (m_iState.load() != 1) return;
    (void)Output().Send(packed);
}
