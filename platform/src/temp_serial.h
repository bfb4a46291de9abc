// afx_detail::TemporarySerial: the order in which temporary wrappers were made, so that a
// modal loop can free those made while it ran and keep those that callers up the stack hold.
#pragma once
#include <windows.h>

#include <unordered_map>
#include <vector>

namespace afx_detail {

using TemporarySerial = unsigned long long;

// The serial the next temporary wrapper of any kind gets; every wrapper made from now on
// has one at least as high.
TemporarySerial TemporaryMark();
// Hands out a new serial (one counter for every map and thread).
TemporarySerial NextTemporarySerial();

template <class Object>
struct TemporaryEntry {
    Object* object = nullptr;
    TemporarySerial serial = 0;
};

// Removes the entries made at or after `mark` from `map` and returns their wrappers, which
// the caller then deletes (deleting one may reach the map again).
template <class Handle, class Object>
std::vector<Object*> TakeTemporariesSince(std::unordered_map<Handle, TemporaryEntry<Object>>& map,
                                          TemporarySerial mark)
{
    std::vector<Object*> taken;
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.serial >= mark) {
            taken.push_back(it->second.object);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// Frees the calling thread's temporary wrappers of every kind made at or after `mark`.
void DeleteTempMapsSince(TemporarySerial mark);

}  // namespace afx_detail
