// The stand-in spatial references: one with the primary unit source, one with the
// secondary, one with neither.
#include <host_interfaces.h>

#include "host_standin.h"
#include "standin_object.h"

namespace host_standin {

namespace {

// The placeholder slots that both unit sources share. The secondary source puts get_Unit straight
// after them at slot 33; the primary adds one more placeholder and so has it at 34. A slot too
// many or too few would send the library's call to the wrong method.
#define STANDIN_UNUSED_SLOTS_3_TO_32                                                        \
    STANDIN_UNUSED_SLOT(3) STANDIN_UNUSED_SLOT(4) STANDIN_UNUSED_SLOT(5)                     \
    STANDIN_UNUSED_SLOT(6) STANDIN_UNUSED_SLOT(7) STANDIN_UNUSED_SLOT(8)                     \
    STANDIN_UNUSED_SLOT(9) STANDIN_UNUSED_SLOT(10) STANDIN_UNUSED_SLOT(11)                   \
    STANDIN_UNUSED_SLOT(12) STANDIN_UNUSED_SLOT(13) STANDIN_UNUSED_SLOT(14)                  \
    STANDIN_UNUSED_SLOT(15) STANDIN_UNUSED_SLOT(16) STANDIN_UNUSED_SLOT(17)                  \
    STANDIN_UNUSED_SLOT(18) STANDIN_UNUSED_SLOT(19) STANDIN_UNUSED_SLOT(20)                  \
    STANDIN_UNUSED_SLOT(21) STANDIN_UNUSED_SLOT(22) STANDIN_UNUSED_SLOT(23)                  \
    STANDIN_UNUSED_SLOT(24) STANDIN_UNUSED_SLOT(25) STANDIN_UNUSED_SLOT(26)                  \
    STANDIN_UNUSED_SLOT(27) STANDIN_UNUSED_SLOT(28) STANDIN_UNUSED_SLOT(29)                  \
    STANDIN_UNUSED_SLOT(30) STANDIN_UNUSED_SLOT(31) STANDIN_UNUSED_SLOT(32)

// A spatial reference keeping one reference to its unit (which may be null).
class spatial_reference : public standin_object, public esriGeometry::ISpatialReference {
public:
    // Takes its own reference, so the caller may release `unit` at once. The destructor gives it
    // back.
    explicit spatial_reference(IUnknown* unit) : standin_object(L"spatial reference"), m_unit(unit)
    {
        if (m_unit)
            m_unit->AddRef();
    }
    ~spatial_reference() override
    {
        if (m_unit)
            m_unit->Release();
    }

    STANDIN_IUNKNOWN

protected:
    // Shared body of both get_Unit methods. The derived class passes its own interface and slot,
    // so that the log and the planned failures tell the two sources apart. A null unit is a
    // success with a null result; otherwise the caller receives a reference of its own.
    HRESULT unit_getter(REFIID iid, unsigned slot, IUnknown** unit)
    {
        if (const HRESULT failure = enter(iid, slot))
            return failure;
        if (!unit)
            return E_POINTER;
        *unit = m_unit;
        if (m_unit)
            m_unit->AddRef();
        return S_OK;
    }

    // Answers what all three kinds have in common. The derived classes try their unit source first
    // and then fall back on this, so a plain spatial_reference has no unit source to offer.
    void* find(REFIID iid) override
    {
        if (iid == __uuidof(esriGeometry::ISpatialReference))
            return static_cast<esriGeometry::ISpatialReference*>(this);
        return nullptr;
    }

private:
    IUnknown* m_unit;
};

class primary_spatial_reference : public spatial_reference, public esriGeometry::IPrimaryUnitSource {
public:
    using spatial_reference::spatial_reference;
    // IPrimaryUnitSource brings a further IUnknown base, which the methods in spatial_reference do
    // not override, so they have to be supplied again at this level.
    STANDIN_IUNKNOWN
    STANDIN_UNUSED_SLOTS_3_TO_32
    STANDIN_UNUSED_SLOT(33)
    HRESULT STDMETHODCALLTYPE get_Unit(IUnknown** unit) override
    {
        return unit_getter(__uuidof(esriGeometry::IPrimaryUnitSource), 34, unit);
    }

private:
    void* find(REFIID iid) override
    {
        // The cast picks the right base: with several bases the interface pointers differ, and a
        // pointer to another base would reach the wrong v-table through the caller's void*.
        if (iid == __uuidof(esriGeometry::IPrimaryUnitSource))
            return static_cast<esriGeometry::IPrimaryUnitSource*>(this);
        return spatial_reference::find(iid);
    }
};

class secondary_spatial_reference : public spatial_reference, public esriGeometry::ISecondaryUnitSource {
public:
    using spatial_reference::spatial_reference;
    STANDIN_IUNKNOWN
    STANDIN_UNUSED_SLOTS_3_TO_32
    HRESULT STDMETHODCALLTYPE get_Unit(IUnknown** unit) override
    {
        return unit_getter(__uuidof(esriGeometry::ISecondaryUnitSource), 33, unit);
    }

private:
    void* find(REFIID iid) override
    {
        if (iid == __uuidof(esriGeometry::ISecondaryUnitSource))
            return static_cast<esriGeometry::ISecondaryUnitSource*>(this);
        return spatial_reference::find(iid);
    }
};

} // namespace

// `unit` may be null whichever source is chosen. With unit_source::none it is still kept and
// referenced, though no getter gives it out.
IUnknown* new_spatial_reference(unit_source source, IUnknown* unit)
{
    spatial_reference* created;
    switch (source) {
    case unit_source::primary: created = new primary_spatial_reference(unit); break;
    case unit_source::secondary: created = new secondary_spatial_reference(unit); break;
    default: created = new spatial_reference(unit); break;
    }
    // The object has several IUnknown bases, so a direct conversion would be ambiguous. Going
    // through ISupportErrorInfo gives the same pointer that query returns for IUnknown, which
    // keeps COM identity comparisons valid.
    return static_cast<ISupportErrorInfo*>(created);
}

} // namespace host_standin
