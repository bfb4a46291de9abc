// The stand-in for the GIS host's object model, as far as the library meets it: unit
// classes behind a class factory, spatial references, layers with their tables and
// selections. Tests and the gallery drive it through the functions below.
//
// Every object counts its references and logs the calls made to it. Any method can be made
// to fail with a given HRESULT and error object (fail_call), any interface request with a
// given HRESULT (fail_query); the objects answer ISupportErrorInfo as report_errors says.
// Everything runs on the thread that uses the objects; nothing is locked.
#pragma once

#include <objbase.h>
#include <oaidl.h>

#include <optional>
#include <string>
#include <vector>

#ifdef HOST_STANDIN_BUILDING
#define HOST_STANDIN_API __declspec(dllexport)
#else
#define HOST_STANDIN_API __declspec(dllimport)
#endif

namespace host_standin {

// --- Registration --------------------------------------------------------------------

// Makes the unit classes creatable on this process with CoCreateInstance (the class
// objects are registered with CoRegisterClassObject); revoke_classes undoes it. The
// DLL's DllRegisterServer registers them in the registry instead.
HOST_STANDIN_API HRESULT register_classes();
HOST_STANDIN_API void revoke_classes();

// --- Objects (each returned with one reference for the caller) ------------------------

// A unit already defined with `name` and `size` (metres, or radians for angular units).
HOST_STANDIN_API IUnknown* new_linear_unit(const wchar_t* name, double meters);
HOST_STANDIN_API IUnknown* new_angular_unit(const wchar_t* name, double radians);

// Which of the two unit-source interfaces a spatial reference offers.
enum class unit_source { none, primary, secondary };

// A spatial reference whose unit getter gives `unit` (null allowed; it is kept).
HOST_STANDIN_API IUnknown* new_spatial_reference(unit_source source, IUnknown* unit);

struct table_setup {
    long rows = 0;
    bool feature_class = false;   // the table answers the feature-class interface
    bool selection = true;        // the layer answers the table-selection interface
    long selected = 0;
    bool table = true;            // false: the layer's table getter gives null
    bool selection_set = true;    // false: the selection getter gives null
};

// A layer (the attribute-table interface) over a table made as `setup` says.
HOST_STANDIN_API IUnknown* new_attribute_table(const table_setup& setup);

// An error object with a description, counted like the other objects.
HOST_STANDIN_API IErrorInfo* new_error_info(const wchar_t* description);

// --- Inspection -----------------------------------------------------------------------

// The reference count of a stand-in object (0 for anything else).
HOST_STANDIN_API ULONG references(IUnknown* object);

// Objects alive now, objects made so far, and the sum of the live objects' counts: a
// call that gives back every reference it took leaves the sum where it was.
HOST_STANDIN_API long live_objects();
HOST_STANDIN_API long objects_made();
HOST_STANDIN_API long total_references();

struct unit_state {
    bool defined = false;
    unsigned define_calls = 0;
    std::wstring name;
    std::vector<std::optional<std::wstring>> texts;   // the three further texts; nullopt for null
    double size = 0;
    bool running = false;                             // put in the running state (OleRun)
};

// What a stand-in unit holds (all defaults for anything else).
HOST_STANDIN_API unit_state state_of(IUnknown* unit);

// One call received by a stand-in object, in order. Slot 0 is a QueryInterface for `iid`;
// AddRef and Release are not logged.
struct call {
    std::wstring object;   // "linear unit", "angular unit", "spatial reference", "layer",
                           // "table", "selection set", "class factory", "error info"
    IID iid;
    unsigned slot;
};

HOST_STANDIN_API std::vector<call> calls();
HOST_STANDIN_API void clear_calls();

// The role name of a host interface or of a COM interface the stand-in implements; the
// identifier in braces for any other.
HOST_STANDIN_API std::wstring interface_name(REFIID iid);

// --- Failures -------------------------------------------------------------------------

// From now on the method at `slot` of interface `iid`, on every stand-in object, sets
// `error` as the thread's error object (none when null) and returns `hr`.
HOST_STANDIN_API void fail_call(REFIID iid, unsigned slot, HRESULT hr, IErrorInfo* error = nullptr);

// From now on every request for `iid` fails with `hr` (E_NOINTERFACE: the interface is
// missing).
HOST_STANDIN_API void fail_query(REFIID iid, HRESULT hr);

enum class error_support {
    every_interface,   // ISupportErrorInfo answers S_OK for each interface the object has
    one_interface,     // ... for the named interface only
    absent             // the objects have no ISupportErrorInfo
};
HOST_STANDIN_API void report_errors(error_support support, REFIID iid = GUID_NULL);

// Forgets every planned failure, reports errors for every interface again and empties the
// call log. Objects alive stay alive.
HOST_STANDIN_API void reset();

} // namespace host_standin
