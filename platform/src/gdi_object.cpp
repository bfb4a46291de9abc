// CGdiObject: ownership of a GDI handle and the handle maps of the GDI wrappers.
#include <afxgdi.h>
#include "gdi_handle_map.h"

namespace {

// Owns a GDI handle and maps handles back to wrappers. Attach takes ownership and registers the
// wrapper, while Detach undoes both and hands the handle back; deletion and the destructor go
// through Detach. FromHandle returns the registered wrapper or makes a temporary one, which is
// destroyed with its handle cleared so that the GDI object survives.
struct GdiObjectTraits {
    static void DestroyTemporary(CGdiObject* object)
    {
        object->m_hObject = nullptr;  // the handle belongs to somebody else
        delete object;
    }
};

using GdiObjectMap = HandleMap<HGDIOBJ, CGdiObject, GdiObjectTraits>;

GdiObjectMap& Map()
{
    static GdiObjectMap map;
    return map;
}

template <class T>
CGdiObject* Make()
{
    return new T;
}

// A temporary wrapper of the class that matches the object's type.
CGdiObject* MakeForType(HGDIOBJ hObject)
{
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    // Cosmetic and geometric pens report different types but share one wrapper class.
    case OBJ_EXTPEN: return Make<CPen>();
    case OBJ_BRUSH: return Make<CBrush>();
    case OBJ_FONT: return Make<CFont>();
    case OBJ_BITMAP: return Make<CBitmap>();
    case OBJ_REGION: return Make<CRgn>();
    case OBJ_PAL: return Make<CPalette>();
    default: return Make<CGdiObject>();
    }
}

}  // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return Map().FromHandle(hObject, [](HGDIOBJ h) {
        CGdiObject* object = MakeForType(h);
        object->m_hObject = h;
        return object;
    });
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject, CGdiObject* (*make)())
{
    // The make function runs only when the handle has no wrapper yet; an existing one is returned
    // whatever class it was made as.
    return Map().FromHandle(hObject, [make](HGDIOBJ h) {
        CGdiObject* object = make();
        object->m_hObject = h;
        return object;
    });
}

void PASCAL CGdiObject::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

void afx_detail::ReleaseGdiObjectTemporaries() { GdiObjectMap::ReleaseAllTemporaries(); }
void afx_detail::DeleteGdiObjectTemporariesSince(TemporarySerial mark) { Map().DeleteTemporariesSince(mark); }
size_t afx_detail::GdiObjectTemporaryCount() { return Map().TemporaryCount(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // Refusing a second handle keeps the first from being lost without deletion.
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    Map().AddPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr)
        Map().Remove(hObject, this);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // The map entry goes before the object does, so a reused handle value cannot find this
    // wrapper.
    return ::DeleteObject(Detach());
}
