// Main's services that drive the area screen: showing an area with the party standing in
// it, the team and the party's tile there, and the ways back to the world map. They are
// defined here, beside the screen, so the shell includes no screen.
#include <cmath>
#include <string>

#include "cutscenes/Scene9.h"
#include "map/MapLocation.h"
#include "map/MapRenderer.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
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

// "Leave Area": an area that may be left is left at once; a quest that must be finished
// first offers a rope, or says how to get out.
void Main::leaveAreaMenu() {
    auto area = getArea().area;
    if (area->canLeave()) {
        playSFX("travel");
        area->leave();
        return;
    }
    int ropes = static_cast<int>(item_list.size()) > ROPE_ITEM ? item_list[ROPE_ITEM] : 0;
    if (ropes > 0) {
        openMenuLater(std::make_shared<ui::ConfirmWindow>(
            "You cannot leave this quest until you complete it or use a \"Rope\" item.\nYou have " +
                std::to_string(ropes) + " ropes, would you like to use one now?",
            [] { useRope(); }));
    } else {
        openMenuLater(std::make_shared<ui::DialogBox>(
            "You cannot leave this quest\nuntil you complete it or use\na \"Rope\" item.", nullptr,
            ui::DialogBoxOptions{.lines = 3}));
    }
}

void Main::setActive(std::vector<std::shared_ptr<Follower>> list) {
    player_team = std::move(list);
    if (!isArea()) return;
    if (auto* party = getArea().party()) party->setFollowers(player_team);
}

std::optional<kit::Point> Main::partyTile() {
    if (!isArea()) return std::nullopt;
    auto* party = getArea().party();
    if (!party) return std::nullopt;
    return kit::Point{std::floor(party->getX() / TILE_SIZE), std::floor(party->getY() / TILE_SIZE)};
}
