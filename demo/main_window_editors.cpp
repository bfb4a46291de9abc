/*
 * Puts four editor rows into the property tree and turns each commit into a visible effect: a new
 * font on the title, or a sentence on the status line. Build has to run first, because it stores
 * the row pointers, the title handle and the status callback that the rest relies on. Committed
 * tells the rows apart by pointer and records the sentence it reports. Tour then drives the
 * editors with sent mouse and key messages and compares that recorded sentence with the one
 * expected, so its checks depend on the starting values set in Build.
 */
#include "main_window_editors.h"

#include <mfc_utils/mfc_utils.h>
#include <commctrl.h>
#include <dlgs.h>

#include "gallery_page.h"
#include "tree_clicks.h"

namespace {

// One bit per layer, so that a set of layers fits in one item value: rivers and parcels together
// are 0x1 | 0x4 = 0x5.
constexpr PTREE_VALUE k_rivers = 0x1, k_roads = 0x2, k_parcels = 0x4, k_contours = 0x8;

// Hands back the item under its own type T, so that Build can go on to call setters such as
// SetRange or AddFlag.
template <class T>
T* add_row(CPropTree& tree, CPropTreeItem* parent, T* item, const wchar_t* label, const wchar_t* info)
{
    tree.InsertItem(item, parent, false);
    item->SetLabelText(label);
    item->SetInfoText(info);
    return item;
}

// Lists the layers in table order, whatever order they were switched on in. A value of 0x5 gives
// "rivers, parcels"; 0 gives "no layers".
std::wstring shown_value(CPropTreeItemFlags* row)
{
    std::wstring names;
    const struct { PTREE_VALUE bit; const wchar_t* name; } layers[] = {
        {k_rivers, L"rivers"}, {k_roads, L"roads"}, {k_parcels, L"parcels"}, {k_contours, L"contours"}};
    for (const auto& layer : layers) {
        if (!(row->GetItemValue() & layer.bit))
            continue;
        names += names.empty() ? L"" : L", ";
        names += layer.name;
    }
    return names.empty() ? L"no layers" : names;
}

// Sent rather than posted, so the window has handled both messages on return. The key-up carries
// bits 30 and 31, as a real release does: the key was down and is now going up.
void press(HWND window, UINT key)
{
    ::SendMessageW(window, WM_KEYDOWN, key, 1);
    ::SendMessageW(window, WM_KEYUP, key, 0xC0000001);
}

} // namespace

MainWindowEditorRows::~MainWindowEditorRows()
{
    // Null until the font row is first committed; the font the title had before that is not ours
    // to delete.
    if (m_font)
        ::DeleteObject(m_font);
}

void MainWindowEditorRows::Build(CPropTree& tree, CPropTreeItem* map, HWND title, Status status)
{
    m_title = title;
    m_status = std::move(status);

    m_fontRow = add_row(tree, map, new CPropTreeItemFont, L"Label font", L"The font of the title. \x2026 opens the font dialog.");
    // Zeroed first, because a static that uses the system font answers WM_GETFONT with null and
    // GetObject then fills nothing in.
    LOGFONTW lf{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(title, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
    // The font row's value is the address of a LOGFONTW; Committed reads it back with the same
    // cast.
    m_fontRow->SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
    m_fontRow->SetShowSample(true);

    m_scaleRow = add_row(tree, map, new CPropTreeItemSpin, L"Scale (1:n)",
                         L"The map scale, from 1:500 to 1:250000 in steps of 500; Page Up and Down step by ten.");
    m_scaleRow->SetRange(500, 250000);
    m_scaleRow->SetStep(500);
    m_scaleRow->SetItemValue(25000);

    m_layersRow = add_row(tree, map, new CPropTreeItemFlags, L"Layers", L"The layers drawn. Space toggles one.");
    m_layersRow->AddFlag(L"Rivers", k_rivers);
    m_layersRow->AddFlag(L"Roads", k_roads);
    m_layersRow->AddFlag(L"Parcels", k_parcels);
    m_layersRow->AddFlag(L"Contours", k_contours);
    m_layersRow->SetItemValue(k_rivers | k_parcels);

    m_dateRow = add_row(tree, map, new CPropTreeItemDate, L"Survey date", L"When the survey was made; it may be unknown.");
    // Committed has a matching case: a null value stands for the unknown date.
    m_dateRow->SetAllowNone(true);
    SYSTEMTIME surveyed{};
    surveyed.wYear = 2026;
    surveyed.wMonth = 4;
    surveyed.wDay = 14;
    m_dateRow->SetItemValue(reinterpret_cast<PTREE_VALUE>(&surveyed));
}

bool MainWindowEditorRows::Committed(CPropTreeItem* item)
{
    std::wstring text;
    if (item == m_fontRow) {
        // The control does not take ownership of a font it is given. The new one is therefore set
        // before the old one is deleted, so the title never holds a deleted handle.
        const HFONT font = ::CreateFontIndirectW(reinterpret_cast<const LOGFONTW*>(m_fontRow->GetItemValue()));
        ::SendMessageW(m_title, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (m_font)
            ::DeleteObject(m_font);
        m_font = font;
        text = L"Title font changed.";
    } else if (item == m_scaleRow) {
        text = L"Map scale 1:" + std::to_wstring(m_scaleRow->GetItemValue()) + L".";
    } else if (item == m_layersRow) {
        text = L"Layers drawn: " + shown_value(m_layersRow) + L".";
    } else if (item == m_dateRow) {
        const auto* date = reinterpret_cast<const SYSTEMTIME*>(m_dateRow->GetItemValue());
        text = date ? L"Surveyed in " + std::to_wstring(date->wYear) + L"." : L"Survey date unknown.";
    } else {
        return false;
    }
    // Recorded before the callback runs, so StatusText already agrees with the sentence being
    // reported.
    m_lastStatus = text;
    m_status(text);
    return true;
}

std::wstring MainWindowEditorRows::StatusText() const { return m_lastStatus; }

bool MainWindowEditorRows::Tour(HWND window, CPropTree& tree, CPropTreeItemFile* source)
{
    // A failed check clears this but does not stop the tour, so the later pictures are still
    // taken.
    bool reacted = true;

    // The scale: two steps up with the keyboard, then Enter.
    click_value(tree, m_scaleRow);
    pump_for(200);
    press(m_scaleRow->GetSafeHwnd(), VK_UP);
    press(m_scaleRow->GetSafeHwnd(), VK_UP);
    pump_for(200);
    save_picture(window, L"main_window_spin");
    press(m_scaleRow->GetSafeHwnd(), VK_RETURN);
    // Two steps of 500 from the initial 25000. No messages are pumped after Enter, so the commit
    // has to reach Committed during the key press itself.
    reacted &= m_lastStatus == L"Map scale 1:26000.";

    // The data source: its edit box and button, left with Escape.
    click_value(tree, source);
    pump_for(200);
    save_picture(window, L"main_window_file");
    press(source->GetSafeHwnd(), VK_ESCAPE);

    // The layers: roads switched on from the keyboard.
    click_value(tree, m_layersRow);
    pump_for(200);
    press(m_layersRow->GetSafeHwnd(), VK_DOWN);
    // Down has moved from Rivers to Roads, so Space adds 0x2 to the initial 0x5; 0x7 is the three
    // layers expected below.
    press(m_layersRow->GetSafeHwnd(), VK_SPACE);
    pump_for(200);
    save_picture(window, L"main_window_flags");
    press(m_layersRow->GetSafeHwnd(), VK_RETURN);
    reacted &= m_lastStatus == L"Layers drawn: rivers, roads, parcels.";

    // The survey date: the calendar dropped down from its button, then a later year.
    click_value(tree, m_dateRow);
    pump_for(200);
    // For this row the window is the date picker itself, which is why the DTM_ messages can go
    // straight to it.
    const HWND picker = m_dateRow->GetSafeHwnd();
    RECT r{};
    ::GetClientRect(picker, &r);
    ::SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 6, r.bottom / 2));
    ::SendMessageW(picker, WM_LBUTTONUP, 0, MAKELPARAM(r.right - 6, r.bottom / 2));
    pump_for(300);
    save_picture(window, L"main_window_date");
    ::SendMessageW(picker, DTM_CLOSEMONTHCAL, 0, 0);
    SYSTEMTIME later{};
    later.wYear = 2027;
    later.wMonth = 5;
    later.wDay = 3;
    ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&later));
    ::SetFocus(picker);
    press(picker, VK_RETURN);
    reacted &= m_lastStatus == L"Surveyed in 2027.";

    // The label font: its button, then the font dialog with a larger size picked.
    click_value(tree, m_fontRow);
    pump_for(200);
    save_picture(window, L"main_window_font");
    const HWND button = m_fontRow->GetSafeHwnd();
    // The click is passed as a callable because it does not return while the dialog it opens is
    // running; the second callable sets the size box and presses OK to end it.
    capture_modal(L"main_window_font_dialog", [&] { ::SendMessageW(button, BM_CLICK, 0, 0); },
                  [](HWND dialog) {
                      ::SetDlgItemTextW(dialog, cmb3, L"16");
                      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                     reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
                  });
    pump_for(200);
    reacted &= m_lastStatus == L"Title font changed.";
    return reacted;
}
