#include "prop_tree_saved_state.h"

#include <cwchar>
#include <map>

#include <mfc_utils/proptree/prop_tree.h>

namespace {

const wchar_t kHeader[] = L"property-tree-state 1";

std::wstring Escaped(const wchar_t* text)
{
    std::wstring out;
    for (; *text; ++text) {
        switch (*text) {
        case L'\\': out += L"\\\\"; break;
        case L'/': out += L"\\/"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        default: out += *text; break;
        }
    }
    return out;
}

std::wstring Unescaped(const std::wstring& text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\\' && i + 1 < text.size()) {
            c = text[++i];
            c = c == L'n' ? L'\n' : c == L'r' ? L'\r' : c;
        }
        out += c;
    }
    return out;
}

// Calls visit(item, path) for every row below parent, parents first.
template <class Visit>
void WalkPaths(CPropTreeItem* parent, const std::wstring& parentPath, Visit& visit)
{
    std::map<std::wstring, int> seen;
    for (CPropTreeItem* item = parent->GetChild(); item; item = item->GetSibling()) {
        std::wstring name = Escaped(item->GetLabelText());
        const int earlier = seen[name]++;
        if (earlier)
            name += L"\\#" + std::to_wstring(earlier);
        const std::wstring path = parentPath.empty() ? name : parentPath + L"/" + name;
        visit(item, path);
        WalkPaths(item, path, visit);
    }
}

bool ReadNumber(const std::wstring& text, long* value)
{
    wchar_t* end = nullptr;
    const long read = std::wcstol(text.c_str(), &end, 10);
    if (text.empty() || *end)
        return false;
    *value = read;
    return true;
}

} // namespace

namespace mfc_utils::detail {

std::unordered_map<std::wstring, CPropTreeItem*> RowsByPath(CPropTree* tree)
{
    std::unordered_map<std::wstring, CPropTreeItem*> rows;
    auto note = [&](CPropTreeItem* item, const std::wstring& path) { rows.emplace(path, item); };
    WalkPaths(tree->GetRootItem(), L"", note);
    return rows;
}

SavedState SavedState::Of(CPropTree* tree)
{
    SavedState state;
    state.alphabetic = tree->IsAlphabetic();
    state.filter = tree->GetFilter();
    state.column = tree->GetColumn();
    state.scroll = tree->GetOrigin().y;
    CPropTreeItem* focus = tree->GetFocusedItem();
    auto note = [&](CPropTreeItem* item, const std::wstring& path) {
        if (item == focus)
            state.focus = path;
        if (item->GetChild())
            state.rows.emplace_back(path, item->IsExpanded() != 0);
    };
    WalkPaths(tree->GetRootItem(), L"", note);
    return state;
}

CString SavedState::Format() const
{
    std::wstring text = kHeader;
    text += alphabetic ? L"\norder alphabetic" : L"\norder categorized";
    text += L"\nfilter " + Escaped(filter.GetString());
    text += L"\ncolumn " + std::to_wstring(column);
    text += L"\nscroll " + std::to_wstring(scroll);
    if (!focus.empty())
        text += L"\nfocus " + focus;
    for (const auto& [path, expanded] : rows)
        text += (expanded ? L"\n+ " : L"\n- ") + path;
    return CString(text.c_str());
}

bool SavedState::Parse(const CString& text, SavedState* state)
{
    std::vector<std::wstring> lines(1);
    for (const wchar_t* c = text.GetString(); *c; ++c) {
        if (*c == L'\n')
            lines.emplace_back();
        else
            lines.back() += *c;
    }
    if (lines.front() != kHeader)
        return false;
    SavedState read;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        const size_t space = line.find(L' ');
        if (space == std::wstring::npos)
            continue;
        const std::wstring key = line.substr(0, space);
        const std::wstring value = line.substr(space + 1);
        if (key == L"order")
            read.alphabetic = value == L"alphabetic";
        else if (key == L"filter")
            read.filter = Unescaped(value).c_str();
        else if (key == L"column")
            ReadNumber(value, &read.column);
        else if (key == L"scroll")
            ReadNumber(value, &read.scroll);
        else if (key == L"focus")
            read.focus = value;
        else if (key == L"+" || key == L"-")
            read.rows.emplace_back(value, key == L"+");
    }
    *state = std::move(read);
    return true;
}

} // namespace mfc_utils::detail
