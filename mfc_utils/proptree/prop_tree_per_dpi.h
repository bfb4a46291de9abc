// CPropTreePerDpi<T>: one T per DPI in use, shared by every user at that DPI. Internal to
// the library.
#pragma once

#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <vector>

// T is made with T(dpi) by the first Acquire for its DPI; each Acquire is paired with a
// Release, and the last Release frees it. T befriends this class when its constructor is
// private.
template <class T>
class CPropTreePerDpi {
public:
    static T* Acquire(UINT dpi)
    {
        auto& shared = InUse();
        auto found = std::find_if(shared.begin(), shared.end(), [dpi](const Shared& s) { return s.dpi == dpi; });
        if (found == shared.end())
            found = shared.insert(shared.end(), Shared{dpi, 0, std::unique_ptr<T>(new T(dpi))});
        ++found->users;
        return found->object.get();
    }

    static void Release(T* pObject)
    {
        auto& shared = InUse();
        auto found = std::find_if(shared.begin(), shared.end(),
                                  [pObject](const Shared& s) { return s.object.get() == pObject; });
        if (found != shared.end() && --found->users == 0)
            shared.erase(found);
    }

private:
    struct Shared {
        UINT dpi;
        unsigned users;
        std::unique_ptr<T> object;
    };

    static std::vector<Shared>& InUse()
    {
        static std::vector<Shared> shared;
        return shared;
    }
};
