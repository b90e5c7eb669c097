#include "Platform/RecordingMidiOutput.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>


namespace kvt {

CRecordingMidiOutput::CRecordingMidiOutput(std::string path, int devices)
    : m_sPath(std::move(path)), m_nDevices(devices) {}

CRecordingMidiOutput::~CRecordingMidiOutput() {
    Close();
}

bool CRecordingMidiOutput::EnsureFile() {
    if (!m_file.IsOpen()) (void)m_file.Open(m_sPath, false);
    return m_file.IsOpen();
}

void CRecordingMidiOutput::WriteLine(const std::string &line) {
    if (EnsureFile()) (void)m_file.Write(line.data(), line.size());
}

int CRecordingMidiOutput::DeviceCount() {
    WriteLine("count\n");
    return m_nDevices;
}

int CRecordingMidiOutput::Open(int device, std::string *error) {
    Close();
    if (device < 0 || device >= m_nDevices || !EnsureFile()) {
        if (error) *error = std::strerror(ENODEV);
        return ENODEV;
    }
    m_bOpen = true;
    ++m_nOpen;
    WriteLine("open " + std::to_string(device) + "\n");
    return 0;
}

void CRecordingMidiOutput::Close() {
    if (!m_bOpen) return;
    m_bOpen = false;
    ++m_nClose;
    WriteLine("close\n");
}

int CRecordingMidiOutput::Send(std::uint32_t packed) {
    if (!m_bOpen) return EBADF;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    char line[64];
    std::snprintf(line, sizeof line, "send %" PRId64 " %06" PRIX32 "\n", static_cast<std::int64_t>(us),
                  packed & 0xFFFFFFu);
    WriteLine(line);
    return 0;
}

}  // namespace kvt
