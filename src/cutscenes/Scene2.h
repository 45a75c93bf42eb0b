#pragma once
// The first confrontation with the rival, at Amber Isle, in two halves: the meeting,
// which ends in a battle; and, after a won battle, the words that close the first
// chapter (the story reaches step 1 and the player returns to the world map). Each
// half is a scene object of its own; a lost battle ends on the game-over screen and
// the scene never resumes.
#include <array>
#include <string>

#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene.h"

namespace cutscenes {

class Scene2 : public Scene, public Dialogue<ui::WindowAlign::Centre> {
public:
    static constexpr int BACKDROP = 7;
    static constexpr const char* MUSIC = "Cutscene2";
    static constexpr int CHAPTER_ONE_DONE = 1;  // the story step the second half reaches
    static const std::array<std::string, 10> dialog;

    explicit Scene2(bool part2 = false);
    void startScene() override;
    bool secondHalf() const { return part2; }

    // Close step of the meeting's last box: the battle against the rival.
    static bool startBattle(ui::DialogBox& d);
    // After a victory: the second half, through a change of view.
    static void endBattle();
    // Close step of the second half's last box: step 1, back to the world map.
    static bool endPartOne(ui::DialogBox& d);

private:
    bool part2;
};

}  // namespace cutscenes
