/*
 * Runs a talk and then a battle as one chain of callbacks. The constructor paints the backdrop and
 * notes the party's tile; reaching the stage links the dialogue rows and opens the first box.
 * Closing the last box leads through startBattle to fight, and settling a won battle comes back to
 * returnFromBattle, which picks the area or the world map.
 */
#include "cutscenes/EncounterScene.h"

#include "battle/Battle.h"
#include "draw/BattleBackdrop.h"
#include "kit/Event.h"
#include "kit/MainThread.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/Followers.h"

namespace cutscenes {

// The scene keeps a reference to setupIn, not a copy, so the Setup must outlive the scene and its
// battle.
EncounterScene::EncounterScene(const Setup& setupIn, std::vector<std::string> dialogIn,
                               std::shared_ptr<world::Area> areaIn, const world::Followers* party)
    : setup(setupIn), dialog(std::move(dialogIn)), area(std::move(areaIn)) {
    if (party) {
        tileX = party->tileX();
        tileY = party->tileY();
    }
    drawBackdrop();
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &EncounterScene::init);
}

void EncounterScene::drawBackdrop() {
    auto& g = graphics();
    BattleBackdrop::drawBackground(g, setup.backdrop, 0, BAND);
    g.beginFill(0x000000);
    g.drawRect(0, 0, Main::WIDTH, BAND);
    g.drawRect(0, Main::HEIGHT - BAND, Main::WIDTH, BAND);
    g.endFill();
    if (!setup.veil) return;
    g.beginFill(0x000000, VEIL_ALPHA);
    g.drawRect(0, BAND, Main::WIDTH, Main::HEIGHT - 2 * BAND);
    g.endFill();
}

void EncounterScene::show(const std::shared_ptr<kit::DisplayObject>& scene, const char* sound) {
    if (!Main::instance) return;
    Main::playSFX(sound);
    Main::startMosaic();
    Main::instance->setView(scene, false);
}

int EncounterScene::player() {
    return Main::player ? Scene1::playerPortrait(Main::player->gender, Main::player->alignment) : 0;
}

void EncounterScene::init(kit::Event&) {
    // One shot: the talk must not open again if the scene is put on the stage a second time.
    removeEventListener(kit::Event::ADDED_TO_STAGE, this, &EncounterScene::init);
    int p = player();
    // With playerFirst false, row 0 gives true == false, so the character speaks; row 1 gives
    // false == false, so the player does.
    auto speakerOf = [&](size_t r) { return (r % 2 == 0) == setup.playerFirst ? p : setup.speaker; };
    auto next = lastStep();
    // Built backwards, since each box needs its successor when it is made. Three rows give r = 2,
    // then 1; row 0 is opened below. An empty dialog skips the loop and still opens one blank box
    // that leads to the battle.
    for (size_t r = dialog.size(); r-- > 1;) next = nextTalk(speakerOf(r), row(r), next);
    Main::openMenuLater(talk(speakerOf(0), row(0), next));
}

EncounterScene::CloseCallback EncounterScene::lastStep() {
    auto self = sharedAs<EncounterScene>();
    return [self](ui::DialogBox& box) { return self->startBattle(box); };
}

bool EncounterScene::startBattle(ui::DialogBox& box) {
    auto self = sharedAs<EncounterScene>();
    return then([self] { self->fight(); })(box);
}

void EncounterScene::fight() {
    int backdrop = setup.battleBackdrop.value_or(area ? area->getType() : 0);
    auto self = sharedAs<EncounterScene>();
    EncounterBattle::start(setup.team, {.alignment = setup.alignment, .backdrop = backdrop}, [self](Battle& battle) {
        EncounterBattle::settle(battle, self->area, [self] { self->returnFromBattle(); });
    });
}

void EncounterScene::returnFromBattle() {
    if (!setup.endsQuest) {
        backToArea();
        return;
    }
    map::MapPoint::addProgress(QUEST_STEP);
    if (Main::instance) Main::instance->leaveArea();
}

// The view changes between frames, never inside the closing of the box that leads here.
void EncounterScene::backToArea() {
    // The posted step takes copies and a weak area, so it does not need the scene; if the area is
    // gone by then, nothing happens.
    std::weak_ptr<world::Area> weakArea = area;
    int x = tileX, y = tileY;
    kit::MainThread::post([weakArea, x, y] {
        if (auto a = weakArea.lock(); a && Main::instance) Main::instance->enterArea(a, x, y);
    });
}

}  // namespace cutscenes
