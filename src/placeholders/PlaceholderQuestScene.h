#pragma once
// Stand-in for the encounter scenes that end three walled quests (cutscenes::Scene17,
// the Goddess in the dark cave; cutscenes::Scene18, the volcano's ruler; cutscenes::Scene20,
// the finale behind Death's Door) until those scenes are built: an empty black view that
// remembers which scene it stands for and for which quest area.
#include <memory>

#include "kit/Sprite.h"

namespace world {
class Area;
}

class PlaceholderQuestScene : public kit::Sprite {
public:
    static constexpr int GODDESS = 17, VOLCANO_RULER = 18, FINALE = 20;
    PlaceholderQuestScene(int scene, std::shared_ptr<world::Area> area) : scene(scene), area(std::move(area)) {
        graphics().beginFill(0x000000);
        graphics().drawRect(0, 0, 320, 224);
        graphics().endFill();
        ++starts;
    }
    int scene;
    std::weak_ptr<world::Area> area;
    static inline int starts = 0;
};
