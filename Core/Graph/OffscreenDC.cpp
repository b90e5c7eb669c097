#include "Core/Graph/OffscreenDC.h"

#include "Platform/RecordingSurface.h"

COffscreenDC::COffscreenDC(kvt::CDrawSurface &target)
    : m_pTarget(&target), m_rect(target.GetClipBox()), m_bMemory(!target.IsPrinting()), m_pDraw(&target) {
    if (m_bMemory) {
        m_pBitmap = target.CreateCompatible(m_rect.Width(), m_rect.Height());
        if (!m_pBitmap) {
            // No bitmap: the drawing of this paint goes into a surface that keeps
            // nothing on screen, and the target stays as it is.
            m_pBitmap = std::make_unique<kvt::CRecordingSurface>(0, 0);
            m_pDraw = m_pBitmap.get();
            return;
        }
        m_bHasBitmap = true;
        m_pBitmap->SetLogicalOrigin(m_rect.left, m_rect.top);
        m_pDraw = m_pBitmap.get();
    }
    m_pDraw->FillRect(m_rect, kvt::SDrawBrush{target.GetBkColor(), kvt::kBrushSolid});
}

COffscreenDC::~COffscreenDC() {
    if (m_bHasBitmap) m_pTarget->CopyFrom(*m_pBitmap, m_rect, m_rect.left, m_rect.top);
}
