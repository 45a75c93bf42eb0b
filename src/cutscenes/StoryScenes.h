#pragma once
// The story scenes the world map opens, by their number: a map point asks for a scene
// by number and shows it without knowing the scene classes. Each scene is made from its
// start. The scenes whose course a story flag decides keep that flag's value (setState);
// the game hands both to the map's story hook (controller/LayerHooks.cpp).
#include <memory>

#include "cutscenes/Scene.h"

namespace cutscenes {

struct StoryScenes {
    // A new scene of that number, not yet shown; null for a number the table lacks.
    static std::shared_ptr<Scene> make(int number);
    // Story flag flag now has value: the scene whose FLAG it is keeps it as its state;
    // a flag that decides no scene changes nothing here.
    static void setState(int flag, int value);
};

} // namespace cutscenes
