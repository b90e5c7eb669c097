// The failing-disk double of the file-system service: tests make its writes,
// syncs, reads, renames and folder creations, and the task allocator, fail as a
// full or broken disk would, and record the syncs and renames that commit a save.
// Off until a test arms it; thread-safe; process-wide.
#pragma once

#include <string>
#include <vector>

namespace kvt {

// The operations the double can make fail.
enum class EFault {
    kWrite,       // CFileWriter::Write and CFileWriter::Close (each call is one operation)
    kSync,        // each fsync of a file or folder that a commit makes
    kRead,        // each read of a file (CFileReader::Read, ReadWholeFile, file streams)
    kRename,      // RenamePath and the rename that completes a replacement
    kMakeFolder,  // each folder that MakeFolder or MakeFolders creates
    kAlloc,       // TaskMemAlloc
};

// Of the operations of kind eFault that follow (in every thread), the first skip
// succeed and the next count fail with code; code 0 gives the kind's usual error
// (ENOSPC for writes, EIO for syncs, reads and renames, ENOSPC for folders,
// ENOMEM for allocations). count 0 switches the kind off.
void SetFaults(EFault eFault, int skip, int count, int code = 0);
// Failures of kind eFault still to come.
int PendingFaults(EFault eFault);
// Switches every kind off and stops recording.
void ClearFaults();

// SetFaults and PendingFaults of EFault::kWrite.
void SetWriteFailures(int skip, int count, int code = 0);
int PendingWriteFailures();

// The error the double gives the operation of kind eFault about to run, or 0.
// Called by the file-system service and the task allocator before each operation.
int TakeFault(EFault eFault);

// What a commit did, in order, while recording is on.
enum class EDiskEvent {
    kSyncFile,    // fsync of the file sPath (a temporary file or an appended file)
    kRename,      // rename of sPath to sTo
    kSyncFolder,  // fsync of the folder sPath
};
struct DiskEvent {
    EDiskEvent eKind;
    std::string sPath;  // native path
    std::string sTo;    // kRename: the new name
};

// Starts recording disk events (forgetting the ones kept) or stops it.
void RecordDiskEvents(bool bOn);
// The events recorded since recording started or the last call; they are forgotten.
std::vector<DiskEvent> TakeDiskEvents();
// Records one event when recording is on. Called by the file-system service.
void NoteDiskEvent(EDiskEvent eKind, const std::string &path, const std::string &to = {});

}  // namespace kvt
