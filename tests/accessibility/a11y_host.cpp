/*
 * Hosts a property tree in a recording parent window, feeds it mouse and key messages, and turns
 * the answers of its IAccessible into strings, numbers and id lists that a test can compare. The
 * constructor fills the tree, paints it, empties the message queue and only then clears the
 * recorder, so a test starts with an empty log. Input is sent straight to the list window and
 * followed by a forced repaint. The readers report a failed call as a marker value or an empty
 * list instead of stopping the test.
 */
#include "a11y_host.h"

namespace a11y_test {

namespace {

// The item comes back under its own type, so the call can be nested in InsertItem or followed by
// calls of the derived class.
template <class T>
T* named(T* item, const wchar_t* label, const wchar_t* info = L"")
{
    item->SetLabelText(label);
    item->SetInfoText(info);
    return item;
}

CPropTreeItemEdit* edit(const wchar_t* label, const wchar_t* text, const wchar_t* info = L"")
{
    auto* item = named(new CPropTreeItemEdit, label, info);
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(text));
    return item;
}

CPropTreeItemStatic* fixed(const wchar_t* label, const wchar_t* text)
{
    auto* item = named(new CPropTreeItemStatic, label);
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(text));
    return item;
}

using BstrGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);

// SysStringLen keeps embedded nulls. The string is freed before the result is tested, so a getter
// that fails after setting it leaks nothing. Success without a string gives L"", which stays
// distinct from the L"<error>" of a failure.
std::wstring text(IAccessible* acc, BstrGetter get, long id)
{
    BSTR s = nullptr;
    const HRESULT hr = (acc->*get)(child(id), &s);
    std::wstring result = s ? std::wstring(s, SysStringLen(s)) : std::wstring();
    SysFreeString(s);
    if (FAILED(hr))
        return L"<error>";
    return result;
}

} // namespace

A11yTree::A11yTree() : parent({}, 400, 300)
{
    // The recorder stores the notification's item pointer as the detail of the message, which lets
    // a test name the expected row by its address.
    parent.set_notify_detail([](const NMHDR& header) {
        return reinterpret_cast<LPARAM>(reinterpret_cast<const PTREE_NMHDR&>(header).pItem);
    });
    SetForegroundWindow(parent.hwnd());
    tree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, CRect(0, 0, 300, 250), CWnd::FromHandle(parent.hwnd()),
                k_treeId);
    general = tree.InsertItem(named(new CPropTreeItem, L"General", L"Basic facts"));
    general->Expand();
    // The downcasts hold because each item was created as that very type in the same expression.
    name = static_cast<CPropTreeItemEdit*>(tree.InsertItem(edit(L"Name", L"Parcel 12", L"The parcel's name"), general));
    password = static_cast<CPropTreeItemEdit*>(tree.InsertItem(edit(L"Password", L"secret"), general));
    password->SetAsPassword(TRUE);
    visible = static_cast<CPropTreeItemStatic*>(tree.InsertItem(fixed(L"Visible", L""), general));
    visible->HasCheckBox();
    visible->Check();
    area = static_cast<CPropTreeItemStatic*>(tree.InsertItem(fixed(L"Area", L"12.5 ha"), general));
    area->ReadOnly();
    position = static_cast<CPropTreeItemStatic*>(tree.InsertItem(fixed(L"Position", L""), general));
    x = static_cast<CPropTreeItemEdit*>(tree.InsertItem(edit(L"X", L"10"), position));
    fill = static_cast<CPropTreeItemColor*>(tree.InsertItem(named(new CPropTreeItemColor, L"Fill"), general));
    fill->SetItemValue(RGB(255, 0, 0));
    style = tree.InsertItem(named(new CPropTreeItem, L"Style"));
    width = static_cast<CPropTreeItemEdit*>(tree.InsertItem(edit(L"Width", L"2"), style));
    paint();
    pump();
    // Clearing comes after the pump, so messages posted during setup cannot turn up in a test's
    // log.
    parent.clear();
}

// Some tests destroy the tree's window themselves, hence the check. The parent window still exists
// here, as members are destroyed after this body.
A11yTree::~A11yTree()
{
    if (tree.GetSafeHwnd())
        tree.DestroyWindow();
}

HWND A11yTree::list() const { return const_cast<CPropTree&>(tree).GetCtrlParent()->GetSafeHwnd(); }

void A11yTree::paint() { RedrawWindow(list(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

// Out-of-context win events are delivered while the thread fetches messages, so the event logs
// call this before they are read.
void A11yTree::pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void A11yTree::click(int cx, int cy)
{
    SendMessageW(list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
    SendMessageW(list(), WM_LBUTTONUP, 0, MAKELPARAM(cx, cy));
    paint();
}

// Sent messages bypass TranslateMessage, so no WM_CHAR follows. The key-up value carries a repeat
// count of one plus the previous-state and transition bits.
void A11yTree::key(UINT vk)
{
    SendMessageW(list(), WM_KEYDOWN, vk, 1);
    SendMessageW(list(), WM_KEYUP, vk, 0xC0000001);
    paint();
}

// The caller owns the returned reference; null means that the window gave no object.
IAccessible* A11yTree::object()
{
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(list(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))))
        return nullptr;
    return acc;
}

VARIANT self() { return child(CHILDID_SELF); }

VARIANT child(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A child that is not a plain id becomes -1, which keeps the positions of the others, and
// VariantClear releases the object it may hold.
std::vector<long> children(IAccessible* acc)
{
    long count = 0;
    if (FAILED(acc->get_accChildCount(&count)) || count <= 0)
        return {};
    std::vector<VARIANT> got(static_cast<size_t>(count));
    long obtained = 0;
    std::vector<long> ids;
    if (FAILED(AccessibleChildren(acc, 0, count, got.data(), &obtained)))
        return ids;
    for (long i = 0; i < obtained; ++i) {
        ids.push_back(got[i].vt == VT_I4 ? got[i].lVal : -1);
        VariantClear(&got[i]);
    }
    return ids;
}

std::wstring name_of(IAccessible* acc, long id) { return text(acc, &IAccessible::get_accName, id); }
std::wstring value_of(IAccessible* acc, long id) { return text(acc, &IAccessible::get_accValue, id); }
std::wstring description_of(IAccessible* acc, long id) { return text(acc, &IAccessible::get_accDescription, id); }
std::wstring default_action_of(IAccessible* acc, long id)
{
    return text(acc, &IAccessible::get_accDefaultAction, id);
}

long role_of(IAccessible* acc, long id)
{
    VARIANT v;
    VariantInit(&v);
    if (FAILED(acc->get_accRole(child(id), &v)) || v.vt != VT_I4)
        return -1;
    return v.lVal;
}

long state_of(IAccessible* acc, long id)
{
    VARIANT v;
    VariantInit(&v);
    if (FAILED(acc->get_accState(child(id), &v)) || v.vt != VT_I4)
        return -1;
    return v.lVal;
}

// The first match wins. Zero is also CHILDID_SELF, so an unchecked miss would address the list
// itself.
long id_named(IAccessible* acc, const std::wstring& name)
{
    for (long id : children(acc))
        if (name_of(acc, id) == name)
            return id;
    return 0;
}

std::vector<std::wstring> child_names(IAccessible* acc)
{
    std::vector<std::wstring> names;
    for (long id : children(acc))
        names.push_back(name_of(acc, id));
    return names;
}

// The variant is only read and stays the caller's to clear. A type without a case, such as
// VT_UNKNOWN, gives "vt=13".
std::wstring describe(IAccessible* acc, const VARIANT& v)
{
    switch (v.vt) {
    case VT_EMPTY: return L"empty";
    case VT_DISPATCH: return L"dispatch";
    case VT_I4: return v.lVal == CHILDID_SELF ? L"self" : name_of(acc, v.lVal);
    default: return L"vt=" + std::to_wstring(v.vt);
    }
}

} // namespace a11y_test
