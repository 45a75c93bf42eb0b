#pragma once
// Death's portal at the end of the second tomb quest, and the end of the game. The first
// half: the player asks Death for the portal to every planet, Death refuses, and the
// player fights Death's followers (a boss battle with the encounter scenes' rules). After
// a victory Death gives way; the second half, on a new scene object, brings the rival,
// and the two leave together: the story reaches its last step, "The End" bounces over the
// screen, the credits roll, and play goes on from the world map.
//
// endGame is also how the tournament's finale ends the game.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cutscenes/Dialogue.h"
#include "cutscenes/EncounterBattle.h"
#include "kit/Sprite.h"

namespace kit {
class Event;
}
namespace world {
class Area;
}

namespace cutscenes {

class Scene20 : public kit::Sprite, public Dialogue<ui::WindowAlign::Bottom> {
public:
    static constexpr int BACKDROP = 16;
    static constexpr int DEATH = 33;
    static constexpr int LAST_STEP = 15;
    static constexpr int ALIGNMENT = 1;
    static const std::array<std::string, 12> dialog;
    static const std::vector<EncounterFollower> team;

    // "The End": white, size 20, at (90, 102), held 48 frames after a delay of 6.
    static constexpr const char* THE_END = "The End";
    static constexpr double END_X = 90, END_Y = 102;
    static constexpr int END_SIZE = 20, END_HOLD = 48, END_DELAY = 6;

    explicit Scene20(std::shared_ptr<world::Area> area, bool part2 = false);

    std::shared_ptr<world::Area> area;
    bool secondHalf() const { return part2; }

    // Close step of the first half's last box: the battle.
    virtual bool startBattle(ui::DialogBox& box);
    // After the won battle's results: Death's last words.
    virtual void _endBattle();
    // Close step of Death's last words: the second half.
    virtual bool startPart2(ui::DialogBox& box);
    static bool _endGame(ui::DialogBox& box);
    // The story's last step, "The End", the credits, and the world map after them.
    static void endGame();
    static void credits();

private:
    void init(kit::Event& e);
    void fight();
    bool part2;
};

}  // namespace cutscenes
