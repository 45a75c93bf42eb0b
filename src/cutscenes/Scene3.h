#pragma once
// Lindi's stand: the goddess of the island's swamp, who offers a truce if the player
// beats Tak instead (see TruceScene). Her boxes stand in the middle of the screen.
#include <string>
#include <vector>

#include "cutscenes/TruceScene.h"

namespace cutscenes {

class Scene3 : public TruceScene {
public:
    static constexpr int FLAG = 0;
    // Lindi's truce state, kept equal to story flag 0 by the flag's hook.
    static inline int state = 0;
    static const std::vector<std::string> dialog;
    static const TruceDeity deity;

    Scene3() : TruceScene(deity) {}
    // The player has just accepted Tak's truce: an alliance with Lindi is broken.
    static void acceptOtherTruce() { TruceScene::acceptOtherTruce(deity); }
};

}  // namespace cutscenes
