/*
 * Hands out text line by line, from a file read in blocks or from a caller's memory. Open or
 * SetMemory sets up a text; GetLine consumes the loaded bytes and has Refill load the next block,
 * which fails without a file and so ends a memory text. An m_nPos of -1 marks the end of reading.
 * The BGetL functions share one reader per thread, so setting up a second text there drops the
 * first. ReadFileLine uses none of this state and reads the caller's stream directly.
 */
#include "Core/Text/LineReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>

#include "Platform/Ascii.h"
#include "Platform/Environment.h"
#include "Platform/FileSystem.h"

int ReadFileLine(char *buf, int size, std::FILE *fp) {
    if (buf == nullptr || size < 1 || fp == nullptr) return -1;
    int len = 0;
    for (;;) {
        const int c = std::getc(fp);
        if (c == EOF) {
            // A last line without a line end also returns -1, with its characters in buf.
            buf[len] = '\0';
            return -1;
        }
        if (c == '\n') break;
        if (c == '\r') {
            const int next = std::getc(fp);
            // A lone CR ends the line too, so the byte read ahead goes back to start the next one.
            if (next != '\n' && next != EOF) std::ungetc(next, fp);
            break;
        }
        if (len < size - 1) buf[len++] = static_cast<char>(c);
    }
    buf[len] = '\0';
    return len;
}

CLineReader::~CLineReader() {
    Close();
}

int CLineReader::BlockSizeFromEnv() {
    std::string env;
    if (!kvt::GetEnvVar("BGETLRAM", &env)) return kDefaultBlockSize;
    const char *p = env.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool bNeg = false;
    if (*p == '+' || *p == '-') bNeg = (*p++ == '-');
    long long n = 0;
    // Clamping at every digit keeps the next multiplication within long long. Without digits n
    // stays 0 and the minimum applies.
    for (; kvt::IsDigitA(*p); ++p)
        if ((n = n * 10 + (*p - '0')) > INT_MAX) n = INT_MAX;
    if (bNeg || n < kMinBlockSize) return kMinBlockSize;
    return static_cast<int>(n);
}

void CLineReader::ReleaseBlock() {
    // m_pData may point to a caller's memory instead, which must stay set.
    if (m_pData == m_pOwnBlock) m_pData = nullptr;
    delete[] m_pOwnBlock;
    m_pOwnBlock = nullptr;
    m_nBlockSize = 0;
}

int CLineReader::Alloc(int size) {
    if (size < 1) return -1;
    // The new block is obtained before anything changes, so a failed allocation leaves the reader
    // as it was.
    char *pBlock = new (std::nothrow) char[static_cast<size_t>(size)];
    if (pBlock == nullptr) return -1;
    if (m_pFile != nullptr) {
        if (m_nPos >= 0) {
            // Bytes of the old block not yet handed out are read again.
            const std::int64_t nNext = m_nBlockStart + std::min(m_nPos, m_nInBlock);
            // The stream already stands behind the whole block: with a block start of 4096 and 100
            // bytes used, it must go back to 4196. A used-up block needs no seek.
            if (m_nPos < m_nInBlock &&
                std::fseek(m_pFile, static_cast<long>(nNext), SEEK_SET) != 0) {
                delete[] pBlock;
                return -1;
            }
            m_nBlockStart = m_nTotalRead = nNext;
            // Refill adds this count to m_nBlockStart, so the old one must not remain.
            m_nInBlock = 0;
            m_nPos = 0;
        }
    } else {
        // A caller's block, if any, is forgotten.
        m_nFileSize = m_nInBlock = m_nTotalRead = m_nBlockStart = m_nPos = 0;
    }
    ReleaseBlock();
    m_pOwnBlock = pBlock;
    m_nBlockSize = size;
    m_pData = (m_pFile != nullptr) ? m_pOwnBlock : nullptr;
    return 0;
}

int CLineReader::Open(const char *path) {
    if (m_pOwnBlock == nullptr) {
        if (Alloc(BlockSizeFromEnv()) != 0) {
            kvt::FileInfo info;
            const bool bSized = path != nullptr && *path != '\0' &&
                                kvt::GetFileInfo(path, &info) == 0 && info.nSize > 0 &&
                                info.nSize <= INT_MAX;
            if (!bSized || Alloc(static_cast<int>(info.nSize)) != 0) return -2;
        }
    }
    if (path == nullptr || *path == '\0') return 0;
    CloseFile();
    m_pData = nullptr;
    m_nFileSize = m_nInBlock = m_nTotalRead = m_nBlockStart = m_nPos = 0;
    kvt::FileInfo info;
    if (kvt::GetFileInfo(path, &info) != 0 || info.eKind == kvt::EFileKind::kFolder) return 0;
    if (kvt::OpenReadStream(path, &m_pFile) != 0) return 0;
    m_sPath.assign(path, 0, kMaxPathKept);
    m_nFileSize = info.nSize;
    m_pData = m_pOwnBlock;
    // The result is ignored: an empty file still opens with 1, and the first GetLine reports the
    // end.
    Refill();
    return 1;
}

int CLineReader::Refill() {
    if (m_pFile == nullptr) return 1;
    if (m_pOwnBlock == nullptr && Alloc(BlockSizeFromEnv()) != 0) return 1;
    m_pData = m_pOwnBlock;
    m_nBlockStart += m_nInBlock;
    m_nInBlock = 0;
    m_nPos = 0;
    const size_t nGot = std::fread(m_pOwnBlock, 1, static_cast<size_t>(m_nBlockSize), m_pFile);
    m_nInBlock = static_cast<std::int64_t>(nGot);
    m_nTotalRead += m_nInBlock;
    return nGot > 0 ? 0 : 1;
}

int CLineReader::GetLine(char *buf, int size) {
    if (buf == nullptr || size < 1) return -1;
    buf[0] = '\0';
    if (m_pData == nullptr || m_nPos < 0) return -1;
    int len = 0;
    bool bStarted = false;  // a byte other than CR belongs to this line
    for (;;) {
        if (m_nPos >= m_nInBlock) {
            if (Refill() != 0 || m_pData == nullptr) {
                m_nPos = -1;
                buf[len] = '\0';
                // len cannot tell an empty rest from a cut line, since it stays 0 when size is 1.
                return bStarted ? len : -1;
            }
            continue;
        }
        const char c = m_pData[m_nPos++];
        if (c == '\n' || c == '\0') break;
        if (c == '\r') continue;
        if (c == 26) {
            // At the start of a line byte 26 ends the text; further on it ends only that line.
            if (!bStarted) {
                m_nPos = -1;
                return -1;
            }
            break;
        }
        bStarted = true;
        if (len < size - 1) buf[len++] = c;
    }
    buf[len] = '\0';
    return len;
}

// The block and position stay, so GetLine can still hand out what is loaded, and a later Open
// reuses the block.
int CLineReader::CloseFile() {
    if (m_pFile != nullptr) std::fclose(m_pFile);
    m_pFile = nullptr;
    m_sPath.clear();
    return 0;
}

void CLineReader::Close() {
    CloseFile();
    ReleaseBlock();
    m_pData = nullptr;
    m_nFileSize = m_nInBlock = m_nTotalRead = m_nBlockStart = m_nPos = 0;
}

void CLineReader::Reset() {
    Close();
}

// The text is not copied, so mem must outlive the reading. Invalid arguments return before Close
// and leave the current text in place.
int CLineReader::SetMemory(const char *mem, std::int64_t size) {
    if (mem == nullptr) return -1;
    if (size <= 0) return -2;
    Close();
    m_pData = mem;
    m_nFileSize = m_nInBlock = m_nTotalRead = size;
    m_nBlockStart = 0;
    m_nPos = 0;
    return 0;
}

namespace {
CLineReader &ThreadReader() {
    thread_local CLineReader reader;
    return reader;
}
}  // namespace

int BGetLOpen(const char *path) {
    return ThreadReader().Open(path);
}
int BGetLine(char *buf, int size) {
    return ThreadReader().GetLine(buf, size);
}
void BGetLClose() {
    ThreadReader().Close();
}
int BGetLCloseFile() {
    return ThreadReader().CloseFile();
}
int BGetLSetMemory(const char *mem, std::int64_t size) {
    return ThreadReader().SetMemory(mem, size);
}
void BGetLReset() {
    ThreadReader().Reset();
}
int BGetLAlloc(int size) {
    return ThreadReader().Alloc(size);
}
int BGetLRefill() {
    return ThreadReader().Refill();
}
