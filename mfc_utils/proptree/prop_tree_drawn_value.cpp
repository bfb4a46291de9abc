#include "prop_tree_drawn_value.h"

#include <mfc_utils/proptree/prop_tree.h>

namespace mfc_utils::detail {

namespace {

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param)
{
    if (record->iType != EMR_EXTTEXTOUTW)
        return 1;
    const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    const auto* base = reinterpret_cast<const BYTE*>(record);
    const auto* chars = reinterpret_cast<const wchar_t*>(base + text->emrtext.offString);
    DrawnText drawn;
    drawn.text.assign(chars, text->emrtext.nChars);
    drawn.left = text->emrtext.ptlReference.x;
    long advance = 0;
    if (text->emrtext.offDx) {
        const auto* dx = reinterpret_cast<const INT*>(base + text->emrtext.offDx);
        for (DWORD i = 0; i < text->emrtext.nChars; ++i)
            advance += dx[i];
    }
    drawn.right = drawn.left + advance;
    reinterpret_cast<std::vector<DrawnText>*>(param)->push_back(std::move(drawn));
    return 1;
}

} // namespace

std::vector<DrawnText> DrawnValueTexts(CPropTreeItem* item, HWND list, const RECT& rc)
{
    std::vector<DrawnText> texts;
    HDC screen = ::GetDC(list);
    HDC meta = ::CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ::ReleaseDC(list, screen);
    if (!meta)
        return texts;
    {
        CDC dc;
        dc.Attach(meta);
        item->DrawAttribute(&dc, rc);
        dc.Detach();
    }
    HENHMETAFILE picture = ::CloseEnhMetaFile(meta);
    if (picture) {
        ::EnumEnhMetaFile(nullptr, picture, &CollectText, &texts, nullptr);
        ::DeleteEnhMetaFile(picture);
    }
    return texts;
}

} // namespace mfc_utils::detail
