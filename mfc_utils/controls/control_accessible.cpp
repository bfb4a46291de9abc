#include "control_accessible.h"

#include <oleacc.h>

namespace mfc_utils::detail {

namespace {

const wchar_t kObjectProperty[] = L"mfc_utils.accessible";

HRESULT ReturnText(const std::wstring& text, BSTR* out)
{
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Forwards to the standard object what the traits do not answer.
class ControlAccessible final : public IAccessible {
public:
    ControlAccessible(IAccessible* proxy, ControlAccessibleTraits traits) : m_proxy(proxy), m_traits(std::move(traits)) {}

    void Disconnect()
    {
        m_traits = ControlAccessibleTraits();
        if (m_proxy) {
            m_proxy->Release();
            m_proxy = nullptr;
        }
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
            *ppv = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = ::InterlockedDecrement(&m_refs);
        if (left == 0) {
            Disconnect();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override
    {
        return m_proxy ? m_proxy->get_accParent(out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override
    {
        return m_proxy ? m_proxy->get_accChildCount(out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        return m_proxy ? m_proxy->get_accChild(child, out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        if (!m_proxy)
            return Gone(out);
        if (IsSelf(child) && m_traits.name)
            return ReturnText(m_traits.name(), out);
        return m_proxy->get_accName(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override
    {
        return m_proxy ? m_proxy->get_accValue(child, out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override
    {
        if (!m_proxy)
            return Gone(out);
        if (IsSelf(child) && m_traits.description)
            return ReturnText(m_traits.description(), out);
        return m_proxy->get_accDescription(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override
    {
        if (!m_proxy)
            return Gone(out);
        if (IsSelf(child) && m_traits.role) {
            ::VariantInit(out);
            out->vt = VT_I4;
            out->lVal = m_traits.role;
            return S_OK;
        }
        return m_proxy->get_accRole(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override
    {
        if (!m_proxy)
            return Gone(out);
        const HRESULT hr = m_proxy->get_accState(child, out);
        if (SUCCEEDED(hr) && IsSelf(child) && m_traits.state && out->vt == VT_I4)
            out->lVal |= m_traits.state();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override
    {
        return m_proxy ? m_proxy->get_accHelp(child, out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return m_proxy ? m_proxy->get_accHelpTopic(file, child, topic) : Gone(file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override
    {
        return m_proxy ? m_proxy->get_accKeyboardShortcut(child, out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override
    {
        return m_proxy ? m_proxy->get_accFocus(out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override
    {
        return m_proxy ? m_proxy->get_accSelection(out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override
    {
        if (!m_proxy)
            return Gone(out);
        if (IsSelf(child))
            return ReturnText(m_traits.defaultAction ? m_traits.defaultAction() : std::wstring(), out);
        return m_proxy->get_accDefaultAction(child, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return m_proxy ? m_proxy->accSelect(flags, child) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return m_proxy ? m_proxy->accLocation(left, top, width, height, child) : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override
    {
        return m_proxy ? m_proxy->accNavigate(direction, start, out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override
    {
        return m_proxy ? m_proxy->accHitTest(x, y, out) : Gone(out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!m_proxy)
            return RPC_E_DISCONNECTED;
        if (!IsSelf(child))
            return m_proxy->accDoDefaultAction(child);
        if (!m_traits.doDefaultAction || !m_traits.defaultAction || m_traits.defaultAction().empty())
            return DISP_E_MEMBERNOTFOUND;
        // The action may destroy the window and with it this object's traits.
        const std::function<void()> action = m_traits.doDefaultAction;
        action();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return m_proxy ? E_NOTIMPL : RPC_E_DISCONNECTED; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return m_proxy ? E_NOTIMPL : RPC_E_DISCONNECTED; }

private:
    ~ControlAccessible() = default;

    static HRESULT Gone(BSTR* out)
    {
        if (out)
            *out = nullptr;
        return RPC_E_DISCONNECTED;
    }
    static HRESULT Gone(IDispatch** out)
    {
        if (out)
            *out = nullptr;
        return RPC_E_DISCONNECTED;
    }
    static HRESULT Gone(VARIANT* out)
    {
        if (out)
            ::VariantInit(out);
        return RPC_E_DISCONNECTED;
    }
    static HRESULT Gone(long* out)
    {
        if (out)
            *out = 0;
        return RPC_E_DISCONNECTED;
    }

    LONG m_refs = 1;
    IAccessible* m_proxy;
    ControlAccessibleTraits m_traits;
};

} // namespace

bool HandleControlAccessible(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                             const std::function<ControlAccessibleTraits()>& make)
{
    auto* object = static_cast<ControlAccessible*>(::GetPropW(hwnd, kObjectProperty));
    if (message == WM_DESTROY) {
        if (object) {
            ::RemovePropW(hwnd, kObjectProperty);
            object->Disconnect();
            object->Release();
        }
        return false;
    }
    if (message != WM_GETOBJECT || static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return false;
    if (!object) {
        IAccessible* proxy = nullptr;
        if (FAILED(::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&proxy))) ||
            !proxy)
            return false;
        object = new ControlAccessible(proxy, make());
        if (!::SetPropW(hwnd, kObjectProperty, object)) {
            object->Release();
            return false;
        }
    }
    *result = ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
    return true;
}

} // namespace mfc_utils::detail
