#include "prop_tree_modified_marks.h"

void CPropTreeModifiedMarks::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    if (!bEnabled)
        m_rows.clear();
}

void CPropTreeModifiedMarks::EditorOpened(const CPropTreeItem* pItem, const std::wstring& shown)
{
    auto found = m_rows.find(pItem);
    if (found != m_rows.end() && found->second.hasCommit && found->second.committed == shown)
        return;
    m_rows[pItem] = Row{shown, {}, false};
}

void CPropTreeModifiedMarks::Committed(const CPropTreeItem* pItem, const std::wstring& shown)
{
    // A commit without an editor opened under the marks has no original to compare with.
    auto found = m_rows.find(pItem);
    if (found == m_rows.end())
        return;
    found->second.committed = shown;
    found->second.hasCommit = true;
}

bool CPropTreeModifiedMarks::HasCommit(const CPropTreeItem* pItem) const
{
    auto found = m_rows.find(pItem);
    return found != m_rows.end() && found->second.hasCommit;
}

bool CPropTreeModifiedMarks::IsModified(const CPropTreeItem* pItem, const std::wstring& shown)
{
    auto found = m_rows.find(pItem);
    if (found == m_rows.end() || !found->second.hasCommit)
        return false;
    if (found->second.committed != shown) {
        m_rows.erase(found);
        return false;
    }
    return found->second.committed != found->second.original;
}
