/*
 * Answers WM_GETOBJECT for a control with an accessible object that wraps the system's standard
 * one. HandleControlAccessible makes the object at the first client request, keeps it in a window
 * property and uses it again for later requests. Each query goes to the control's traits if they
 * cover it and to the standard proxy otherwise. When the window is destroyed the object is
 * disconnected, since clients may hold it longer than the window lives.
 */
#include "control_accessible.h"

#include <mfc_utils/frame/accessible_base.h>

namespace mfc_utils::detail {

namespace {

const wchar_t kObjectProperty[] = L"mfc_utils.accessible";

// The traits describe the control itself, so queries about child elements go to the proxy.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Forwards to the standard object what the traits do not answer.
class ControlAccessible final : public AccessibleBase {
public:
    ControlAccessible(IAccessible* proxy, ControlAccessibleTraits traits)
        : AccessibleBase(proxy), m_traits(std::move(traits))
    {
    }

    void Disconnect() override
    {
        // Dropped along with the connection: the functions may refer to the control, which can be
        // gone while a client still holds this object.
        m_traits = ControlAccessibleTraits();
        AccessibleBase::Disconnect();
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        if (!m_proxy)
            return Gone(out);
        // An unset function leaves the answer to the proxy, but one that returns an empty text
        // still counts as the answer.
        if (IsSelf(child) && m_traits.name)
            return ReturnText(m_traits.name(), out);
        return m_proxy->get_accName(child, out);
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
        // Role 0 means the control gave none.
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
        // Bits can be added but not cleared: a standard state of 0x100000 with 0x4 from the traits
        // gives 0x100004. lVal is valid only for VT_I4, hence the test of the type.
        if (SUCCEEDED(hr) && IsSelf(child) && m_traits.state && out->vt == VT_I4)
            out->lVal |= m_traits.state();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override
    {
        if (!m_proxy)
            return Gone(out);
        // With ownDefaultAction set and no defaultAction, the text is empty and the proxy is not
        // asked, so the standard action stays hidden.
        if (IsSelf(child) && m_traits.ownDefaultAction)
            return ReturnText(m_traits.defaultAction ? m_traits.defaultAction() : std::wstring(), out);
        return m_proxy->get_accDefaultAction(child, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!m_proxy)
            return RPC_E_DISCONNECTED;
        if (!IsSelf(child) || !m_traits.ownDefaultAction)
            return m_proxy->accDoDefaultAction(child);
        // An action without a text counts as none, so what can be run agrees with what
        // get_accDefaultAction shows.
        if (!m_traits.doDefaultAction || !m_traits.defaultAction || m_traits.defaultAction().empty())
            return DISP_E_MEMBERNOTFOUND;
        // The action may destroy the window and with it this object's traits.
        const std::function<void()> action = m_traits.doDefaultAction;
        // WM_DESTROY during this call leads to Disconnect, which empties m_traits; the local copy
        // keeps the running function alive. No member is touched afterwards.
        action();
        return S_OK;
    }

private:
    // Private, so the object cannot live on the stack or be deleted from outside; it ends through
    // Release.
    ~ControlAccessible() override = default;

    ControlAccessibleTraits m_traits;
};

} // namespace

bool HandleControlAccessible(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                             const std::function<ControlAccessibleTraits()>& make)
{
    auto* object = static_cast<ControlAccessible*>(::GetPropW(hwnd, kObjectProperty));
    // WM_NCDESTROY too: a client may ask for the object while the window is being destroyed.
    if (message == WM_DESTROY || message == WM_NCDESTROY) {
        // Null when no client ever asked, and normally at WM_NCDESTROY, because WM_DESTROY has
        // already removed the property.
        if (object) {
            ::RemovePropW(hwnd, kObjectProperty);
            // Disconnecting comes before the window's reference is given up, as Release may delete
            // the object.
            object->Disconnect();
            object->Release();
        }
        // False lets the window procedure go on with its own handling of the destruction.
        return false;
    }
    // Cut to 32 bits because OBJID_CLIENT is -4: a 64-bit lParam of 0x00000000FFFFFFFC and its
    // sign-extended form both have to match.
    if (message != WM_GETOBJECT || static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return false;
    if (!object) {
        IAccessible* proxy = nullptr;
        if (FAILED(::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&proxy))) ||
            !proxy)
            return false;
        object = new ControlAccessible(proxy, make());
        // The property takes over the creation reference. If it cannot be set, nothing would
        // release the object later, so that is done here.
        if (!::SetPropW(hwnd, kObjectProperty, object)) {
            object->Release();
            return false;
        }
    }
    *result = ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
    // The client's reference is separate from the window's, which stays with the property until
    // destruction.
    return true;
}

} // namespace mfc_utils::detail
