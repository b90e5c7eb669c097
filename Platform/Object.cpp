/*
 * Answers type questions by walking linked class records. IsKindOf gets the object's record from
 * the virtual GetRuntimeClass, and IsDerivedFrom follows m_pBaseClass until it meets the null in
 * CObject's record.
 */
#include "Platform/Object.h"

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass *base) const {
    if (base == nullptr) return false;
    for (const CRuntimeClass *cls = this; cls != nullptr; cls = cls->m_pBaseClass) {
        // Records are compared by address; equal class names do not count.
        if (cls == base) return true;
    }
    return false;
}

CObject *CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass *CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive &) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext &) const {}

bool CObject::IsKindOf(const CRuntimeClass *cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}
