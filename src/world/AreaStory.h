#pragma once
// What an area asks of the story when the party meets one of the story's figures on it:
// the encounters of the tundra and the beach, the guardians of the tomb and the sky, and
// the entrance of the crystal caves. The area does its own part first (the autosave, the
// figure leaving the map, where the next entry puts the party); the story answers with
// what follows (cutscenes/AreaFigures), joined by controller/LayerHooks.cpp. Until a story
// is installed a figure is met and nothing follows.
#include "model/Installed.h"

namespace world {

class Area;
class Followers;

class AreaStory {
public:
    enum class Figure { IceCream, IceLord, CrystalCaves, WaterMaster, Lich, Celestial };

    virtual ~AreaStory() = default;

    // The one in use: the installed story, or the silent one.
    static AreaStory& get() { return Installed<AreaStory>::get(); }
    // Makes a story the one in use (not owned; it must outlive its use), or puts the silent
    // one back when null.
    static void install(AreaStory* story) { Installed<AreaStory>::install(story); }

    // The party touched the figure standing at tile (x, y) of the area, which has done its
    // own part. What follows may replace the view.
    virtual void meet(Figure /*figure*/, Area& /*area*/, Followers& /*party*/, int /*x*/, int /*y*/) {}
};

}  // namespace world
