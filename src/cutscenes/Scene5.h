#pragma once
// The Mainland Road: the rival, promoted as well, mocks the player and is beaten; back on
// the world map the player resolves to claim part of the mainland (story step 4).
#include <string>
#include <vector>

#include "cutscenes/RivalScene.h"

namespace cutscenes {

class Scene5 : public RivalScene {
public:
    static const std::vector<std::string> dialog;
    static const RivalScript script;

    explicit Scene5(bool part2 = false) : RivalScene(script, part2) {}
};

}  // namespace cutscenes
