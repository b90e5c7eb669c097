/*
 * Sends short MIDI messages to another sequencer port by subscribing that port to one of its own.
 * Open drops the old connection, makes sure the client exists, looks the device up and connects;
 * Send then addresses whatever is subscribed. The client and its port outlive Close, so reopening
 * costs only a lookup and a new connection. Error codes are kept positive inside the class, while
 * ALSA reports them negative.
 */
#include "Platform/AlsaMidiOutput.h"

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kvt {

namespace {

constexpr char kSequencerDevice[] = "/dev/snd/seq";
constexpr char kThroughClient[] = "Midi Through";

std::string ErrorText(int code) { return snd_strerror(-code); }

}  // namespace

CAlsaMidiOutput::CAlsaMidiOutput(std::string target) : m_sTarget(std::move(target)) {}

CAlsaMidiOutput::~CAlsaMidiOutput() {
    // Must come first, since disconnecting still needs the sequencer handle.
    Close();
    if (m_pSeq != nullptr) snd_seq_close(m_pSeq);
}

int CAlsaMidiOutput::OpenSequencer() {
    if (m_pSeq != nullptr) return 0;
    // Tested up front so that a missing or inaccessible sequencer gives ENODEV rather than an ALSA
    // error.
    if (::access(kSequencerDevice, R_OK | W_OK) != 0) return ENODEV;
    snd_seq_t *seq = nullptr;
    int err = snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0);
    if (err < 0) return -err;
    snd_seq_set_client_name(seq, "Nivrel");
    // The port is readable and open to read subscriptions because the destination receives from
    // it.
    const int port = snd_seq_create_simple_port(seq, "Tick sound",
                                                SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                                SND_SEQ_PORT_TYPE_MIDI_GENERIC |
                                                    SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0) {
        // The members are still unset here, so the next call starts over; m_pSeq is set only
        // together with a usable port.
        snd_seq_close(seq);
        return -port;
    }
    m_pSeq = seq;
    m_iPort = port;
    return 0;
}

bool CAlsaMidiOutput::FindDevice(int device, int *client, int *port) {
    if (OpenSequencer() != 0 || device < 0) return false;
    if (!m_sTarget.empty()) {
        snd_seq_addr_t addr;
        // A fixed target is device 0 alone, so any other number fails, which also ends the count
        // in DeviceCount at 1.
        if (device != 0 || snd_seq_parse_address(m_pSeq, &addr, m_sTarget.c_str()) < 0)
            return false;
        snd_seq_port_info_t *pinfo;
        snd_seq_port_info_alloca(&pinfo);
        // Parsing only yields numbers; this query confirms that the port exists.
        if (snd_seq_get_any_port_info(m_pSeq, addr.client, addr.port, pinfo) < 0) return false;
        *client = addr.client;
        *port = addr.port;
        return true;
    }
    const int self = snd_seq_client_id(m_pSeq);
    snd_seq_client_info_t *cinfo;
    snd_seq_port_info_t *pinfo;
    snd_seq_client_info_alloca(&cinfo);
    snd_seq_port_info_alloca(&pinfo);
    // The query returns the next client above the given number, so -1 starts before client 0. The
    // port search below starts the same way for each client.
    snd_seq_client_info_set_client(cinfo, -1);
    int index = 0;
    while (snd_seq_query_next_client(m_pSeq, cinfo) >= 0) {
        const int c = snd_seq_client_info_get_client(cinfo);
        if (c == SND_SEQ_CLIENT_SYSTEM || c == self ||
            std::strcmp(snd_seq_client_info_get_name(cinfo), kThroughClient) == 0)
            continue;
        snd_seq_port_info_set_client(pinfo, c);
        snd_seq_port_info_set_port(pinfo, -1);
        while (snd_seq_query_next_port(m_pSeq, pinfo) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(pinfo);
            const unsigned need = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
            // Both capabilities are needed: being writable alone does not let another client
            // subscribe to the port.
            if ((caps & need) != need ||
                (snd_seq_port_info_get_type(pinfo) & SND_SEQ_PORT_TYPE_MIDI_GENERIC) == 0)
                continue;
            // Only ports that passed the filter are counted. If clients 20 and 24 have one
            // suitable port each, device 1 is the port of client 24.
            if (index++ == device) {
                *client = c;
                *port = snd_seq_port_info_get_port(pinfo);
                return true;
            }
        }
    }
    return false;
}

// Probes 0, 1, 2 and so on until a lookup fails; each probe scans the ports anew, so the count
// reflects the ports present now.
int CAlsaMidiOutput::DeviceCount() {
    int count = 0, client = 0, port = 0;
    while (FindDevice(count, &client, &port)) ++count;
    return count;
}

int CAlsaMidiOutput::Open(int device, std::string *error) {
    // The old connection goes before the new device is checked, so a failed Open leaves the output
    // closed.
    Close();
    int client = 0, port = 0;
    int err = OpenSequencer();
    if (err == 0 && !FindDevice(device, &client, &port)) err = ENODEV;
    if (err == 0) {
        const int rc = snd_seq_connect_to(m_pSeq, m_iPort, client, port);
        if (rc < 0) err = -rc;
    }
    if (err != 0) {
        // ENODEV is raised by this class itself as well, so it takes the system's text; other
        // codes go through ALSA's.
        if (error) *error = err == ENODEV ? std::strerror(err) : ErrorText(err);
        return err;
    }
    m_iDestClient = client;
    m_iDestPort = port;
    m_bOpen = true;
    return 0;
}

void CAlsaMidiOutput::Close() {
    if (!m_bOpen) return;
    m_bOpen = false;
    snd_seq_disconnect_to(m_pSeq, m_iPort, m_iDestClient, m_iDestPort);
}

int CAlsaMidiOutput::Send(std::uint32_t packed) {
    if (!m_bOpen) return EBADF;
    // Status is the lowest byte, then the two data bytes. Example: 0x00643C90 is note on, channel
    // 0, note 60, velocity 100.
    const unsigned status = packed & 0xFF;
    const unsigned char channel = status & 0x0F;
    const unsigned char data1 = (packed >> 8) & 0x7F;
    const unsigned char data2 = (packed >> 16) & 0x7F;
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    switch (status & 0xF0) {
    case 0x90: snd_seq_ev_set_noteon(&ev, channel, data1, data2); break;
    case 0x80: snd_seq_ev_set_noteoff(&ev, channel, data1, data2); break;
    case 0xC0: snd_seq_ev_set_pgmchange(&ev, channel, data1); break;
    default: return EINVAL;
    }
    snd_seq_ev_set_source(&ev, m_iPort);
    // Addresses the event to the port's subscribers, which is why Send needs no destination; the
    // connection made in Open decides it.
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    const int rc = snd_seq_event_output_direct(m_pSeq, &ev);
    return rc < 0 ? -rc : 0;
}

}  // namespace kvt
