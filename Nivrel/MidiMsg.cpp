/*
 * Packs status and data bytes into one integer and passes it to a device.
 */
#include "Nivrel/MidiMsg.h"

#include "Nivrel/MidiOutDevice.h"

// For 0x90, 60, 100 the message is 0x643C90 and the data 0x643C.
CMidiShortMsg::CMidiShortMsg(int status, int data1, int data2, int value)
    : m_iValue(value),
      m_nMsg((static_cast<std::uint32_t>(status) & 0xFF) |
             (static_cast<std::uint32_t>(data1) & 0xFF) << 8 |
             (static_cast<std::uint32_t>(data2) & 0xFF) << 16),
      m_nData((static_cast<std::uint32_t>(data1) & 0xFF) |
              (static_cast<std::uint32_t>(data2) & 0xFF) << 8) {}

void CMidiShortMsg::SendMsg(CMidiOutDevice &device) const { device.SendShortMsg(m_nMsg); }
