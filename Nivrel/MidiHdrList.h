// CMidiHdrList: the prepared long-message buffers of a MIDI device, owned by the
// list and guarded by its lock.
#pragma once

#include <mutex>
#include <vector>

#include "Core/Text/PtrArray.h"

// One prepared buffer of a long message.
struct SMidiHdr {
    std::vector<unsigned char> arrData;
};

// Every operation takes the list's lock, so any thread may call them.
class CMidiHdrList {
  public:
    CMidiHdrList() = default;
    // Releases every header.
    ~CMidiHdrList();
    CMidiHdrList(const CMidiHdrList &) = delete;
    CMidiHdrList &operator=(const CMidiHdrList &) = delete;

    // Takes over hdr and appends it. Result: the new count; -1 when no storage
    // could be had (hdr is then deleted).
    int Add(SMidiHdr *hdr);
    // Deletes the newest header and removes it; nothing when the list is empty.
    void ReleaseLast();
    // Deletes every header and empties the list.
    void ReleaseAll();
    int GetCount() const;

  private:
    mutable std::mutex m_mutex;
    SPtrArray m_arrHdr;
};
