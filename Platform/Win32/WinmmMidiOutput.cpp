#include "Platform/Win32/WinmmMidiOutput.h"

#include <windows.h>
// mmsystem.h needs the types of windows.h.
#include <mmsystem.h>

#include <cerrno>
#include <cstdlib>

#include "Platform/Ascii.h"

namespace kvt {

CWinmmMidiOutput::CWinmmMidiOutput(std::string target) : m_sTarget(std::move(target)) {}

CWinmmMidiOutput::~CWinmmMidiOutput() {
    Close();
}

int CWinmmMidiOutput::DeviceId(int device) {
    const int count = static_cast<int>(midiOutGetNumDevs());
    if (device < 0) return -1;
    if (m_sTarget.empty()) return device < count ? device : -1;
    if (device != 0) return -1;
    char *end = nullptr;
    const long n = std::strtol(m_sTarget.c_str(), &end, 10);
    if (end != m_sTarget.c_str() && *end == '\0') return n >= 0 && n < count ? int(n) : -1;
    for (int id = 0; id < count; ++id) {
        MIDIOUTCAPSA caps;
        if (midiOutGetDevCapsA(static_cast<UINT>(id), &caps, sizeof caps) != MMSYSERR_NOERROR) {
            continue;
        }
        const std::string name(caps.szPname);
        if (CompareNoCaseA(name.substr(0, m_sTarget.size()).c_str(), m_sTarget.c_str()) == 0) {
            return id;
        }
    }
    return -1;
}

int CWinmmMidiOutput::DeviceCount() {
    if (m_sTarget.empty()) return static_cast<int>(midiOutGetNumDevs());
    return DeviceId(0) >= 0 ? 1 : 0;
}

int CWinmmMidiOutput::Open(int device, std::string *error) {
    Close();
    const int id = DeviceId(device);
    if (id < 0) {
        if (error) *error = "no such MIDI output device";
        return ENODEV;
    }
    HMIDIOUT h = nullptr;
    MMRESULT r = midiOutOpen(&h, static_cast<UINT>(id), 0, 0, CALLBACK_NULL);
    if (r != MMSYSERR_NOERROR) {
        if (error) {
            char text[MAXERRORLENGTH] = {};
            midiOutGetErrorTextA(r, text, sizeof text);
            *error = text;
        }
        return EIO;
    }
    m_hOut = h;
    return 0;
}

void CWinmmMidiOutput::Close() {
    if (m_hOut == nullptr) return;
    midiOutReset(static_cast<HMIDIOUT>(m_hOut));
    midiOutClose(static_cast<HMIDIOUT>(m_hOut));
    m_hOut = nullptr;
}

int CWinmmMidiOutput::Send(std::uint32_t packed) {
    if (m_hOut == nullptr) return EBADF;
    const unsigned status = packed & 0xF0u;
    if (status != 0x80u && status != 0x90u && status != 0xC0u) return EINVAL;
    if (midiOutShortMsg(static_cast<HMIDIOUT>(m_hOut), packed) != MMSYSERR_NOERROR) return EIO;
    return 0;
}

}  // namespace kvt
