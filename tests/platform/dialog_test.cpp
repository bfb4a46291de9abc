// Dialogs: the modal loop and its owner, placement, the keys and the close box, data
// exchange, failures; modeless dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform_test_ids.h"
#include "platform_test_util.h"

using platform_test::Log;
using platform_test::OwnModuleState;

namespace {

// Runs dialogs on real windows and checks what they do to their owner, their controls and their
// result. DoModal blocks, so a test hands its inside work to the dialog as steps: OnInitDialog
// starts a timer, OnTimer runs one step per tick, and captured locals carry what a step saw out to
// the checks after DoModal. The handlers append to one log in call order, which the tests compare
// as a whole. A modal script has to bring its dialog to an end, or the watchdog timer does so with
// a result of its own.
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT_PTR kWatchdogTimer = 2;
// Differs from the -1 of a failed DoModal and from the results the tests expect, so a script that
// hangs shows up as a mismatch.
constexpr INT_PTR kWatchdogResult = -2;

// A dialog that, once its loop has shown it, runs the test's steps from inside that loop,
// one per timer tick (messages posted by a step are handled before the next one). A
// watchdog ends it if the steps do not.
class ScriptedDialog : public CDialog {
public:
    using Step = std::function<void(ScriptedDialog&)>;

    explicit ScriptedDialog(CWnd* pParent, UINT nIDTemplate = IDD_TEST_MODAL) : CDialog(nIDTemplate, pParent) {}

    // Has to be filled before the loop starts. The position in it is not reset, so a second
    // DoModal on the same object would go on after the last step that ran.
    std::vector<Step> steps;
    Log log;
    // Zero leaves the answer to the base class. Another value is returned from WM_CREATE in its
    // place, and -1 makes the window creation fail.
    int createResult = 0;
    bool moveWhileInitialising = false;
    // Exchanged with the controls.
    CString text;
    int number = 0;
    int check = BST_UNCHECKED;
    // Has to outlive the window it is attached to. Once the dialog has gone, its handle is null
    // again.
    CWnd checkBox;  // subclassed by the first exchange

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    // Posts the key instead of sending it, because a sent message would go straight to the window
    // procedure and miss the loop's pre-translation and the dialog manager. The key goes to the
    // focus window, or to the edit if this thread has none. In the last arguments, 1 is the repeat
    // count, and the two top bits of 0xC0000001 mark a key that was down and is now released.
    void PostKey(UINT key) const
    {
        const HWND focus = ::GetFocus() != nullptr ? ::GetFocus() : Item(IDC_TEST_EDIT);
        ::PostMessageW(focus, WM_KEYDOWN, key, 1);
        ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    }

    // Logs before the base class validates, so an attempt that fails on a bad field leaves an
    // entry too.
    void OnOK() override
    {
        log.push_back("OnOK");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        log.push_back("OnCancel");
        CDialog::OnCancel();
    }

protected:
    DECLARE_MESSAGE_MAP()

    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        log.push_back("WM_CREATE");
        return createResult != 0 ? createResult : CDialog::OnCreate(cs);
    }
    // The base call comes before the timers because it loads the controls through DoDataExchange.
    // Timer messages arrive only when a loop fetches them, so no step can run inside this method.
    // Returning TRUE lets the dialog manager set the initial focus.
    BOOL OnInitDialog() override
    {
        log.push_back("OnInitDialog");
        CDialog::OnInitDialog();
        if (moveWhileInitialising)
            ::SetWindowPos(m_hWnd, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetTimer(kStepTimer, 10, nullptr);
        SetTimer(kWatchdogTimer, 10000, nullptr);
        return TRUE;
    }
    // Serves both directions: members to controls at initialisation, controls to members on OK. A
    // field that cannot be parsed stops the exchange there, so with a bad number the text has
    // already been copied but the check state has not.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEST_EDIT, text);
        DDX_Text(pDX, IDC_TEST_NUMBER, number);
        DDX_Check(pDX, IDC_TEST_CHECK, check);
        DDX_Control(pDX, IDC_TEST_CHECK, checkBox);
    }
    // A tick that comes before the dialog is visible is dropped without using up a step. The
    // watchdog is tested first and works even if the dialog is never shown.
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent == kWatchdogTimer) {
            log.push_back("watchdog");
            EndDialog(static_cast<int>(kWatchdogResult));
        } else if (IsWindowVisible()) {
            // The index moves on before the step runs. A step may start a nested modal loop, in
            // which this timer goes on ticking, and the same step would otherwise be entered
            // again.
            if (m_nextStep < steps.size())
                steps[m_nextStep++](*this);
            else
                KillTimer(kStepTimer);
        }
    }
    afx_msg void OnEditChange() { log.push_back("EN_CHANGE"); }

private:
    size_t m_nextStep = 0;
};

// OnInitDialog, DoDataExchange, OnOK and OnCancel are virtual overrides and need no entry here.
BEGIN_MESSAGE_MAP(ScriptedDialog, CDialog)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_EN_CHANGE(IDC_TEST_EDIT, &ScriptedDialog::OnEditChange)
END_MESSAGE_MAP()

// A visible top-level window to own the dialogs; it notes the idle messages of their loops.
class OwnerWindow : public CWnd {
public:
    OwnerWindow()
    {
        CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW)),
                 L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 500, 400, nullptr, nullptr);
    }
    HWND idleFrom = nullptr;  // the dialog of the last WM_ENTERIDLE

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam)
    {
        // WM_ENTERIDLE is also sent for menus, and then lParam is not a dialog's handle.
        if (wParam == MSGF_DIALOGBOX)
            idleFrom = reinterpret_cast<HWND>(lParam);
        return 0;
    }
};

BEGIN_MESSAGE_MAP(OwnerWindow, CWnd)
    ON_MESSAGE(WM_ENTERIDLE, &OwnerWindow::OnEnterIdle)
END_MESSAGE_MAP()

CPoint CentreOf(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect.CenterPoint();
}

TEST(ModalDialog, RunsWithItsOwnerDisabledAndCentredOverIt)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner);
    // Starts at the opposite of the expected value, so a step that did not run cannot pass the
    // check.
    bool ownerEnabledInside = true;
    HWND ownerInside = nullptr;
    CPoint centreInside;
    HWND dialogWindow = nullptr;
    // These values have to be taken inside the loop: after DoModal the window is gone and the
    // owner is enabled again.
    dialog.steps = {[&](ScriptedDialog& d) {
        ownerEnabledInside = owner.IsWindowEnabled() != FALSE;
        ownerInside = ::GetWindow(d.m_hWnd, GW_OWNER);
        centreInside = CentreOf(d.m_hWnd);
        dialogWindow = d.m_hWnd;
        d.EndDialog(42);
    }};
    EXPECT_EQ(42, dialog.DoModal());
    // The modal loop sends WM_ENTERIDLE to the owner when its queue runs empty, so the handle
    // noted there has to be this dialog's.
    EXPECT_EQ(dialogWindow, owner.idleFrom);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_EQ(owner.m_hWnd, ownerInside);
    const CPoint ownerCentre = CentreOf(owner.m_hWnd);
    // One pixel of tolerance, because halving an odd width or height rounds.
    EXPECT_LE(abs(ownerCentre.x - centreInside.x), 1);
    EXPECT_LE(abs(ownerCentre.y - centreInside.y), 1);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    // A dialog's WM_CREATE reaches its map, before the initialisation.
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog"}), dialog.log);
}

TEST(ModalDialog, OwnerIsTheTopLevelWindowOfItsParentOrTheMainWindow)
{
    OwnerWindow owner;
    CWnd control;
    ASSERT_TRUE(control.Create(L"BUTTON", L"", WS_VISIBLE, CRect(0, 0, 20, 20), &owner, 1));
    OwnModuleState own;
    CWinApp app;
    OwnerWindow main;
    // The second case passes no parent, and this is the window the dialog then has to fall back
    // on.
    app.m_pMainWnd = &main;
    struct Case {
        const char* name;
        CWnd* parent;
        HWND expectedOwner;
    } cases[] = {
        {"a control as parent", &control, owner.m_hWnd},
        {"no parent: the main window", nullptr, main.m_hWnd},
    };
    for (const Case& c : cases) {
        ScriptedDialog dialog(c.parent);
        HWND ownerInside = nullptr;
        bool mainEnabledInside = true;
        dialog.steps = {[&](ScriptedDialog& d) {
            ownerInside = ::GetWindow(d.m_hWnd, GW_OWNER);
            // Looks at the owner expected for the case: `owner` in the first row, `main` in the
            // second.
            mainEnabledInside = ::IsWindowEnabled(c.expectedOwner) != FALSE;
            d.EndDialog(IDOK);
        }};
        EXPECT_EQ(IDOK, dialog.DoModal()) << c.name;
        EXPECT_EQ(c.expectedOwner, ownerInside) << c.name;
        EXPECT_FALSE(mainEnabledInside) << c.name;
        EXPECT_TRUE(::IsWindowEnabled(c.expectedOwner)) << c.name;
    }
}

TEST(ModalDialog, QuitMessageEndsTheLoopAndStaysForTheOuterOne)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner);
    dialog.steps = {[](ScriptedDialog&) { ::PostQuitMessage(9); }};
    // The loop gives up with -1 when it meets WM_QUIT and puts the message back for whoever runs
    // the loop outside it.
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_TRUE(owner.IsWindowEnabled());
    MSG msg{};
    // Also takes the message off the queue. Left there, it would end the loop of the next modal
    // dialog on this thread. The exit code 9 has to survive the reposting.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(9u, msg.wParam);
}

TEST(ModalDialog, FocusAndDefaultButtonOperations)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner);
    int afterGoto = 0, afterNext = 0, afterPrev = 0;
    DWORD defaultBefore = 0, defaultAfter = 0;
    dialog.steps = {
        [&](ScriptedDialog& d) {
            // The template's tab order puts the check box right after the number field, so next
            // and previous lead there and back.
            d.GotoDlgCtrl(CWnd::FromHandle(d.Item(IDC_TEST_NUMBER)));
            afterGoto = ::GetDlgCtrlID(::GetFocus());
            d.NextDlgCtrl();
            afterNext = ::GetDlgCtrlID(::GetFocus());
            d.PrevDlgCtrl();
            afterPrev = ::GetDlgCtrlID(::GetFocus());
            defaultBefore = d.GetDefID();
            d.SetDefID(IDCANCEL);
            defaultAfter = d.GetDefID();
            d.PostKey(VK_RETURN);  // presses the new default button
        },
    };
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(IDC_TEST_NUMBER, afterGoto);
    EXPECT_EQ(IDC_TEST_CHECK, afterNext);
    EXPECT_EQ(IDC_TEST_NUMBER, afterPrev);
    // GetDefID packs the button id into the low word and DC_HASDEFID into the high word.
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)), defaultBefore);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)), defaultAfter);
    // Enter ran OnCancel and not OnOK, so the key followed the changed default id.
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog", "OnCancel"}), dialog.log);
}

TEST(ModalDialog, KeepsThePlaceItMovedItselfTo)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner);
    // The move happens in OnInitDialog, while the dialog is still being set up. Centring over the
    // owner must not undo it afterwards.
    dialog.moveWhileInitialising = true;
    CRect inside;
    dialog.steps = {[&](ScriptedDialog& d) {
        d.GetWindowRect(&inside);
        d.EndDialog(IDOK);
    }};
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(CPoint(10, 20), inside.TopLeft());
}

// Covers three ways in: keys through the loop, clicks sent to the buttons, and the system command
// of the close box. Each has to reach its handler exactly once.
TEST(ModalDialog, KeysButtonsAndTheCloseBoxEndIt)
{
    struct Case {
        const char* name;
        ScriptedDialog::Step action;
        INT_PTR result;
        const char* handler;
    } cases[] = {
        {"Esc", [](ScriptedDialog& d) { d.PostKey(VK_ESCAPE); }, IDCANCEL, "OnCancel"},
        {"close box", [](ScriptedDialog& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE); }, IDCANCEL, "OnCancel"},
        {"Cancel button", [](ScriptedDialog& d) { ::SendMessageW(d.Item(IDCANCEL), BM_CLICK, 0, 0); }, IDCANCEL, "OnCancel"},
        {"Enter", [](ScriptedDialog& d) { d.PostKey(VK_RETURN); }, IDOK, "OnOK"},
        {"OK button", [](ScriptedDialog& d) { ::SendMessageW(d.Item(IDOK), BM_CLICK, 0, 0); }, IDOK, "OnOK"},
    };
    for (const Case& c : cases) {
        // A new owner and dialog for every case, because the log and the step position would carry
        // over.
        OwnerWindow owner;
        ScriptedDialog dialog(&owner);
        dialog.steps = {c.action};
        EXPECT_EQ(c.result, dialog.DoModal()) << c.name;
        EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog", c.handler}), dialog.log) << c.name;
    }
}

TEST(ModalDialog, ExchangesDataAndStaysOpenWhileAFieldIsInvalid)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner);
    dialog.text = L"initial";
    dialog.number = -5;
    dialog.check = BST_CHECKED;
    CString loadedText, loadedNumber;
    LRESULT loadedCheck = BST_UNCHECKED;
    bool checkBoxSubclassed = false;
    HWND focusAfterFailure = nullptr;
    HWND numberEdit = nullptr;
    DWORD selectionAfterFailure = 0;
    // The first step looks at the loaded values, types a bad number and presses OK. The dialog has
    // to stay open for the second step to run at all; that one looks at the focus and selection,
    // then corrects the number.
    dialog.steps = {
        [&](ScriptedDialog& d) {
            CWnd::FromHandle(d.Item(IDC_TEST_EDIT))->GetWindowText(loadedText);
            CWnd::FromHandle(d.Item(IDC_TEST_NUMBER))->GetWindowText(loadedNumber);
            loadedCheck = ::SendMessageW(d.Item(IDC_TEST_CHECK), BM_GETCHECK, 0, 0);
            // Checks the link both ways: the wrapper holds the control's handle, and the permanent
            // handle map leads back to this very member.
            checkBoxSubclassed = d.checkBox.m_hWnd == d.Item(IDC_TEST_CHECK) &&
                                 CWnd::FromHandlePermanent(d.Item(IDC_TEST_CHECK)) == &d.checkBox;
            ::SetWindowTextW(d.Item(IDC_TEST_EDIT), L"typed");
            ::SetWindowTextW(d.Item(IDC_TEST_NUMBER), L"12x");
            ::SendMessageW(d.Item(IDC_TEST_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
            d.PostMessage(WM_COMMAND, IDOK);
        },
        [&](ScriptedDialog& d) {
            numberEdit = d.Item(IDC_TEST_NUMBER);
            focusAfterFailure = ::GetFocus();
            // EM_GETSEL returns the start in the low word and the end in the high word, here 0 and
            // 3.
            selectionAfterFailure = static_cast<DWORD>(::SendMessageW(d.Item(IDC_TEST_NUMBER), EM_GETSEL, 0, 0));
            ::SetWindowTextW(d.Item(IDC_TEST_NUMBER), L" 12 ");
            // The blanks around the number are accepted, so " 12 " is stored as 12 and this OK
            // closes the dialog.
            d.PostMessage(WM_COMMAND, IDOK);
        },
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_STREQ(L"initial", loadedText.GetString());
    EXPECT_STREQ(L"-5", loadedNumber.GetString());
    EXPECT_EQ(BST_CHECKED, loadedCheck);
    EXPECT_TRUE(checkBoxSubclassed);
    EXPECT_EQ(nullptr, dialog.checkBox.m_hWnd);
    EXPECT_EQ(numberEdit, focusAfterFailure);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, 3)), selectionAfterFailure);  // "12x" selected
    EXPECT_STREQ(L"typed", dialog.text.GetString());
    EXPECT_EQ(12, dialog.number);
    EXPECT_EQ(BST_UNCHECKED, dialog.check);
    // The edit's notification while the data were loaded did not reach the map; the
    // one from the first step did.
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog", "EN_CHANGE", "OnOK", "OnOK"}), dialog.log);
}

TEST(ModalDialog, FailsWithMinusOneAndGivesTheOwnerBack)
{
    // The expected logs show how far each attempt got: without a template no window was made and
    // nothing is logged; a failing WM_CREATE stops before OnInitDialog.
    struct Case {
        const char* name;
        UINT nIDTemplate;
        int createResult;
        Log log;
    } cases[] = {
        {"missing template", IDD_TEST_MISSING, 0, {}},
        {"WM_CREATE fails", IDD_TEST_MODAL, -1, {"WM_CREATE"}},
    };
    for (const Case& c : cases) {
        OwnerWindow owner;
        ScriptedDialog dialog(&owner, c.nIDTemplate);
        dialog.createResult = c.createResult;
        EXPECT_EQ(-1, dialog.DoModal()) << c.name;
        EXPECT_TRUE(owner.IsWindowEnabled()) << c.name;
        EXPECT_EQ(nullptr, dialog.m_hWnd) << c.name;
        EXPECT_EQ(c.log, dialog.log) << c.name;
    }
}

TEST(ModalDialog, EndsWhenDestroyedFromOutside)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner);
    // Destroys the window without EndDialog, so no result was set and DoModal reports -1. The log
    // shows that this does not count as a cancel.
    dialog.steps = {[](ScriptedDialog& d) { ::DestroyWindow(d.m_hWnd); }};
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog"}), dialog.log);
}

TEST(ModalDialog, OwnerlessRunsAndAStaleOwnerHandleFails)
{
    // After DestroyWindow this object has no handle, which counts as having no owner. The wrapper
    // below still carries the handle of a dead window, which is an error.
    CWnd gone;
    ASSERT_TRUE(gone.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    gone.DestroyWindow();
    const HWND destroyed = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The wrapper is taken while the window still exists; destroying the window afterwards leaves
    // the old handle in it.
    CWnd* staleWrapper = CWnd::FromHandle(destroyed);
    ::DestroyWindow(destroyed);
    struct Case {
        const char* name;
        CWnd* owner;
        INT_PTR result;
        Log log;
    } cases[] = {
        {"no owner", nullptr, 7, {"WM_CREATE", "OnInitDialog"}},
        {"owner object without a window", &gone, 7, {"WM_CREATE", "OnInitDialog"}},
        {"owner handle of a destroyed window", staleWrapper, -1, {}},
    };
    for (const Case& c : cases) {
        ScriptedDialog dialog(c.owner);
        // A marker that is no real handle, so the null expected below can come only from the step.
        HWND ownerInside = reinterpret_cast<HWND>(1);
        dialog.steps = {[&](ScriptedDialog& d) {
            ownerInside = ::GetWindow(d.m_hWnd, GW_OWNER);
            d.EndDialog(7);
        }};
        EXPECT_EQ(c.result, dialog.DoModal()) << c.name;
        EXPECT_EQ(c.log, dialog.log) << c.name;
        // In the failing case the step does not run and the marker is still there, so there is
        // nothing to compare.
        if (c.result == 7) {
            EXPECT_EQ(nullptr, ownerInside) << c.name;
        }
    }
    // Drops the temporary wrapper of the dead handle. It has to come after the loop, which still
    // uses that wrapper.
    AfxDeleteTempMaps();
}

// An edit control that logs the messages its pre-translation sees and keeps F2 for itself.
class PreviewingEdit : public CWnd {
public:
    explicit PreviewingEdit(Log& log) : m_log(log) {}
    // Returning TRUE means the message is used up: it is not offered to the dialog and is not
    // dispatched to OnKeyDown.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        m_log.push_back("edit sees " + std::to_string(pMsg->wParam));
        return pMsg->wParam == VK_F2;
    }

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_log.push_back("edit handles " + std::to_string(nChar));
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    // A reference, so the log has to outlive this object.
    Log& m_log;
};

BEGIN_MESSAGE_MAP(PreviewingEdit, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class PreviewingDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;
    // Binding to the base class's log works because base members are constructed before this one
    // and destroyed after it.
    PreviewingEdit edit{log};

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            log.push_back("dialog sees " + std::to_string(pMsg->wParam));
        return ScriptedDialog::PreTranslateMessage(pMsg);
    }

protected:
    BOOL OnInitDialog() override
    {
        // The template's controls already exist at this point, so the edit can be subclassed
        // before the base class loads the data.
        edit.SubclassDlgItem(IDC_TEST_EDIT, this);
        return ScriptedDialog::OnInitDialog();
    }
};

TEST(ModalDialog, LoopPreTranslatesFromTheMessagesWindowUpward)
{
    OwnerWindow owner;
    PreviewingDialog dialog(&owner);
    dialog.steps = {
        [](ScriptedDialog& d) {
            ::SetFocus(d.Item(IDC_TEST_EDIT));
            // 113 in the expected log is VK_F2 and 65 is 'A'. Both keys are handled before the
            // next tick ends the dialog.
            d.PostKey(VK_F2);
            d.PostKey('A');
        },
        [](ScriptedDialog& d) { d.EndDialog(IDOK); },
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    // F2 stayed with the edit's pre-translation; 'A' went on to the dialog's, was
    // dispatched by the dialog manager and typed into the edit.
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog", "edit sees 113", "edit sees 65", "dialog sees 65",
                   "edit handles 65", "EN_CHANGE"}),
              dialog.log);
}

// A dialog control-parent nested in another: its keys belong to the outer dialog.
class NestingDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;
    // The parent is null here because `this` is passed to Create, once the outer window exists.
    ScriptedDialog inner{nullptr, IDD_TEST_NESTED};

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = ScriptedDialog::OnInitDialog();
        inner.Create(IDD_TEST_NESTED, this);
        return result;
    }
};

TEST(ModalDialog, NestedControlParentLeavesItsKeysToTheOuterDialog)
{
    OwnerWindow owner;
    NestingDialog dialog(&owner);
    // Captures the outer object by name, because the step's parameter is a ScriptedDialog and has
    // no `inner`.
    dialog.steps = {[&](ScriptedDialog&) {
        ::SetFocus(dialog.inner.Item(IDC_TEST_EDIT));
        dialog.PostKey(VK_ESCAPE);
    }};
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog", "OnCancel"}), dialog.log);
    // No OnCancel here: Esc pressed in the inner edit went past the inner dialog and closed the
    // outer one.
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog"}), dialog.inner.log);
}

// Ends itself from OnInitDialog, before its loop could start.
class InstantDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;
    // Once true it stays true, so a brief appearance followed by hiding is caught as well.
    bool shown = false;

protected:
    BOOL OnInitDialog() override
    {
        ScriptedDialog::OnInitDialog();
        // DoModal has to return this 5 without showing the window.
        EndDialog(5);
        return TRUE;
    }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus)
    {
        shown = shown || bShow != FALSE;
        ScriptedDialog::OnShowWindow(bShow, nStatus);
    }
    DECLARE_MESSAGE_MAP()
};

// The map chains to ScriptedDialog, whose entries for WM_CREATE and the timer go on working.
BEGIN_MESSAGE_MAP(InstantDialog, ScriptedDialog)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

TEST(ModalDialog, EndedWhileInitialisingReturnsWithoutShowing)
{
    OwnerWindow owner;
    InstantDialog dialog(&owner);
    EXPECT_EQ(5, dialog.DoModal());
    EXPECT_FALSE(dialog.shown);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST(ModalDialog, SecondRunOfARunningDialogFailsAndLeavesItRunning)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner);
    INT_PTR nestedResult = 0;
    bool stillRunning = false;
    bool ownerEnabledInside = true;
    dialog.steps = {
        [&](ScriptedDialog& d) {
            // Calls DoModal on the object whose loop is running this step. The refusal must not
            // touch the live window or enable its owner.
            nestedResult = d.DoModal();
            stillRunning = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
            ownerEnabledInside = owner.IsWindowEnabled() != FALSE;
        },
        [](ScriptedDialog& d) { d.EndDialog(IDOK); },
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(-1, nestedResult);
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // A single WM_CREATE shows that the refused run made no second window.
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog"}), dialog.log);
}

TEST(ModalDialog, InnerDialogOverTheSameOwnerLeavesItDisabled)
{
    OwnerWindow owner;
    ScriptedDialog outer(&owner);
    INT_PTR innerResult = 0;
    bool ownerEnabledAfterInner = true;
    outer.steps = {[&](ScriptedDialog& o) {
        // The owner is already disabled when this dialog starts, so it must leave it that way when
        // it ends. Enabling it is up to the outer dialog.
        ScriptedDialog inner(&owner);
        inner.steps = {[](ScriptedDialog& i) { i.EndDialog(3); }};
        innerResult = inner.DoModal();
        ownerEnabledAfterInner = owner.IsWindowEnabled() != FALSE;
        o.EndDialog(4);
    }};
    EXPECT_EQ(4, outer.DoModal());
    EXPECT_EQ(3, innerResult);
    EXPECT_FALSE(ownerEnabledAfterInner);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// Its pre-translation fails on the first key that reaches it.
class ThrowingDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;
    // Limited to key presses, so the dialog starts normally and the exception rises from inside
    // the running loop.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            throw std::runtime_error("pre-translation failed");
        return ScriptedDialog::PreTranslateMessage(pMsg);
    }
};

TEST(ModalDialog, ExceptionLeavingTheLoopGivesTheOwnerBack)
{
    OwnerWindow owner;
    HWND dialogWindow = nullptr;
    {
        // The block destroys the dialog object before the last checks. The handle is kept outside
        // it to ask Windows whether the window is really gone.
        ThrowingDialog dialog(&owner);
        dialog.steps = {[&](ScriptedDialog& d) {
            dialogWindow = d.m_hWnd;
            d.PostKey('A');
        }};
        EXPECT_THROW(dialog.DoModal(), std::runtime_error);
        EXPECT_EQ(nullptr, dialog.m_hWnd);
    }
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_FALSE(::IsWindow(dialogWindow));
}

TEST(ModelessDialog, CreatedVisibleAndOnlyHiddenByCancel)
{
    OwnerWindow owner;
    ScriptedDialog dialog(&owner, IDD_TEST_MODELESS);
    // No loop runs in this test, so neither the steps nor the watchdog come into play.
    ASSERT_TRUE(dialog.Create(IDD_TEST_MODELESS, &owner));
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(owner.m_hWnd, ::GetWindow(dialog.m_hWnd, GW_OWNER));
    const CPoint ownerCentre = CentreOf(owner.m_hWnd);
    const CPoint centre = CentreOf(dialog.m_hWnd);
    EXPECT_LE(abs(ownerCentre.x - centre.x), 1);
    EXPECT_LE(abs(ownerCentre.y - centre.y), 1);

    // Sent rather than posted, so the command has been handled by the next line. For a modeless
    // dialog the base OnCancel hides the window, and destroying it is left to the caller.
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    EXPECT_EQ((Log{"WM_CREATE", "OnInitDialog", "OnCancel"}), dialog.log);
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    // The object can be tried again after its window is gone, and a missing template gives FALSE.
    EXPECT_FALSE(dialog.Create(IDD_TEST_MISSING, &owner));
}

}  // namespace
