/*
 * Makes the list window of a property tree readable and operable through MSAA, with the shown rows
 * as simple child elements of one IAccessible object. WM_GETOBJECT creates that object on first
 * demand. Calls that name a child go through Answer or ForChild, which turn the child id into a
 * row or handle the list itself, often by asking the system's standard object. The owner keeps two
 * maps, row to id and id to row, shared by the answers and the raised events, so Removed must hear
 * of a row before its pointer goes stale. Insertions and removals are only noted; Flush announces
 * them in one reorder event.
 */
#include "prop_tree_accessible.h"

#include <commctrl.h>

#include <mfc_utils/controls/control_accessible.h>
#include <mfc_utils/frame/accessible_base.h>

#include <string>
#include <vector>

#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_drawn_value.h"
#include "prop_tree_rows.h"

using mfc_utils::detail::IsEditable;
using mfc_utils::detail::IsShown;
using mfc_utils::detail::LastShownBelow;
using mfc_utils::detail::NextShown;
using mfc_utils::detail::PrevShown;
using mfc_utils::detail::ShownValue;

namespace {

const wchar_t kExpand[] = L"Expand";
const wchar_t kCollapse[] = L"Collapse";
const wchar_t kEdit[] = L"Edit";

// Starts at the root's first child, so the root itself is never counted as a row; a tree without
// rows gives an empty vector.
std::vector<CPropTreeItem*> ShownRows(CPropTree* tree)
{
    std::vector<CPropTreeItem*> rows;
    for (CPropTreeItem* it = tree->GetRootItem()->GetChild(); it; it = NextShown(tree, it))
        rows.push_back(it);
    return rows;
}

// The procedure and this id together identify the subclass, so installing and removing must both
// use this value.
const UINT_PTR kEditorSubclass = 1;

// An editor's own object: its standard one (role, value, states), named by its row, which a
// screen reader speaks when the editor takes the focus.
LRESULT CALLBACK EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    LRESULT answer = 0;
    const auto traits = [hwnd] {
        mfc_utils::detail::ControlAccessibleTraits t;
        // Captures the window handle and not the row, so the row is looked up again on each call.
        // The editor window and its row are one C++ object, which is why a cast from CWnd reaches
        // CPropTreeItem; a handle MFC does not know permanently gives an empty name.
        t.name = [hwnd] {
            auto* item = dynamic_cast<CPropTreeItem*>(CWnd::FromHandlePermanent(hwnd));
            const wchar_t* label = item ? item->GetLabelText() : nullptr;
            return std::wstring(label ? label : L"");
        };
        t.ownDefaultAction = false;
        return t;
    };
    if (mfc_utils::detail::HandleControlAccessible(hwnd, message, wParam, lParam, &answer, traits))
        return answer;
    // A subclass must be taken off before its window is gone, and this is the last message the
    // window gets. The message still goes on to DefSubclassProc below.
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hwnd, &EditorProc, kEditorSubclass);
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

// A snapshot of child ids (VT_I4), what AccessibleChildren walks.
class ChildEnum final : public IEnumVARIANT {
public:
    // The ids are held by value, so later changes in the tree do not disturb a walk in progress.
    // The start position is a parameter for the sake of Clone, which must continue where the
    // original stands.
    explicit ChildEnum(std::vector<long> ids, size_t at = 0) : m_ids(std::move(ids)), m_at(at) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IEnumVARIANT) {
            *ppv = static_cast<IEnumVARIANT*>(this);
            // The pointer handed out carries its own reference, which the caller releases.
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
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override
    {
        if (!out)
            return E_POINTER;
        // Copies ids until the request is met or the list ends. With ids 4, 7, 9, a first Next(2)
        // gives 4 and 7 with S_OK; a second gives only 9, sets the fetched count to 1 and returns
        // S_FALSE.
        ULONG n = 0;
        for (; n < count && m_at < m_ids.size(); ++n, ++m_at) {
            ::VariantInit(&out[n]);
            out[n].vt = VT_I4;
            out[n].lVal = m_ids[m_at];
        }
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        // Compares with what is left instead of adding first, so a huge count cannot overflow. The
        // position never passes the size, so the subtraction cannot wrap. With 3 ids at position
        // 2, Skip(2) finds 1 left, moves to the end and returns S_FALSE.
        if (count > m_ids.size() - m_at) {
            m_at = m_ids.size();
            return S_FALSE;
        }
        m_at += count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_at = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override
    {
        if (!out)
            return E_POINTER;
        *out = new ChildEnum(m_ids, m_at);
        return S_OK;
    }

private:
    // Private, so that the object can end only through Release and never on the stack or by an
    // outside delete.
    ~ChildEnum() = default;
    // Starts at 1 for the creator. Code that hands a new enumerator straight to a client passes
    // that reference on and must not call AddRef.
    LONG m_refs = 1;
    std::vector<long> m_ids;
    size_t m_at;
};

} // namespace

namespace mfc_utils::detail {

// The list window's IAccessible. The tree holds one reference while its list window lives;
// once it is gone every call answers RPC_E_DISCONNECTED.
class PropTreeAccessibleObject final : public AccessibleBase {
public:
    PropTreeAccessibleObject(CPropTreeAccessibility* owner, IAccessible* proxy) : AccessibleBase(proxy), m_owner(owner)
    {
    }

    // Clients may keep references long after the list window is gone. The null owner is what the
    // other methods test, so from here on they never touch the tree.
    void Disconnect() override
    {
        m_owner = nullptr;
        AccessibleBase::Disconnect();
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!m_owner)
            return RPC_E_DISCONNECTED;
        // The parent is the standard object's answer, since only the content of the list differs
        // from a plain window.
        return m_proxy->get_accParent(out);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* out) override
    {
        if (!out)
            return E_POINTER;
        *out = 0;
        if (!m_owner)
            return RPC_E_DISCONNECTED;
        *out = static_cast<long>(ShownRows(tree()).size());
        return S_OK;
    }
    // For a row, S_FALSE with a null pointer tells the client to go on using this object together
    // with the row's id.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        // Rows are simple elements.
        return Answer(out, child, [] { return E_INVALIDARG; }, [](CPropTreeItem*) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override
    {
        return Answer(
            out, child, [&] { return m_proxy->get_accName(child, out); },
            [&](CPropTreeItem* item) { return ReturnText(item->GetLabelText(), out); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override
    {
        return Answer(
            out, child, [&] { return m_proxy->get_accValue(child, out); },
            [&](CPropTreeItem* item) { return ReturnText(ShownValue(tree(), item, list()), out); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override
    {
        return Answer(
            out, child, [&] { return m_proxy->get_accDescription(child, out); },
            [&](CPropTreeItem* item) { return ReturnText(item->GetInfoText(), out); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override
    {
        return Answer(
            out, child, [&] { return ReturnLong(ROLE_SYSTEM_OUTLINE, out); },
            [&](CPropTreeItem*) { return ReturnLong(ROLE_SYSTEM_OUTLINEITEM, out); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override
    {
        return Answer(
            out, child, [&] { return m_proxy->get_accState(child, out); },
            [&](CPropTreeItem* item) { return ReturnLong(RowState(item), out); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override
    {
        return Answer(out, child, [] { return S_FALSE; }, [](CPropTreeItem*) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        // There are two outputs and either may be null, so they are cleared by hand here and the
        // call goes to ForChild instead of Answer.
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return ForChild(child, [] { return S_FALSE; }, [](CPropTreeItem*) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override
    {
        return Answer(
            out, child, [&] { return m_proxy->get_accKeyboardShortcut(child, out); },
            [](CPropTreeItem*) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override
    {
        if (!out)
            return E_POINTER;
        ::VariantInit(out);
        if (!m_owner)
            return RPC_E_DISCONNECTED;
        HWND focus = ::GetFocus();
        if (focus == list()) {
            CPropTreeItem* item = tree()->GetFocusedItem();
            out->vt = VT_I4;
            // MemberIdOf gives 0 for a row that is not linked into the tree. That equals
            // CHILDID_SELF, so the focus is then reported on the list itself.
            out->lVal = item ? m_owner->MemberIdOf(item) : CHILDID_SELF;
            return S_OK;
        }
        if (focus && ::IsChild(list(), focus)) {
            // An open editor is the focus: its own object answers.
            IDispatch* editor = nullptr;
            // The reference obtained here is passed to the caller inside the VARIANT, so it is not
            // released.
            if (SUCCEEDED(::AccessibleObjectFromWindow(focus, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                                       reinterpret_cast<void**>(&editor))) &&
                editor) {
                out->vt = VT_DISPATCH;
                out->pdispVal = editor;
                return S_OK;
            }
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override
    {
        if (!out)
            return E_POINTER;
        ::VariantInit(out);
        if (!m_owner)
            return RPC_E_DISCONNECTED;
        // The answer has three shapes: an empty VARIANT with S_FALSE for no selection, a plain id
        // for one row, and an enumerator of ids for several.
        std::vector<long> ids;
        for (CPropTreeItem* row : ShownRows(tree()))
            if (row->IsSelected())
                ids.push_back(m_owner->IdOf(row));
        if (ids.empty())
            return S_FALSE;
        if (ids.size() == 1) {
            out->vt = VT_I4;
            out->lVal = ids.front();
            return S_OK;
        }
        out->vt = VT_UNKNOWN;
        out->punkVal = new ChildEnum(std::move(ids));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override
    {
        return Answer(out, child, [&] { return m_proxy->get_accDefaultAction(child, out); },
                      [&](CPropTreeItem* item) {
                          // A disabled tree offers no action name, in line with
                          // accDoDefaultAction, which refuses to act under the same test.
                          if (!Usable())
                              return S_FALSE;
                          // Children come first: a row that has them expands or collapses and
                          // never offers Edit, even if it is editable. accDoDefaultAction chooses
                          // in the same order, and the two must stay in step.
                          if (item->GetChild())
                              return ReturnText(item->IsExpanded() ? kCollapse : kExpand, out);
                          return IsEditable(item) ? ReturnText(kEdit, out) : S_FALSE;
                      });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return ForChild(child, [&] { return m_proxy->accSelect(flags, child); }, [&](CPropTreeItem* item) {
            // Any bit beyond the two allowed is refused, so SELFLAG_ADDSELECTION fails even when
            // combined with SELFLAG_TAKEFOCUS.
            if (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION))
                return E_INVALIDARG;  // single selection
            if (!Usable() || !IsShown(tree(), item))
                return S_FALSE;
            CPropTreeList* rows = listWnd();
            if (flags & SELFLAG_TAKEFOCUS) {
                rows->SetFocus();  // commits an open editor, whose owner may delete the row
                if (!Holds(child.lVal, item))
                    return S_OK;
            }
            // Focus and selection move together in one step, so either flag leads here. With no
            // flags the call succeeds and changes nothing.
            if (flags)
                rows->FocusStep(item);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        return ForChild(child, [&] { return m_proxy->accLocation(left, top, width, height, child); },
                        [&](CPropTreeItem* item) {
                            RECT band;
                            // A row without a place on screen leaves the four zeros set above and
                            // returns S_FALSE.
                            if (!RowBand(item, &band))
                                return S_FALSE;
                            ::MapWindowPoints(list(), nullptr, reinterpret_cast<POINT*>(&band), 2);
                            *left = band.left;
                            *top = band.top;
                            *width = band.right - band.left;
                            *height = band.bottom - band.top;
                            return S_OK;
                        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override
    {
        return Answer(
            out, start,
            [&] {
                if (direction == NAVDIR_FIRSTCHILD)
                    return ReturnRow(tree()->GetRootItem()->GetChild(), out);
                // LastRootRow gives the last top-level row, and LastShownBelow goes on from there
                // to the last row shown under it. The test for a first child keeps a null row away
                // from LastShownBelow when the tree is empty.
                if (direction == NAVDIR_LASTCHILD)
                    return ReturnRow(tree()->GetRootItem()->GetChild() ? LastShownBelow(LastRootRow()) : nullptr, out);
                return m_proxy->accNavigate(direction, start, out);
            },
            [&](CPropTreeItem* item) {
                CPropTreeItem* to = nullptr;
                // A row hidden under a collapsed parent has no neighbours, so it ends as S_FALSE,
                // as do directions other than the four handled here.
                if (IsShown(tree(), item)) {
                    if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
                        to = NextShown(tree(), item);
                    else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
                        to = PrevShown(tree(), item);
                }
                return ReturnRow(to, out);
            });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override
    {
        if (!out)
            return E_POINTER;
        ::VariantInit(out);
        if (!m_owner)
            return RPC_E_DISCONNECTED;
        POINT pt = {x, y};
        ::ScreenToClient(list(), &pt);
        RECT client;
        ::GetClientRect(list(), &client);
        // Outside the client area there are no rows. A point still within the window rectangle
        // belongs to the list itself; one beyond it gets S_FALSE and an empty VARIANT.
        if (!::PtInRect(&client, pt)) {
            RECT frame;
            ::GetWindowRect(list(), &frame);
            if (!::PtInRect(&frame, POINT{x, y}))
                return S_FALSE;
            out->vt = VT_I4;  // the frame and the scroll bar
            out->lVal = CHILDID_SELF;
            return S_OK;
        }
        // Over an open editor the standard object hands out the editor's own.
        HWND below = ::ChildWindowFromPointEx(list(), pt, CWP_SKIPINVISIBLE);
        // ChildWindowFromPointEx returns the list's own handle when no child window lies under the
        // point, so only a different handle means an editor.
        if (below && below != list())
            return m_proxy->accHitTest(x, y, out);
        // FindItem relies on the geometry of the last paint, so a pending paint has to run before
        // the lookup.
        Refresh();
        CPropTreeItem* item = tree()->FindItem(pt);
        out->vt = VT_I4;
        out->lVal = item ? m_owner->IdOf(item) : CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        // The client's reference keeps this object alive during the call even if the tree goes
        // away. The owner and the row have no such protection, so Holds must be asked after every
        // step that can run foreign code, before either is used again.
        return ForChild(child, [&] { return m_proxy->accDoDefaultAction(child); }, [&](CPropTreeItem* item) {
            if (!Usable() || !IsShown(tree(), item))
                return DISP_E_MEMBERNOTFOUND;
            CPropTreeList* rows = listWnd();
            // The same steps as the user's click on the expand box or on the value. The
            // owner may delete the row (or destroy the tree) on any notification or on the
            // commit of another open editor; the action stops there.
            const long id = child.lVal;
            if (item->GetChild()) {
                // A nonzero answer to the notification vetoes the change. Holds comes second
                // because the handler may have deleted the row, and IsExpanded would then read
                // freed memory.
                if (!tree()->SendNotify(PTREEN_EXPANDING, item) && Holds(id, item))
                    rows->ExpandStep(item, !item->IsExpanded());
                return S_OK;
            }
            if (!IsEditable(item))
                return DISP_E_MEMBERNOTFOUND;
            // Taking the focus first commits another open editor before this row becomes the
            // focused one.
            rows->SetFocus();
            // Holds is asked on both sides of FocusStep: the focus change may have removed the row
            // before it, and FocusStep may do so as well. A false result from FocusStep also ends
            // the action, still with S_OK.
            if (!Holds(id, item) || !rows->FocusStep(item) || !Holds(id, item))
                return S_OK;
            // Moving the focus may have left a paint pending; it runs now so that the row's
            // position is current when the editor opens.
            Refresh();
            if (!tree()->SendNotify(PTREEN_ACTIVATING, item) && Holds(id, item))
                item->Activate();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR) override
    {
        // Going through ForChild means that a bad id or a gone tree still gets its own error
        // instead of E_NOTIMPL.
        return ForChild(child, [] { return E_NOTIMPL; }, [](CPropTreeItem*) { return E_NOTIMPL; });
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR) override
    {
        return ForChild(child, [] { return E_NOTIMPL; }, [](CPropTreeItem*) { return E_NOTIMPL; });
    }

private:
    ~PropTreeAccessibleObject() override = default;

    // The shown rows' ids, what AccessibleChildren asks for.
    HRESULT QueryOther(REFIID riid, void** ppv) override
    {
        // Reached for interfaces beyond those the base class answers. The ids come from IdOf, so
        // asking for the enumerator gives an id to each shown row that had none.
        if (riid != IID_IEnumVARIANT || !m_owner)
            return E_NOINTERFACE;
        std::vector<long> ids;
        for (CPropTreeItem* row : ShownRows(tree()))
            ids.push_back(m_owner->IdOf(row));
        *ppv = static_cast<IEnumVARIANT*>(new ChildEnum(std::move(ids)));
        return S_OK;
    }

    // The row still has that id: neither it nor the tree's window went away meanwhile.
    bool Holds(long id, CPropTreeItem* item) const { return m_owner && m_owner->ItemOf(id) == item; }

    // These helpers use m_owner without a test. Callers must have checked it first, through
    // ForChild or directly, and again after anything that may destroy the tree.
    CPropTree* tree() const { return m_owner->GetTree(); }
    HWND list() const { return m_owner->GetList(); }
    CPropTreeList* listWnd() const { return static_cast<CPropTreeList*>(tree()->GetCtrlParent()); }
    bool Usable() const { return tree()->IsWindowEnabled() && !tree()->IsDisableInput(); }

    // S_OK with *item null for the list itself, S_OK with the row, or the error to return.
    HRESULT Resolve(const VARIANT& child, CPropTreeItem** item) const
    {
        *item = nullptr;
        if (!m_owner)
            return RPC_E_DISCONNECTED;
        // Child ids are plain longs here; a VARIANT of any other type is refused before lVal is
        // read.
        if (child.vt != VT_I4)
            return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF)
            return S_OK;
        *item = m_owner->ItemOf(child.lVal);
        // Ids are keys and not positions. Only one that IdOf has given out and Removed has not
        // withdrawn is found, so a child count of 3 does not by itself make 1 to 3 valid.
        return *item ? S_OK : E_INVALIDARG;
    }

    // The list itself goes to self(), a row to row(item); an unknown child or a gone tree
    // answers the error.
    template <class Self, class Row>
    HRESULT ForChild(const VARIANT& child, Self self, Row row) const
    {
        CPropTreeItem* item = nullptr;
        const HRESULT hr = Resolve(child, &item);
        if (hr != S_OK)
            return hr;
        return item ? row(item) : self();
    }

    // ForChild for the getters: *out is checked and cleared first.
    template <class Out, class Self, class Row>
    HRESULT Answer(Out* out, const VARIANT& child, Self self, Row row) const
    {
        if (!out)
            return E_POINTER;
        // Clearing comes before the id is resolved, so a failed call also leaves a defined output.
        Clear(out);
        return ForChild(child, self, row);
    }

    // The type of the output pointer picks the overload. Outputs are treated as uninitialised
    // storage: an old value is overwritten and not freed.
    static void Clear(BSTR* out) { *out = nullptr; }
    static void Clear(IDispatch** out) { *out = nullptr; }
    static void Clear(VARIANT* out) { ::VariantInit(out); }

    static HRESULT ReturnLong(long value, VARIANT* out)
    {
        out->vt = VT_I4;
        out->lVal = value;
        return S_OK;
    }

    // The row's id, S_FALSE for none.
    HRESULT ReturnRow(CPropTreeItem* row, VARIANT* out) const
    {
        // IdOf assigns an id if the row has none yet, so a client can reach by navigation a row it
        // has never enumerated.
        return row ? ReturnLong(m_owner->IdOf(row), out) : S_FALSE;
    }

    CPropTreeItem* LastRootRow() const
    {
        CPropTreeItem* last = tree()->GetRootItem()->GetChild();
        while (last && last->GetSibling())
            last = last->GetSibling();
        return last;
    }

    // Paints a pending update so that the rows' geometry is current.
    void Refresh() const
    {
        if (::GetUpdateRect(list(), nullptr, FALSE))
            ::UpdateWindow(list());
    }

    // The row's band in list client coordinates; false when the last paint did not place it.
    bool RowBand(CPropTreeItem* item, RECT* band) const
    {
        // Must come before the tests below, because both the visibility flag and the location are
        // results of painting.
        Refresh();
        if (!IsShown(tree(), item) || !tree()->IsItemVisible(item))
            return false;
        RECT client;
        ::GetClientRect(list(), &client);
        // Location counts from the top of the scrolled content, and the origin is the scroll
        // offset. A row at 340 with height 20 and an origin of 300 gets the band from 40 to 60.
        const long top = item->GetLocation().y - tree()->GetOrigin().y;
        *band = {client.left, top, client.right, top + item->GetHeight()};
        return true;
    }

    long RowState(CPropTreeItem* item) const
    {
        long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        // The tree remembers its focused row even while another window has the keyboard, so both
        // conditions are needed.
        if (item == tree()->GetFocusedItem() && ::GetFocus() == list())
            state |= STATE_SYSTEM_FOCUSED;
        if (item->IsSelected())
            state |= STATE_SYSTEM_SELECTED;
        if (item->GetChild())
            state |= item->IsExpanded() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
        if (item->IsCheckBox() && item->IsChecked())
            state |= STATE_SYSTEM_CHECKED;
        if (item->IsReadOnly())
            state |= STATE_SYSTEM_READONLY;
        if (!tree()->IsWindowEnabled())
            state |= STATE_SYSTEM_UNAVAILABLE;
        RECT band;
        RECT client;
        RECT seen;
        ::GetClientRect(list(), &client);
        // A row under a collapsed parent is both invisible and off screen. A shown row is only off
        // screen when it was not painted, when its band misses the client area or when the list
        // window is hidden. In a client area 560 high, a band from 550 to 570 still counts as
        // seen, while one from 580 to 600 does not. The order of the tests matters: band is filled
        // only if RowBand succeeds.
        if (!IsShown(tree(), item))
            state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        else if (!RowBand(item, &band) || !::IntersectRect(&seen, &band, &client) || !::IsWindowVisible(list()))
            state |= STATE_SYSTEM_OFFSCREEN;
        return state;
    }

    // Not owned; null once disconnected.
    CPropTreeAccessibility* m_owner;
};

} // namespace mfc_utils::detail

using mfc_utils::detail::PropTreeAccessibleObject;

CPropTreeAccessibility::CPropTreeAccessibility(CPropTree* pTree) : m_pTree(pTree) {}

CPropTreeAccessibility::~CPropTreeAccessibility() { Disconnect(); }

HWND CPropTreeAccessibility::GetList() const { return m_pTree->GetCtrlParent()->GetSafeHwnd(); }

// The object is cut off before the reference is dropped, since clients may keep it alive. Clearing
// the pointer makes repeated calls harmless, as happens when WM_DESTROY, WM_NCDESTROY and the
// destructor follow one another.
void CPropTreeAccessibility::Disconnect()
{
    if (m_pObject) {
        m_pObject->Disconnect();
        m_pObject->Release();
        m_pObject = nullptr;
    }
}

// Returns true only when *pResult holds the answer to the message. In the other cases the class
// has merely watched the message pass.
bool CPropTreeAccessibility::OnListMessage(HWND hList, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_GETOBJECT:
        // OBJID_CLIENT is negative, and its upper half may arrive in a 64-bit lParam as zeros or
        // as ones. Cutting to 32 bits first makes both compare equal: 0x00000000FFFFFFFC becomes
        // -4.
        if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
            return false;
        // One object serves all requests until Disconnect. LresultFromObject takes its own
        // reference for the client, so the one held here stays with the tree.
        if (!m_pObject) {
            IAccessible* proxy = nullptr;
            if (FAILED(::CreateStdAccessibleObject(hList, OBJID_CLIENT, IID_IAccessible,
                                                   reinterpret_cast<void**>(&proxy))) ||
                !proxy)
                return false;
            m_pObject = new PropTreeAccessibleObject(this, proxy);
        }
        *pResult = ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(m_pObject));
        return true;
    case WM_SETFOCUS:
        // The system announces the list; the row that has the focus within it follows.
        if (CPropTreeItem* focus = m_pTree->GetFocusedItem())
            Raise(EVENT_OBJECT_FOCUS, focus);
        return false;
    case WM_DESTROY:
    case WM_NCDESTROY:  // an object asked for while the children went
        Disconnect();
        return false;
    default:
        return false;
    }
}

void CPropTreeAccessibility::Raise(DWORD event, CPropTreeItem* pItem)
{
    HWND list = GetList();
    if (!list || !pItem)
        return;
    // A zero id means that the row is not part of the tree, so no event goes out. For other rows
    // the id sent is the one a client can pass back to the object.
    if (const long id = MemberIdOf(pItem))
        ::NotifyWinEvent(event, list, OBJID_CLIENT, id);
}

void CPropTreeAccessibility::FocusMoved(CPropTreeItem* pItem)
{
    // Only the window with the keyboard focus speaks of focus.
    if (GetList() && ::GetFocus() == GetList())
        Raise(EVENT_OBJECT_FOCUS, pItem);
}

void CPropTreeAccessibility::StateChanged(CPropTreeItem* pItem) { Raise(EVENT_OBJECT_STATECHANGE, pItem); }

void CPropTreeAccessibility::ExpandChanged(CPropTreeItem* pItem)
{
    // A row without children shows no expanded state.
    if (!pItem->GetChild() || !MemberIdOf(pItem))
        return;
    Raise(EVENT_OBJECT_STATECHANGE, pItem);
    // The children are the shown rows: a client that keeps them must read them again.
    HWND list = GetList();
    // If the row itself is hidden under a collapsed ancestor, the set of shown rows has not
    // changed and no reorder is due.
    if (list && IsShown(m_pTree, pItem))
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, list, OBJID_CLIENT, CHILDID_SELF);
}

void CPropTreeAccessibility::EditorOpened(CPropTreeItem* pItem)
{
    // Rows and windows are separate base classes, so a cross cast finds out whether this row is a
    // window; one that is not, or has no handle yet, is skipped.
    auto* window = dynamic_cast<CWnd*>(pItem);
    if (HWND editor = window ? window->GetSafeHwnd() : nullptr)
        ::SetWindowSubclass(editor, &EditorProc, kEditorSubclass, 0);  // once: a second call only updates it
}

void CPropTreeAccessibility::ValueChanged(CPropTreeItem* pItem) { Raise(EVENT_OBJECT_VALUECHANGE, pItem); }

// Only notes the change, so filling the tree with 50 rows before one Flush costs clients a single
// reorder event.
void CPropTreeAccessibility::Inserted() { m_bReorderPending = true; }

void CPropTreeAccessibility::Removed(CPropTreeItem* pItem)
{
    // Both maps must lose the row, or ItemOf would go on returning a pointer to a deleted object.
    // The pointer serves only as a key here and is not followed. A row that never got an id is
    // simply not found.
    auto found = m_ids.find(pItem);
    if (found != m_ids.end()) {
        m_items.erase(found->second);
        m_ids.erase(found);
    }
    m_bReorderPending = true;
}

void CPropTreeAccessibility::Flush()
{
    if (!m_bReorderPending)
        return;
    // Reset before the event goes out, so a change noted while it is being delivered waits for the
    // next Flush. The note is dropped even if there is no list window to speak for.
    m_bReorderPending = false;
    if (HWND list = GetList())
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, list, OBJID_CLIENT, CHILDID_SELF);
}

long CPropTreeAccessibility::IdOf(CPropTreeItem* pItem)
{
    auto found = m_ids.find(pItem);
    if (found != m_ids.end())
        return found->second;
    // The counter only moves forward, so a removed row's id is not given to another. If row 5 is
    // deleted and a new row lands at the same address, it gets a higher id, and Holds(5, item) is
    // false although the pointers match.
    const long id = m_nNextId++;
    m_ids.emplace(pItem, id);
    m_items.emplace(id, pItem);
    return id;
}

long CPropTreeAccessibility::MemberIdOf(CPropTreeItem* pItem)
{
    // Zero stands for no row, and the root gets it too, because the list window itself takes the
    // root's place.
    if (!pItem || pItem == m_pTree->GetRootItem())
        return 0;
    // A known id is returned without checking the links again, which is right only as long as
    // Removed is called for each row that leaves the tree.
    auto found = m_ids.find(pItem);
    if (found != m_ids.end())
        return found->second;
    CPropTreeItem* parent = pItem->GetParent();
    if (!parent)
        return 0;
    // An item may point to a parent that does not yet list it, or sit in a branch not yet
    // attached. Only an item found among its parent's children and leading up to this tree's root
    // gets an id.
    bool linked = false;
    for (CPropTreeItem* c = parent->GetChild(); c && !linked; c = c->GetSibling())
        linked = c == pItem;
    CPropTreeItem* top = parent;
    while (top->GetParent())
        top = top->GetParent();
    return linked && top == m_pTree->GetRootItem() ? IdOf(pItem) : 0;
}

CPropTreeItem* CPropTreeAccessibility::ItemOf(long nId) const
{
    // Only looks up and never assigns, so an unknown id from a client gives null and leaves no
    // trace in the maps.
    auto found = m_items.find(nId);
    return found != m_items.end() ? found->second : nullptr;
}
