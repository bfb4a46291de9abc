// The create-and-destroy cycles of every control and dialog of the library.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CWnd;

namespace stress {

// One kind of object: `cycle` makes it, uses it as a caller would and destroys it; false
// when something could not be made or did not behave (a modal dialog is driven closed
// from inside its own loop).
struct Churn {
    std::wstring name;
    std::function<bool(CWnd& parent, int cycle)> cycle;
};

// Every control and dialog, in a fixed order.
std::vector<Churn> all_churns();

}  // namespace stress
