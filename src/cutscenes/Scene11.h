#pragma once
// A gathering of merfolk led by the Water Master, met on a beach. After the talk the
// player chooses: "Stay & Fight" starts the battle, "Leave" (or closing the choice)
// returns to the beach with no battle; the gathering is gone either way, as its opener
// took it off the map. The rest is EncounterScene's.
#include <array>
#include <memory>
#include <string>

#include "cutscenes/EncounterScene.h"

namespace cutscenes {

class Scene11 : public EncounterScene {
public:
    static constexpr int SPEAKER = 22;
    static constexpr int FIGHT = 0, LEAVE = 1;
    static constexpr int FIGHT_ICON = 40, LEAVE_ICON = 42;
    static const std::array<std::string, 6> dialog;
    static const Setup setup;

    Scene11(std::shared_ptr<world::Area> area, const world::Followers& party);

    // Close step of the last box: the choice opens once it has slid out.
    bool showChoice(ui::DialogBox& box);
    // The row chosen, or -1 when the choice was closed without one.
    void handleChoice(int index);

protected:
    CloseCallback lastStep() override;
};

}  // namespace cutscenes
