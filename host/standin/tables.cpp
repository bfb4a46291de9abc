// The stand-in layer with its table and selection set.
#include <host_interfaces.h>

#include "host_standin.h"
#include "standin_object.h"

namespace host_standin {

namespace {

using esriCarto::IAttributeTable;
using esriCarto::IFeatureClass;
using esriCarto::ISelectionSet;
using esriCarto::ITable;
using esriCarto::ITableSelection;

// A row count behind ITable and, when built with feature_class true, IFeatureClass too. Each base
// brings its own copy of IUnknown, and the macro's one set of overrides sends all of them to the
// single counter in standin_object.
class table : public standin_object, public ITable, public IFeatureClass {
public:
    table(long rows, bool feature_class)
        : standin_object(L"table"), m_rows(rows), m_feature_class(feature_class) {}

    STANDIN_IUNKNOWN
    STANDIN_UNUSED_SLOT(3) STANDIN_UNUSED_SLOT(4) STANDIN_UNUSED_SLOT(5)
    STANDIN_UNUSED_SLOT(6) STANDIN_UNUSED_SLOT(7) STANDIN_UNUSED_SLOT(8)
    STANDIN_UNUSED_SLOT(9) STANDIN_UNUSED_SLOT(10) STANDIN_UNUSED_SLOT(11)
    STANDIN_UNUSED_SLOT(12) STANDIN_UNUSED_SLOT(13) STANDIN_UNUSED_SLOT(14)
    STANDIN_UNUSED_SLOT(15) STANDIN_UNUSED_SLOT(16) STANDIN_UNUSED_SLOT(17)
    STANDIN_UNUSED_SLOT(18) STANDIN_UNUSED_SLOT(19) STANDIN_UNUSED_SLOT(20)
    STANDIN_UNUSED_SLOT(21)

    // Filters are not modelled: only the null filter, which counts every row, is accepted.
    HRESULT STDMETHODCALLTYPE RowCount(IUnknown* filter, long* rows) override
    {
        // Runs before the argument checks, so even a call with bad arguments is logged, and a
        // planned failure wins over E_INVALIDARG and E_POINTER. IUnknown takes slots 0 to 2 and
        // the placeholders 3 to 21, which makes this method 22; the number must follow the
        // interface's order.
        if (const HRESULT failure = enter(__uuidof(ITable), 22))
            return failure;
        // Tested before `rows`, so a call with a filter and a null `rows` gets E_INVALIDARG.
        if (filter)
            return E_INVALIDARG;
        if (!rows)
            return E_POINTER;
        *rows = m_rows;
        return S_OK;
    }

private:
    void* find(REFIID iid) override
    {
        // The cast must come before the conversion to void*: each interface sits at its own
        // address inside the object, and a bare `this` would give the caller the wrong method
        // table.
        if (iid == __uuidof(ITable))
            return static_cast<ITable*>(this);
        // A plain table answers null here, so a client can tell it from a feature class by asking
        // for the interface.
        if (iid == __uuidof(IFeatureClass) && m_feature_class)
            return static_cast<IFeatureClass*>(this);
        return nullptr;
    }

    long m_rows;
    bool m_feature_class;
};

// A fixed count behind ISelectionSet; it holds no row ids, so only the number can be asked for.
class selection_set : public standin_object, public ISelectionSet {
public:
    explicit selection_set(long rows) : standin_object(L"selection set"), m_rows(rows) {}

    STANDIN_IUNKNOWN
    STANDIN_UNUSED_SLOT(3) STANDIN_UNUSED_SLOT(4) STANDIN_UNUSED_SLOT(5)

    HRESULT STDMETHODCALLTYPE get_Count(long* rows) override
    {
        if (const HRESULT failure = enter(__uuidof(ISelectionSet), 6))
            return failure;
        if (!rows)
            return E_POINTER;
        *rows = m_rows;
        return S_OK;
    }

private:
    void* find(REFIID iid) override
    {
        return iid == __uuidof(ISelectionSet) ? static_cast<ISelectionSet*>(this) : nullptr;
    }

    long m_rows;
};

// Gives `object` with a new reference to the caller's out-parameter.
template <class Interface>
HRESULT hand_out(Interface* object, Interface** out)
{
    // A null `object` is still a success: the caller gets S_OK with a null pointer and has to test
    // both.
    if (!out)
        return E_POINTER;
    *out = object;
    // The new reference belongs to the caller, whose Release then leaves the layer's own reference
    // alone.
    if (object)
        object->AddRef();
    return S_OK;
}

class layer : public standin_object, public IAttributeTable, public ITableSelection {
public:
    // Selection has three forms. With selection false, ITableSelection is not offered and no set
    // is made, whatever selection_set says. With selection true and selection_set false, the
    // interface is there but get_SelectionSet hands out null. With both true it hands out a set of
    // `selected` rows.
    explicit layer(const table_setup& setup)
        : standin_object(L"layer"),
          m_table(setup.table ? new table(setup.rows, setup.feature_class) : nullptr),
          m_selection(setup.selection && setup.selection_set ? new selection_set(setup.selected) : nullptr),
          m_has_selection(setup.selection)
    {
    }
    ~layer() override
    {
        // Gives back the one reference each child was created with, as the count starts at 1.
        if (m_table)
            m_table->Release();
        if (m_selection)
            m_selection->Release();
    }

    STANDIN_IUNKNOWN

    HRESULT STDMETHODCALLTYPE get_AttributeTable(ITable** result) override
    {
        if (const HRESULT failure = enter(__uuidof(IAttributeTable), 3))
            return failure;
        return hand_out<ITable>(m_table, result);
    }

    HRESULT STDMETHODCALLTYPE get_SelectionSet(ISelectionSet** result) override
    {
        if (const HRESULT failure = enter(__uuidof(ITableSelection), 3))
            return failure;
        return hand_out<ISelectionSet>(m_selection, result);
    }

private:
    void* find(REFIID iid) override
    {
        if (iid == __uuidof(IAttributeTable))
            return static_cast<IAttributeTable*>(this);
        // Goes by the flag rather than by m_selection, which is also null for a layer that offers
        // the interface without a set.
        if (iid == __uuidof(ITableSelection) && m_has_selection)
            return static_cast<ITableSelection*>(this);
        return nullptr;
    }

    table* m_table;
    selection_set* m_selection;
    bool m_has_selection;
};

} // namespace

IUnknown* new_attribute_table(const table_setup& setup)
{
    // A layer contains several IUnknown bases, so a direct conversion would be ambiguous; going
    // through ISupportErrorInfo picks the one that is the object's identity. The caller receives
    // the initial reference.
    return static_cast<ISupportErrorInfo*>(new layer(setup));
}

} // namespace host_standin
