/*
 * Picks the MIDI output from KVT_MIDI_OUT: "none" and the two recording prefixes are tested first,
 * and whatever remains, the empty string included, goes unchanged to the platform's device output.
 */
#include "Platform/MidiOutput.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include "Platform/Win32/WinmmMidiOutput.h"
#else
#include "Platform/AlsaMidiOutput.h"
#endif
#include "Platform/RecordingMidiOutput.h"

namespace kvt {

namespace {

class CNoMidiOutput : public IMidiOutput {
  public:
    int DeviceCount() override { return 0; }
    int Open(int, std::string *error) override {
        if (error) *error = std::strerror(ENODEV);
        return ENODEV;
    }
    void Close() override {}
    int Send(std::uint32_t) override { return EBADF; }
};

}  // namespace

std::unique_ptr<IMidiOutput> MakeNoMidiOutput() { return std::make_unique<CNoMidiOutput>(); }

std::unique_ptr<IMidiOutput> MakeMidiOutputFromEnvironment() {
    const char *value = std::getenv("KVT_MIDI_OUT");
    // A std::string must not be built from null, so an unset variable becomes an empty setting.
    const std::string setting = value ? value : "";
    static const std::string kRecord = "record:";
    static const std::string kRecordNoDevice = "record-nodevice:";
    if (setting == "none") return MakeNoMidiOutput();
    // A setting shorter than the prefix compares unequal. "record:a.txt" yields "a.txt", while
    // "record-nodevice:a.txt" already differs at its seventh character, so the two prefixes cannot
    // be confused.
    if (setting.compare(0, kRecord.size(), kRecord) == 0)
        return std::make_unique<CRecordingMidiOutput>(setting.substr(kRecord.size()), 1);
    if (setting.compare(0, kRecordNoDevice.size(), kRecordNoDevice) == 0)
        return std::make_unique<CRecordingMidiOutput>(setting.substr(kRecordNoDevice.size()), 0);
#ifdef _WIN32
    return std::make_unique<CWinmmMidiOutput>(setting);
#else
    return std::make_unique<CAlsaMidiOutput>(setting);
#endif
}

}  // namespace kvt
