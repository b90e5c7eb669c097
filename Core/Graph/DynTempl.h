// CDynDlgTemplate: a dialog template built in memory (header, strings, optional
// font and one CDlgItemTempl per control) and laid out in the window system's
// DLGTEMPLATE memory form, so that a dialog is made without a dialog resource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Archive.h"
#include "Platform/Object.h"

// Window and dialog style bits of the header that the template form and the
// dialog builder (Core/Graph/DlgDyn.h) read.
constexpr std::uint32_t kDsSetFont = 0x40;    // the header carries point size and face
constexpr std::uint32_t kDsCenter = 0x0800;   // the dialog is centred
constexpr std::uint32_t kWsCaption = 0x00C00000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsThickFrame = 0x00040000;
constexpr std::uint32_t kWsMinimizeBox = 0x00020000;
constexpr std::uint32_t kWsMaximizeBox = 0x00010000;

// The template form, all fields little-endian: the 18 header bytes (style,
// extended style, item count, x, y, cx, cy), the menu, class and title as UTF-16
// texts with their zero, and with kDsSetFont the point size (16 bits) and the face;
// then each item on a 4-byte boundary: its 18 bytes (style, extended style, x, y,
// cx, cy, id), class, title, creation-data size (16 bits) and creation data. Fill
// bytes are zero. Wide strings are kept as UTF-16 units with their terminating zero
// (byte length = 2 x units); an absent string has length 0 and is written as an
// empty one (its zero), so every built block is a well-formed template.
class CDynDlgTemplate : public CObject {
  public:
    // One control of the template. A new item is all zeros with no strings.
    class CDlgItemTempl : public CObject {
      public:
        static const CRuntimeClass classCDlgItemTempl;  // schema 1
        static CObject *CreateObject();
        const CRuntimeClass *GetRuntimeClass() const override;

        CDlgItemTempl() = default;
        CDlgItemTempl(const CDlgItemTempl &) = delete;
        CDlgItemTempl &operator=(const CDlgItemTempl &) = delete;

        // Fills the item: position and size (dialog units, kept as 16 bits), id (16
        // bits), styles, class and title (8-bit texts, UTF-8 else Latin-1; null is an
        // empty text) and nCreationData bytes of pCreationData. 1; 0 after Clear when
        // a string or the creation data cannot be stored.
        int Set(int x, int y, int cx, int cy, int id, std::uint32_t dwStyle, const char *pszClass,
                const char *pszTitle, int nCreationData, const void *pCreationData, std::uint32_t dwExStyle);
        // Replace the class name or title (null: the empty string). 1; 0 with the
        // string absent (length 0) when no memory can be had. REQUIRES: a wide
        // text does not start with 0xFFFF (the template form's ordinal mark).
        int SetClassName(const char *pszClass);
        int SetClassName(const char16_t *pszClass);
        int SetTitle(const char *pszTitle);
        int SetTitle(const char16_t *pszTitle);
        // Keeps the low 16 bits of nSize and copies that many bytes of pData; size 0
        // stores nothing. 1; 0 (nothing stored) without memory, or for a size above
        // 0 with a null pData.
        int SetCreationData(int nSize, const void *pData);
        // Zeroes the 18 item bytes and frees the strings and the creation data.
        void Clear();

        // Bytes of the item in template form, before rounding to 4.
        std::size_t GetSize() const;
        // Writes the item in template form to pDest; returns the bytes written
        // (GetSize()), or 0 with nothing written when nRoom is smaller.
        std::size_t WriteTo(std::uint8_t *pDest, std::size_t nRoom) const;
        // Writes the archive form, or reads it (the item is cleared first). A read
        // that finds a length beyond the bytes left or kMaxArchiveString, a UTF-16
        // text of odd length, without its zero, with a zero inside or starting
        // with 0xFFFF, or a creation-data size above
        // 0xFFFF fails the archive and leaves the item cleared.
        void Serialize(CArchive &ar) override;

        std::uint32_t GetStyle() const { return m_dwStyle; }
        std::uint32_t GetExStyle() const { return m_dwExStyle; }
        int GetX() const { return m_x; }
        int GetY() const { return m_y; }
        int GetCx() const { return m_cx; }
        int GetCy() const { return m_cy; }
        int GetId() const { return m_nId; }
        // Units with the zero; empty when absent.
        const std::u16string &GetClassName() const { return m_sClass; }
        const std::u16string &GetTitle() const { return m_sTitle; }
        const std::vector<std::uint8_t> &GetCreationData() const { return m_arrCreationData; }

      private:
        // The 18 item bytes to p, and back from p.
        void PutFixed(std::uint8_t *p) const;
        void TakeFixed(const std::uint8_t *p);

        std::uint32_t m_dwStyle = 0;
        std::uint32_t m_dwExStyle = 0;
        std::int16_t m_x = 0;
        std::int16_t m_y = 0;
        std::int16_t m_cx = 0;
        std::int16_t m_cy = 0;
        std::uint16_t m_nId = 0;
        std::u16string m_sClass;
        std::u16string m_sTitle;
        std::vector<std::uint8_t> m_arrCreationData;
    };

    // Longest string an archive may hold, in bytes.
    static constexpr std::uint32_t kMaxArchiveString = 0x10000;

    static const CRuntimeClass classCDynDlgTemplate;  // schema 1
    static CObject *CreateObject();
    const CRuntimeClass *GetRuntimeClass() const override;

    // All header fields 0, empty menu, class and title, no face, no items.
    CDynDlgTemplate();
    ~CDynDlgTemplate() override;
    CDynDlgTemplate(const CDynDlgTemplate &) = delete;
    CDynDlgTemplate &operator=(const CDynDlgTemplate &) = delete;

    // Stores the six header fields (the item count stays). Returns 1.
    int SetHeader(std::uint32_t dwStyle, std::uint32_t dwExStyle, int x, int y, int cx, int cy);
    // Replace the menu, class or title (null: the empty string; 8-bit texts UTF-8,
    // else Latin-1). 1; 0 with the string absent when no memory can be had.
    int SetMenu(const char16_t *pszMenu);
    int SetClass(const char16_t *pszClass);
    int SetTitle(const char *pszTitle);
    int SetTitle(const char16_t *pszTitle);
    // The font that kDsSetFont selects: point size and face (null or "": no face).
    // 1; 0 with the face absent when no memory can be had.
    int SetFont(int nPointSize, const char *pszFace);

    // Appends a control (see CDlgItemTempl::Set) and counts it in the header. 1; 0
    // with nothing added when the item cannot be filled or the header already
    // counts 0xFFFF items.
    int AddItem(int x, int y, int cx, int cy, int id, std::uint32_t dwStyle, const char *pszClass,
                const char *pszTitle, int nCreationData = 0, const void *pCreationData = nullptr,
                std::uint32_t dwExStyle = 0);

    // Bytes of the template form: the header part (18, the three strings, the face
    // and its point size when a face is set, or with kDsSetFont an empty face and
    // the point size) rounded up to 4, plus each item's GetSize() rounded up to 4.
    std::size_t GetTemplateSize() const;
    // Builds the template form in a zero-filled block that this object owns (from
    // the task allocator, Platform/TaskAlloc.h) and returns it (GetTemplateSize()
    // bytes); null when a template is built already or no memory can be had. Valid until FreeTemplate, Clear or destruction.
    const void *GetTemplate();
    // Frees the built block (nothing when none is built); GetTemplate may build again.
    void FreeTemplate();
    // Frees the built block, the four strings and all items; the item count becomes
    // 0, the other header fields stay.
    void Clear();

    // Writes the archive form, or reads it (the template is cleared first): the 18
    // header bytes, each string as its byte length (32 bits) and bytes, with
    // kDsSetFont the point size (16 bits) and the face, then the item count (32
    // bits) and each item under its class tag. A read that finds a damaged length
    // (see CDlgItemTempl::Serialize), an item count other than the header's or a
    // wrong class tag fails the archive and leaves the template empty.
    void Serialize(CArchive &ar) override;

    std::uint32_t GetStyle() const { return m_dwStyle; }
    std::uint32_t GetExStyle() const { return m_dwExStyle; }
    int GetItemCount() const { return m_nItems; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetCx() const { return m_cx; }
    int GetCy() const { return m_cy; }
    int GetPointSize() const { return m_nPointSize; }
    // Units with the zero; empty when absent.
    const std::u16string &GetMenu() const { return m_sMenu; }
    const std::u16string &GetClass() const { return m_sClass; }
    const std::u16string &GetTitle() const { return m_sTitle; }
    const std::u16string &GetFace() const { return m_sFace; }
    // The items in order.
    const std::vector<std::unique_ptr<CDlgItemTempl>> &GetItems() const { return m_arrItems; }

  private:
    // Writes the template form to pDest, which holds GetTemplateSize() bytes of zeros.
    void WriteTemplate(std::uint8_t *pDest) const;
    std::size_t GetHeaderSize() const;
    // The 18 header bytes to p, and back from p.
    void PutFixed(std::uint8_t *p) const;
    void TakeFixed(const std::uint8_t *p);

    std::uint8_t *m_pBlock = nullptr;  // the built template (task allocator), or null
    std::vector<std::unique_ptr<CDlgItemTempl>> m_arrItems;
    std::uint32_t m_dwStyle = 0;
    std::uint32_t m_dwExStyle = 0;
    std::uint16_t m_nItems = 0;
    std::int16_t m_x = 0;
    std::int16_t m_y = 0;
    std::int16_t m_cx = 0;
    std::int16_t m_cy = 0;
    std::uint16_t m_nPointSize = 0;
    std::u16string m_sMenu;
    std::u16string m_sClass;
    std::u16string m_sTitle;
    std::u16string m_sFace;
};
