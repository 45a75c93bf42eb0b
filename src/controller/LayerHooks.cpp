// The game's answers to the hooks of the lower layers, joined in one place (LayerHooks.h).
// Each group below is one hook's owner and what answers it.
#include "controller/LayerHooks.h"

#include "controller/GameBattleHooks.h"
#include "controller/ShellServices.h"
#include "cutscenes/AreaFigures.h"
#include "cutscenes/MapItemUses.h"
#include "cutscenes/StoryScenes.h"
#include "map/MapPoint.h"
#include "map/MapStory.h"
#include "model/GameServices.h"
#include "model/ItemUses.h"
#include "ui/spells/DeityInfo.h"
#include "world/quest/Quest.h"

void LayerHooks::join() {
    // The rules: the game's sounds, state and messages that they ask for.
    GameServices::install(&ShellServices::instance());
    // The item table: the items that act on the area, the map and the story.
    ItemUses::map_use = &cutscenes::MapItemUses::use;

    // The battle screen: what it starts above it (the skill and spell animations, its
    // hotbar's windows) and where on the world map it is fought.
    BattleHooks::install(&GameBattleHooks::instance());

    // The area: what follows when the party meets one of the story's figures on it.
    static cutscenes::AreaFigures areaFigures;
    world::AreaStory::install(&areaFigures);

    // The world map: the story's scenes, what a story flag's new value starts, and the
    // quests' areas.
    struct MapStoryAnswers final : map::MapStory {
        std::shared_ptr<kit::DisplayObject> scene(int number) override { return cutscenes::StoryScenes::make(number); }
        void flagChanged(int flag, int value) override { cutscenes::StoryScenes::setState(flag, value); }
        std::shared_ptr<world::Area> questArea(int id, std::shared_ptr<world::Events> events) override {
            return world::quest::Quest::create(id, std::move(events));
        }
    };
    static MapStoryAnswers mapStory;
    map::MapStory::install(&mapStory);

    // The deity's profile: the story's title and current objective.
    ui::DeityInfo::storyTitle = &map::MapPoint::getTitle;
    ui::DeityInfo::storyObjective = &map::MapPoint::getCurrentObjective;
}
