#include "world/AreaFlow.h"

#include "cutscenes/Scene9.h"
#include "map/MapLocation.h"
#include "map/MapRenderer.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaHints.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MiniMap.h"

namespace world {

namespace {

// The crystal kind keeps whatever music is playing; so does a kind without a name.
void playAreaMusic(int kind) {
    const auto& names = map::MapLocation::terrain_names;
    if (kind < 0 || kind >= static_cast<int>(names.size()) - 1) return;
    Main::playBGM(names[kind]);
}

} // namespace

void AreaFlow::enter(std::shared_ptr<Area> area, int x, int y, bool transition) {
    if (!area || !Main::instance) return;
    if (transition) Main::startMosaic();
    auto view = std::make_shared<AreaRenderer>(area);
    auto party = std::make_shared<Followers>(*view, Main::player_team, x, y);
    view->object->addChild(party);
    Main::instance->setView(view, true);
    Main::instance->inner->addChild(view->minimap);
    playAreaMusic(area->getType());
    AreaHints::onEnter();
    area->enter(*party);
}

void AreaFlow::leave(bool save) {
    if (!Main::instance) return;
    for (const auto* list : {&Main::player_team, &Main::player_reserves, &Main::player_list})
        for (const auto& f : *list) f->fullHeal();
    int left = map::MapLocation::cur_location;
    map::MapLocation::cur_location = -1;
    if (Main::player) Main::player->fullHeal();
    Main::startMosaic();
    Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
    // Leaving a location at the right moment of the story brings the summons over the map.
    if (cutscenes::Scene9::isDue(left)) cutscenes::Scene9::start();
    if (save) Main::autosave();
}

} // namespace world
