#include "prop_tree_shown_value.h"

#include <mfc_utils/proptree/prop_tree.h>

namespace {

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param)
{
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                              text->emrtext.offString);
        auto* out = reinterpret_cast<std::wstring*>(param);
        if (!out->empty() && text->emrtext.nChars)
            out->push_back(L' ');
        out->append(chars, text->emrtext.nChars);
    }
    return 1;
}

} // namespace

namespace mfc_utils::detail {

std::wstring ShownValue(CPropTree* tree, CPropTreeItem* item, HWND list)
{
    if (item->IsRootLevel())
        return {};
    RECT client{};
    ::GetClientRect(list, &client);
    const RECT rc = {tree->GetColumn() + 5, 0, client.right > tree->GetColumn() + 5 ? client.right : tree->GetColumn() + 200,
                     item->GetHeight() - 1};
    HDC screen = ::GetDC(list);
    HDC meta = ::CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ::ReleaseDC(list, screen);
    if (!meta)
        return {};
    {
        CDC dc;
        dc.Attach(meta);
        item->DrawAttribute(&dc, rc);
        dc.Detach();
    }
    HENHMETAFILE picture = ::CloseEnhMetaFile(meta);
    std::wstring text;
    if (picture) {
        ::EnumEnhMetaFile(nullptr, picture, &CollectText, &text, nullptr);
        ::DeleteEnhMetaFile(picture);
    }
    return text;
}

} // namespace mfc_utils::detail
