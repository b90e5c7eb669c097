#include "Core/Graph/DlgTemplateView.h"

#include "Core/Text/Utf16Text.h"

namespace {

// Reads little-endian fields from a block, failing (for good) at its end.
class CReader {
  public:
    CReader(const std::uint8_t *p, std::size_t n) : m_p(p), m_n(n) {}
    bool Ok() const { return m_bOk; }
    std::size_t Pos() const { return m_nPos; }
    void AlignTo4() { Skip((4 - m_nPos % 4) % 4); }
    void Skip(std::size_t n) {
        if (!m_bOk || m_n - m_nPos < n) {
            m_bOk = false;
            return;
        }
        m_nPos += n;
    }
    std::uint16_t U16() {
        if (!m_bOk || m_n - m_nPos < 2) {
            m_bOk = false;
            return 0;
        }
        const std::uint16_t n = static_cast<std::uint16_t>(m_p[m_nPos] | (m_p[m_nPos + 1] << 8));
        m_nPos += 2;
        return n;
    }
    std::uint32_t U32() {
        const std::uint32_t nLow = U16();
        return nLow | (static_cast<std::uint32_t>(U16()) << 16);
    }
    int I16() { return static_cast<std::int16_t>(U16()); }
    // A zero-terminated UTF-16 text, or an ordinal (0xFFFF and one unit) as *pOrdinal.
    std::string Text(int *pOrdinal = nullptr) {
        std::u16string units;
        std::uint16_t c = U16();
        if (c == 0xFFFF) {
            const int nOrdinal = U16();
            if (pOrdinal != nullptr) *pOrdinal = nOrdinal;
            return "#" + std::to_string(nOrdinal);
        }
        while (m_bOk && c != 0) {
            units += static_cast<char16_t>(c);
            c = U16();
        }
        return Utf16ToText(units.data(), units.size());
    }
    void Bytes(std::vector<std::uint8_t> &out, std::size_t n) {
        if (!m_bOk || m_n - m_nPos < n) {
            m_bOk = false;
            return;
        }
        out.assign(m_p + m_nPos, m_p + m_nPos + n);
        m_nPos += n;
    }

  private:
    const std::uint8_t *m_p;
    std::size_t m_n;
    std::size_t m_nPos = 0;
    bool m_bOk = true;
};

const char *PredefinedClass(int nOrdinal) {
    switch (nOrdinal) {
        case 0x80: return "Button";
        case 0x81: return "Edit";
        case 0x82: return "Static";
        case 0x83: return "ListBox";
        case 0x84: return "ScrollBar";
        case 0x85: return "ComboBox";
        default: return nullptr;
    }
}

}  // namespace

int ReadDlgTemplate(const void *pTemplate, std::size_t nSize, SDlgTemplateView *pView) {
    *pView = SDlgTemplateView();
    if (pTemplate == nullptr) return -1;
    CReader r(static_cast<const std::uint8_t *>(pTemplate), nSize);
    SDlgTemplateView view;
    view.dwStyle = r.U32();
    view.dwExStyle = r.U32();
    const int nItems = r.U16();
    view.x = r.I16();
    view.y = r.I16();
    view.cx = r.I16();
    view.cy = r.I16();
    view.sMenu = r.Text();
    view.sClass = r.Text();
    view.sTitle = r.Text();
    if (view.dwStyle & 0x40) {
        view.bHasFont = true;
        view.nPointSize = r.U16();
        view.sFace = r.Text();
    }
    for (int i = 0; i < nItems && r.Ok(); ++i) {
        r.AlignTo4();
        SDlgItemView item;
        item.dwStyle = r.U32();
        item.dwExStyle = r.U32();
        item.x = r.I16();
        item.y = r.I16();
        item.cx = r.I16();
        item.cy = r.I16();
        item.nId = r.U16();
        int nOrdinal = -1;
        item.sClass = r.Text(&nOrdinal);
        if (const char *pszName = PredefinedClass(nOrdinal)) item.sClass = pszName;
        item.sTitle = r.Text();
        r.Bytes(item.arrCreationData, r.U16());
        view.arrItems.push_back(std::move(item));
    }
    if (!r.Ok()) return -1;
    *pView = std::move(view);
    return 0;
}
