// What the host tests share: host_fixture (the stand-in's classes registered on the test
// process and its failures forgotten around each test), settled_references and com_outcome.
#pragma once

#include <functional>
#include <string>
#include <comdef.h>
#include <gtest/gtest.h>
#include <host_interfaces.h>
#include <host_standin.h>

class host_fixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The sum of the references held on the stand-in's objects, once the thread's pending
// error object (which a failing call may leave for nobody) is dropped.
long settled_references();

// What a call raised: its HRESULT (S_OK when it raised nothing) and the description of the
// error object the _com_error carried (empty when it carried none).
struct com_outcome {
    HRESULT hr = S_OK;
    bool error_object = false;
    std::wstring description;
};
com_outcome com_outcome_of(const std::function<void()>& call);

// A stand-in object held for the test, asked for the interface of SmartPtr.
template <class SmartPtr>
SmartPtr held(IUnknown* created)
{
    SmartPtr result(created);   // QueryInterface
    created->Release();
    return result;
}

// The interfaces and slots of a call log, written out for a failure message.
std::string describe(const std::vector<host_standin::call>& calls);
