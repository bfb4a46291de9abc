#include "host_fixture.h"

#include <mfc_utils/frame/text_conversion.h>

void host_fixture::SetUp()
{
    host_standin::reset();
    ASSERT_EQ(host_standin::register_classes(), S_OK);
}

void host_fixture::TearDown()
{
    host_standin::revoke_classes();
    host_standin::reset();
    SetErrorInfo(0, nullptr);
}

long settled_references()
{
    SetErrorInfo(0, nullptr);
    return host_standin::total_references();
}

com_outcome com_outcome_of(const std::function<void()>& call)
{
    com_outcome outcome;
    try {
        call();
    } catch (const _com_error& error) {
        outcome.hr = error.Error();
        // ErrorInfo returns an added reference, hence the Release below.
        IErrorInfo* info = error.ErrorInfo();
        outcome.error_object = info != nullptr;
        if (info) {
            BSTR description = nullptr;
            if (SUCCEEDED(info->GetDescription(&description)) && description)
                outcome.description = description;
            SysFreeString(description);
            info->Release();
        }
    }
    return outcome;
}

std::string describe(const std::vector<host_standin::call>& calls)
{
    std::wstring text;
    for (const host_standin::call& c : calls) {
        // Slot 0 is QueryInterface, so such an entry reads "asked for" instead of giving a slot
        // number.
        text += L"\n  " + c.object + L": " + host_standin::interface_name(c.iid) +
                (c.slot == 0 ? std::wstring(L" asked for") : L" slot " + std::to_wstring(c.slot));
    }
    return utils::to_ansi_string(text);
}
