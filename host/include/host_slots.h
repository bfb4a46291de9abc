// Placeholder v-table slots of the host interfaces: HOST_UNUSED_SLOT.
#pragma once

#include <objbase.h>

// A method of the host's interface that the library never calls. It only holds the place
// so that the methods after it sit at the slot the host gives them; slot n is the n-th
// entry of the v-table, IUnknown's three included.
#define HOST_UNUSED_SLOT(n) virtual HRESULT STDMETHODCALLTYPE unused_slot_##n() = 0;
