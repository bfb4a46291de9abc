// CPropTreeModifiedMarks: which rows hold a value the user committed that differs from the
// one the caller gave them. Values are compared as the rows show them. Internal to the
// library.
#pragma once

#include <string>
#include <unordered_map>

class CPropTreeItem;

class CPropTreeModifiedMarks {
public:
    // Off forgets every row.
    void SetEnabled(bool bEnabled);
    bool Enabled() const { return m_bEnabled; }

    // The row's editor opened showing `shown`: without a commit of its own still shown, that
    // is the caller's value, the original.
    void EditorOpened(const CPropTreeItem* pItem, const std::wstring& shown);
    // The user's value, as the row shows it after the commit.
    void Committed(const CPropTreeItem* pItem, const std::wstring& shown);
    // Whether the row has a commit to compare, so that IsModified has to know what it shows.
    bool HasCommit(const CPropTreeItem* pItem) const;
    // A row that shows something else than its commit got a new value from the caller: that
    // is its original now and the row is not modified.
    bool IsModified(const CPropTreeItem* pItem, const std::wstring& shown);
    void Forget(const CPropTreeItem* pItem) { m_rows.erase(pItem); }
    // The values shown now become the originals.
    void Reset() { m_rows.clear(); }

private:
    struct Row {
        std::wstring original;
        std::wstring committed;
        bool hasCommit = false;
    };
    bool m_bEnabled = false;
    std::unordered_map<const CPropTreeItem*, Row> m_rows;
};
