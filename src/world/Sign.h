#pragma once
// The hint texts that signs in areas show, and their display in a dialogue box over the
// area (modal, so the party waits until it is closed). Never instantiated.
#include <string>
#include <vector>

namespace world {

class Sign {
public:
    static const std::vector<std::string> list;
    // Shows hint id; an id outside the list shows nothing.
    static void display(int id);
};

} // namespace world
