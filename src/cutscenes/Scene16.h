#pragma once
// Aftermath: the rival and the player make peace after the murderer's defeat; then the
// Academy Head announces that the next Overgod will be chosen by a tournament (story
// step 12). No battle: the first half leads straight to the second.
#include <string>
#include <vector>

#include "cutscenes/RivalScene.h"

namespace cutscenes {

class Scene16 : public RivalScene {
public:
    static const std::vector<std::string> dialog;
    static const RivalScript script;

    explicit Scene16(bool part2 = false) : RivalScene(script, part2) {}
};

}  // namespace cutscenes
