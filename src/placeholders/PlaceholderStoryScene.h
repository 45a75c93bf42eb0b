#pragma once
// Stand-in for the story scenes the world map's confrontations open (cutscenes::Scene3
// to Scene19, all but the Amber Isle scene) until they are built: a scene view that
// names the scene and its part, and whose script returns to the world map.
#include <string>

#include "cutscenes/Scene.h"

class PlaceholderStoryScene : public cutscenes::Scene {
public:
    PlaceholderStoryScene(std::string name, int part = 0);
    std::string name;
    int part;
    void startScene() override;
};
