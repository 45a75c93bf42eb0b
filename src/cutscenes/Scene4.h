#pragma once
// Tak's pass: the old god of the island, who offers a truce if the player beats Lindi
// instead (see TruceScene). His boxes stand at the bottom of the screen.
#include <string>
#include <vector>

#include "cutscenes/TruceScene.h"

namespace cutscenes {

class Scene4 : public TruceScene {
public:
    static constexpr int FLAG = 1;
    // Tak's truce state, kept equal to story flag 1 by the flag's hook.
    static inline int state = 0;
    static const std::vector<std::string> dialog;
    static const TruceDeity deity;

    Scene4() : TruceScene(deity) {}
    // The player has just accepted Lindi's truce: an alliance with Tak is broken.
    static void acceptOtherTruce() { TruceScene::acceptOtherTruce(deity); }
};

}  // namespace cutscenes
