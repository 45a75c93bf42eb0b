#pragma once
// Case Closed: before the murderer's hideout the rival insists on going in alone, and a
// battle decides who enters first (story step 10).
#include <string>
#include <vector>

#include "cutscenes/RivalScene.h"

namespace cutscenes {

class Scene14 : public RivalScene {
public:
    static const std::vector<std::string> dialog;
    static const RivalScript script;

    explicit Scene14(bool part2 = false) : RivalScene(script, part2) {}
};

}  // namespace cutscenes
