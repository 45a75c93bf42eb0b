#pragma once
// A follower's skills in four rows. Switching mode turns a skill on or off with a click
// (the row dims while it is off; every skill may be off); replace mode offers a new
// skill above the rows and hands the clicked row's index to the opener's callback; view
// mode only shows. The window writes nothing but the follower's enabled-skill mask.
#include <functional>
#include <memory>

#include "ui/Window.h"

class Follower;

namespace ui {

class ShowSkills : public Window {
public:
    using OnRow = std::function<void(int row)>;
    static constexpr int WIDTH = 280, HEIGHT = 158, REPLACE_HEIGHT = 194, ROWS = 4, ROW = 34;
    static constexpr double DIM = 0.75;

    enum class Mode { Switch, View };
    // Switching or view mode.
    ShowSkills(std::shared_ptr<Follower> follower, Mode mode = Mode::Switch);
    // Replace mode: the skill offered and what to do with the chosen row.
    ShowSkills(std::shared_ptr<Follower> follower, OnRow replace, int skillId);

    // Switches skill i on or off.
    virtual void enableSkill(int i);
    // Row i: the follower's skill i, or an unknown entry past its last skill.
    kit::Sprite& row(int i) const;

    std::shared_ptr<Follower> follower;

private:
    void addRows(int y);
    OnRow callback;
    std::vector<std::shared_ptr<kit::Sprite>> markers;  // one a skill row: shown while the skill is off
};

}  // namespace ui
