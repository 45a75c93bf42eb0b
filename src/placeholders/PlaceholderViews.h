#pragma once
// Stand-ins for views and view parts of subsystems not yet built.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/Geometry.h"
#include "kit/Sprite.h"

// The world map's view (map::MapRenderer): a plain dark field, with the drag state the
// pause menu asks about.
class PlaceholderMapRenderer : public kit::Sprite {
public:
    PlaceholderMapRenderer() {
        graphics().beginFill(0x10243a, 1);
        graphics().drawRect(0, 0, 320, 224);
        graphics().endFill();
    }
    // The last mouse position while the button is down; none when it is up.
    std::optional<kit::Point> last;
    // How far the map has been dragged since the button went down.
    double moved = 0;
    // Redraws the objective line under the map (counted until the map draws one).
    void updateObjective() { ++objectiveUpdates; }
    int objectiveUpdates = 0;
};

