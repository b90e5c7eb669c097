// CArchive: the framework's archive in a form of ours, a byte stream in memory that
// objects write themselves to or read themselves back from (numbers little-endian,
// classes under a tag of their name and schema).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Object.h"

// One archive is either storing (it collects what is written) or loading (it hands
// out the bytes it was made with, in order). A read that finds fewer bytes than it
// asks for, or a class tag other than the one expected, fails the archive: that
// read and every later one return false and read nothing. Used by one thread.
class CArchive {
  public:
    // A storing archive, empty.
    CArchive();
    // A loading archive over a copy of bytes.
    explicit CArchive(std::vector<std::uint8_t> bytes);

    bool IsStoring() const { return m_bStoring; }
    bool IsLoading() const { return !m_bStoring; }

    // ---- Storing (REQUIRES: IsStoring()) ----
    // Appends nCount bytes of pData (nothing when nCount is 0; pData may then be null).
    void Write(const void *pData, std::size_t nCount);
    void WriteU16(std::uint16_t nValue);
    void WriteU32(std::uint32_t nValue);
    // The class tag of cls: its schema (16 bits), name length (16 bits) and name.
    void WriteClass(const CRuntimeClass &cls);
    // What has been written (storing) or the whole input (loading).
    const std::vector<std::uint8_t> &GetBytes() const { return m_arrBytes; }

    // ---- Loading (REQUIRES: IsLoading()) ----
    // Reads nCount bytes into pDest; false (pDest untouched) when the archive has
    // failed or fewer bytes are left.
    bool Read(void *pDest, std::size_t nCount);
    bool ReadU16(std::uint16_t *pValue);
    bool ReadU32(std::uint32_t *pValue);
    // Reads a class tag: true when it names cls with cls's schema; otherwise the
    // archive fails.
    bool ReadClass(const CRuntimeClass &cls);
    // Bytes not yet read; 0 once the archive has failed.
    std::size_t GetBytesLeft() const;

    // Marks the archive failed (a reader that finds its data inconsistent).
    void SetFailed() { m_bFailed = true; }
    bool IsFailed() const { return m_bFailed; }

  private:
    bool m_bStoring;
    bool m_bFailed = false;
    std::vector<std::uint8_t> m_arrBytes;
    std::size_t m_nPos = 0;
};
