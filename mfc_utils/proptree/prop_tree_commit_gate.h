// CPropTreeCommitGate: what stands between an edit and its commit: Escape, which cancels
// the edit, and the owner's validation, which may refuse it. Internal to the library.
#pragma once

#include <afxwin.h>

#include "prop_tree_validation_balloon.h"

class CPropTree;
class CPropTreeItem;

class CPropTreeCommitGate {
public:
    CPropTreeCommitGate() = default;
    CPropTreeCommitGate(const CPropTreeCommitGate&) = delete;
    CPropTreeCommitGate& operator=(const CPropTreeCommitGate&) = delete;

    // Options
    void SetEscapeCancels(bool bCancels) { m_bEscapeCancels = bCancels; }
    bool EscapeCancels() const { return m_bEscapeCancels; }
    void SetValidates(bool bValidates) { m_bValidates = bValidates; }
    bool Validates() const { return m_bValidates; }
    // Empty: the library's default text.
    void SetMessage(LPCWSTR text) { m_sMessage = text ? text : L""; }
    CString Message() const;

    // With Escape on, the editor window of pItem (the item itself) and the window of it that
    // has the keyboard take Escape from now on, also inside a dialog.
    static void WatchEscape(CPropTree* pTree, CPropTreeItem* pItem);

    // The owner's answer to one commit of pItem. While it is being asked, another commit
    // (a focus loss to the owner's own message box) is refused.
    bool Asking() const { return m_pAsking != nullptr; }
    void BeginAsking(CPropTreeItem* pItem) { m_pAsking = pItem; }
    void EndAsking() { m_pAsking = nullptr; }
    void Refuse(CPropTreeItem* pItem, HWND hList, const RECT& rcValue);
    // The edit of the refused row ended (accepted, cancelled, or the row is gone).
    void Clear();
    CPropTreeItem* Refused() const { return m_pRefused; }
    HWND BalloonWindow() const { return m_balloon.GetShownWindow(); }

private:
    bool m_bEscapeCancels = false;
    bool m_bValidates = false;
    CString m_sMessage;
    CPropTreeItem* m_pAsking = nullptr;
    CPropTreeItem* m_pRefused = nullptr;
    CPropTreeValidationBalloon m_balloon;
};
