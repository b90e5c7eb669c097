#include "Core/Graph/DynTempl.h"

#include <cstring>
#include <new>

#include "Core/Text/Utf16Text.h"
#include "Platform/TaskAlloc.h"

namespace {

constexpr std::size_t kFixedPart = 18;

std::size_t RoundUp4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

// Byte length of a stored string as written: an absent one is written empty.
std::size_t WrittenLength(const std::u16string &s) { return s.empty() ? 2 : s.size() * 2; }

// Stores pszText with its zero into out; false (out absent) without memory.
bool StoreWide(std::u16string &out, const char16_t *pszText) {
    try {
        out.clear();
        if (pszText == nullptr) {
            out.assign(1, u'\0');
        } else {
            out.assign(pszText, std::char_traits<char16_t>::length(pszText) + 1);
        }
        return true;
    } catch (const std::bad_alloc &) {
        out = std::u16string();
        return false;
    }
}

bool StoreText(std::u16string &out, const char *pszText) {
    try {
        const std::u16string wide = TextToUtf16(pszText);
        return StoreWide(out, wide.c_str());
    } catch (const std::bad_alloc &) {
        out = std::u16string();
        return false;
    }
}

class CWriter {
  public:
    explicit CWriter(std::uint8_t *p) : m_p(p) {}
    void U16(std::uint16_t n) {
        *m_p++ = static_cast<std::uint8_t>(n);
        *m_p++ = static_cast<std::uint8_t>(n >> 8);
    }
    // An absent string goes out as an empty one.
    void Wide(const std::u16string &s) {
        if (s.empty()) return U16(0);
        for (char16_t c : s) U16(c);
    }
    void Bytes(const std::vector<std::uint8_t> &bytes) {
        if (!bytes.empty()) std::memcpy(m_p, bytes.data(), bytes.size());
        m_p += bytes.size();
    }

  private:
    std::uint8_t *m_p;
};

void StoreWideToArchive(CArchive &ar, const std::u16string &s) {
    ar.WriteU32(static_cast<std::uint32_t>(s.size() * 2));
    for (char16_t c : s) ar.WriteU16(c);
}

// Reads a byte length and that many bytes of UTF-16 into out: the length must fit
// the bytes left and the cap and be even; a text (length not 0) has one zero unit,
// its last, and does not start with 0xFFFF (which the template form reads as an
// ordinal).
bool LoadWideFromArchive(CArchive &ar, std::u16string &out) {
    std::uint32_t nLen = 0;
    if (!ar.ReadU32(&nLen)) return false;
    if (nLen > CDynDlgTemplate::kMaxArchiveString || nLen > ar.GetBytesLeft() || nLen % 2 != 0) {
        ar.SetFailed();
        return false;
    }
    std::u16string s(nLen / 2, u'\0');
    for (char16_t &c : s) {
        std::uint16_t n = 0;
        if (!ar.ReadU16(&n)) return false;
        c = n;
    }
    if (!s.empty() && (s.find(u'\0') != s.size() - 1 || s[0] == 0xFFFF)) {
        ar.SetFailed();
        return false;
    }
    out = std::move(s);
    return true;
}

// The 18 fixed bytes of a header or an item, as written to the archive.
struct SFixed {
    std::uint8_t bytes[kFixedPart] = {};
};

void PutU16(std::uint8_t *p, std::uint16_t n) {
    p[0] = static_cast<std::uint8_t>(n);
    p[1] = static_cast<std::uint8_t>(n >> 8);
}
void PutU32(std::uint8_t *p, std::uint32_t n) {
    PutU16(p, static_cast<std::uint16_t>(n));
    PutU16(p + 2, static_cast<std::uint16_t>(n >> 16));
}
std::uint16_t GetU16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t GetU32(const std::uint8_t *p) { return GetU16(p) | (static_cast<std::uint32_t>(GetU16(p + 2)) << 16); }

}  // namespace

// ---- CDlgItemTempl ----

const CRuntimeClass CDynDlgTemplate::CDlgItemTempl::classCDlgItemTempl = {
    "CDlgItemTempl", sizeof(CDynDlgTemplate::CDlgItemTempl), 1, &CDynDlgTemplate::CDlgItemTempl::CreateObject,
    &CObject::classCObject};

CObject *CDynDlgTemplate::CDlgItemTempl::CreateObject() { return new (std::nothrow) CDlgItemTempl; }

const CRuntimeClass *CDynDlgTemplate::CDlgItemTempl::GetRuntimeClass() const { return &classCDlgItemTempl; }

int CDynDlgTemplate::CDlgItemTempl::Set(int x, int y, int cx, int cy, int id, std::uint32_t dwStyle,
                                        const char *pszClass, const char *pszTitle, int nCreationData,
                                        const void *pCreationData, std::uint32_t dwExStyle) {
    m_x = static_cast<std::int16_t>(x);
    m_y = static_cast<std::int16_t>(y);
    m_cx = static_cast<std::int16_t>(cx);
    m_cy = static_cast<std::int16_t>(cy);
    m_nId = static_cast<std::uint16_t>(id);
    m_dwStyle = dwStyle;
    m_dwExStyle = dwExStyle;
    if (SetClassName(pszClass) && SetTitle(pszTitle) && SetCreationData(nCreationData, pCreationData)) return 1;
    Clear();
    return 0;
}

int CDynDlgTemplate::CDlgItemTempl::SetClassName(const char *pszClass) { return StoreText(m_sClass, pszClass); }
int CDynDlgTemplate::CDlgItemTempl::SetClassName(const char16_t *pszClass) { return StoreWide(m_sClass, pszClass); }
int CDynDlgTemplate::CDlgItemTempl::SetTitle(const char *pszTitle) { return StoreText(m_sTitle, pszTitle); }
int CDynDlgTemplate::CDlgItemTempl::SetTitle(const char16_t *pszTitle) { return StoreWide(m_sTitle, pszTitle); }

int CDynDlgTemplate::CDlgItemTempl::SetCreationData(int nSize, const void *pData) {
    const std::size_t n = static_cast<std::uint16_t>(nSize);
    m_arrCreationData.clear();
    if (n == 0) return 1;
    if (pData == nullptr) return 0;
    try {
        const auto *p = static_cast<const std::uint8_t *>(pData);
        m_arrCreationData.assign(p, p + n);
        return 1;
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

void CDynDlgTemplate::CDlgItemTempl::Clear() {
    m_dwStyle = m_dwExStyle = 0;
    m_x = m_y = m_cx = m_cy = 0;
    m_nId = 0;
    m_sClass = std::u16string();
    m_sTitle = std::u16string();
    m_arrCreationData = std::vector<std::uint8_t>();
}

std::size_t CDynDlgTemplate::CDlgItemTempl::GetSize() const {
    return kFixedPart + WrittenLength(m_sClass) + WrittenLength(m_sTitle) + 2 + m_arrCreationData.size();
}

std::size_t CDynDlgTemplate::CDlgItemTempl::WriteTo(std::uint8_t *pDest, std::size_t nRoom) const {
    const std::size_t nSize = GetSize();
    if (pDest == nullptr || nRoom < nSize) return 0;
    PutFixed(pDest);
    CWriter w(pDest + kFixedPart);
    w.Wide(m_sClass);
    w.Wide(m_sTitle);
    w.U16(static_cast<std::uint16_t>(m_arrCreationData.size()));
    w.Bytes(m_arrCreationData);
    return nSize;
}

void CDynDlgTemplate::CDlgItemTempl::Serialize(CArchive &ar) {
    SFixed fixed;
    if (ar.IsStoring()) {
        PutFixed(fixed.bytes);
        ar.Write(fixed.bytes, kFixedPart);
        StoreWideToArchive(ar, m_sClass);
        StoreWideToArchive(ar, m_sTitle);
        ar.WriteU32(static_cast<std::uint32_t>(m_arrCreationData.size()));
        if (!m_arrCreationData.empty()) ar.Write(m_arrCreationData.data(), m_arrCreationData.size());
        return;
    }
    Clear();
    std::uint32_t nData = 0;
    bool bOk = ar.Read(fixed.bytes, kFixedPart) && LoadWideFromArchive(ar, m_sClass) &&
               LoadWideFromArchive(ar, m_sTitle) && ar.ReadU32(&nData);
    if (bOk && (nData > 0xFFFF || nData > ar.GetBytesLeft())) {
        ar.SetFailed();
        bOk = false;
    }
    if (bOk) {
        m_arrCreationData.resize(nData);
        bOk = ar.Read(m_arrCreationData.data(), nData);
    }
    if (!bOk) {
        Clear();
        return;
    }
    TakeFixed(fixed.bytes);
}

void CDynDlgTemplate::CDlgItemTempl::PutFixed(std::uint8_t *p) const {
    PutU32(p, m_dwStyle);
    PutU32(p + 4, m_dwExStyle);
    PutU16(p + 8, static_cast<std::uint16_t>(m_x));
    PutU16(p + 10, static_cast<std::uint16_t>(m_y));
    PutU16(p + 12, static_cast<std::uint16_t>(m_cx));
    PutU16(p + 14, static_cast<std::uint16_t>(m_cy));
    PutU16(p + 16, m_nId);
}

void CDynDlgTemplate::CDlgItemTempl::TakeFixed(const std::uint8_t *p) {
    m_dwStyle = GetU32(p);
    m_dwExStyle = GetU32(p + 4);
    m_x = static_cast<std::int16_t>(GetU16(p + 8));
    m_y = static_cast<std::int16_t>(GetU16(p + 10));
    m_cx = static_cast<std::int16_t>(GetU16(p + 12));
    m_cy = static_cast<std::int16_t>(GetU16(p + 14));
    m_nId = GetU16(p + 16);
}

// ---- CDynDlgTemplate ----

const CRuntimeClass CDynDlgTemplate::classCDynDlgTemplate = {
    "CDynDlgTemplate", sizeof(CDynDlgTemplate), 1, &CDynDlgTemplate::CreateObject, &CObject::classCObject};

CObject *CDynDlgTemplate::CreateObject() { return new (std::nothrow) CDynDlgTemplate; }

const CRuntimeClass *CDynDlgTemplate::GetRuntimeClass() const { return &classCDynDlgTemplate; }

CDynDlgTemplate::CDynDlgTemplate() : m_sMenu(1, u'\0'), m_sClass(1, u'\0'), m_sTitle(1, u'\0') {}

CDynDlgTemplate::~CDynDlgTemplate() { Clear(); }

int CDynDlgTemplate::SetHeader(std::uint32_t dwStyle, std::uint32_t dwExStyle, int x, int y, int cx, int cy) {
    m_dwStyle = dwStyle;
    m_dwExStyle = dwExStyle;
    m_x = static_cast<std::int16_t>(x);
    m_y = static_cast<std::int16_t>(y);
    m_cx = static_cast<std::int16_t>(cx);
    m_cy = static_cast<std::int16_t>(cy);
    return 1;
}

int CDynDlgTemplate::SetMenu(const char16_t *pszMenu) { return StoreWide(m_sMenu, pszMenu); }
int CDynDlgTemplate::SetClass(const char16_t *pszClass) { return StoreWide(m_sClass, pszClass); }
int CDynDlgTemplate::SetTitle(const char *pszTitle) { return StoreText(m_sTitle, pszTitle); }
int CDynDlgTemplate::SetTitle(const char16_t *pszTitle) { return StoreWide(m_sTitle, pszTitle); }

int CDynDlgTemplate::SetFont(int nPointSize, const char *pszFace) {
    m_nPointSize = static_cast<std::uint16_t>(nPointSize);
    if (pszFace == nullptr || *pszFace == 0) {
        m_sFace = std::u16string();
        return 1;
    }
    return StoreText(m_sFace, pszFace);
}

int CDynDlgTemplate::AddItem(int x, int y, int cx, int cy, int id, std::uint32_t dwStyle, const char *pszClass,
                             const char *pszTitle, int nCreationData, const void *pCreationData,
                             std::uint32_t dwExStyle) {
    if (m_nItems == 0xFFFF) return 0;
    try {
        auto pItem = std::make_unique<CDlgItemTempl>();
        if (!pItem->Set(x, y, cx, cy, id, dwStyle, pszClass, pszTitle, nCreationData, pCreationData, dwExStyle))
            return 0;
        m_arrItems.push_back(std::move(pItem));
    } catch (const std::bad_alloc &) {
        return 0;
    }
    ++m_nItems;
    return 1;
}

std::size_t CDynDlgTemplate::GetHeaderSize() const {
    std::size_t nSize = kFixedPart + WrittenLength(m_sMenu) + WrittenLength(m_sClass) + WrittenLength(m_sTitle);
    if (!m_sFace.empty()) {
        nSize += m_sFace.size() * 2 + 2;
    } else if (m_dwStyle & kDsSetFont) {
        nSize += 2 + 2;
    }
    return RoundUp4(nSize);
}

std::size_t CDynDlgTemplate::GetTemplateSize() const {
    std::size_t nSize = GetHeaderSize();
    for (const auto &pItem : m_arrItems) nSize += RoundUp4(pItem->GetSize());
    return nSize;
}

const void *CDynDlgTemplate::GetTemplate() {
    if (m_pBlock != nullptr) return nullptr;
    const std::size_t nSize = GetTemplateSize();
    auto *pBlock = static_cast<std::uint8_t *>(kvt::TaskMemAlloc(nSize));
    if (pBlock == nullptr) return nullptr;
    std::memset(pBlock, 0, nSize);
    WriteTemplate(pBlock);
    m_pBlock = pBlock;
    return m_pBlock;
}

void CDynDlgTemplate::WriteTemplate(std::uint8_t *pDest) const {
    PutFixed(pDest);
    CWriter w(pDest + kFixedPart);
    w.Wide(m_sMenu);
    w.Wide(m_sClass);
    w.Wide(m_sTitle);
    if (m_dwStyle & kDsSetFont) {
        w.U16(m_nPointSize);
        w.Wide(m_sFace);
    }
    std::size_t nPos = GetHeaderSize();
    const std::size_t nEnd = GetTemplateSize();
    for (const auto &pItem : m_arrItems) {
        nPos += RoundUp4(pItem->WriteTo(pDest + nPos, nEnd - nPos));
    }
}

void CDynDlgTemplate::FreeTemplate() {
    kvt::TaskMemFree(m_pBlock);
    m_pBlock = nullptr;
}

void CDynDlgTemplate::Clear() {
    FreeTemplate();
    m_sMenu = std::u16string();
    m_sClass = std::u16string();
    m_sTitle = std::u16string();
    m_sFace = std::u16string();
    m_arrItems.clear();
    m_nItems = 0;
}

void CDynDlgTemplate::Serialize(CArchive &ar) {
    SFixed fixed;
    if (ar.IsStoring()) {
        PutFixed(fixed.bytes);
        ar.Write(fixed.bytes, kFixedPart);
        StoreWideToArchive(ar, m_sMenu);
        StoreWideToArchive(ar, m_sClass);
        StoreWideToArchive(ar, m_sTitle);
        if (m_dwStyle & kDsSetFont) {
            ar.WriteU16(m_nPointSize);
            StoreWideToArchive(ar, m_sFace);
        }
        ar.WriteU32(static_cast<std::uint32_t>(m_arrItems.size()));
        for (const auto &pItem : m_arrItems) {
            ar.WriteClass(CDlgItemTempl::classCDlgItemTempl);
            pItem->Serialize(ar);
        }
        return;
    }
    Clear();
    bool bOk = ar.Read(fixed.bytes, kFixedPart) && LoadWideFromArchive(ar, m_sMenu) &&
               LoadWideFromArchive(ar, m_sClass) && LoadWideFromArchive(ar, m_sTitle);
    const std::uint32_t dwStyle = GetU32(fixed.bytes);
    const std::uint16_t nItems = GetU16(fixed.bytes + 8);
    std::uint16_t nPointSize = 0;
    if (bOk && (dwStyle & kDsSetFont)) bOk = ar.ReadU16(&nPointSize) && LoadWideFromArchive(ar, m_sFace);
    std::uint32_t nCount = 0;
    if (bOk) bOk = ar.ReadU32(&nCount);
    if (bOk && nCount != nItems) {
        ar.SetFailed();
        bOk = false;
    }
    for (std::uint32_t i = 0; bOk && i < nCount; ++i) {
        auto pItem = std::make_unique<CDlgItemTempl>();
        bOk = ar.ReadClass(CDlgItemTempl::classCDlgItemTempl);
        if (bOk) pItem->Serialize(ar);
        bOk = bOk && !ar.IsFailed();
        if (bOk) m_arrItems.push_back(std::move(pItem));
    }
    if (!bOk) {
        Clear();
        return;
    }
    TakeFixed(fixed.bytes);
    m_nPointSize = nPointSize;
}

void CDynDlgTemplate::PutFixed(std::uint8_t *p) const {
    PutU32(p, m_dwStyle);
    PutU32(p + 4, m_dwExStyle);
    PutU16(p + 8, m_nItems);
    PutU16(p + 10, static_cast<std::uint16_t>(m_x));
    PutU16(p + 12, static_cast<std::uint16_t>(m_y));
    PutU16(p + 14, static_cast<std::uint16_t>(m_cx));
    PutU16(p + 16, static_cast<std::uint16_t>(m_cy));
}

void CDynDlgTemplate::TakeFixed(const std::uint8_t *p) {
    m_dwStyle = GetU32(p);
    m_dwExStyle = GetU32(p + 4);
    m_nItems = GetU16(p + 8);
    m_x = static_cast<std::int16_t>(GetU16(p + 10));
    m_y = static_cast<std::int16_t>(GetU16(p + 12));
    m_cx = static_cast<std::int16_t>(GetU16(p + 14));
    m_cy = static_cast<std::int16_t>(GetU16(p + 16));
}
