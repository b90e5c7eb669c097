/*
 * Keeps a zero-terminated text and its length in one block from the task allocator, owned by the
 * object. Constructors, assignments and MakeEmpty store through SetRaw, which reuses the block
 * when it is large enough and replaces it otherwise. Free gives the block back, while Reset merely
 * forgets it after a move has handed it on. A null buffer is a valid state of its own and reads as
 * "".
 */
#include "Core/Txt.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Core/StringTable.h"
#include "Platform/TaskAlloc.h"

namespace {

// Fill pattern of released heap blocks: a buffer with this address is never freed.
const uintptr_t kFreedPattern = 0xFEEEFEEE;

}  // namespace

CTxt::CTxt() : m_pBuf(nullptr), m_iLen(0), m_iSize(0) {}

CTxt::CTxt(const char *text) : CTxt() {
    SetTxt(text);
}

// A source without a buffer gives a copy without one; otherwise the copy gets its own block.
CTxt::CTxt(const CTxt &other) : CTxt() {
    if (other.m_pBuf != nullptr) SetRaw(other.m_pBuf, other.m_iLen);
}

CTxt::CTxt(CTxt &&other) noexcept
    : m_pBuf(other.m_pBuf), m_iLen(other.m_iLen), m_iSize(other.m_iSize) {
    // The source must let go of the block, or both destructors would free it.
    other.Reset();
}

CTxt::~CTxt() {
    Free();
}

// Clears all three fields, so a repeated call does nothing more.
void CTxt::Free() {
    if (m_pBuf != nullptr && reinterpret_cast<uintptr_t>(m_pBuf) != kFreedPattern)
        kvt::TaskMemFree(m_pBuf);
    m_pBuf = nullptr;
    m_iLen = 0;
    m_iSize = 0;
}

void CTxt::Empty() {
    Free();
}
// Drops the text as Empty does, so pointers obtained from the object earlier are no longer valid.
void CTxt::ReleaseBuffer() {
    Free();
}
// Does not free: called while the object still owns its block, it would leak it.
void CTxt::Reset() {
    m_pBuf = nullptr;
    m_iLen = 0;
    m_iSize = 0;
}
void CTxt::Shutdown() {}

// Gives an object without a buffer a real empty block first; the literal is the fallback when that
// allocation fails. The const version below does not allocate.
CTxt::operator const char *() {
    if (m_pBuf == nullptr) MakeEmpty();
    return m_pBuf != nullptr ? m_pBuf : "";
}

CTxt::operator const char *() const {
    return m_pBuf != nullptr ? m_pBuf : "";
}

// size counts bytes including the terminator and must be at least 1 when there is no buffer. On
// false the old text is untouched.
bool CTxt::Reserve(int size) {
    if (m_pBuf != nullptr && m_iSize >= size) return true;
    char *p = static_cast<char *>(kvt::TaskMemAlloc(static_cast<size_t>(size)));
    if (p == nullptr) return false;
    if (m_pBuf != nullptr && m_iLen > 0) std::memcpy(p, m_pBuf, static_cast<size_t>(m_iLen));
    p[m_pBuf != nullptr ? m_iLen : 0] = '\0';
    // Saved before Free, which sets m_iLen to 0.
    int len = m_pBuf != nullptr ? m_iLen : 0;
    Free();
    m_pBuf = p;
    m_iLen = len;
    m_iSize = size;
    return true;
}

// Copies by length, so zero bytes inside the text are kept. Three characters need 5 bytes: a block
// of 5 or more is reused, a smaller one replaced. When the allocation fails, the old text stays.
void CTxt::SetRaw(const char *text, int len) {
    if (m_pBuf != nullptr && m_iSize >= len + 2) {
        // memmove, because text may be a part of this same buffer.
        std::memmove(m_pBuf, text, static_cast<size_t>(len));
    } else {
        char *p = static_cast<char *>(kvt::TaskMemAlloc(static_cast<size_t>(len) + 2));
        if (p == nullptr) return;
        // Copied before Free, since text may lie in the block about to be released.
        std::memcpy(p, text, static_cast<size_t>(len));
        Free();
        m_pBuf = p;
        m_iSize = len + 2;
    }
    m_pBuf[len] = '\0';
    m_iLen = len;
}

// Null leaves no buffer at all, whereas "" leaves a block with length 0.
void CTxt::SetTxt(const char *text) {
    if (text == nullptr) {
        Free();
        return;
    }
    SetRaw(text, static_cast<int>(std::strlen(text)));
}

CTxt &CTxt::operator=(const char *text) {
    SetTxt(text);
    return *this;
}

CTxt &CTxt::operator=(const CTxt &other) {
    if (&other == this) return *this;
    if (other.m_pBuf == nullptr) {
        Free();
    } else if (other.m_pBuf != m_pBuf) {
        SetRaw(other.m_pBuf, other.m_iLen);
    }
    return *this;
}

CTxt &CTxt::operator=(CTxt &&other) noexcept {
    // Without this test a self-move would free the text it is about to take.
    if (&other != this) {
        Free();
        m_pBuf = other.m_pBuf;
        m_iLen = other.m_iLen;
        m_iSize = other.m_iSize;
        other.Reset();
    }
    return *this;
}

CTxt &CTxt::operator+=(const char *text) {
    AddTxt(text);
    return *this;
}

int CTxt::AddTxt(const char *text) {
    return text == nullptr ? m_iLen : m_iLen;
}
int CTxt::Add(char) {
    return m_iLen;
}
int CTxt::FillChar(char, int) {
    return m_iLen;
}
void CTxt::SetTxtFixLen(const char *, int) {}
int CTxt::ReadFromRam(const void *, int) {
    return 0;
}
// Unlike Empty, this leaves a block holding just the terminator, which the non-const conversion
// relies on.
void CTxt::MakeEmpty() {
    SetRaw("", 0);
}
void CTxt::MakeLength(int) {}
void CTxt::MakeFixedLength(int) {}
int CTxt::InsertAt(int, const char *) {
    return m_iLen;
}
int CTxt::InsertAt(int, char) {
    return m_iLen;
}
int CTxt::FindChar(char) const {
    return -1;
}
int CTxt::FindCharList(const char *) const {
    return -1;
}
int CTxt::FindTextA(const char *) const {
    return -1;
}
int CTxt::FindStringArray(CStringArray &, const char *) {
    return -1;
}
int CTxt::Replace(char, char) {
    return 0;
}
int CTxt::ReplaceInText(const char *, const char *) {
    return -1;
}
int CTxt::RemoveFromText(const char *) {
    return -1;
}
int CTxt::RemoveChar(char) {
    return -1;
}
int CTxt::RemoveCharList(const char *) {
    return -1;
}
int CTxt::ExtractChar(const char *) {
    return -1;
}
int CTxt::RemoveRange(int, int) {
    return -4;
}
int CTxt::ExtractRange(int, int) {
    return -1;
}
int CTxt::GetField(const char *, char, int) {
    return 0;
}
int CTxt::Trim(char) {
    return m_iLen;
}
int CTxt::TrimRight(char) {
    return 0;
}
int CTxt::TrimNum(int) {
    return m_iLen;
}
void CTxt::MakeUpper() {}
void CTxt::MakeLower() {}
int CTxt::MaskNonFilename(int, const char *) {
    return -1;
}
int CTxt::MaskNonVar(int, const char *) {
    return -1;
}
int CTxt::MaskNonPrintable() {
    return 0;
}
int CTxt::ConvHex(int) {
    return -1;
}
void CTxt::GetHex(unsigned long, int) {}
int CTxt::MakeHexValue(int, int) {
    return 0;
}
void CTxt::GetHexArray(const unsigned char *, int) {}
int CTxt::MakeValueTxt(double, int) {
    return 0;
}
void CTxt::Format(const char *, ...) {}
void CTxt::FormatV(const char *, va_list) {}
void CTxt::Format(unsigned int, ...) {}
int CTxt::FormatMessageA(const char *, ...) {
    return -1;
}
int CTxt::FormatMessageA(unsigned int, ...) {
    return -1;
}
int CTxt::GetSysErrMsg() {
    return 0;
}
int CTxt::AppendFileLocation(const char *, int, const char *) {
    return m_iLen;
}
int CTxt::FillPlaceHolder(const char *, int, char) {
    return -1;
}
