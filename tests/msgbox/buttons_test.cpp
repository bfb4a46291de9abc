// Button sets, default buttons and the command identifiers with which the box ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_session.h"

namespace {

struct ButtonSetCase {
    UINT type;
    std::vector<int> ids;                 // left to right
    std::vector<std::wstring> labels;
    int defaultId;
};

const std::vector<ButtonSetCase> kButtonSets = {
    {MB_OK, {IDOK}, {L"OK"}, IDOK},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, {L"OK", L"Cancel"}, IDOK},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {L"Abort", L"Retry", L"Ignore"}, IDABORT},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {L"Yes", L"No", L"Cancel"}, IDYES},
    {MB_YESNO, {IDYES, IDNO}, {L"Yes", L"No"}, IDYES},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {L"Retry", L"Cancel"}, IDRETRY},
    {MB_OK | MB_HELP, {IDOK, IDHELP}, {L"OK", L"Help"}, IDOK},
    {MB_OKCANCEL | MB_HELP, {IDOK, IDCANCEL, IDHELP}, {L"OK", L"Cancel", L"Help"}, IDOK},
    {MB_ABORTRETRYIGNORE | MB_HELP, {IDABORT, IDRETRY, IDIGNORE, IDHELP},
     {L"Abort", L"Retry", L"Ignore", L"Help"}, IDABORT},
    {MB_YESNOCANCEL | MB_HELP, {IDYES, IDNO, IDCANCEL, IDHELP}, {L"Yes", L"No", L"Cancel", L"Help"}, IDYES},
    {MB_YESNO | MB_HELP, {IDYES, IDNO, IDHELP}, {L"Yes", L"No", L"Help"}, IDYES},
    {MB_RETRYCANCEL | MB_HELP, {IDRETRY, IDCANCEL, IDHELP}, {L"Retry", L"Cancel", L"Help"}, IDRETRY},
    // Default button bits, including indexes beyond the last button and unused values.
    {MB_OK | MB_DEFBUTTON2, {IDOK}, {L"OK"}, IDOK},
    {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, {L"OK", L"Cancel"}, IDCANCEL},
    {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, {L"Yes", L"No", L"Cancel"}, IDCANCEL},
    {MB_OKCANCEL | MB_HELP | MB_DEFBUTTON3, {IDOK, IDCANCEL, IDHELP}, {L"OK", L"Cancel", L"Help"}, IDHELP},
    {MB_ABORTRETRYIGNORE | MB_HELP | MB_DEFBUTTON4, {IDABORT, IDRETRY, IDIGNORE, IDHELP},
     {L"Abort", L"Retry", L"Ignore", L"Help"}, IDHELP},
    {MB_YESNO | MB_HELP | MB_DEFBUTTON4, {IDYES, IDNO, IDHELP}, {L"Yes", L"No", L"Help"}, IDYES},
    {MB_RETRYCANCEL | 0x400, {IDRETRY, IDCANCEL}, {L"Retry", L"Cancel"}, IDRETRY},
    {MB_YESNO | 0xF00, {IDYES, IDNO}, {L"Yes", L"No"}, IDYES},
    // Sets 6 to 15 have no buttons of their own: OK stands in so that the box can close.
    {6, {IDOK}, {L"OK"}, IDOK},
    {9, {IDOK}, {L"OK"}, IDOK},
    {15 | MB_DEFBUTTON2, {IDOK}, {L"OK"}, IDOK},
    {7 | MB_HELP, {IDHELP}, {L"Help"}, IDHELP},
};

std::string trace_of(UINT type)
{
    char text[32];
    snprintf(text, sizeof text, "type 0x%X", type);
    return text;
}

} // namespace

// Labels, identifiers, left-to-right order, the default button (style, DM_GETDEFID,
// focus, first in the tab order) and the result of Enter, for every set.
TEST(MessageBoxButtons, SetsOrderAndDefaultButton)
{
    for (const ButtonSetCase& c : kButtonSets) {
        SCOPED_TRACE(trace_of(c.type));
        const BoxSession s = run_box(library_box(nullptr, L"Text", L"Caption", c.type), {press_key(VK_RETURN)});
        ASSERT_FALSE(s.watchdog);
        EXPECT_EQ(c.ids, s.view.button_ids());
        EXPECT_EQ(c.labels, s.view.button_labels());
        EXPECT_EQ(c.defaultId, s.view.defaultId);
        EXPECT_EQ(c.defaultId, s.view.focusId);
        int defStyled = 0;
        for (const auto& b : s.view.buttons) {
            EXPECT_TRUE(b.style & WS_TABSTOP);
            if ((b.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                defStyled = b.id;
            else
                EXPECT_EQ(static_cast<DWORD>(BS_PUSHBUTTON), b.style & BS_TYPEMASK);
        }
        EXPECT_EQ(c.defaultId, defStyled);
        // The default button is created first: it leads the other buttons in the z order.
        for (const auto& child : s.view.children) {
            if (child.className == L"Button") {
                EXPECT_EQ(c.defaultId, child.id);
                break;
            }
        }
        EXPECT_EQ(c.defaultId, s.result) << "Enter presses the default button";
    }
}

// Each button ends the box with its own identifier; Help shows no help and closes too.
TEST(MessageBoxButtons, EveryButtonReturnsItsIdentifier)
{
    for (const ButtonSetCase& c : kButtonSets) {
        for (int id : c.ids) {
            SCOPED_TRACE(trace_of(c.type) + ", button " + std::to_string(id));
            const BoxSession s = run_box(library_box(nullptr, L"Text", L"", c.type), {click(id)});
            EXPECT_FALSE(s.watchdog);
            EXPECT_EQ(id, s.result);
        }
    }
}

namespace {

struct CancelCase {
    UINT type;
    bool mayCancel;
    int fallbackButton;   // pressed when the box rightly stays open
};

const std::vector<CancelCase> kCancelCases = {
    {MB_OK, true, IDOK},
    {MB_OKCANCEL, true, IDOK},
    {MB_RETRYCANCEL, true, IDRETRY},
    {MB_YESNOCANCEL, true, IDYES},
    {MB_YESNO, false, IDNO},
    {MB_ABORTRETRYIGNORE, false, IDIGNORE},
    {MB_YESNO | MB_HELP, false, IDHELP},
    {12 | MB_HELP, false, IDHELP},
    {12, true, IDOK},
};

struct CancelRoute {
    const char* name;
    test_support::ModalDriver::Step step;
};

} // namespace

// Esc, the IDCANCEL command and the window menu's Close end the box with IDCANCEL only
// when it has OK or Cancel; otherwise Close is grey and all three are ignored.
TEST(MessageBoxButtons, EscapeAndCloseOnlyWhereAllowed)
{
    const CancelRoute routes[] = {
        {"Esc key", press_key(VK_ESCAPE)},
        {"IDCANCEL command", post_command(IDCANCEL)},
        {"Close command", post_close()},
    };
    for (const CancelCase& c : kCancelCases) {
        for (const CancelRoute& route : routes) {
            SCOPED_TRACE(trace_of(c.type) + ", " + route.name);
            bool stillOpen = false;
            const BoxSession s = run_box(library_box(nullptr, L"Text", L"", c.type),
                                         {route.step, [&](HWND box) {
                                              stillOpen = IsWindowVisible(box) != FALSE;
                                              test_support::click_button(box, c.fallbackButton);
                                          }});
            EXPECT_FALSE(s.watchdog);
            EXPECT_EQ(!c.mayCancel, s.view.closeGreyed);
            if (c.mayCancel) {
                EXPECT_EQ(IDCANCEL, s.result);
                EXPECT_EQ(2u, s.stepsRun) << "the box stayed open";
            } else {
                EXPECT_TRUE(stillOpen);
                EXPECT_EQ(c.fallbackButton, s.result);
            }
        }
    }
}
