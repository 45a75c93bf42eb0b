#pragma once
// Stand-in for the skill list in replacement mode (ui::ShowSkills) until the follower
// menus are built: "Replace which skill with:", the new skill, then the follower's
// skills one to a row; a release on one calls onSelect with its index in the
// follower's skills. It does not close itself.
#include <functional>
#include <memory>

#include "ui/Window.h"

class Follower;

class PlaceholderShowSkills : public ui::Window {
public:
    using OnSelect = std::function<void(int)>;
    static constexpr int WIDTH = 280, HEIGHT = 194, ROW = 34, FIRST_ROW = 50;

    PlaceholderShowSkills(std::shared_ptr<Follower> follower, OnSelect onSelect, int replacedBy);

    // The row sprite of the follower's skill at index i.
    kit::Sprite& skillRow(int i) const { return *rows.at(i); }

private:
    std::shared_ptr<Follower> follower;
    OnSelect onSelect;
    std::vector<std::shared_ptr<kit::Sprite>> rows;
};
