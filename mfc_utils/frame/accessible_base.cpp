/*
 * Implements a COM accessibility object that owns one reference to another IAccessible, m_proxy,
 * and hands the reading, navigation and action calls on to it, returning its result unchanged.
 * Once Disconnect has cleared m_proxy, the same calls answer RPC_E_DISCONNECTED, so a client that
 * still holds this object gets an error instead of a call through a released pointer. The object's
 * own lifetime is separate: it lasts until the reference count reaches zero, and the last Release
 * disconnects before deleting.
 */
#include "accessible_base.h"

namespace mfc_utils::detail {

void AccessibleBase::Disconnect()
{
    // The test and the reset make a repeated call harmless: after an explicit Disconnect, the one
    // from the last Release finds null and does not release the proxy twice.
    if (m_proxy) {
        m_proxy->Release();
        m_proxy = nullptr;
    }
}

HRESULT STDMETHODCALLTYPE AccessibleBase::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three,
    // and IUnknown requests get the same address each time, as COM identity demands.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
        *ppv = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    // An override that hands out an interface must add the reference itself, since the AddRef
    // above is not reached.
    return QueryOther(riid, ppv);
}

HRESULT AccessibleBase::QueryOther(REFIID, void**) { return E_NOINTERFACE; }

// The count starts at 1, the creator's reference, so the creator owes one Release.
ULONG STDMETHODCALLTYPE AccessibleBase::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }

ULONG STDMETHODCALLTYPE AccessibleBase::Release()
{
    // The result is kept in a local because m_refs no longer exists after the delete, and another
    // thread may change it before then.
    const LONG left = ::InterlockedDecrement(&m_refs);
    if (left == 0) {
        // Done here and not in the destructor, where a virtual call would no longer reach a
        // derived class's Disconnect.
        Disconnect();
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::GetTypeInfoCount(UINT* count)
{
    // A count of zero announces that there is no type information, in agreement with E_NOTIMPL
    // from the three methods that follow.
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE AccessibleBase::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE AccessibleBase::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE AccessibleBase::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// The four overloads differ only in how they clear the out value; the type of the caller's pointer
// picks one. A null pointer is accepted.
HRESULT AccessibleBase::Gone(BSTR* out)
{
    if (out)
        *out = nullptr;
    return RPC_E_DISCONNECTED;
}

HRESULT AccessibleBase::Gone(IDispatch** out)
{
    if (out)
        *out = nullptr;
    return RPC_E_DISCONNECTED;
}

HRESULT AccessibleBase::Gone(VARIANT* out)
{
    // VariantInit, not VariantClear: an out parameter may hold garbage on entry, which
    // VariantClear would try to free.
    if (out)
        ::VariantInit(out);
    return RPC_E_DISCONNECTED;
}

HRESULT AccessibleBase::Gone(long* out)
{
    if (out)
        *out = 0;
    return RPC_E_DISCONNECTED;
}

// Unlike in Gone, out must not be null. The caller owns the returned string and frees it with
// SysFreeString.
HRESULT AccessibleBase::ReturnText(const std::wstring& text, BSTR* out)
{
    *out = nullptr;
    // S_FALSE with a null string is how IAccessible says that a property has no value; it still
    // counts as success.
    if (text.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // The length is passed explicitly, so embedded null characters survive, and null can only mean
    // that the allocation failed.
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accParent(IDispatch** out)
{
    return m_proxy ? m_proxy->get_accParent(out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accChildCount(long* out)
{
    return m_proxy ? m_proxy->get_accChildCount(out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accChild(VARIANT child, IDispatch** out)
{
    return m_proxy ? m_proxy->get_accChild(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accName(VARIANT child, BSTR* out)
{
    // The child id is not examined here; which children exist is for the proxy to decide.
    return m_proxy ? m_proxy->get_accName(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accValue(VARIANT child, BSTR* out)
{
    return m_proxy ? m_proxy->get_accValue(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accDescription(VARIANT child, BSTR* out)
{
    return m_proxy ? m_proxy->get_accDescription(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accRole(VARIANT child, VARIANT* out)
{
    // After Disconnect the variant comes back as VT_EMPTY, which the client can clear without
    // harm.
    return m_proxy ? m_proxy->get_accRole(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accState(VARIANT child, VARIANT* out)
{
    return m_proxy ? m_proxy->get_accState(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accHelp(VARIANT child, BSTR* out)
{
    return m_proxy ? m_proxy->get_accHelp(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return m_proxy ? m_proxy->get_accHelpTopic(file, child, topic) : Gone(file);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accKeyboardShortcut(VARIANT child, BSTR* out)
{
    return m_proxy ? m_proxy->get_accKeyboardShortcut(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accFocus(VARIANT* out)
{
    return m_proxy ? m_proxy->get_accFocus(out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accSelection(VARIANT* out)
{
    // Success codes such as S_FALSE pass through as well, which keeps an empty selection distinct
    // from a disconnected object.
    return m_proxy ? m_proxy->get_accSelection(out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::get_accDefaultAction(VARIANT child, BSTR* out)
{
    return m_proxy ? m_proxy->get_accDefaultAction(child, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::accSelect(long flags, VARIANT child)
{
    // Without an out value there is nothing to clear, so the error is returned directly.
    return m_proxy ? m_proxy->accSelect(flags, child) : RPC_E_DISCONNECTED;
}

HRESULT STDMETHODCALLTYPE AccessibleBase::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return m_proxy ? m_proxy->accLocation(left, top, width, height, child) : RPC_E_DISCONNECTED;
}

HRESULT STDMETHODCALLTYPE AccessibleBase::accNavigate(long direction, VARIANT start, VARIANT* out)
{
    return m_proxy ? m_proxy->accNavigate(direction, start, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::accHitTest(long x, long y, VARIANT* out)
{
    return m_proxy ? m_proxy->accHitTest(x, y, out) : Gone(out);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::accDoDefaultAction(VARIANT child)
{
    return m_proxy ? m_proxy->accDoDefaultAction(child) : RPC_E_DISCONNECTED;
}

// Names and values are not settable.
HRESULT STDMETHODCALLTYPE AccessibleBase::put_accName(VARIANT, BSTR) { return m_proxy ? E_NOTIMPL : RPC_E_DISCONNECTED; }

HRESULT STDMETHODCALLTYPE AccessibleBase::put_accValue(VARIANT, BSTR) { return m_proxy ? E_NOTIMPL : RPC_E_DISCONNECTED; }

} // namespace mfc_utils::detail
