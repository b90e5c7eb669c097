// The file functions that stand on the others of Platform/FileSystem.h alone, the
// same on every system: kinds of path, the copy loop, the reader's and writer's
// shared members.
#include <cerrno>

#include "Platform/FailingDisk.h"
#include "Platform/FileSystem.h"
#include "Platform/TaskAlloc.h"

namespace kvt {

namespace {
// Bytes a writer gathers before it writes them.
constexpr std::size_t kWriteBufSize = 64 * 1024;
}  // namespace

// A failed GetFileInfo also answers false, so false does not prove that nothing is there.
bool IsRegularFile(const std::string &path) {
    FileInfo info;
    return GetFileInfo(path, &info) == 0 && info.eKind == EFileKind::kFile;
}

bool IsFolder(const std::string &path) {
    FileInfo info;
    return GetFileInfo(path, &info) == 0 && info.eKind == EFileKind::kFolder;
}

int CopyFile(const std::string &from, const std::string &to, ESync eSync, ECopyStep *failed) {
    ECopyStep step = ECopyStep::kNone;
    int err = 0;
    std::size_t nBuf = 60010;
    char *buf = nullptr;
    // Asks for 60010 bytes, then 59010, and so on down to 1010. The break skips the decrement, so
    // nBuf stays the size really obtained, which is the limit given to Read below.
    for (; nBuf >= 1000 && buf == nullptr; nBuf -= 1000) {
        buf = static_cast<char *>(TaskMemAlloc(nBuf));
        if (buf != nullptr) break;
    }
    CFileReader reader;
    CFileWriter writer;
    if (buf == nullptr) {
        step = ECopyStep::kBuffer;
        err = ENOMEM;
    } else if ((err = reader.Open(from)) != 0) {
        step = ECopyStep::kOpenSource;
    } else if ((err = writer.Open(to, CFileWriter::kReplace, eSync)) != 0) {
        step = ECopyStep::kCreateTarget;
    }
    while (err == 0) {
        std::size_t got = 0;
        if ((err = reader.Read(buf, nBuf, &got)) != 0) {
            step = ECopyStep::kRead;
        } else if (got == 0) {
            break;
        } else if ((err = writer.Write(buf, got)) != 0) {
            step = ECopyStep::kWrite;
        }
    }
    TaskMemFree(buf);
    // A Write that returned 0 may only have buffered its bytes, so the copy counts as done only
    // once Close returns 0.
    if (err == 0 && (err = writer.Close()) != 0) step = ECopyStep::kCommit;
    if (err != 0) writer.Abort();
    if (failed != nullptr) *failed = step;
    return err;
}

CFileReader::~CFileReader() {
    Close();
}

CFileWriter::~CFileWriter() {
    // Runs after a successful Close too, as in CopyFile, so Abort must leave a finished file
    // alone.
    Abort();
}

// Keeps err in m_iError, so later Write calls return it at once instead of writing after a gap.
int CFileWriter::Fail(int err) {
    m_iError = err;
    m_arrBuf.clear();
    RollBackAppend();
    return err;
}

int CFileWriter::Flush() {
    if (m_arrBuf.empty()) return 0;
    int err = WriteAll(m_iFd, m_arrBuf.data(), m_arrBuf.size());
    m_arrBuf.clear();
    return err;
}

int CFileWriter::Write(const void *data, std::size_t size) {
    if (m_iError != 0) return m_iError;
    if (m_iFd < 0) return m_iError = EBADF;
    if (int fault = TakeFault(EFault::kWrite)) return Fail(fault);
    const char *p = static_cast<const char *>(data);
    // With blocks of 60010 bytes, the first is buffered; the second would make 120020, above
    // 65536, so the first is flushed and the second buffered. A block of 65536 or more that does
    // not fit goes straight out, after the flush so that the bytes keep their order.
    if (m_arrBuf.size() + size > kWriteBufSize) {
        if (int err = Flush()) return Fail(err);
        if (size >= kWriteBufSize) {
            if (int err = WriteAll(m_iFd, p, size)) return Fail(err);
            return 0;
        }
    }
    m_arrBuf.insert(m_arrBuf.end(), p, p + size);
    return 0;
}

}  // namespace kvt
