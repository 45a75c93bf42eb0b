#pragma once
// The story scenes the world map opens, by their number: a map point asks for a scene
// by number and shows it without knowing the scene classes. Each scene is made from its
// start.
#include <memory>

#include "cutscenes/Scene.h"

namespace cutscenes {

struct StoryScenes {
    // A new scene of that number, not yet shown; null for a number the table lacks.
    static std::shared_ptr<Scene> make(int number);
};

} // namespace cutscenes
