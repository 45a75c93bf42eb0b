#pragma once
// The reserve picker: the player's reserve followers in one row; a click on a living one
// closes the window and hands that follower to onSelect, once. Followers with no hit
// points left are shown but cannot be picked; closing without a pick never calls
// onSelect. The window owns its portraits; it does not change the followers.
#include <functional>
#include <memory>
#include <vector>

#include "ui/Window.h"

class Follower;

namespace ui {

class SelectReserves : public Window {
public:
    using OnSelect = std::function<void(const std::shared_ptr<Follower>&)>;
    static constexpr int WIDTH = 206, HEIGHT = 65;
    static constexpr const char* TITLE = "Reserve Followers:";

    SelectReserves(const std::vector<std::shared_ptr<Follower>>& reserves, OnSelect onSelect, bool modal = true);

    // The row of portraits, in the order given.
    kit::Sprite& row() { return *_row; }

private:
    void pick(const std::shared_ptr<Follower>& follower);
    OnSelect onSelect;
    std::shared_ptr<kit::Sprite> _row;
};

}  // namespace ui
