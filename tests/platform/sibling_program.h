// Runs a program that lies beside the test program and returns its exit code.
#pragma once
#include <windows.h>

#include <string>

namespace platform_test {

// The exit code of `file` (in the test program's folder) started with `arguments`, or
// STILL_ACTIVE when it did not end within `timeoutMs` (it is then ended).
inline DWORD RunSiblingProgram(const wchar_t* file, DWORD timeoutMs, const std::wstring& arguments = {})
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    program.replace(program.find_last_of(L'\\') + 1, std::wstring::npos, file);
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return ::GetLastError();
    ::WaitForSingleObject(process.hProcess, timeoutMs);
    DWORD exitCode = STILL_ACTIVE;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

}  // namespace platform_test
