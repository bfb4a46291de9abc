// Loads the add-in, lets the main thread and a second thread use the framework through
// it, unloads it (the framework goes with it) and then lets the second thread end. The
// exit code is 0 when all of that went well.
#include <windows.h>

namespace {

using UseFunction = void (*)();

struct Worker {
    UseFunction use;
    HANDLE used;
    HANDLE mayEnd;
};

DWORD WINAPI WorkerThread(void* parameter)
{
    auto* worker = static_cast<Worker*>(parameter);
    worker->use();
    ::SetEvent(worker->used);
    ::WaitForSingleObject(worker->mayEnd, INFINITE);
    return 0;
}

// A crash ends the process with its exception code instead of starting a debugger.
LONG WINAPI EndWithExceptionCode(EXCEPTION_POINTERS* exception)
{
    ::TerminateProcess(::GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

int main()
{
    ::SetUnhandledExceptionFilter(&EndWithExceptionCode);
    HMODULE addin = ::LoadLibraryW(L"platform_unload_addin.dll");
    if (addin == nullptr)
        return 2;
    Worker worker{reinterpret_cast<UseFunction>(::GetProcAddress(addin, "UseTemporaryWrappers")),
                  ::CreateEventW(nullptr, TRUE, FALSE, nullptr),
                  ::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    if (worker.use == nullptr)
        return 3;
    worker.use();
    HANDLE thread = ::CreateThread(nullptr, 0, &WorkerThread, &worker, 0, nullptr);
    ::WaitForSingleObject(worker.used, INFINITE);
    ::FreeLibrary(addin);
    if (::GetModuleHandleW(L"mfc_platform.dll") != nullptr)
        return 4;  // still loaded: nothing would be shown
    ::SetEvent(worker.mayEnd);
    ::WaitForSingleObject(thread, INFINITE);
    DWORD threadResult = 1;
    ::GetExitCodeThread(thread, &threadResult);
    return static_cast<int>(threadResult);
}
