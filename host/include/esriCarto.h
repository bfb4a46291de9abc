// Host mapping types in the library's signatures: esriCarto::IAttributeTable and its smart
// pointer IAttributeTablePtr.
#pragma once

#include <comdef.h>

namespace esriCarto {

struct ITable;

// A layer or a standalone table that has attributes.
struct IAttributeTable : public IUnknown {
    // The table holding the attributes (slot 3).
    virtual HRESULT STDMETHODCALLTYPE get_AttributeTable(ITable** table) = 0;
};

} // namespace esriCarto

__CRT_UUID_DECL(esriCarto::IAttributeTable, 0x07F3186C, 0xAF91, 0x4AD6,
                0xBF, 0x67, 0x11, 0x16, 0x7D, 0x0F, 0x8F, 0x60)

namespace esriCarto {

_COM_SMARTPTR_TYPEDEF(IAttributeTable, __uuidof(IAttributeTable));

} // namespace esriCarto
