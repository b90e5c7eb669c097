/*
 * Moves numbers, raw bytes and class tags through one byte vector. The wider writers and readers
 * are built on Write and Read, so bounds checking and the position live in few places. A reader
 * must ask for items in the order they were written, since only class tags carry any description
 * of themselves.
 */
#include "Platform/Archive.h"

#include <cstring>
#include <utility>

CArchive::CArchive() : m_bStoring(true) {}

CArchive::CArchive(std::vector<std::uint8_t> bytes) : m_bStoring(false), m_arrBytes(std::move(bytes)) {}

void CArchive::Write(const void *pData, std::size_t nCount) {
    if (nCount == 0) return;
    const auto *p = static_cast<const std::uint8_t *>(pData);
    m_arrBytes.insert(m_arrBytes.end(), p, p + nCount);
}

void CArchive::WriteU16(std::uint16_t nValue) {
    // Built by shifts, so the byte order does not depend on the machine: 0x1234 is stored as 34
    // 12.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(nValue), static_cast<std::uint8_t>(nValue >> 8)};
    Write(bytes, 2);
}

void CArchive::WriteU32(std::uint32_t nValue) {
    WriteU16(static_cast<std::uint16_t>(nValue));
    WriteU16(static_cast<std::uint16_t>(nValue >> 16));
}

void CArchive::WriteClass(const CRuntimeClass &cls) {
    const std::size_t nLen = std::strlen(cls.m_pszClassName);
    WriteU16(static_cast<std::uint16_t>(cls.m_nSchema));
    WriteU16(static_cast<std::uint16_t>(nLen));
    Write(cls.m_pszClassName, nLen);
}

// Reporting 0 after a failure is what makes it stick: any later request for one byte or more then
// exceeds what is left.
std::size_t CArchive::GetBytesLeft() const { return m_bFailed ? 0 : m_arrBytes.size() - m_nPos; }

bool CArchive::Read(void *pDest, std::size_t nCount) {
    if (nCount > GetBytesLeft()) {
        m_bFailed = true;
        return false;
    }
    // Skipping the copy for 0 bytes keeps possibly null pointers away from memcpy.
    if (nCount > 0) std::memcpy(pDest, m_arrBytes.data() + m_nPos, nCount);
    m_nPos += nCount;
    return true;
}

bool CArchive::ReadU16(std::uint16_t *pValue) {
    std::uint8_t bytes[2];
    if (!Read(bytes, 2)) return false;
    *pValue = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool CArchive::ReadU32(std::uint32_t *pValue) {
    std::uint16_t nLow = 0, nHigh = 0;
    // The target is written only when both halves arrive. With just 2 bytes left, the low half is
    // consumed, the high half fails the archive and *pValue keeps its old value.
    if (!ReadU16(&nLow) || !ReadU16(&nHigh)) return false;
    *pValue = nLow | (static_cast<std::uint32_t>(nHigh) << 16);
    return true;
}

bool CArchive::ReadClass(const CRuntimeClass &cls) {
    std::uint16_t nSchema = 0, nLen = 0;
    if (!ReadU16(&nSchema) || !ReadU16(&nLen)) return false;
    const std::size_t nExpected = std::strlen(cls.m_pszClassName);
    // The schema is narrowed just as WriteClass narrowed it. The order of the tests matters:
    // length and remaining bytes are checked before memcmp, so the comparison stays inside both
    // the name and the buffer.
    if (nSchema != static_cast<std::uint16_t>(cls.m_nSchema) || nLen != nExpected || nLen > GetBytesLeft() ||
        std::memcmp(m_arrBytes.data() + m_nPos, cls.m_pszClassName, nLen) != 0) {
        m_bFailed = true;
        return false;
    }
    m_nPos += nLen;
    return true;
}
