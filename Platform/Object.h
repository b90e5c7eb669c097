// CObject, the root class of the framework's objects, and CRuntimeClass, the record
// that names an object's class and links it to its base class.
#pragma once

class CObject;
// The framework's archive and dump streams; the classes that use them define them.
class CArchive;
class CDumpContext;

// What a class tells about itself at run time: its name, size, serialisation schema
// (0xFFFF: not serialisable), creation function (null: cannot be created by class)
// and base class (null for CObject).
struct CRuntimeClass {
    const char *m_pszClassName;
    int m_nObjectSize;
    unsigned int m_nSchema;
    CObject *(*m_pfnCreateObject)();
    const CRuntimeClass *m_pBaseClass;

    // true when this record is base or derives from it; false for a null base.
    bool IsDerivedFrom(const CRuntimeClass *base) const;
    // A new object of the class, owned by the caller; null when the class has no
    // creation function.
    CObject *CreateObject() const;
};

// Root of the framework's class tree. Its virtual operations, in order, are the ones
// that every derived class keeps: the run-time class, the destructor, serialisation
// and the two diagnostics.
class CObject {
  public:
    static const CRuntimeClass classCObject;

    virtual const CRuntimeClass *GetRuntimeClass() const;
    virtual ~CObject() = default;
    // Reads or writes the object through ar; CObject's own does nothing.
    virtual void Serialize(CArchive &ar);
    // Checks the object's invariants; CObject's own does nothing.
    virtual void AssertValid() const;
    // Writes a description of the object to dc; CObject's own does nothing.
    virtual void Dump(CDumpContext &dc) const;

    // true when the object's class is cls or derives from it.
    bool IsKindOf(const CRuntimeClass *cls) const;

  protected:
    CObject() = default;
    CObject(const CObject &) = default;
    CObject &operator=(const CObject &) = default;
};
