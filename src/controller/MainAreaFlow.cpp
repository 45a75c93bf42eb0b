// Main's services that drive the area screen: showing an area with the party standing in
// it, and the way back to the world map. They are the controller's, above the screen, so
// the shell includes no screen.
#include "cutscenes/Scene9.h"
#include "map/MapLocation.h"
#include "map/MapRenderer.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MiniMap.h"

namespace {

// The crystal kind keeps whatever music is playing; so does a kind without a name.
void playAreaMusic(int kind) {
    const auto& names = map::MapLocation::terrain_names;
    if (kind < 0 || kind >= static_cast<int>(names.size()) - 1) return;
    Main::playBGM(names[kind]);
}

} // namespace

void Main::enterArea(std::shared_ptr<world::Area> area, int x, int y, bool transition) {
    if (!area) return;
    if (transition) startMosaic();
    auto view = std::make_shared<world::AreaRenderer>(area);
    auto party = std::make_shared<world::Followers>(*view, player_team, x, y);
    view->object->addChild(party);
    setView(view, true);
    inner->addChild(view->minimap);
    playAreaMusic(area->getType());
    enterAreaHelp();
    area->enter(*party);
}

void Main::leaveArea(bool save) {
    for (const auto* list : {&player_team, &player_reserves, &player_list})
        for (const auto& f : *list) f->fullHeal();
    int left = map::MapLocation::cur_location;
    map::MapLocation::cur_location = -1;
    if (player) player->fullHeal();
    startMosaic();
    setView(std::make_shared<map::MapRenderer>(), true);
    // Leaving a location at the right moment of the story brings the summons over the map.
    if (cutscenes::Scene9::isDue(left)) cutscenes::Scene9::start();
    if (save) autosave();
}
