#pragma once
// The opening scene of a new game (the academy's graduation, where the rivalry begins).
// It speaks through the dialogue interface (Talk), whose calls the story scenes also
// reach by this class's name.
//
// The scene's first half runs between the alignment window and the first-follower
// window; its second half (the rival's challenge) runs over the world map once the
// game has started. The new-game choices stay in MainMenu's statics until
// Main::initPlayer builds the player's deity.
#include <array>
#include <string>

#include "cutscenes/Scene.h"
#include "cutscenes/Talk.h"

namespace cutscenes {

class Scene1 : public Scene, public Talk {
public:
    // The backdrop and music of the ceremony.
    static constexpr int BACKDROP = 6;
    static constexpr const char* MUSIC = "Cutscene1";

    static const std::array<std::string, 16> dialog;
    static const std::array<std::string, 2> grandson;

    Scene1();
    void startScene() override;
    // The first half's last box: once it has slid out, the first-follower window opens.
    static bool selectFollower(ui::DialogBox& box);
    // The rival's challenge, over the world map, once the game has started.
    static void startScene2();
};

} // namespace cutscenes
