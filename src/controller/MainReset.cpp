// Putting the state of one game back as the program starts it, before a new game or a
// load fills it. (Every static of a run is put back by harness/FreshRun.cpp.)
#include "help/BounceHelp.h"
#include "map/MapLocation.h"
#include "shell/Main.h"
#include "world/Followers.h"

void Main::resetGame() {
    player.reset();
    player_team.clear();
    player_reserves.clear();
    player_list.clear();
    known_follower.clear();
    own_follower.clear();
    item_list.clear();
    equipment_list.clear();
    book_list.clear();
    gold = 0;
    loadTime = 0;
    stTime = 0;
    header_pos = 0;
    saved_print.reset();
    // The tutorial bubble belongs to the game that showed it.
    if (bounce_help && bounce_help->parent()) bounce_help->parent()->removeChild(bounce_help.get());
    bounce_help.reset();
    // So is a placement the player had not finished.
    world::Followers::onBump = nullptr;
    // The party stands on the world map until the game puts it somewhere.
    map::MapLocation::cur_location = map::MapLocation::ON_MAP;
}
