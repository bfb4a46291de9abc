// AfxRegisterWndClass and the unregistering of those classes in AfxWinTerm.
#include <afxwin.h>

#include <cwchar>
#include <map>
#include <mutex>
#include <string>

namespace {

// Every name handed out, with the instance its class was registered in. Names are
// never removed, so returned pointers stay valid.
class ClassRegistry {
public:
    LPCWSTR Register(HINSTANCE instance, UINT style, HCURSOR cursor, HBRUSH background, HICON icon)
    {
        wchar_t name[96];
        swprintf(name, sizeof(name) / sizeof(name[0]), L"Afx:%p:%x:%p:%p:%p",
                 static_cast<void*>(instance), style, static_cast<void*>(cursor),
                 static_cast<void*>(background), static_cast<void*>(icon));
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto entry = m_names.emplace(name, instance).first;
        const LPCWSTR stored = entry->first.c_str();
        WNDCLASSW existing{};
        if (::GetClassInfoW(instance, stored, &existing))
            return stored;
        WNDCLASSW wc{};
        wc.style = style;
        wc.lpfnWndProc = ::DefWindowProcW;  // objects take the windows over while they are created
        wc.hInstance = instance;
        wc.hIcon = icon;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.lpszClassName = stored;
        return ::RegisterClassW(&wc) != 0 ? stored : nullptr;
    }

    void UnregisterAll(HINSTANCE instance)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_names)
            if (entry.second == instance)
                ::UnregisterClassW(entry.first.c_str(), instance);
    }

private:
    std::mutex m_mutex;
    std::map<std::wstring, HINSTANCE> m_names;
};

ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}

}  // namespace

LPCWSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    return Registry().Register(AfxGetInstanceHandle(), nClassStyle, hCursor, hbrBackground, hIcon);
}

void AFXAPI AfxWinTerm() { Registry().UnregisterAll(AfxGetInstanceHandle()); }
