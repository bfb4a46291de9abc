// The stand-in unit classes: linear_unit and angular_unit, and make_unit for the class factory.
#pragma once

#include <host_interfaces.h>

#include "host_standin.h"
#include "standin_object.h"

namespace host_standin {

// What both unit classes share: the definition they received and the running state.
class unit_base : public standin_object, public esriGeometry::IUnit, public IRunnableObject {
public:
    // The class stays abstract: find, class_id and the IUnknown methods are left to the concrete
    // units.
    explicit unit_base(const wchar_t* kind) : standin_object(kind) {}

    // A reference into the object, valid only while the unit lives; state_of copies it for that
    // reason.
    const unit_state& state() const { return m_state; }
    void define(const wchar_t* name, double size);

    // IRunnableObject
    HRESULT STDMETHODCALLTYPE GetRunningClass(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE Run(IBindCtx* context) override;
    BOOL STDMETHODCALLTYPE IsRunning() override;
    HRESULT STDMETHODCALLTYPE LockRunning(BOOL lock, BOOL last_unlock_closes) override;
    HRESULT STDMETHODCALLTYPE SetContainedObject(BOOL contained) override;

protected:
    // The define method of either definition interface, entered as `iid`.
    HRESULT define_call(REFIID iid, BSTR name, BSTR text2, BSTR text3, BSTR text4, double* size);
    // Meant as the last step of a derived find: it knows IUnit and IRunnableObject and returns
    // null for the rest.
    void* find_common(REFIID iid);
    // The class identifier that GetRunningClass reports, the one part of IRunnableObject that
    // differs between the units.
    virtual const CLSID& class_id() const = 0;

private:
    // Private, so derived classes read it through state() and change it through define,
    // define_call and Run.
    unit_state m_state;
};

// A unit whose size can be read back over COM: Define stores it through define_call and
// get_MetersPerUnit returns it.
class linear_unit : public unit_base,
                    public esriGeometry::ILinearUnit,
                    public esriGeometry::ILinearUnitDefinition {
public:
    linear_unit() : unit_base(L"linear unit") {}
    // Has to stand in the concrete class, where one set of overrides serves the IUnknown of every
    // base, those of the two interfaces added here included.
    STANDIN_IUNKNOWN
    STANDIN_UNUSED_SLOT(3) STANDIN_UNUSED_SLOT(4) STANDIN_UNUSED_SLOT(5)
    STANDIN_UNUSED_SLOT(6) STANDIN_UNUSED_SLOT(7)
    HRESULT STDMETHODCALLTYPE get_MetersPerUnit(double* meters) override;
    HRESULT STDMETHODCALLTYPE Define(BSTR name, BSTR text2, BSTR text3, BSTR text4,
                                     double* size) override;

private:
    void* find(REFIID iid) override;
    const CLSID& class_id() const override { return __uuidof(esriGeometry::LinearUnit); }
};

// Has no getter for its size, so a size set through Define can be seen only through state().
class angular_unit : public unit_base,
                     public esriGeometry::IAngularUnit,
                     public esriGeometry::IAngularUnitDefinition {
public:
    angular_unit() : unit_base(L"angular unit") {}
    STANDIN_IUNKNOWN
    HRESULT STDMETHODCALLTYPE Define(BSTR name, BSTR text2, BSTR text3, BSTR text4,
                                     double* size) override;

private:
    // Reached through the virtual call in standin_object's lookup, so it can stay private.
    void* find(REFIID iid) override;
    const CLSID& class_id() const override { return __uuidof(esriGeometry::AngularUnit); }
};

} // namespace host_standin
