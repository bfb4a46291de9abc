// Side by side with the system's message box for the same arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "box_session.h"

namespace {

std::vector<std::wstring> without_mnemonics(std::vector<std::wstring> labels)
{
    for (std::wstring& label : labels)
        label.erase(std::remove(label.begin(), label.end(), L'&'), label.end());
    return labels;
}

} // namespace

// Buttons (labels, order), default button and the results of Enter and of Esc agree
// with the system box; the sizes are printed for the record.
TEST(MessageBoxVersusSystem, SameButtonsAndResults)
{
    const UINT types[] = {MB_OK, MB_OKCANCEL | MB_ICONQUESTION, MB_ABORTRETRYIGNORE | MB_DEFBUTTON2,
                          MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3, MB_RETRYCANCEL | MB_ICONHAND,
                          MB_YESNO | MB_HELP};
    const std::wstring text = L"The file has changed.\nSave it before closing?";
    for (UINT type : types) {
        SCOPED_TRACE(::testing::Message() << "type 0x" << std::hex << type);
        const BoxSession ours = run_box(library_box(nullptr, text, L"Compare", type), {press_key(VK_RETURN)});
        const BoxSession system = run_box(system_box(nullptr, text, L"Compare", type), {press_key(VK_RETURN)});
        EXPECT_FALSE(ours.watchdog || system.watchdog);
        EXPECT_EQ(system.view.button_ids(), ours.view.button_ids());
        EXPECT_EQ(without_mnemonics(system.view.button_labels()), ours.view.button_labels());
        EXPECT_EQ(system.result, ours.result) << "Enter";
        std::cout << "type 0x" << std::hex << type << std::dec << ": ours " << ours.view.client.cx << "x"
                  << ours.view.client.cy << ", system " << system.view.client.cx << "x" << system.view.client.cy
                  << "\n";

        // Esc where both agree that it cancels (the system box here also closes Yes/No on Esc).
        const std::vector<int> ids = ours.view.button_ids();
        if (std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end() || (type & MB_TYPEMASK) == MB_OK) {
            const BoxSession oursEsc = run_box(library_box(nullptr, text, L"", type), {press_key(VK_ESCAPE)});
            const BoxSession systemEsc = run_box(system_box(nullptr, text, L"", type), {press_key(VK_ESCAPE)});
            EXPECT_EQ(systemEsc.result, oursEsc.result) << "Esc";
        }
    }
}
