#pragma once
// What the world map asks of the story and the quests above it: the story scene of a
// number, what a story flag's new value starts in its scene, and the area of a quest
// location. The game joins its answers (controller/LayerHooks.cpp); until then, or when
// they are put aside (null), no scene is made, a flag changes only the map, and a quest
// location has no area (travel there builds nothing, a saved one reads back empty).
#include <memory>

#include "model/Installed.h"

namespace kit {
class DisplayObject;
}
namespace world {
class Area;
class Events;
}

namespace map {

class MapStory {
public:
    virtual ~MapStory() = default;

    // The one in use: the installed answers, or the silent ones.
    static MapStory& get() { return Installed<MapStory>::get(); }
    // Makes story the one in use (not owned; it must outlive its use), or puts the silent
    // one back when null.
    static void install(MapStory* story) { Installed<MapStory>::install(story); }

    // A new story scene of that number, not yet shown; null for a number the story lacks.
    virtual std::shared_ptr<kit::DisplayObject> scene(int /*number*/) { return nullptr; }
    // Story flag flag has just been given value (by the story, a new game or a load).
    virtual void flagChanged(int /*flag*/, int /*value*/) {}
    // The area of the quest whose id (the location's event set index) is id, generated
    // with events, or left empty for a saved record to fill without them; null for an id
    // that names no quest.
    virtual std::shared_ptr<world::Area> questArea(int /*id*/, std::shared_ptr<world::Events> /*events*/) {
        return nullptr;
    }
};

} // namespace map
