// Putting the controller's statics back as the program starts them: the state of one
// game (before a new game or a load fills it), or everything a run has changed.
#include "Main.h"
#include "help/BounceHelp.h"
#include "map/MapLocation.h"
#include "world/Followers.h"
#include "kit/SoundChannel.h"
#include "ui/Window.h"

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
    // The tutorial bubble belongs to the game that showed it.
    if (bounce_help && bounce_help->parent()) bounce_help->parent()->removeChild(bounce_help.get());
    bounce_help.reset();
    // So is a placement the player had not finished.
    world::Followers::onBump = nullptr;
    // The party stands on the world map until the game puts it somewhere.
    map::MapLocation::cur_location = map::MapLocation::ON_MAP;
}

void Main::resetRun() {
    resetGame();
    ct = 0;
    key_dir = {};
    _key_dir = {};
    mouse_pressed = false;
    mouse_tapped = false;
    menus.clear();
    open_menu.reset();
    if (bgmc) bgmc->stop();
    bgmc.reset();
    cur_bgm.clear();
    bgm_loops = 0;
    bgm_vol = 0;
    fade_music = false;
}
