// Module states: the per-thread current state and its switch, resource look-up along
// the resource chain, extension modules, window classes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform_test_ids.h"
#include "platform_test_util.h"

using platform_test::OwnModuleState;

namespace {

// Checks which module state is current and what follows from it: where resources are looked up,
// which extension modules are searched and which module owns a window class. Most tests make a
// state of their own current for their scope, act through the Afx functions and read back the
// state or the loaded text. The switch is undone by a destructor, so the order of declarations
// matters: whatever the state refers to has to be declared before it and thus outlives it. The
// last test stands apart and covers the ATL exception type.
HMODULE Program() { return ::GetModuleHandleW(nullptr); }

// The resource-only library, loaded for the test.
class StringLibrary {
public:
    StringLibrary() : m_module(::LoadLibraryW(L"platform_test_strings.dll")) {}
    ~StringLibrary() { ::FreeLibrary(m_module); }
    // A copy would free the same library reference a second time, so copying is ruled out.
    StringLibrary(const StringLibrary&) = delete;
    StringLibrary& operator=(const StringLibrary&) = delete;
    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};

// A module state whose resource module is the library and whose chain holds the
// program, as a library with a translation module set up.
class OverriddenResources : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, library.get());
        own.state.m_hCurrentResourceHandle = library.get();
        AfxInitExtensionModule(program, Program());
        // The object enters itself in the chain of the current state, which is own by now because
        // members are constructed before SetUp runs. No pointer is kept: AfxTermExtensionModule
        // finds the entry through the module structure.
        new CDynLinkLibrary(program);
    }
    // For the test that terminates the module itself this is a second call on the same structure.
    void TearDown() override { AfxTermExtensionModule(program); }

    // Members are destroyed in reverse order, so own gives up being the current state before the
    // library it names as resource module is unloaded.
    StringLibrary library;
    OwnModuleState own;
    AFX_EXTENSION_MODULE program{};
};

CString Loaded(UINT id)
{
    // The initial text tells a failed load that empties the string from one that leaves it
    // untouched.
    CString text = L"stale";
    text.LoadString(id);
    return text;
}

TEST(ModuleState, BaseStateIsTheProgram)
{
    AFX_MODULE_STATE* base = AfxGetModuleState();
    EXPECT_EQ(Program(), base->m_hCurrentInstanceHandle);
    EXPECT_EQ(Program(), AfxGetInstanceHandle());
    EXPECT_EQ(Program(), AfxGetResourceHandle());
    EXPECT_EQ(nullptr, base->m_pCurrentWinApp);
}

TEST(ModuleState, SwitchNestsAndRestoresOnEveryExit)
{
    AFX_MODULE_STATE* base = AfxGetModuleState();
    AFX_MODULE_STATE outer, inner;
    {
        AFX_MANAGE_STATE(&outer);
        EXPECT_EQ(&outer, AfxGetModuleState());
        {
            AFX_MAINTAIN_STATE2 nested(&inner);
            EXPECT_EQ(&inner, AfxGetModuleState());
        }
        EXPECT_EQ(&outer, AfxGetModuleState());
        // Unwinding destroys the inner switch before the catch block is entered, so outer is
        // current again inside it.
        try {
            AFX_MAINTAIN_STATE2 throwing(&inner);
            throw std::runtime_error("leaves the scope");
        } catch (const std::runtime_error&) {
            EXPECT_EQ(&outer, AfxGetModuleState());
        }
    }
    EXPECT_EQ(base, AfxGetModuleState());

    // The setter returns the state that was current before. Passing nullptr takes the thread back
    // to the base state.
    EXPECT_EQ(base, AfxSetModuleState(&outer));
    EXPECT_EQ(&outer, AfxSetModuleState(nullptr));
    EXPECT_EQ(base, AfxGetModuleState());
}

TEST(ModuleState, CurrentStateIsPerThread)
{
    AFX_MODULE_STATE mine;
    AFX_MANAGE_STATE(&mine);
    AFX_MODULE_STATE* seenByOther = nullptr;
    AFX_MODULE_STATE* otherAfterSwitch = nullptr;
    // Lives in the outer function, so it is still valid when its address is compared after the
    // other thread has ended.
    AFX_MODULE_STATE theirs;
    std::thread other([&] {
        seenByOther = AfxGetModuleState();
        AFX_MANAGE_STATE(&theirs);
        otherAfterSwitch = AfxGetModuleState();
    });
    // The two pointers written by the other thread may be read only after the join.
    other.join();
    EXPECT_NE(&mine, seenByOther);
    EXPECT_EQ(Program(), seenByOther->m_hCurrentInstanceHandle);
    EXPECT_EQ(&theirs, otherAfterSwitch);
    EXPECT_EQ(&mine, AfxGetModuleState());
}

TEST(ModuleState, ResourceHandleBelongsToTheCurrentState)
{
    StringLibrary library;
    OwnModuleState own;
    AfxSetResourceHandle(library.get());
    EXPECT_EQ(library.get(), own.state.m_hCurrentResourceHandle);
    EXPECT_EQ(Program(), AfxGetInstanceHandle());
    AFX_MODULE_STATE other;
    AFX_MANAGE_STATE(&other);
    // A newly made state has no resource module until one is set, and nothing is inherited from
    // the state that was current before it.
    EXPECT_EQ(nullptr, AfxGetResourceHandle());
}

// Strings 200 to 202 share a block that both modules have, so finding the block is not enough: 201
// is missing from the library's copy and the search must go on to the program. A string found
// nowhere gives FALSE and an empty text.
TEST_F(OverriddenResources, StringsFallBackAlongTheChainStringByString)
{
    struct Case {
        UINT id;
        const wchar_t* expected;
    } cases[] = {
        {IDS_TEST_BOTH, L"library 200"},          // the resource module comes first
        {IDS_TEST_PROGRAM_ONLY, L"program 201"},  // its block holds no 201: the chain's module
        {IDS_TEST_LIBRARY_ONLY, L"library 202"},
        {IDS_TEST_OTHER_BLOCK, L"library 300"},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_TRUE(text.LoadString(c.id)) << c.id;
        EXPECT_STREQ(c.expected, text.GetString()) << c.id;
    }
    CString missing = L"stale";
    EXPECT_FALSE(missing.LoadString(IDS_TEST_NOWHERE));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST_F(OverriddenResources, FindResourceHandleSearchesTheChain)
{
    EXPECT_EQ(Program(), AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_TEST_MODAL), RT_DIALOG));
    // Missing everywhere: the resource module.
    EXPECT_EQ(library.get(), AfxFindResourceHandle(MAKEINTRESOURCEW(IDD_TEST_MISSING), RT_DIALOG));
    // Resources are found by block: the library holds the block of a string it lacks.
    const HMODULE block =
        AfxFindResourceHandle(MAKEINTRESOURCEW(IDS_TEST_PROGRAM_ONLY / 16 + 1), RT_STRING);
    // Blocks hold 16 strings, so 201 / 16 + 1 = 13, the block of 192 to 207. The library has it
    // because of 200 and 202 and is therefore the answer, although loading string 201 itself ends
    // at the program.
    EXPECT_EQ(library.get(), block);
}

TEST_F(OverriddenResources, TerminatingTheExtensionModuleLeavesTheChain)
{
    EXPECT_STREQ(L"program 201", Loaded(IDS_TEST_PROGRAM_ONLY).GetString());
    AfxTermExtensionModule(program);
    EXPECT_FALSE(program.bInitialized);
    EXPECT_STREQ(L"", Loaded(IDS_TEST_PROGRAM_ONLY).GetString());
    EXPECT_STREQ(L"library 200", Loaded(IDS_TEST_BOTH).GetString());
}

TEST(ModuleState, ChainBelongsToTheStateCurrentAtConstruction)
{
    StringLibrary library;
    AFX_EXTENSION_MODULE extension{};
    // Filling in the structure does not touch a chain. That happens when a CDynLinkLibrary is
    // constructed, and the state current at that moment decides which chain it joins.
    ASSERT_TRUE(AfxInitExtensionModule(extension, library.get()));
    EXPECT_TRUE(extension.bInitialized);
    EXPECT_EQ(library.get(), extension.hModule);
    EXPECT_EQ(library.get(), extension.hResource);
    {
        OwnModuleState own;
        new CDynLinkLibrary(extension);
        // The resource module of own is the program, which lacks 202, so this text can only come
        // from the chain.
        EXPECT_STREQ(L"library 202", Loaded(IDS_TEST_LIBRARY_ONLY).GetString());
        EXPECT_STREQ(L"program 201", Loaded(IDS_TEST_PROGRAM_ONLY).GetString());
    }
    // The base state's chain does not hold it.
    EXPECT_STREQ(L"", Loaded(IDS_TEST_LIBRARY_ONLY).GetString());
    AfxTermExtensionModule(extension);
}

TEST(ModuleState, TerminatingWithAllEmptiesTheCurrentChain)
{
    StringLibrary library;
    OwnModuleState own;
    // A resource module without strings: only the chain has them.
    own.state.m_hCurrentResourceHandle = ::GetModuleHandleW(L"mfc_platform.dll");
    AFX_EXTENSION_MODULE first{}, second{};
    AfxInitExtensionModule(first, library.get());
    AfxInitExtensionModule(second, Program());
    new CDynLinkLibrary(first);
    new CDynLinkLibrary(second);
    EXPECT_STREQ(L"program 201", Loaded(IDS_TEST_PROGRAM_ONLY).GetString());
    // With TRUE the whole chain of the current state goes, including the entry of second, which is
    // not named in the call.
    AfxTermExtensionModule(first, TRUE);
    EXPECT_STREQ(L"", Loaded(IDS_TEST_LIBRARY_ONLY).GetString());
    EXPECT_STREQ(L"", Loaded(IDS_TEST_PROGRAM_ONLY).GetString());
}

TEST(WindowClass, SameAttributesGiveTheSameClass)
{
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    // The class name stands for the whole set of attributes: each EXPECT_STRNE below changes a
    // single one and must get another name. The test relies on this pointer staying readable
    // through the later calls.
    const LPCWSTR first = AfxRegisterWndClass(CS_DBLCLKS, arrow, face);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ(first, AfxRegisterWndClass(CS_DBLCLKS, arrow, face));
    EXPECT_STRNE(first, AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, arrow, face));
    EXPECT_STRNE(first, AfxRegisterWndClass(CS_DBLCLKS, nullptr, face));
    EXPECT_STRNE(first, AfxRegisterWndClass(CS_DBLCLKS, arrow, nullptr));
    EXPECT_STRNE(first, AfxRegisterWndClass(CS_DBLCLKS, arrow, face, ::LoadIconW(nullptr, IDI_HAND)));

    WNDCLASSW wc{};
    ASSERT_TRUE(::GetClassInfoW(Program(), first, &wc));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS), wc.style);
    EXPECT_EQ(arrow, wc.hCursor);
    EXPECT_EQ(face, wc.hbrBackground);
}

TEST(WindowClass, RegisteredPerModuleAndUnregisteredAtTermination)
{
    StringLibrary library;
    LPCWSTR inProgram = AfxRegisterWndClass(CS_PARENTDC);
    OwnModuleState own;
    // From here on classes are registered for the library, so the same style yields a class of its
    // own, distinct from the one registered while the base state was current.
    own.state.m_hCurrentInstanceHandle = library.get();
    LPCWSTR inLibrary = AfxRegisterWndClass(CS_PARENTDC);
    EXPECT_STRNE(inProgram, inLibrary);
    WNDCLASSW wc{};
    EXPECT_TRUE(::GetClassInfoW(library.get(), inLibrary, &wc));
    // Removes the classes of the current state only: the library's is gone and the program's
    // remains.
    AfxWinTerm();
    EXPECT_FALSE(::GetClassInfoW(library.get(), inLibrary, &wc));
    EXPECT_TRUE(::GetClassInfoW(Program(), inProgram, &wc));
    // Registered again on the next request.
    EXPECT_STREQ(inLibrary, AfxRegisterWndClass(CS_PARENTDC));
    EXPECT_TRUE(::GetClassInfoW(library.get(), inLibrary, &wc));
    // Takes away the class registered again above while own is still current and the library still
    // loaded.
    AfxWinTerm();
}

TEST(AtlException, CarriesTheResult)
{
    // Lambdas without captures convert to plain function pointers, so each row can hold its own
    // throw. A last error of ERROR_SUCCESS must give E_FAIL, since converting 0 would yield S_OK,
    // a success code inside an exception.
    struct Case {
        void (*thrower)();
        HRESULT expected;
    } cases[] = {
        {[] { ATL::AtlThrow(E_OUTOFMEMORY); }, E_OUTOFMEMORY},
        {[] { ::SetLastError(ERROR_FILE_NOT_FOUND); ATL::AtlThrowLastWin32(); },
         HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {[] { ::SetLastError(ERROR_SUCCESS); ATL::AtlThrowLastWin32(); }, E_FAIL},
    };
    for (const Case& c : cases) {
        try {
            c.thrower();
            ADD_FAILURE() << "nothing thrown";
        } catch (const ATL::CAtlException& e) {
            EXPECT_EQ(c.expected, e.m_hr);
            EXPECT_EQ(c.expected, static_cast<HRESULT>(e));
        }
    }
    EXPECT_EQ(E_FAIL, ATL::CAtlException().m_hr);
}

}  // namespace
