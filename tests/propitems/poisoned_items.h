// Items whose memory is poisoned when they are deleted: an item that goes on using itself
// after its owner deleted it reads garbage pointers and crashes the test.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace propitems_test {
namespace {

// Freed items are filled with 0xFE and kept until bury_all.
std::vector<void*>& graveyard()
{
    static std::vector<void*> freed;
    return freed;
}

void bury_all()
{
    for (void* p : graveyard())
        ::operator delete(p);
    graveyard().clear();
}

template <class Item>
struct Poisoned : Item {
    // Not inlined, so that the compiler pairs the class's delete with the class's new.
    [[gnu::noinline]] static void* operator new(std::size_t size) { return ::operator new(size); }
    [[gnu::noinline]] static void operator delete(void* p)
    {
        std::memset(p, 0xFE, sizeof(Poisoned));
        graveyard().push_back(p);
    }
};

} // namespace
} // namespace propitems_test
