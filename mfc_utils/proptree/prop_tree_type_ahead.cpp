/*
 * Collects characters typed in quick succession and seeks a shown row whose label starts with
 * them. Find first updates the typed text and its time, then gathers the shown rows and tests each
 * at most once, from a start that depends on the focus. Text and time persist between calls, even
 * after a miss.
 */
#include "prop_tree_type_ahead.h"

#include <algorithm>
#include <vector>

#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_rows.h"

namespace {

constexpr DWORD kPauseThatStartsAgain = 1000;

bool LabelStartsWith(const CPropTreeItem* item, const std::wstring& prefix)
{
    // A match at the start gives index 0; no match and a failed call both give -1.
    return ::FindNLSStringEx(LOCALE_NAME_USER_DEFAULT, FIND_STARTSWITH | LINGUISTIC_IGNORECASE,
                             item->GetLabelText(), -1, prefix.c_str(), static_cast<int>(prefix.size()),
                             nullptr, nullptr, nullptr, 0) == 0;
}

} // namespace

namespace mfc_utils::detail {

DWORD TypeAhead::TickCount() { return ::GetTickCount(); }

void TypeAhead::SetClock(Clock clock) { m_clock = clock ? clock : &TickCount; }

CPropTreeItem* TypeAhead::Find(CPropTree* tree, wchar_t ch)
{
    const DWORD now = m_clock();
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFF00 to 0x100 is 512 ms. A
    // gap of exactly 1000 still continues the text.
    if (now - m_lastTyped > kPauseThatStartsAgain)
        m_typed.clear();
    m_lastTyped = now;
    m_typed.push_back(ch);

    std::vector<CPropTreeItem*> rows;
    for (CPropTreeItem* row = FirstShown(tree); row; row = NextShown(tree, row))
        rows.push_back(row);
    if (rows.empty())
        return nullptr;

    // A repeated character steps on from the focus; a longer text may stay on it.
    const bool stepping = std::all_of(m_typed.begin(), m_typed.end(), [&](wchar_t c) { return c == m_typed[0]; });
    // "aa" seeks "a" from the row after the focus, while "ab" seeks "ab" from the focused row
    // itself.
    const std::wstring prefix = stepping ? m_typed.substr(0, 1) : m_typed;
    const auto focus = std::find(rows.begin(), rows.end(), tree->GetFocusedItem());
    size_t start = 0;
    if (focus != rows.end())
        start = static_cast<size_t>(focus - rows.begin()) + (stepping ? 1 : 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        // With 5 rows and the last one focused, stepping starts at 5, which wraps to 0; the
        // focused row is tested last.
        CPropTreeItem* row = rows[(start + i) % rows.size()];
        if (LabelStartsWith(row, prefix))
            return row;
    }
    return nullptr;
}

} // namespace mfc_utils::detail
