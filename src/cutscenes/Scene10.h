#pragma once
// Cooperation: the rival refuses to work together on the murder case, and the quarrel
// ends in a battle (story step 6).
#include <string>
#include <vector>

#include "cutscenes/RivalScene.h"

namespace cutscenes {

class Scene10 : public RivalScene {
public:
    static const std::vector<std::string> dialog;
    static const RivalScript script;

    explicit Scene10(bool part2 = false) : RivalScene(script, part2) {}
};

}  // namespace cutscenes
