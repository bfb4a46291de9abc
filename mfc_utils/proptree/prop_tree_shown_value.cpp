/*
 * Turns the values that rows paint into strings. Each non-heading item is given a rectangle,
 * DrawnValueTexts returns the text pieces drawn for it, and the pieces are joined per row.
 * ShownValue is the one-row case of ShownValues.
 */
#include "prop_tree_shown_value.h"

#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_drawn_value.h"
#include "prop_tree_row_metrics.h"

namespace mfc_utils::detail {

std::vector<std::wstring> ShownValues(CPropTree* tree, const std::vector<CPropTreeItem*>& items, HWND list)
{
    std::vector<std::wstring> texts(items.size());
    RECT client{};
    ::GetClientRect(list, &client);
    // Where the rows draw their values: from the value's inset past the column to the
    // list's two-pixel frame.
    const long left = tree->GetColumn() + PropTreeRowMetrics(*tree).textInset;
    // A list too narrow for the value column still gets a band: with the column at 150 and a
    // client right edge of 100, right becomes 350.
    const long right = client.right - 2 > left ? client.right - 2 : tree->GetColumn() + 200;
    // Headings show no value: they are not drawn.
    std::vector<ValuePlace> places;
    // Maps a place back to its item: for a heading followed by two values this holds 1 and 2, and
    // texts[0] stays empty.
    std::vector<size_t> rows;
    for (size_t row = 0; row < items.size(); ++row) {
        CPropTreeItem* item = items[row];
        if (item->IsRootLevel())
            continue;
        places.push_back({item, RECT{left, 0, right, item->GetHeight() - 1}});
        rows.push_back(row);
    }
    const std::vector<std::vector<DrawnText>> drawn = DrawnValueTexts(places, list);
    for (size_t i = 0; i < drawn.size(); ++i) {
        std::wstring& into = texts[rows[i]];
        for (const DrawnText& piece : drawn[i]) {
            // Empty pieces add no space: "12", "" and "mm" give "12 mm".
            if (!into.empty() && !piece.text.empty())
                into.push_back(L' ');
            into += piece.text;
        }
    }
    return texts;
}

std::wstring ShownValue(CPropTree* tree, CPropTreeItem* item, HWND list)
{
    return ShownValues(tree, {item}, list).front();
}

} // namespace mfc_utils::detail
