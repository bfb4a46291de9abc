// How failed COM calls become _com_error, with the test's own COM objects whose reference
// counts show that every pointer taken on the way is given back.
#include <string>
#include <gtest/gtest.h>
#include <mfc_utils/frame/com_errors.h>

#include "test_com_objects.h"

namespace {

// The creation test holds only while no class is registered under this id on the machine that runs
// it.
const CLSID unregistered_class = {0x0b1e2d3c, 0x4a5b, 0x4c6d,
                                  {0x8e, 0x7f, 0x90, 0xa1, 0xb2, 0xc3, 0xd4, 0xe5}};

// The error object pending on the thread, if any (taking it clears it).
bool take_pending_error(IErrorInfo* expected)
{
    IErrorInfo* pending = nullptr;
    // GetErrorInfo returns S_FALSE when nothing is pending. On S_OK it hands over the thread's
    // reference, which is released below once the pointers have been compared.
    if (GetErrorInfo(0, &pending) != S_OK)
        return false;
    const bool same = pending == expected;
    pending->Release();
    return same;
}

// The error object that `error` carries; ErrorInfo() hands out a reference of its own.
IErrorInfo* error_object_of(const _com_error& error)
{
    IErrorInfo* info = error.ErrorInfo();
    if (info)
        info->Release();
    // The returned pointer holds no reference. It is good for comparing, and stays valid while
    // `error` keeps its own.
    return info;
}

std::wstring description_of(const _com_error& error)
{
    const _bstr_t description = error.Description();
    // An empty _bstr_t may hold a null pointer, from which a std::wstring must not be built, so
    // length 0 is mapped to an empty literal.
    return description.length() ? static_cast<const wchar_t*>(description) : L"";
}

} // namespace

TEST(InterfaceRequests, MissingInterfaceIsAnAnswerOtherFailuresRaise)
{
    const struct {
        HRESULT hr;
        bool obtained;
        bool raises;
    } cases[] = {
        {S_OK, true, false},
        {S_FALSE, true, false},
        {E_NOINTERFACE, false, false},
        {E_FAIL, false, true},
        {REGDB_E_CLASSNOTREG, false, true},
    };
    // Each row ends in one of the two branches, and both check `raises`. E_FAIL must reach the
    // handler, while E_NOINTERFACE must return false and never get there.
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(utils::check_interface_request(c.hr), c.obtained) << std::hex << c.hr;
            EXPECT_FALSE(c.raises) << std::hex << c.hr;
        } catch (const _com_error& error) {
            EXPECT_TRUE(c.raises) << std::hex << c.hr;
            EXPECT_EQ(error.Error(), c.hr);
            EXPECT_EQ(error_object_of(error), nullptr);
        }
    }
}

TEST(InterfaceRequests, FailedCreationRaisesWithoutTheThreadsErrorObject)
{
    test_error_info error_object(L"left over");
    // The thread's slot takes a reference to an object on the stack. It has to be emptied before
    // the test ends, or the thread would keep a dangling pointer.
    SetErrorInfo(0, &error_object);
    IUnknown* created = nullptr;
    try {
        // COM must already be initialised on this thread; otherwise the result would be
        // CO_E_NOTINITIALIZED and not REGDB_E_CLASSNOTREG.
        const HRESULT hr = CoCreateInstance(unregistered_class, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IUnknown, reinterpret_cast<void**>(&created));
        utils::check_interface_request(hr);
        ADD_FAILURE() << "creating an unregistered class must raise";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(error_object_of(error), nullptr);
    }
    // Clearing the slot gives back the thread's reference, so a count of 1 afterwards shows that
    // the raised error kept none.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(error_object.references(), 1u);
}

TEST(InterfaceRequests, QueryGivesTheInterfaceOrNull)
{
    test_service service(false, GUID_NULL);
    {
        // The inner block limits the smart pointer's life: the count is 2 while it holds the
        // interface and back to 1 once it is destroyed.
        ITestServicePtr found = utils::query_interface<ITestServicePtr>(service.unknown());
        EXPECT_EQ(found.GetInterfacePtr(), static_cast<ITestService*>(&service));
        EXPECT_EQ(service.references(), 2u);
    }
    EXPECT_EQ(service.references(), 1u);

    // Two ways to a null result without an exception: the object lacks the interface, or there is
    // no object to ask.
    EXPECT_EQ(utils::query_interface<ITestMissingPtr>(service.unknown()).GetInterfacePtr(), nullptr);
    EXPECT_EQ(utils::query_interface<ITestServicePtr>(nullptr).GetInterfacePtr(), nullptr);
    EXPECT_EQ(service.references(), 1u);
}

TEST(InterfaceRequests, FailedQueryRaisesWithTheQueryResult)
{
    test_service service(true, __uuidof(ITestService));
    // Makes the query fail with something other than E_NOINTERFACE, the one failure that counts as
    // an answer.
    service.fail_queries_for(__uuidof(ITestMissing), E_UNEXPECTED);
    try {
        utils::query_interface<ITestMissingPtr>(service.unknown());
        ADD_FAILURE() << "a failed query other than E_NOINTERFACE must raise";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_UNEXPECTED);
        EXPECT_EQ(error_object_of(error), nullptr);
    }
    EXPECT_EQ(service.references(), 1u);
}

// The error object may be taken only if the called object supports ISupportErrorInfo and confirms
// the very interface that was called. In the second row it confirms ITestMissing while the call
// goes through ITestService, so the pending object could stem from some other call and is left
// alone.
TEST(MethodCalls, FailureCarriesTheErrorObjectOnlyWhereTheObjectReportsOne)
{
    const struct {
        const char* name;
        bool offers_error_support;
        IID reporting_interface;
        bool carries_error_object;
    } cases[] = {
        {"reports errors for the called interface", true, __uuidof(ITestService), true},
        {"reports errors for another interface", true, __uuidof(ITestMissing), false},
        {"has no ISupportErrorInfo", false, __uuidof(ITestService), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_service service(c.offers_error_support, c.reporting_interface);
        test_error_info error_object(L"The disk is full.");
        // Set anew for each row, since every pass ends with the thread's slot emptied.
        SetErrorInfo(0, &error_object);
        try {
            // Run's result is passed straight on, so E_ACCESSDENIED is both what the call returns
            // and what the exception must carry.
            utils::check_method_call(service.Run(E_ACCESSDENIED), service.unknown(),
                                     __uuidof(ITestService));
            ADD_FAILURE() << "a failed call must raise";
        } catch (const _com_error& error) {
            EXPECT_EQ(error.Error(), E_ACCESSDENIED);
            EXPECT_EQ(error_object_of(error) != nullptr, c.carries_error_object);
            if (c.carries_error_object) {
                EXPECT_EQ(error_object_of(error), &error_object);
                EXPECT_EQ(description_of(error), L"The disk is full.");
            }
        }
        // An error object not taken is still pending on the thread.
        EXPECT_EQ(take_pending_error(&error_object), !c.carries_error_object);
        // By now the exception is destroyed and the slot is empty, whichever of them held the
        // error object. Only the test's own reference may remain; a higher count means a leak.
        EXPECT_EQ(error_object.references(), 1u);
        EXPECT_EQ(service.references(), 1u);
    }
}

TEST(MethodCalls, SuccessRaisesNothingAndLeavesTheErrorObject)
{
    test_service service(true, __uuidof(ITestService));
    test_error_info error_object(L"unrelated");
    SetErrorInfo(0, &error_object);
    // S_FALSE is a success code too, so a check for S_OK alone would wrongly raise here.
    for (HRESULT success : {S_OK, S_FALSE}) {
        EXPECT_NO_THROW(utils::check_method_call(service.Run(success), service.unknown(),
                                                 __uuidof(ITestService)));
    }
    // Taking the object both proves that it was left pending and clears the slot, which the count
    // below relies on.
    EXPECT_TRUE(take_pending_error(&error_object));
    EXPECT_EQ(error_object.references(), 1u);
    EXPECT_EQ(service.references(), 1u);
}

TEST(MethodCalls, NullPointerRaisesPointerError)
{
    try {
        utils::check_pointer(nullptr);
        ADD_FAILURE() << "a null pointer must raise";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_POINTER);
        EXPECT_EQ(error_object_of(error), nullptr);
    }
    // The opposite case: a valid pointer passes without an exception.
    test_service service(false, GUID_NULL);
    EXPECT_NO_THROW(utils::check_pointer(service.unknown()));
}

TEST(NarrowBstrText, ConvertsBothWaysInTheAnsiCodePage)
{
    const _bstr_t from_narrow("Nautical Miles");
    // The length counts characters without the terminator: 8 + 1 + 5 = 14.
    EXPECT_EQ(from_narrow.length(), 14u);
    EXPECT_STREQ(static_cast<const wchar_t*>(from_narrow), L"Nautical Miles");

    const _bstr_t from_wide(L"Nautical Miles");
    EXPECT_STREQ(static_cast<const char*>(from_wide), "Nautical Miles");

    // The test prefix runs with the Western European ANSI code page.
    EXPECT_STREQ(static_cast<const wchar_t*>(_bstr_t("M\xE8tres")), L"M\u00e8tres");
    // Byte E8 is è in code page 1252; under another ANSI code page both of these checks could
    // fail. The hex escape ends before the t, which is not a hex digit.
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(L"M\u00e8tres")), "M\xE8tres");

    // Empty and null text stay distinct: "" converts back to an empty string, a null pointer back
    // to null.
    const _bstr_t empty("");
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_STREQ(static_cast<const char*>(empty), "");
    const _bstr_t null_text(static_cast<const char*>(nullptr));
    EXPECT_EQ(static_cast<const char*>(null_text), nullptr);
}
