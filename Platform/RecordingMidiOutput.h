// CRecordingMidiOutput: a MIDI output with one device (or none) that writes what
// happens to it into a text file, for tests that reach the output only through a
// file.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Platform/LogFile.h"
#include "Platform/MidiOutput.h"

namespace kvt {

// Each event appends one line to the file at once (the file is created when
// missing; earlier lines stay):
//   "count"                    a device count was asked for
//   "open <device>"            Open succeeded
//   "close"                    an open device was closed
//   "send <us> <hex>"          a message sent while open: microseconds of a
//                              monotonic clock, the packed message as 6 hex digits
// Messages sent while closed are dropped (EBADF) and not written. A line that
// cannot be written is lost; the output goes on.
class CRecordingMidiOutput : public IMidiOutput {
  public:
    // path: the record file; devices: 1, or 0 for an output without a device.
    CRecordingMidiOutput(std::string path, int devices);
    ~CRecordingMidiOutput() override;
    CRecordingMidiOutput(const CRecordingMidiOutput &) = delete;
    CRecordingMidiOutput &operator=(const CRecordingMidiOutput &) = delete;

    // The devices given at construction.
    int DeviceCount() override;
    // Device 0 of an output with a device opens; any other gives ENODEV, as does a
    // record file that cannot be opened.
    int Open(int device, std::string *error) override;
    void Close() override;
    int Send(std::uint32_t packed) override;

    // Opens and closes so far.
    int GetOpenCount() const { return m_nOpen; }
    int GetCloseCount() const { return m_nClose; }

  private:
    // Opens the record file for appending once; false when it cannot be opened.
    bool EnsureFile();
    void WriteLine(const std::string &line);

    std::string m_sPath;
    int m_nDevices;
    CLogFile m_file;
    bool m_bOpen = false;
    std::atomic<int> m_nOpen{0};
    std::atomic<int> m_nClose{0};
};

}  // namespace kvt
