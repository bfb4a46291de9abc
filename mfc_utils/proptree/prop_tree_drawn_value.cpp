#include "prop_tree_drawn_value.h"

#include <cstring>

#include <mfc_utils/proptree/prop_tree.h>

namespace mfc_utils::detail {

namespace {

// Marks the start of each place's records in the one metafile every item is drawn into.
const char kPlaceMark[] = "property-tree-row";

struct Collected {
    std::vector<std::vector<DrawnText>>* texts;
    size_t place;
    bool started;
};

DrawnText ReadText(const ENHMETARECORD* record)
{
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
    return drawn;
}

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param)
{
    auto* out = reinterpret_cast<Collected*>(param);
    if (record->iType == EMR_GDICOMMENT) {
        const auto* comment = reinterpret_cast<const EMRGDICOMMENT*>(record);
        if (comment->cbData == sizeof(kPlaceMark) && std::memcmp(comment->Data, kPlaceMark, sizeof(kPlaceMark)) == 0) {
            out->place += out->started ? 1 : 0;
            out->started = true;
        }
    } else if (record->iType == EMR_EXTTEXTOUTW && out->started && out->place < out->texts->size()) {
        (*out->texts)[out->place].push_back(ReadText(record));
    }
    return 1;
}

} // namespace

std::vector<std::vector<DrawnText>> DrawnValueTexts(const std::vector<ValuePlace>& places, HWND list)
{
    std::vector<std::vector<DrawnText>> texts(places.size());
    if (places.empty())
        return texts;
    HDC screen = ::GetDC(list);
    HDC meta = ::CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ::ReleaseDC(list, screen);
    if (!meta)
        return texts;
    {
        CDC dc;
        dc.Attach(meta);
        for (const ValuePlace& place : places) {
            ::GdiComment(meta, sizeof(kPlaceMark), reinterpret_cast<const BYTE*>(kPlaceMark));
            // Each item starts from the same state of the device context.
            const int saved = ::SaveDC(meta);
            place.item->DrawAttribute(&dc, place.rc);
            ::RestoreDC(meta, saved);
        }
        dc.Detach();
    }
    if (HENHMETAFILE picture = ::CloseEnhMetaFile(meta)) {
        Collected collected{&texts, 0, false};
        ::EnumEnhMetaFile(nullptr, picture, &CollectText, &collected, nullptr);
        ::DeleteEnhMetaFile(picture);
    }
    return texts;
}

std::vector<DrawnText> DrawnValueTexts(CPropTreeItem* item, HWND list, const RECT& rc)
{
    return DrawnValueTexts({ValuePlace{item, rc}}, list).front();
}

} // namespace mfc_utils::detail
