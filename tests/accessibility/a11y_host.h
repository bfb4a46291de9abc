// A11yTree: a property tree with one row of each kind, seen from an accessibility client's
// side; helpers that read an IAccessible into plain values.
#pragma once

#include <afxwin.h>
#include <oleacc.h>

#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>

#include <string>
#include <vector>

#include "message_recorder.h"

namespace a11y_test {

constexpr UINT k_treeId = 1000;
constexpr int k_rowHeight = 21;

// An owned reference.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : m_p(p) {}
    ~Ref() { reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    T** out() { reset(); return &m_p; }
    // Gives the reference up and returns what Release answered.
    ULONG reset()
    {
        ULONG left = 0;
        if (m_p)
            left = m_p->Release();
        m_p = nullptr;
        return left;
    }

private:
    T* m_p = nullptr;
};

// Rows, top to bottom, with General expanded and Position and Style collapsed:
//   General            heading, info "Basic facts"
//     Name             edit "Parcel 12", info "The parcel's name"
//     Password         edit "secret", masked
//     Visible          static, check box checked
//     Area             static "12.5 ha", read-only
//     Position         static, parent of X (edit "10")
//     Fill             colour red
//   Style              heading, parent of Width (edit "2")
class A11yTree {
public:
    A11yTree();
    ~A11yTree();
    A11yTree(const A11yTree&) = delete;
    A11yTree& operator=(const A11yTree&) = delete;

    HWND list() const;
    void paint();
    static void pump();
    // Mouse and keys as the user gives them, in list client coordinates.
    void click(int x, int y);
    void key(UINT vk);
    // The list's IAccessible, as a client gets it.
    IAccessible* object();

    test_support::MessageRecorder parent;
    CPropTree tree;
    CPropTreeItem* general = nullptr;
    CPropTreeItemEdit* name = nullptr;
    CPropTreeItemEdit* password = nullptr;
    CPropTreeItemStatic* visible = nullptr;
    CPropTreeItemStatic* area = nullptr;
    CPropTreeItemStatic* position = nullptr;
    CPropTreeItemEdit* x = nullptr;
    CPropTreeItemColor* fill = nullptr;
    CPropTreeItem* style = nullptr;
    CPropTreeItemEdit* width = nullptr;
};

VARIANT self();
VARIANT child(long id);

// The ids of the object's children, through AccessibleChildren.
std::vector<long> children(IAccessible* acc);
std::wstring name_of(IAccessible* acc, long id);
std::wstring value_of(IAccessible* acc, long id);
std::wstring description_of(IAccessible* acc, long id);
long role_of(IAccessible* acc, long id);
long state_of(IAccessible* acc, long id);
std::wstring default_action_of(IAccessible* acc, long id);
// The id of the child with that name, or 0.
long id_named(IAccessible* acc, const std::wstring& name);
// Names of the children, in order.
std::vector<std::wstring> child_names(IAccessible* acc);
// A variant answer as text: "Name" for a child id, "self", "empty", "dispatch" or "vt=N".
std::wstring describe(IAccessible* acc, const VARIANT& v);

} // namespace a11y_test
