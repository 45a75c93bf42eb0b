#pragma once
// What a battle tells the screen that shows it: every skill use and spell cast,
// before it takes effect, and the few things spells show or ask there. A battle
// run without a screen (tests, benchmarks) has no view, and these calls go nowhere.
#include <cstdint>
#include <functional>
#include <string>

#include "model/Follower.h"

namespace skill {
class Skill;
class Spell;
}

class BattleView {
public:
    // The width of the screen the battle is shown on, for what a spell places there.
    static constexpr int SCREEN_WIDTH = 320;

    virtual ~BattleView() = default;
    // Queues the animation of team[index] using the skill on the target.
    virtual void showSkill(FollowerList& team, int index, const skill::Skill& skill, Follower* target) = 0;
    // Queues the display of a spell cast on the target (none for spells without one).
    virtual void showSpell(const skill::Spell& spell, Follower* target) = 0;
    // Bouncing text over the battle, at (x, y), lasting `extra` frames beyond its length.
    virtual void showMessage(const std::string& text, int32_t color, double x, double y, int32_t extra) {}
    // Tutorial hook after every cast of the conversion spell.
    virtual void onConvert(double progress) {}
    // Whether the battle tutorial is still running.
    virtual bool tutorialRunning() const { return false; }
    // Offers the player's reserve followers from the next frame on; onSelect runs
    // with the one picked (never, when the window is closed without a pick).
    virtual void chooseReserve(std::function<void(const FollowerPtr&)> onSelect) {}
    // Frames per battle step: the player's casting wait counts in frames.
    virtual int32_t frameRate() const { return 24; }
};
