// The wizard run modally and driven from inside its loop: every transition, the Next
// caption, Back enabling, vetoes, the ways it ends, the pages' requests, the wait cursor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <mfc_utils/mfc_utils.h>

#include "modal_driver.h"
#include "translation_override.h"
#include "wizard_test_ids.h"

namespace {

using Log = std::vector<std::string>;
using test_support::ModalDriver;

const wchar_t* const k_next = L"&Next >";  // the template's caption

class TestPage : public mfc_utils::CWizardBasePage {
public:
    TestPage(int index, Log& log) : m_log(log), m_name(std::to_string(index)) {}
    ~TestPage() override { m_log.push_back("delete " + m_name); }
    unsigned int template_id() override { return templateId; }

    unsigned int templateId = IDD_TEST_PAGE;
    bool vetoNext = false;
    bool vetoBack = false;
    bool throwOnNext = false;
    bool disableNextOnActivate = false;
    const wchar_t* nextTextOnActivate = nullptr;
    unsigned int topic = 0;
    int created = 0;
    std::wstring summarySeen;
    HCURSOR cursorInNext = nullptr;

    HWND item(int id) const { return ::GetDlgItem(m_hWnd, id); }

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override
    {
        ++created;
        return CWizardBasePage::OnInitDialog();
    }
    // The page's check box decides whether Next may be pressed.
    afx_msg void OnCheck() { enable_wizard_next(IsDlgButtonChecked(IDC_PAGE_CHECK) == BST_CHECKED); }

private:
    void on_activate() override
    {
        m_log.push_back("activate " + m_name);
        summarySeen = wizard_summary();
        if (disableNextOnActivate)
            enable_wizard_next(false);
        if (nextTextOnActivate != nullptr)
            ::SetDlgItemTextW(::GetParent(m_hWnd), IDC_NEXT, nextTextOnActivate);
    }
    bool on_next() override
    {
        m_log.push_back("next " + m_name);
        cursorInNext = ::GetCursor();
        if (throwOnNext)
            throw std::runtime_error("page failed");
        return !vetoNext;
    }
    bool on_back() override
    {
        m_log.push_back("back " + m_name);
        return !vetoBack;
    }
    unsigned int help_topic_id() const override { return topic; }

    Log& m_log;
    std::string m_name;
};

BEGIN_MESSAGE_MAP(TestPage, mfc_utils::CWizardBasePage)
    ON_BN_CLICKED(IDC_PAGE_CHECK, &TestPage::OnCheck)
END_MESSAGE_MAP()

class TestWizard : public mfc_utils::CWizardBaseDlg {
public:
    TestWizard(int pageCount, Log& log) : CWizardBaseDlg(IDD_TEST_WIZARD, nullptr), m_log(log)
    {
        set_ids(IDC_BACK, IDC_NEXT, IDC_PAGES);
        for (int index = 0; index < pageCount; ++index) {
            pages.push_back(new TestPage(index, log));
            add_page(pages.back());
        }
    }

    std::vector<TestPage*> pages;  // owned by the wizard
    bool vetoFinish = false;
    std::wstring summaryText = L"3 layers, 2 tables";

    HWND item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    std::wstring next_text() const
    {
        wchar_t text[64] = L"";
        ::GetWindowTextW(item(IDC_NEXT), text, 64);
        return text;
    }
    bool back_enabled() const { return ::IsWindowEnabled(item(IDC_BACK)) != FALSE; }
    bool next_enabled() const { return ::IsWindowEnabled(item(IDC_NEXT)) != FALSE; }
    // The one page that is shown and enabled while all others are hidden and disabled,
    // or -1.
    int shown_page() const
    {
        int shown = -1;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const HWND page = pages[i]->m_hWnd;
            const bool visible = page != nullptr && ::IsWindowVisible(page);
            const bool enabled = page != nullptr && ::IsWindowEnabled(page);
            if (visible != enabled || (visible && shown != -1))
                return -1;
            if (visible)
                shown = static_cast<int>(i);
        }
        return shown;
    }
    void press(int id) { ::SendMessageW(item(id), BM_CLICK, 0, 0); }
    // The command a disabled button could not send.
    void command(int id) { ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

protected:
    // An exception that leaves a step is recorded here, before the framework sees it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        try {
            return CWizardBaseDlg::OnCommand(wParam, lParam);
        } catch (const std::runtime_error& error) {
            m_log.push_back(std::string("caught ") + error.what());
            return TRUE;
        }
    }

    // Finishing ends the dialog the usual OK way, with its data saved.
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (pDX->m_bSaveAndValidate)
            m_log.push_back("save data");
    }

private:
    bool on_finish() override
    {
        m_log.push_back("finish");
        return !vetoFinish;
    }
    std::wstring summary() override { return summaryText; }

    Log& m_log;
};

// Runs the wizard modally with the steps; the result DoModal returned.
int run(TestWizard& wizard, std::vector<ModalDriver::Step> steps)
{
    ModalDriver driver(std::move(steps));
    const int result = driver.run([&] { return static_cast<int>(wizard.DoModal()); });
    EXPECT_FALSE(driver.ended_by_watchdog());
    return result;
}

struct State {
    int page;
    bool back;
    const wchar_t* next;
};

::testing::AssertionResult in_state(const TestWizard& wizard, const State& expected)
{
    const std::wstring nextText = wizard.next_text();
    const State actual{wizard.shown_page(), wizard.back_enabled(), nextText.c_str()};
    if (actual.page == expected.page && actual.back == expected.back && nextText == expected.next)
        return ::testing::AssertionSuccess();
    auto describe = [](const State& s) {
        const std::wstring next(s.next);
        return "page " + std::to_string(s.page) + (s.back ? ", Back enabled" : ", Back disabled") +
               ", Next \"" + std::string(next.begin(), next.end()) + "\"";
    };
    return ::testing::AssertionFailure() << "expected " << describe(expected) << ", got " << describe(actual);
}

// Forward to the last page and back to the first, each move checked, then through to
// the end; every page is created once and keeps its window and what the user typed.
TEST(Wizard, WalksForwardAndBackThroughThreePages)
{
    struct Move {
        int button;  // 0: none, the state at start
        State after;
    };
    const Move moves[] = {
        {0, {0, false, k_next}},
        {IDC_NEXT, {1, true, k_next}},
        {IDC_NEXT, {2, true, L"Finish"}},
        {IDC_BACK, {1, true, k_next}},
        {IDC_BACK, {0, false, k_next}},
        {IDC_NEXT, {1, true, k_next}},
        {IDC_NEXT, {2, true, L"Finish"}},
    };
    Log log;
    TestWizard wizard(3, log);
    HWND firstWindows[3] = {};  // each page's window when it was first shown
    std::vector<ModalDriver::Step> steps;
    for (const Move& move : moves) {
        steps.push_back([&, move](HWND) {
            if (move.button != 0)
                wizard.press(move.button);
            EXPECT_TRUE(in_state(wizard, move.after));
            HWND& first = firstWindows[move.after.page];
            if (first == nullptr)
                first = wizard.pages[move.after.page]->m_hWnd;
            EXPECT_EQ(first, wizard.pages[move.after.page]->m_hWnd);
            if (move.button == 0)
                ::SetWindowTextW(wizard.pages[0]->item(IDC_PAGE_EDIT), L"typed");
        });
    }
    steps.push_back([&](HWND) {
        wchar_t text[16] = L"";
        ::GetWindowTextW(wizard.pages[0]->item(IDC_PAGE_EDIT), text, 16);
        EXPECT_EQ(std::wstring(L"typed"), text);
        wizard.press(IDC_NEXT);
    });
    EXPECT_EQ(IDOK, run(wizard, steps));
    EXPECT_EQ((Log{"activate 0", "next 0", "activate 1", "next 1", "activate 2",
                   "back 2", "activate 1", "back 1", "activate 0",
                   "next 0", "activate 1", "next 1", "activate 2", "next 2", "finish", "save data"}),
              log);
    for (TestPage* page : wizard.pages) {
        EXPECT_EQ(1, page->created);
        EXPECT_EQ(nullptr, page->m_hWnd);  // the windows went with the wizard's
    }
}

// Every page lies inside the placeholder's client area, 2 pixels in, after it in the
// sibling order, as a child control of the wizard.
TEST(Wizard, PagesLieInThePlaceholder)
{
    Log log;
    TestWizard wizard(2, log);
    auto check_page = [&](int index) {
        const HWND placeholder = wizard.item(IDC_PAGES);
        RECT expected{};
        ::GetClientRect(placeholder, &expected);
        ::MapWindowPoints(placeholder, wizard.m_hWnd, reinterpret_cast<POINT*>(&expected), 2);
        ::InflateRect(&expected, -2, -2);
        const HWND page = wizard.pages[index]->m_hWnd;
        RECT actual{};
        ::GetWindowRect(page, &actual);
        ::MapWindowPoints(nullptr, wizard.m_hWnd, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_TRUE(::EqualRect(&expected, &actual)) << index;
        EXPECT_EQ(wizard.m_hWnd, ::GetParent(page));
        EXPECT_EQ(page, ::GetWindow(placeholder, GW_HWNDNEXT));
        EXPECT_EQ(DWORD(WS_CHILD | DS_CONTROL), wizard.pages[index]->GetStyle() & (WS_CHILD | DS_CONTROL));
        EXPECT_NE(0u, wizard.pages[index]->GetExStyle() & WS_EX_CONTROLPARENT);
    };
    EXPECT_EQ(IDCANCEL, run(wizard, {
        [&](HWND) {
            check_page(0);
            EXPECT_EQ(nullptr, wizard.pages[1]->m_hWnd);
            wizard.press(IDC_NEXT);
            // Painted by the time Next returns, not when the loop next goes idle.
            EXPECT_FALSE(::GetUpdateRect(wizard.pages[1]->m_hWnd, nullptr, FALSE));
        },
        [&](HWND) { check_page(1); wizard.press(IDCANCEL); },
    }));
}

// A veto leaves everything as it was: the same page, no new activation, the same buttons.
// So does a Back command on the first page, whose Back button is disabled.
TEST(Wizard, RefusedMovesKeepTheWizardWhereItIs)
{
    struct Case {
        const char* name;
        int startPage;             // reached with Next before the vetoed press
        std::function<void(TestWizard&)> veto;
        int button;
        State stays;
        Log hooks;                 // what the press asks
    } cases[] = {
        {"on_next of the first page", 0, [](TestWizard& w) { w.pages[0]->vetoNext = true; }, IDC_NEXT,
         {0, false, k_next}, {"next 0"}},
        {"on_back of the middle page", 1, [](TestWizard& w) { w.pages[1]->vetoBack = true; }, IDC_BACK,
         {1, true, k_next}, {"back 1"}},
        {"on_next of the last page", 2, [](TestWizard& w) { w.pages[2]->vetoNext = true; }, IDC_NEXT,
         {2, true, L"Finish"}, {"next 2"}},
        {"on_finish", 2, [](TestWizard& w) { w.vetoFinish = true; }, IDC_NEXT,
         {2, true, L"Finish"}, {"next 2", "finish"}},
        {"Enter vetoed by on_next", 1, [](TestWizard& w) { w.pages[1]->vetoNext = true; }, IDOK,
         {1, true, k_next}, {"next 1"}},
        {"Enter vetoed by on_finish", 0, [](TestWizard& w) { w.vetoFinish = true; }, IDOK,
         {0, false, k_next}, {"next 0", "finish"}},
        {"Back on the first page", 0, [](TestWizard&) {}, IDC_BACK, {0, false, k_next}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        TestWizard wizard(3, log);
        c.veto(wizard);
        EXPECT_EQ(IDCANCEL, run(wizard, {
            [&](HWND) {
                for (int i = 0; i < c.startPage; ++i)
                    wizard.press(IDC_NEXT);
                log.clear();
                wizard.command(c.button);
                EXPECT_TRUE(in_state(wizard, c.stays));
                EXPECT_EQ(c.hooks, log);
            },
            [&](HWND) { wizard.press(IDCANCEL); },
        }));
    }
}

// Only plain clicks move: the other notifications of the Back and Next buttons (a button
// with BS_NOTIFY reports focus changes and double clicks too) take the usual route.
TEST(Wizard, OnlyClicksOfBackAndNextMove)
{
    struct Case {
        const char* name;
        int button;
        WORD code;
    } cases[] = {
        {"Next gets the focus", IDC_NEXT, BN_SETFOCUS},
        {"Next loses the focus", IDC_NEXT, BN_KILLFOCUS},
        {"Next double-clicked", IDC_NEXT, BN_DOUBLECLICKED},
        {"Back double-clicked", IDC_BACK, BN_DOUBLECLICKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        TestWizard wizard(3, log);
        EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) {
            wizard.press(IDC_NEXT);
            log.clear();
            ::SendMessageW(wizard.m_hWnd, WM_COMMAND, MAKEWPARAM(c.button, c.code),
                           reinterpret_cast<LPARAM>(wizard.item(c.button)));
            EXPECT_TRUE(in_state(wizard, {1, true, k_next}));
            EXPECT_EQ(Log{}, log);
            wizard.press(IDCANCEL);
        }}));
    }
}

// How the wizard ends: Enter finishes from any page once the page and the wizard agree;
// Cancel asks nobody, whether it comes from the wizard, from a page's button or Esc.
TEST(Wizard, EndsWithOkFromAnyPageAndCancelsWithoutAsking)
{
    struct Case {
        const char* name;
        int startPage;
        std::function<void(TestWizard&)> end;
        int result;
        Log hooks;
    } cases[] = {
        {"Enter on the first page", 0, [](TestWizard& w) { w.command(IDOK); }, IDOK,
         {"next 0", "finish", "save data"}},
        {"Enter on the middle page", 1, [](TestWizard& w) { w.command(IDOK); }, IDOK,
         {"next 1", "finish", "save data"}},
        {"the wizard's Cancel", 1, [](TestWizard& w) { w.press(IDCANCEL); }, IDCANCEL, {}},
        {"a page's Cancel button", 1,
         [](TestWizard& w) { ::SendMessageW(w.pages[1]->item(IDCANCEL), BM_CLICK, 0, 0); }, IDCANCEL, {}},
        {"Esc in a page", 2,
         [](TestWizard& w) {
             ::SetFocus(w.pages[2]->item(IDC_PAGE_EDIT));
             test_support::post_key(w.m_hWnd, VK_ESCAPE);
         },
         IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        TestWizard wizard(3, log);
        EXPECT_EQ(c.result, run(wizard, {[&](HWND) {
            for (int i = 0; i < c.startPage; ++i)
                wizard.press(IDC_NEXT);
            log.clear();
            c.end(wizard);
        }}));
        EXPECT_EQ(c.hooks, log);
    }
}

// A wizard may ask before it cancels; when it stays open after a page's Cancel button,
// that page is still there.
TEST(Wizard, APageStaysWhenTheWizardRefusesToCancel)
{
    struct RefusingWizard : TestWizard {
        using TestWizard::TestWizard;
        void OnCancel() override { ++refused; }
        int refused = 0;
    };
    Log log;
    RefusingWizard wizard(2, log);
    EXPECT_EQ(IDABORT, run(wizard, {
        [&](HWND) { ::SendMessageW(wizard.pages[0]->item(IDCANCEL), BM_CLICK, 0, 0); },
        [&](HWND) {
            EXPECT_EQ(1, wizard.refused);
            EXPECT_TRUE(in_state(wizard, {0, false, k_next}));
            wizard.EndDialog(IDABORT);
        },
    }));
}

// One page: Next keeps the template's caption and finishes; a custom finish caption
// shows on the last page of a longer wizard; the default one follows the library's
// resource module.
TEST(Wizard, FinishCaptions)
{
    {
        Log log;
        TestWizard wizard(1, log);
        EXPECT_EQ(IDOK, run(wizard, {[&](HWND) {
            EXPECT_TRUE(in_state(wizard, {0, false, k_next}));
            wizard.press(IDC_NEXT);
        }}));
        EXPECT_EQ((Log{"activate 0", "next 0", "finish", "save data"}), log);
    }
    {
        Log log;
        TestWizard wizard(2, log);
        wizard.finish_caption(L"&Export");
        EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) {
            wizard.press(IDC_NEXT);
            EXPECT_TRUE(in_state(wizard, {1, true, L"&Export"}));
            // A caption changed on the last page shows the next time the page is reached.
            wizard.finish_caption(L"&Go");
            EXPECT_EQ(std::wstring(L"&Export"), wizard.next_text());
            wizard.press(IDC_BACK);
            wizard.press(IDC_NEXT);
            EXPECT_TRUE(in_state(wizard, {1, true, L"&Go"}));
            wizard.press(IDCANCEL);
        }}));
    }
    {
        Log log;
        std::unique_ptr<TestWizard> wizard;
        {
            translation_override french;
            wizard = std::make_unique<TestWizard>(2, log);
        }
        EXPECT_EQ(IDCANCEL, run(*wizard, {[&](HWND) {
            wizard->press(IDC_NEXT);
            EXPECT_TRUE(in_state(*wizard, {1, true, L"Terminer"}));
            wizard->press(IDCANCEL);
        }}));
    }
}

// The Next caption is set before on_activate going forward and after it going back, so a
// page that changes it in on_activate keeps its text after Next but not after Back. The
// caption Back restores is the template's, read before the first page changed it.
TEST(Wizard, NextCaptionAndOnActivateOrder)
{
    Log log;
    TestWizard wizard(3, log);
    wizard.pages[0]->nextTextOnActivate = L"&Start";
    wizard.pages[1]->nextTextOnActivate = L"&Check";
    EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) {
        EXPECT_EQ(std::wstring(L"&Start"), wizard.next_text());
        wizard.press(IDC_NEXT);
        EXPECT_EQ(std::wstring(L"&Check"), wizard.next_text());
        wizard.press(IDC_NEXT);
        wizard.press(IDC_BACK);
        EXPECT_EQ(std::wstring(k_next), wizard.next_text());
        wizard.press(IDCANCEL);
    }}));
}

// Only pages change Next's enabled state, and the state they leave stays for the pages
// that follow. Disabling Next while it has the focus hands the focus on.
TEST(Wizard, APageDisablesNextForTheFollowingPages)
{
    Log log;
    TestWizard wizard(3, log);
    wizard.pages[0]->disableNextOnActivate = true;
    EXPECT_EQ(IDCANCEL, run(wizard, {
        [&](HWND) {
            EXPECT_FALSE(wizard.next_enabled());
            ::SendMessageW(wizard.pages[0]->item(IDC_PAGE_CHECK), BM_CLICK, 0, 0);
            EXPECT_TRUE(wizard.next_enabled());
            ::SendMessageW(wizard.pages[0]->item(IDC_PAGE_CHECK), BM_CLICK, 0, 0);
            EXPECT_FALSE(wizard.next_enabled());
            // Forced on by a command: the next page finds Next as the first one left it.
            wizard.command(IDC_NEXT);
            EXPECT_TRUE(in_state(wizard, {1, true, k_next}));
            EXPECT_FALSE(wizard.next_enabled());
            ::SendMessageW(wizard.pages[1]->item(IDC_PAGE_CHECK), BM_CLICK, 0, 0);
            EXPECT_TRUE(wizard.next_enabled());
            // Back onto the first page, which disables Next again while it has the focus.
            ::SetFocus(wizard.item(IDC_NEXT));
            wizard.command(IDC_BACK);
            EXPECT_FALSE(wizard.next_enabled());
            EXPECT_NE(nullptr, ::GetFocus());
            EXPECT_NE(wizard.item(IDC_NEXT), ::GetFocus());
            wizard.press(IDCANCEL);
        },
    }));
}

// Back clicked onto the first page disables itself while it has the focus: the focus moves
// on (to Next) instead of being lost, so Enter and Space still reach a button.
TEST(Wizard, BackDisabledUnderTheFocusHandsItOn)
{
    Log log;
    TestWizard wizard(3, log);
    EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) {
        wizard.press(IDC_NEXT);
        wizard.press(IDC_BACK);  // a click takes the focus
        EXPECT_TRUE(in_state(wizard, {0, false, k_next}));
        EXPECT_EQ(wizard.item(IDC_NEXT), ::GetFocus());
        wizard.press(IDCANCEL);
    }}));
}

// Pages reach the wizard's summary; the wizard reports the current page's help topic.
TEST(Wizard, SummaryAndHelpTopic)
{
    Log log;
    TestWizard wizard(3, log);
    for (int i = 0; i < 3; ++i)
        wizard.pages[i]->topic = 100 + i;
    EXPECT_EQ(0u, wizard.help_topic_id());  // no current page before the dialog runs
    EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) {
        EXPECT_EQ(100u, wizard.help_topic_id());
        wizard.press(IDC_NEXT);
        EXPECT_EQ(101u, wizard.help_topic_id());
        wizard.summaryText = L"ready";
        wizard.press(IDC_NEXT);
        EXPECT_EQ(102u, wizard.help_topic_id());
        wizard.press(IDCANCEL);
    }}));
    EXPECT_EQ(std::wstring(L"3 layers, 2 tables"), wizard.pages[0]->summarySeen);
    EXPECT_EQ(std::wstring(L"ready"), wizard.pages[2]->summarySeen);
}

// A page whose container is no wizard gets an empty summary and changes no button; its
// Cancel still posts the cancel command to the container and hides the page.
TEST(Wizard, APageOutsideAWizard)
{
    struct LonePage : TestPage {
        using TestPage::TestPage;
        using TestPage::wizard_summary;
        using TestPage::enable_wizard_next;
        void cancel() { OnCancel(); }
    };
    Log log;
    LonePage page(0, log);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                              nullptr, nullptr));
    ASSERT_TRUE(page.Create(IDD_TEST_PAGE, &host));
    page.ShowWindow(SW_SHOW);
    EXPECT_EQ(std::wstring(), page.wizard_summary());
    page.enable_wizard_next(false);
    page.cancel();
    EXPECT_FALSE(::IsWindowVisible(page.m_hWnd));
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, host.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(WPARAM(IDCANCEL), msg.wParam);
    EXPECT_EQ(LPARAM(0), msg.lParam);
}

// The application's wait cursor covers each whole step, also when the page's hook
// throws; the wizard stays usable afterwards.
TEST(Wizard, WaitCursorCoversEachStepAndSurvivesAnException)
{
    struct WaitLoggingApp : CWinApp {
        explicit WaitLoggingApp(Log& log) : log(log) {}
        void DoWaitCursor(int nCode) override
        {
            log.push_back("wait " + std::to_string(nCode));
            CWinApp::DoWaitCursor(nCode);
        }
        Log& log;
    };
    Log log;
    WaitLoggingApp app(log);
    TestWizard wizard(2, log);
    wizard.pages[0]->throwOnNext = true;
    const HCURSOR waitCursor = ::LoadCursorW(nullptr, IDC_WAIT);
    EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        log.clear();
        wizard.press(IDC_NEXT);
        EXPECT_EQ((Log{"wait 1", "next 0", "wait -1", "caught page failed"}), log);
        EXPECT_EQ(waitCursor, wizard.pages[0]->cursorInNext);
        EXPECT_NE(waitCursor, ::GetCursor());
        EXPECT_TRUE(in_state(wizard, {0, false, k_next}));

        wizard.pages[0]->throwOnNext = false;
        log.clear();
        wizard.press(IDC_NEXT);
        wizard.press(IDC_BACK);
        EXPECT_EQ((Log{"wait 1", "next 0", "activate 1", "wait -1", "wait 1", "back 1", "activate 0", "wait -1"}),
                  log);
        wizard.press(IDCANCEL);
    }}));
}

// A page whose template is missing has no window: the wizard moves onto it and away from
// it all the same, and the other pages are unharmed.
TEST(Wizard, APageThatCannotBeCreatedIsPassedOver)
{
    Log log;
    TestWizard wizard(3, log);
    wizard.pages[1]->templateId = IDD_TEST_NO_SUCH_TEMPLATE;
    EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) {
        log.clear();
        wizard.press(IDC_NEXT);
        EXPECT_EQ(nullptr, wizard.pages[1]->m_hWnd);
        EXPECT_FALSE(::IsWindowVisible(wizard.pages[0]->m_hWnd));
        wizard.press(IDC_NEXT);
        EXPECT_TRUE(in_state(wizard, {2, true, L"Finish"}));
        wizard.press(IDC_BACK);
        wizard.press(IDC_BACK);
        EXPECT_TRUE(in_state(wizard, {0, false, k_next}));
        EXPECT_EQ((Log{"next 0", "activate 1", "next 1", "activate 2", "back 2", "activate 1", "back 1",
                       "activate 0"}),
                  log);
        wizard.press(IDCANCEL);
    }}));
}

// Pages are deleted with the wizard object, first to last.
TEST(Wizard, OwnsItsPages)
{
    Log log;
    {
        TestWizard wizard(3, log);
        EXPECT_EQ(IDCANCEL, run(wizard, {[&](HWND) { wizard.press(IDCANCEL); }}));
        log.clear();
    }
    EXPECT_EQ((Log{"delete 0", "delete 1", "delete 2"}), log);
}

} // namespace
