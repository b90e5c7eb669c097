/*
 * Lets a caller plan failures of disk operations and log the operations made. SetFaults stores a
 * plan per kind of fault; TakeFault uses it up, one call per operation, and returns the error code
 * to report, or 0 to go ahead. Plans and log share one mutex-guarded object, with an atomic flag
 * in front that lets both TakeFault and NoteDiskEvent return without locking when nothing is
 * armed.
 */
#include "Platform/FailingDisk.h"

#include <atomic>
#include <cerrno>
#include <mutex>

namespace kvt {

namespace {

// kAlloc has to be the highest-numbered kind, since this sizes the array that EFault values index.
constexpr int kKinds = static_cast<int>(EFault::kAlloc) + 1;

struct SFaultKind {
    int iSkip = 0;
    int iCount = 0;
    int iCode = 0;
};

struct SDouble {
    std::mutex mutex;
    SFaultKind arrKinds[kKinds];
    bool bRecording = false;
    std::vector<DiskEvent> arrEvents;
};

// Built on the first call, so it is ready even for static initialisers elsewhere.
SDouble &Double() {
    static SDouble s_double;
    return s_double;
}

// Set while any kind is armed or events are recorded, so the service pays one
// atomic load per operation when the double is off.
std::atomic<bool> g_bArmed{false};

// Call with d.mutex held, after each change to a count or to bRecording; a stale flag would hide a
// new plan from TakeFault.
void UpdateArmed(const SDouble &d) {
    bool bArmed = d.bRecording;
    for (const SFaultKind &k : d.arrKinds) bArmed = bArmed || k.iCount > 0;
    g_bArmed.store(bArmed, std::memory_order_release);
}

int UsualCode(EFault eFault) {
    switch (eFault) {
        case EFault::kWrite:
        case EFault::kMakeFolder:
            return ENOSPC;
        case EFault::kAlloc:
            return ENOMEM;
        default:
            return EIO;
    }
}

}  // namespace

void SetFaults(EFault eFault, int skip, int count, int code) {
    SDouble &d = Double();
    std::lock_guard<std::mutex> lock(d.mutex);
    SFaultKind &k = d.arrKinds[static_cast<int>(eFault)];
    k.iSkip = skip > 0 ? skip : 0;
    k.iCount = count > 0 ? count : 0;
    k.iCode = code > 0 ? code : UsualCode(eFault);
    UpdateArmed(d);
}

int PendingFaults(EFault eFault) {
    SDouble &d = Double();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.arrKinds[static_cast<int>(eFault)].iCount;
}

void ClearFaults() {
    SDouble &d = Double();
    std::lock_guard<std::mutex> lock(d.mutex);
    for (SFaultKind &k : d.arrKinds) k = SFaultKind();
    d.bRecording = false;
    d.arrEvents.clear();
    UpdateArmed(d);
}

void SetWriteFailures(int skip, int count, int code) {
    SetFaults(EFault::kWrite, skip, count, code);
}

int PendingWriteFailures() {
    return PendingFaults(EFault::kWrite);
}

int TakeFault(EFault eFault) {
    if (!g_bArmed.load(std::memory_order_acquire)) return 0;
    SDouble &d = Double();
    std::lock_guard<std::mutex> lock(d.mutex);
    SFaultKind &k = d.arrKinds[static_cast<int>(eFault)];
    if (k.iCount <= 0) return 0;
    // Skips are used up before failures: skip 2, count 1 lets two operations pass, fails the third
    // and lets the fourth pass.
    if (k.iSkip > 0) {
        --k.iSkip;
        return 0;
    }
    --k.iCount;
    const int code = k.iCode;
    UpdateArmed(d);
    return code;
}

void RecordDiskEvents(bool bOn) {
    SDouble &d = Double();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.bRecording = bOn;
    // Switching off drops the log too, so call TakeDiskEvents first.
    d.arrEvents.clear();
    UpdateArmed(d);
}

std::vector<DiskEvent> TakeDiskEvents() {
    SDouble &d = Double();
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<DiskEvent> out;
    // The swap empties the log while recording goes on.
    out.swap(d.arrEvents);
    return out;
}

void NoteDiskEvent(EDiskEvent eKind, const std::string &path, const std::string &to) {
    if (!g_bArmed.load(std::memory_order_acquire)) return;
    SDouble &d = Double();
    std::lock_guard<std::mutex> lock(d.mutex);
    // The flag may be set by a planned fault alone, so bRecording is checked again under the lock.
    if (d.bRecording) d.arrEvents.push_back(DiskEvent{eKind, path, to});
}

}  // namespace kvt
