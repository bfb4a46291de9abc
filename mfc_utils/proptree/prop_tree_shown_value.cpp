#include "prop_tree_shown_value.h"

#include <cstring>

#include <mfc_utils/proptree/prop_tree.h>

namespace {

// Marks the start of each row's records in the one metafile every row is drawn into.
const char kRowMark[] = "property-tree-row";

struct Collected {
    std::vector<std::wstring>* texts;
    size_t row;
    bool started;
};

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param)
{
    auto* out = reinterpret_cast<Collected*>(param);
    if (record->iType == EMR_GDICOMMENT) {
        const auto* comment = reinterpret_cast<const EMRGDICOMMENT*>(record);
        if (comment->cbData == sizeof(kRowMark) && std::memcmp(comment->Data, kRowMark, sizeof(kRowMark)) == 0) {
            out->row += out->started ? 1 : 0;
            out->started = true;
        }
    } else if (record->iType == EMR_EXTTEXTOUTW && out->started && out->row < out->texts->size()) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                              text->emrtext.offString);
        std::wstring& into = (*out->texts)[out->row];
        if (!into.empty() && text->emrtext.nChars)
            into.push_back(L' ');
        into.append(chars, text->emrtext.nChars);
    }
    return 1;
}

} // namespace

namespace mfc_utils::detail {

std::vector<std::wstring> ShownValues(CPropTree* tree, const std::vector<CPropTreeItem*>& items, HWND list)
{
    std::vector<std::wstring> texts(items.size());
    if (items.empty())
        return texts;
    RECT client{};
    ::GetClientRect(list, &client);
    const long left = tree->GetColumn() + 5;
    const long right = client.right > left ? client.right : tree->GetColumn() + 200;
    HDC screen = ::GetDC(list);
    HDC meta = ::CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ::ReleaseDC(list, screen);
    if (!meta)
        return texts;
    {
        CDC dc;
        dc.Attach(meta);
        for (CPropTreeItem* item : items) {
            ::GdiComment(meta, sizeof(kRowMark), reinterpret_cast<const BYTE*>(kRowMark));
            if (item->IsRootLevel())
                continue;
            // Each row starts from the same state of the device context.
            const int saved = ::SaveDC(meta);
            item->DrawAttribute(&dc, RECT{left, 0, right, item->GetHeight() - 1});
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

std::wstring ShownValue(CPropTree* tree, CPropTreeItem* item, HWND list)
{
    return ShownValues(tree, {item}, list).front();
}

} // namespace mfc_utils::detail
