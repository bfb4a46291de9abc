// The font row: the font copied in, drawn as "Face, 10 pt, Bold Italic" (with the face in
// its own font on request), the "..." button that opens the font dialog, intercepted here
// and once really driven, and the ends of an edit.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_font.h>

#include <commdlg.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "creation_log.h"
#include "editor_support.h"
#include "import_patch.h"
#include "modal_driver.h"
#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

const HMODULE k_library = GetModuleHandleW(L"mfc_utils.dll");

LOGFONTW font(const wchar_t* face, LONG height, LONG weight = FW_NORMAL, BYTE italic = FALSE)
{
    LOGFONTW lf{};
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    return lf;
}

CPropTreeItemFont* add_font(TreeHost& host, const LOGFONTW& lf)
{
    auto* item = host.add(new CPropTreeItemFont);
    item->SetLabelText(L"Label font");
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
    return item;
}

const LOGFONTW& value_of(CPropTreeItemFont& item)
{
    return *reinterpret_cast<const LOGFONTW*>(item.GetItemValue());
}

struct FontCall {
    CHOOSEFONTW cf;
    LOGFONTW given;
    bool parentEnabled;
};

struct FakeFontDialog {
    BOOL answer = TRUE;
    LOGFONTW picked = font(L"Courier New", -16, FW_BOLD);
    COLORREF colour = RGB(0, 0, 255);
    std::vector<FontCall> calls;
    HWND parent = nullptr;
};
FakeFontDialog* g_fake = nullptr;

BOOL WINAPI fake_choose_font(CHOOSEFONTW* cf)
{
    g_fake->calls.push_back({*cf, *cf->lpLogFont, IsWindowEnabled(g_fake->parent) != FALSE});
    if (!g_fake->answer)
        return FALSE;
    *cf->lpLogFont = g_fake->picked;
    cf->rgbColors = g_fake->colour;
    return TRUE;
}

class FontDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake.parent = host.parent.hwnd();
        g_fake = &fake;
    }
    void TearDown() override { g_fake = nullptr; }

    TreeHost host;
    FakeFontDialog fake;
    const test_support::ImportPatch patch = test_support::patch_import(
        k_library, "comdlg32.dll", "ChooseFontW", reinterpret_cast<void*>(&fake_choose_font));
};

} // namespace

TEST(FontItemValue, CopiedInAndDrawnAsFacePointsAndStyle)
{
    const struct { const char* name; LOGFONTW lf; const wchar_t* shown; } cases[] = {
        {"bold italic", font(L"Arial", -13, FW_BOLD, TRUE), L"Arial, 10 pt, Bold Italic"},
        {"regular", font(L"Arial", -16), L"Arial, 12 pt"},
        {"bold", font(L"Tahoma", -11, FW_BOLD), L"Tahoma, 8 pt, Bold"},
        {"italic", font(L"Tahoma", -11, FW_NORMAL, TRUE), L"Tahoma, 8 pt, Italic"},
        {"heavy counts as bold", font(L"Tahoma", -11, FW_HEAVY), L"Tahoma, 8 pt, Bold"},
        {"a cell height", font(L"Tahoma", 16), L"Tahoma, 12 pt"},
        {"no height", font(L"Tahoma", 0, FW_BOLD), L"Tahoma, Bold"},
        {"no face", font(L"", -13, FW_BOLD), L"10 pt, Bold"},
        {"nothing", font(L"", 0), L""},
        {"the face alone", font(L"Tahoma", 0), L"Tahoma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        LOGFONTW given = c.lf;
        auto* item = add_font(host, given);
        given.lfHeight = 99;
        EXPECT_EQ(c.lf.lfHeight, value_of(*item).lfHeight) << "the item keeps its own copy";
        EXPECT_EQ(c.shown, propitems_test::accessible_value(host.list(), L"Label font"));
        item->SetShowSample(true);
        EXPECT_EQ(c.shown, propitems_test::accessible_value(host.list(), L"Label font")) << "with the sample";
    }

    // Null leaves the font; a face without its end is cut at the field's size.
    CPropTreeItemFont item;
    LOGFONTW lf = font(L"Arial", -13);
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
    item.SetItemValue(0);
    EXPECT_STREQ(L"Arial", value_of(item).lfFaceName);
    for (wchar_t& c : lf.lfFaceName)
        c = L'x';
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
    EXPECT_EQ(static_cast<size_t>(LF_FACESIZE - 1), std::wcslen(value_of(item).lfFaceName));
}

TEST(FontItemDrawing, PlainTextOrTheFaceInItsOwnFont)
{
    TreeHost host;
    auto* item = add_font(host, font(L"Courier New", -13, FW_BOLD));
    Canvas plain(300, 30);
    item->DrawAttribute(&plain.dc, CRect(10, 5, 290, 25));
    Canvas expected(300, 30);
    expected.text(L"Courier New, 10 pt, Bold", CRect(10, 5, 290, 25), CPropTree::GetBoldFont(), RGB(0, 0, 0));
    EXPECT_EQ("", propitems_test::first_difference(plain, expected, CRect(0, 0, 300, 30)));

    // With the sample the face is drawn in the font itself, the rest as before.
    item->SetShowSample(true);
    Canvas sample(300, 30);
    item->DrawAttribute(&sample.dc, CRect(10, 5, 290, 25));
    LOGFONTW lf = font(L"Courier New", 0, FW_BOLD);
    LOGFONTW bold{};
    GetObjectW(CPropTree::GetBoldFont()->GetSafeHandle(), sizeof(bold), &bold);
    lf.lfHeight = bold.lfHeight;
    CFont courier;
    courier.CreateFontIndirect(&lf);
    Canvas face(300, 30);
    face.text(L"Courier New,", CRect(10, 5, 290, 25), &courier, RGB(0, 0, 0));
    CRect faceWidth(10, 5, 290, 25);
    CFont* old = face.dc.SelectObject(&courier);
    face.dc.DrawText(L"Courier New, ", &faceWidth, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT);
    face.dc.SelectObject(old);
    face.text(L"10 pt, Bold", CRect(faceWidth.right, 5, 290, 25), CPropTree::GetBoldFont(), RGB(0, 0, 0));
    EXPECT_EQ("", propitems_test::first_difference(sample, face, CRect(0, 0, 300, 30)));
    EXPECT_NE("", propitems_test::first_difference(sample, plain, CRect(0, 0, 300, 30)));
}

TEST(FontItemEditor, TheButtonAtTheRightEndOfTheValue)
{
    TreeHost host;
    test_support::CreationLog log;
    auto* item = add_font(host, font(L"Arial", -13));
    item->Activate();
    const HWND button = item->GetSafeHwnd();
    ASSERT_NE(nullptr, button);
    const auto* created = log.find(host.list(), static_cast<int>(item->GetCtrlID()));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(0, _wcsicmp(L"Button", created->className.c_str()));
    EXPECT_EQ(static_cast<LONG>(BS_PUSHBUTTON), static_cast<LONG>(created->style & BS_TYPEMASK));
    EXPECT_EQ(std::wstring(1, L'\x2026'), propitems_test::text_of(button));
    const CRect value = first_value_rect();
    EXPECT_EQ(CRect(value.right - value.Height(), value.top, value.right, value.bottom),
              CRect(propitems_test::rect_in(button, host.list())));
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_EQ(button, GetFocus());
}

TEST_F(FontDialogTest, TheDialogStartsFromTheFontAndAPickCommitsOnce)
{
    const struct { const char* name; bool withColour; DWORD flags; } modes[] = {
        {"font alone", false, CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS},
        {"with colour", true, CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_EFFECTS},
    };
    const struct {
        const char* name;
        std::function<void(HWND)> open;
    } ways[] = {
        {"the button clicked", [](HWND b) { SendMessageW(b, BM_CLICK, 0, 0); }},
        {"Enter", [](HWND b) { propitems_test::press(b, VK_RETURN); }},
    };
    for (const auto& m : modes) {
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(m.name) + ", " + w.name);
            TreeHost local;
            fake.parent = local.parent.hwnd();
            fake.calls.clear();
            auto* item = add_font(local, font(L"Arial", -13, FW_NORMAL, TRUE));
            item->SetWithColor(m.withColour);
            item->SetColor(RGB(10, 20, 30));
            item->Activate();
            w.open(item->GetSafeHwnd());
            TreeHost::pump();

            ASSERT_EQ(1u, fake.calls.size());
            const FontCall& call = fake.calls[0];
            EXPECT_EQ(sizeof(CHOOSEFONTW), call.cf.lStructSize);
            EXPECT_EQ(item->GetSafeHwnd(), call.cf.hwndOwner);
            EXPECT_EQ(m.flags, call.cf.Flags);
            EXPECT_EQ(RGB(10, 20, 30), call.cf.rgbColors);
            EXPECT_STREQ(L"Arial", call.given.lfFaceName);
            EXPECT_EQ(-13, call.given.lfHeight);
            EXPECT_EQ(TRUE, call.given.lfItalic);
            EXPECT_FALSE(call.parentEnabled);

            EXPECT_TRUE(IsWindowEnabled(local.parent.hwnd()));
            EXPECT_STREQ(L"Courier New", value_of(*item).lfFaceName);
            EXPECT_EQ(-16, value_of(*item).lfHeight);
            EXPECT_EQ(m.withColour ? RGB(0, 0, 255) : RGB(10, 20, 30), item->GetColor());
            EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, local.notifications()));
            EXPECT_FALSE(IsWindowVisible(item->GetSafeHwnd()));
            EXPECT_EQ(local.list(), GetFocus());
            EXPECT_EQ(L"Courier New, 12 pt, Bold", propitems_test::accessible_value(local.list(), L"Label font"));
        }
    }
}

TEST_F(FontDialogTest, NoCommitWithoutAChange)
{
    const struct {
        const char* name;
        BOOL answer;
        bool samePick;
        std::function<void(TreeHost&, HWND)> end;  // after the dialog, while the button is open
        bool openAfterDialog;
    } cases[] = {
        {"cancelled, then Escape", FALSE, false, [](TreeHost&, HWND b) { propitems_test::press(b, VK_ESCAPE); }, true},
        {"cancelled, then the focus lost", FALSE, false, [](TreeHost& h, HWND) { SetFocus(h.list()); }, true},
        {"cancelled, then Tab", FALSE, false, [](TreeHost&, HWND b) { propitems_test::press(b, VK_TAB); }, true},
        {"the same font picked", TRUE, true, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost local;
        fake.parent = local.parent.hwnd();
        fake.answer = c.answer;
        const LOGFONTW start = font(L"Arial", -13);
        fake.picked = c.samePick ? start : font(L"Courier New", -16);
        auto* item = add_font(local, start);
        item->Activate();
        const HWND button = item->GetSafeHwnd();
        SendMessageW(button, BM_CLICK, 0, 0);
        TreeHost::pump();
        EXPECT_EQ(c.openAfterDialog, IsWindowVisible(button) != FALSE);
        if (c.openAfterDialog) {
            EXPECT_EQ(button, GetFocus()) << "the edit goes on";
            c.end(local, button);
        }
        TreeHost::pump();
        EXPECT_FALSE(IsWindowVisible(button));
        EXPECT_FALSE(item->IsActivated());
        EXPECT_EQ(0u, propitems_test::commits_of(local.notifications(), item));
        EXPECT_STREQ(L"Arial", value_of(*item).lfFaceName);
    }
}

TEST(FontItemDialog, TheRealFontDialogOpensAndIsDismissed)
{
    const int buttons[] = {IDCANCEL, IDOK};
    for (const int button : buttons) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        TreeHost host;
        auto* item = add_font(host, font(L"Tahoma", -13, FW_BOLD));
        item->Activate();
        const HWND editor = item->GetSafeHwnd();
        bool parentEnabled = true;
        std::wstring shownFace;
        test_support::ModalDriver driver({[&](HWND dialog) {
            parentEnabled = IsWindowEnabled(host.parent.hwnd()) != FALSE;
            wchar_t face[LF_FACESIZE] = {};
            GetDlgItemTextW(dialog, cmb1, face, LF_FACESIZE);
            shownFace = face;
            test_support::click_button(dialog, button);
        }});
        driver.run([&] {
            SendMessageW(editor, BM_CLICK, 0, 0);
            return 0;
        });
        TreeHost::pump();

        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_EQ(1u, driver.steps_run());
        EXPECT_FALSE(parentEnabled);
        EXPECT_EQ(L"Tahoma", shownFace) << "the dialog starts from the row's font";
        EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
        EXPECT_STREQ(L"Tahoma", value_of(*item).lfFaceName);
        EXPECT_EQ(button == IDCANCEL, IsWindowVisible(editor) != FALSE) << "a cancel leaves the editor open";
        // OK on the font it started from picks nothing new.
        EXPECT_EQ(0u, propitems_test::commits_of(host.notifications(), item));
    }
}
