/*
 * Owns heap-allocated headers and deletes them on removal, with one mutex around each operation.
 * The mutex is not recursive, so a method holding it must not call another public method of the
 * list.
 */
#include "Nivrel/MidiHdrList.h"

CMidiHdrList::~CMidiHdrList() { ReleaseAll(); }

int CMidiHdrList::Add(SMidiHdr *hdr) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_arrHdr.Add(hdr) < 0) {
        delete hdr;
        return -1;
    }
    return m_arrHdr.GetSize();
}

void CMidiHdrList::ReleaseLast() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int last = m_arrHdr.GetSize() - 1;
    if (last < 0) return;
    delete static_cast<SMidiHdr *>(m_arrHdr[last]);
    m_arrHdr.RemoveAt(last);
}

void CMidiHdrList::ReleaseAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < m_arrHdr.GetSize(); ++i) delete static_cast<SMidiHdr *>(m_arrHdr[i]);
    m_arrHdr.RemoveAll();
}

// Another thread may change the count right after it is returned.
int CMidiHdrList::GetCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrHdr.GetSize();
}
