// The game's answers to the hooks of the lower layers, joined in one place (LayerHooks.h).
// Each group below is one hook's owner and what answers it.
#include "controller/LayerHooks.h"

#include "controller/ShellServices.h"
#include "cutscenes/MapItemUses.h"
#include "map/MapPoint.h"
#include "model/GameServices.h"
#include "model/ItemUses.h"
#include "ui/spells/DeityInfo.h"

void LayerHooks::join() {
    // The rules: the game's sounds, state and messages that they ask for.
    GameServices::install(&ShellServices::instance());
    // The item table: the items that act on the area, the map and the story.
    ItemUses::map_use = &world::MapItemUses::use;

    // The battle screen: what it starts above it (the skill and spell animations, its
    // hotbar's windows) and where on the world map it is fought.

    // The area: what follows when the party meets one of the story's figures on it.

    // The world map: the story's scenes, what a story flag's new value starts, and the
    // quests' areas.

    // The deity's profile: the story's title and current objective.
    ui::DeityInfo::storyTitle = &map::MapPoint::getTitle;
    ui::DeityInfo::storyObjective = &map::MapPoint::getCurrentObjective;
}
