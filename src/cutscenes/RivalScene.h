#pragma once
// The rival's later scenes, one family with one script shape: a first half of talk
// that ends in a battle against the rival (or, in the last of them, in a switch to a
// second half), and after a victory a second half, a new scene object of the same
// class, that advances the story step and returns to the world map with an automatic
// save. A lost battle ends on the game-over screen and the scene never resumes.
//
// Each scene class gives its lines and a RivalScript: speakers, backdrops, music, the
// battle and the story step.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cutscenes/Scene.h"
#include "ui/DialogBox.h"
#include "ui/WindowOptions.h"

namespace cutscenes {

// Speakers of a script line: the player, the rival, the two together, or a fixed portrait.
namespace Speaker {
constexpr int PLAYER = -1, RIVAL = -2, BOTH = -3;
}

// The short names the scripts' tables write for the player and the rival.
inline constexpr int P = Speaker::PLAYER, R = Speaker::RIVAL;

struct RivalScript {
    std::array<int, 2> backdrop;  // first half, second half
    std::array<const char*, 2> music;
    ui::WindowAlign align;
    // (speaker, row) of each half, in order.
    std::vector<std::pair<int, int>> first, second;
    // The battle after the first half; none: the first half leads straight to the second.
    void (*fight)(std::function<void()> onVictory);
    int step;                 // the story step the scene ends with
    int remarkRow = -1;       // the player's remark on the world map afterwards, if any
    const std::vector<std::string>* dialog;
    std::shared_ptr<class Scene> (*make)(bool part2);
};

class RivalScene : public Scene {
public:
    RivalScene(const RivalScript& script, bool part2);
    void startScene() override;
    bool secondHalf() const { return part2; }

    // Close step of the first half's last box: the battle, or the second half.
    static bool startBattle(const RivalScript& s, ui::DialogBox& d);
    // After a victory: the second half, through a change of view.
    static void endBattle(const RivalScript& s);
    // Close step of the second half's last box: the story step, the world map.
    static bool endScene(const RivalScript& s, ui::DialogBox& d);

private:
    static int speaker(int who);
    const RivalScript& script;
    bool part2;
};

}  // namespace cutscenes
