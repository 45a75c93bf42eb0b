#pragma once
// The astral summons: when the player leaves a location in the fourth story step after
// beating one of the two trial deities, the story moves to step 5 and a letter from the
// Academy Head comes over the world map; closing it opens the emergency meeting on the
// astral plane (the Overgod has been killed; three upper deities are suspected), after
// which the player is back on the world map, without a save of its own.
#include <array>
#include <string>

#include "cutscenes/Dialogue.h"
#include "cutscenes/Scene.h"

namespace cutscenes {

class Scene9 : public Scene, public Dialogue<ui::WindowAlign::Bottom> {
public:
    static constexpr int BACKDROP = 6;
    static constexpr const char* MUSIC = "Cutscene8";
    static constexpr int STEP = 5;  // the story step the summons opens
    static const std::array<std::string, 10> dialog;

    // Whether leaving a location now brings the summons: in step 4, once Ell's or
    // Vysara's scene has reached its last state.
    static bool isDue(int leftLocation);
    // Step 5, then the letter over the world map.
    static void start();
    // The letter's close step: the meeting, through a change of view.
    static bool doStart(ui::DialogBox& box);

    Scene9();
    void startScene() override;
    // The last box's close step: back to the world map (no autosave).
    bool endScene(ui::DialogBox& box);
};

}  // namespace cutscenes
