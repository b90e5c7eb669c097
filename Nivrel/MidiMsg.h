// CMidiMsg, the MIDI message a device sends, and CMidiShortMsg, the three-byte
// short message (status with channel, two data bytes).
#pragma once

#include <cstdint>

class CMidiOutDevice;

// A message that a device can send.
class CMidiMsg {
  public:
    virtual ~CMidiMsg() = default;
    // Hands the message to device (dropped while the device is closed).
    virtual void SendMsg(CMidiOutDevice &device) const = 0;
    // Length of the message in bytes.
    virtual int GetLength() const = 0;
    // The message's bytes; valid while the message lives.
    virtual const void *GetMsg() const = 0;
};

// A short message packed as status | data1 << 8 | data2 << 16; each byte keeps the
// low 8 bits of what it was given.
class CMidiShortMsg : public CMidiMsg {
  public:
    // value: the caller's own number, kept with the message.
    CMidiShortMsg(int status, int data1, int data2, int value = 0);

    void SendMsg(CMidiOutDevice &device) const override;
    // 3.
    int GetLength() const override { return 3; }
    // The address of the packed message.
    const void *GetMsg() const override { return &m_nMsg; }

    std::uint32_t GetPacked() const { return m_nMsg; }
    // data1 | data2 << 8.
    std::uint32_t GetData() const { return m_nData; }
    int GetValue() const { return m_iValue; }

  private:
    int m_iValue;
    std::uint32_t m_nMsg;
    std::uint32_t m_nData;
};
